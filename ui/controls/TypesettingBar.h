#pragma once

#include <QStatusBar>
#include <QStringList>
#include <vector>

#include "output/Document.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kumoza {

class Typesetter;

// The strip along the foot of the main window that turns the documents the
// save commands write into PDFs: the choice "PDF も作る" (kept between runs;
// without pLaTeX unavailable and shown unticked, the kept choice untouched)
// and, while typesetting runs in the background, the document at hand with a
// busy bar and a cancel button. When a run ends, the strip tells which PDFs
// were made and which were not.
class TypesettingBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit TypesettingBar(QWidget* parent = nullptr);

  // Typesets the documents a save command wrote, when PDFs are wanted and
  // pLaTeX is there; otherwise the strip says that they were saved without
  // PDFs, and without pLaTeX the first such save of the run tells why.
  void TypesetWritten(const std::vector<WrittenDocument>& documents);

  Typesetter* typesetter = nullptr;  // its PdfReady tells when a PDF is ready
  QCheckBox* makePdfBox = nullptr;   // "PDF も作る"
  QLabel* typesettingLabel = nullptr;  // the document at hand
  QProgressBar* typesettingProgress = nullptr;
  QPushButton* cancelTypesettingButton = nullptr;  // "中止"

 signals:
  // A whole Japanese message for the teacher: the PDFs a run could not make
  // (one message for the run), or why a save made none.
  void Tell(QString message);

 private:
  enum class Outcome { Waiting, Made, Failed };
  struct RunDocument {
    QString name;  // the .tex file's name
    Outcome outcome = Outcome::Waiting;
    QString failure;
  };

  void ShowAvailability();
  void ShowRunning(bool running);
  void KeepPdfChoice(bool on);
  void ShowDocumentAtHand(const QString& texPath);
  void NoteDocumentMade();
  void NoteDocumentFailed(const QString& texPath, const QString& message);
  void ShowRunOutcome();

  // The choice kept between runs, whatever the box shows on this machine.
  bool wantPdf = true;
  bool toldTypesetterMissing = false;
  // The documents of the run, in the order they are typeset.
  std::vector<RunDocument> run;
  int documentsStarted = 0;
};

}  // namespace kumoza
