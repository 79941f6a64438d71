#pragma once

#include <QStatusBar>
#include <QStringList>
#include <vector>

#include "output/Document.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kumoza {

class DrawnPdfMaker;
class PdfMaker;
class Typesetter;

// The strip along the foot of the main window that turns the documents the
// save commands write into PDFs: the choice "PDF も作る" (kept between runs),
// the choice "PDF の作り方" — typeset with pLaTeX or drawn by the program
// itself (kept between runs; pLaTeX where it is installed, unless the teacher
// chose drawing; drawing where it is not, the pLaTeX item unavailable and the
// reason told) — and, while PDFs are made in the background, the document at
// hand with a busy bar and a cancel button. When a run ends, the strip tells
// which PDFs were made and which were not.
class TypesettingBar : public QStatusBar {
  Q_OBJECT

 public:
  // The items of "PDF の作り方", in this order.
  enum class Route { Platex, Drawn };

  explicit TypesettingBar(QWidget* parent = nullptr);

  // Makes the PDFs of the documents a save command wrote with the maker
  // chosen, when PDFs are wanted; otherwise the strip says that they were
  // saved without PDFs.
  void TypesetWritten(const std::vector<WrittenDocument>& documents);

  // The route the documents go by now: the one chosen, or drawing where
  // pLaTeX is not found.
  Route RouteAtHand() const;

  // The maker of the route at hand (the one running while a run goes on).
  PdfMaker* typesetter = nullptr;
  Typesetter* platexMaker = nullptr;
  DrawnPdfMaker* drawnMaker = nullptr;
  QCheckBox* makePdfBox = nullptr;     // "PDF も作る"
  QLabel* pdfRouteLabel = nullptr;     // "PDF の作り方"
  QComboBox* pdfRouteBox = nullptr;    // "pLaTeX で組む" / "クモザで描く"
  QLabel* typesettingLabel = nullptr;  // the document at hand
  QProgressBar* typesettingProgress = nullptr;
  QPushButton* cancelTypesettingButton = nullptr;  // "中止"
  bool runningPartsAdded = false;  // the three above joined the strip

 protected:
  // The message is drawn on one line up to the PDF controls; one too long
  // for that room ends in an ellipsis, and the strip's tooltip holds it whole.
  void paintEvent(QPaintEvent* event) override;

 signals:
  // A whole Japanese message for the teacher: the PDFs a run could not make
  // (one message for the run), or why a save made none.
  void Tell(QString message);
  // A PDF is ready beside its document, whichever maker made it.
  // `drawn`: the program drew the PDF itself (otherwise pLaTeX set it).
  void PdfReady(QString pdfPath, QByteArray texFingerprint, bool drawn);

 private:
  enum class Outcome { Waiting, Made, Failed };
  struct RunDocument {
    QString name;  // the .tex file's name
    Outcome outcome = Outcome::Waiting;
    QString failure;
  };

  void Connect(PdfMaker* maker);
  void ShowAvailability();
  void ShowRunning(bool running);
  void KeepPdfChoice(bool on);
  void KeepRouteChoice(int index);
  void ShowDocumentAtHand(const QString& texPath);
  void NoteDocumentMade();
  void NoteDocumentFailed(const QString& texPath, const QString& message);
  void ShowRunOutcome();
  // Where the message is drawn: from the left end to the first PDF control shown.
  QRect MessageRoom() const;

  // The route kept between runs, whatever this machine allows.
  Route wantedRoute = Route::Platex;
  // Shows the busy parts of a drawn run only once it takes long enough to
  // see, so that a PDF ready at once makes nothing flicker.
  QTimer* busyDelay = nullptr;
  // The documents of the run, in the order they are made.
  std::vector<RunDocument> run;
  int documentsStarted = 0;
};

}  // namespace kumoza
