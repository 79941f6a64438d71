#pragma once

#include <QStatusBar>
#include <vector>

#include "latex/Document.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kumoza {

class Typesetter;

// The strip along the foot of the main window that turns the documents the
// save commands write into PDFs: the choice "PDF も作る" (kept between runs,
// unavailable when pLaTeX is missing) and, while typesetting runs in the
// background, the document at hand with a busy bar and a cancel button.
class TypesettingBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit TypesettingBar(QWidget* parent = nullptr);

  // Typesets the documents a save command wrote, when PDFs are wanted and
  // pLaTeX is there; otherwise does nothing.
  void TypesetWritten(const std::vector<WrittenDocument>& documents);

  Typesetter* typesetter = nullptr;  // its PdfReady tells when a PDF is ready
  QCheckBox* makePdfBox = nullptr;   // "PDF も作る"
  QLabel* typesettingLabel = nullptr;  // the document at hand
  QProgressBar* typesettingProgress = nullptr;
  QPushButton* cancelTypesettingButton = nullptr;  // "中止"

 private:
  void ShowAvailability();
  void ShowRunning(bool running);
  void MakePdfToggled(bool on);
  void DocumentStarted(const QString& texPath);
  void PdfReady(const QString& pdfPath);
  void TypesettingFinished();

  int documentsInRun = 0;
  int documentsStarted = 0;
  QStringList pdfsMade;
};

}  // namespace kumoza
