/*
 * Takes the documents of a save, hands them to one of two PDF makers and reports the result in the
 * strip. TypesetWritten fills `run` and starts the maker; the maker's signals then mark the
 * entries one by one, and ShowRunOutcome turns them into a message and empties the list.
 * `documentsStarted` ties a signal to its entry, which relies on documents being started in list
 * order. The maker is exchanged only while none is running, so a choice made during a run waits
 * for the next one.
 */
#include "ui/controls/TypesettingBar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>

#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {
namespace {

constexpr const char* MakePdfKey = "pdf/makePdf";
// "platex" or "drawn", once the teacher has chosen; pLaTeX until then.
constexpr const char* PdfRouteKey = "pdf/route";

// How long a drawn run may take before its busy parts show.
constexpr int BusyDelayMs = 300;

QString Listed(const QStringList& names) { return names.join(Text(u8"、")); }

}  // namespace

TypesettingBar::TypesettingBar(QWidget* parent)
    : QStatusBar(parent),
      platexMaker(new Typesetter(this)),
      drawnMaker(new DrawnPdfMaker(this)),
      busyDelay(new QTimer(this)) {
  setSizeGripEnabled(false);
  setFont(Gothic(12));
  // ShowAvailability and the lambdas below call through this pointer, so it needs a maker before
  // any of them runs.
  typesetter = platexMaker;

  typesettingLabel = new QLabel(this);
  typesettingProgress = new QProgressBar(this);
  typesettingProgress->setRange(0, 0);  // busy: how long a document takes is not known
  typesettingProgress->setFixedWidth(120);
  typesettingProgress->setTextVisible(false);
  SetAccessibleName(typesettingProgress, Text(u8"PDF 作成中"));
  cancelTypesettingButton = new QPushButton(Text(u8"中止"), this);
  SetHint(cancelTypesettingButton, Text(u8"PDF 作りを止める（LaTeX ファイルは残ります）"));
  SetAccessibleName(cancelTypesettingButton, cancelTypesettingButton->text());
  // The document at hand, its busy bar and the cancel button show only while
  // PDFs are made: they join the strip when the first run starts, so that
  // opening the window measures none of them.
  for (QWidget* part : {static_cast<QWidget*>(typesettingLabel), static_cast<QWidget*>(typesettingProgress),
                        static_cast<QWidget*>(cancelTypesettingButton)}) {
    part->setVisible(false);
  }

  makePdfBox = new QCheckBox(Text(u8"PDF も作る"), this);
  SetAccessibleName(makePdfBox, makePdfBox->text());
  QSettings settings;
  // With nothing stored yet, PDFs are made.
  makePdfBox->setChecked(settings.value(MakePdfKey, true).toBool());
  addPermanentWidget(makePdfBox);

  pdfRouteLabel = new QLabel(Text(u8"PDF の作り方"), this);
  pdfRouteBox = new QComboBox(this);
  pdfRouteBox->addItem(Text(u8"pLaTeX で組む"));  // Route::Platex
  pdfRouteBox->addItem(Text(u8"クモザで描く"));   // Route::Drawn
  pdfRouteBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  pdfRouteLabel->setBuddy(pdfRouteBox);
  SetAccessibleName(pdfRouteBox, pdfRouteLabel->text());
  SetAccessibleName(pdfRouteBox->view(), pdfRouteLabel->text());  // its list of items
  // Only the stored word "drawn" selects drawing; a missing or unknown value falls back to pLaTeX.
  wantedRoute = settings.value(PdfRouteKey).toString() == QStringLiteral("drawn") ? Route::Drawn : Route::Platex;
  addPermanentWidget(pdfRouteLabel);
  addPermanentWidget(pdfRouteBox);

  busyDelay->setSingleShot(true);
  busyDelay->setInterval(BusyDelayMs);
  connect(busyDelay, &QTimer::timeout, this, [this] {
    if (typesetter->IsRunning()) ShowRunning(true);
  });

  connect(makePdfBox, &QCheckBox::toggled, this, &TypesettingBar::KeepPdfChoice);
  // Only the teacher's own choice is kept, never the one this machine forces.
  connect(pdfRouteBox, &QComboBox::activated, this, &TypesettingBar::KeepRouteChoice);
  // `typesetter` is read at the click, not at the connection, so the cancel reaches the maker that
  // is running.
  connect(cancelTypesettingButton, &QPushButton::clicked, this, [this] { typesetter->Cancel(); });
  // The signal also comes with an empty text when a message goes away, which clears the tooltip
  // and the description as well.
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
    setToolTip(message);
    setAccessibleDescription(message);
  });
  Connect(platexMaker);
  Connect(drawnMaker);
  ShowAvailability();
  ShowRunning(false);
}

void TypesettingBar::Connect(PdfMaker* maker) {
  connect(maker, &PdfMaker::DocumentStarted, this, &TypesettingBar::ShowDocumentAtHand);
  // Qt calls slots in the order they were connected, so the entry is marked as made before the
  // signal is passed on to the window.
  connect(maker, &PdfMaker::PdfReady, this, &TypesettingBar::NoteDocumentMade);
  connect(maker, &PdfMaker::PdfReady, this, [this, maker](const QString& pdfPath, const QByteArray& fingerprint) {
    emit PdfReady(pdfPath, fingerprint, maker == drawnMaker);
  });
  connect(maker, &PdfMaker::DocumentFailed, this, &TypesettingBar::NoteDocumentFailed);
  connect(maker, &PdfMaker::Finished, this, &TypesettingBar::ShowRunOutcome);
}

void TypesettingBar::TypesetWritten(const std::vector<WrittenDocument>& documents) {
  // Settles which maker takes these documents, before the checks and the call to Typeset below use
  // it.
  ShowAvailability();
  if (documents.empty()) return;
  QStringList names;
  for (const WrittenDocument& document : documents) names << QFileInfo(QString::fromStdString(document.path)).fileName();
  if (!makePdfBox->isChecked()) {
    // The PDFs beside these documents, if any, are not theirs.
    showMessage(messages::SavedWithoutPdf(Listed(names)));
    return;
  }
  QList<TypesetDocument> list;
  for (const WrittenDocument& document : documents) list.push_back({QString::fromStdString(document.path), document.kind, document.content});
  // Only an idle maker begins a new list. A save during a run extends the present one: with 2
  // documents listed and 1 started, a third raises the total to 3 and the count stays at 1.
  if (!typesetter->IsRunning()) {
    run.clear();
    documentsStarted = 0;
  }
  for (const QString& name : names) run.push_back({name});
  // A status bar hides its ordinary widgets while a temporary message shows, so an old message
  // would cover the busy parts.
  clearMessage();
  if (typesetter == drawnMaker) {
    // Started ahead of Typeset, so that a run ending within that call still has its timer stopped
    // by ShowRunOutcome.
    busyDelay->start();
  } else {
    ShowRunning(true);
  }
  typesetter->Typeset(list);
}

// Worked out at each call and never written back to wantedRoute, so the teacher's choice survives
// a time without pLaTeX. During a run the result can differ from the maker in `typesetter`.
TypesettingBar::Route TypesettingBar::RouteAtHand() const {
  return wantedRoute == Route::Platex && Typesetter::Available() ? Route::Platex : Route::Drawn;
}

void TypesettingBar::ShowAvailability() {
  const bool platex = Typesetter::Available();
  // The cast holds because a QComboBox uses a QStandardItemModel unless it is given another model.
  QStandardItem* platexItem =
      qobject_cast<QStandardItemModel*>(pdfRouteBox->model())->item(static_cast<int>(Route::Platex));
  platexItem->setEnabled(platex);
  platexItem->setToolTip(platex ? QString() : Typesetter::NotFoundText());
  const Route route = wantedRoute == Route::Platex && platex ? Route::Platex : Route::Drawn;
  // setCurrentIndex does not emit activated, so showing a forced route leaves wantedRoute and the
  // stored setting alone.
  pdfRouteBox->setCurrentIndex(static_cast<int>(route));
  SetHint(pdfRouteBox, platex ? Text(u8"PDF を pLaTeX で組むか、クモザが自分で描くか（LaTeX ファイルはどちらでも保存します）")
                              : Typesetter::NotFoundText());
  SetHint(makePdfBox, route == Route::Platex ? Text(u8"保存した LaTeX ファイルから、pLaTeX で PDF も作る")
                                             : Text(u8"保存した書類を、クモザが描いて PDF も作る"));
  // A run goes on with the maker it started with; the choice applies to the
  // next one.
  if (!typesetter->IsRunning()) {
    typesetter = route == Route::Platex ? static_cast<PdfMaker*>(platexMaker) : drawnMaker;
  }
}

void TypesettingBar::ShowRunning(bool running) {
  // The constructor's call with false adds nothing. The first call with true adds the parts, and
  // the flag keeps later runs from adding them again.
  if (running && !runningPartsAdded) {
    addWidget(typesettingLabel);
    addWidget(typesettingProgress);
    addWidget(cancelTypesettingButton);
    runningPartsAdded = true;
  }
  typesettingLabel->setVisible(running);
  typesettingProgress->setVisible(running);
  cancelTypesettingButton->setVisible(running);
}

void TypesettingBar::KeepPdfChoice(bool on) {
  QSettings().setValue(MakePdfKey, on);
}

void TypesettingBar::KeepRouteChoice(int index) {
  // The cast relies on the items having been added in the order of the Route values.
  wantedRoute = static_cast<Route>(index);
  QSettings().setValue(PdfRouteKey, wantedRoute == Route::Drawn ? QStringLiteral("drawn") : QStringLiteral("platex"));
  ShowAvailability();
}

void TypesettingBar::ShowDocumentAtHand(const QString& texPath) {
  // Counted up before the text is made, so the first of 3 documents is shown as number 1, and its
  // entry is run[0].
  ++documentsStarted;
  typesettingLabel->setText(
      messages::MakingPdf(QFileInfo(texPath).fileName(), documentsStarted, static_cast<int>(run.size())));
}

void TypesettingBar::NoteDocumentMade() {
  // The bounds check drops a signal that arrives before any start or beyond the list; with 2
  // started, the entry is run[1].
  if (documentsStarted > 0 && documentsStarted <= static_cast<int>(run.size())) {
    run[documentsStarted - 1].outcome = Outcome::Made;
  }
}

void TypesettingBar::NoteDocumentFailed(const QString& texPath, const QString& message) {
  if (documentsStarted > 0 && documentsStarted <= static_cast<int>(run.size())) {
    run[documentsStarted - 1].outcome = Outcome::Failed;
    run[documentsStarted - 1].failure = message;
    return;
  }
  // Refused before it was started: the document waiting under that name.
  const QString name = QFileInfo(texPath).fileName();
  for (RunDocument& document : run) {
    // Documents from different folders can share a file name. Skipping entries already marked lets
    // a second refusal under that name reach the next one.
    if (document.name == name && document.outcome == Outcome::Waiting) {
      document.outcome = Outcome::Failed;
      document.failure = message;
      return;
    }
  }
  // No entry matches, so one is added; otherwise the failure would be absent from the final
  // message.
  run.push_back({name, Outcome::Failed, message});
}

void TypesettingBar::ShowRunOutcome() {
  busyDelay->stop();
  ShowRunning(false);
  QStringList made, failed, stopped, failures;
  for (const RunDocument& document : run) {
    switch (document.outcome) {
      case Outcome::Made:
        // completeBaseName removes only the last suffix, so "a.b.tex" becomes "a.b.pdf".
        made << QFileInfo(document.name).completeBaseName() + Text(u8".pdf");
        break;
      case Outcome::Failed:
        failed << document.name;
        // Documents that failed for the same reason contribute its text once.
        if (!failures.contains(document.failure)) failures << document.failure;
        break;
      // An entry still waiting when the run ends was neither made nor failed, so it counts as
      // stopped.
      case Outcome::Waiting:
        stopped << document.name;
        break;
    }
  }
  QStringList strip;
  if (!made.isEmpty()) strip << messages::PdfsMade(Listed(made));
  if (!failed.isEmpty()) strip << messages::PdfsFailed(Listed(failed));
  if (!stopped.isEmpty()) strip << messages::PdfsStopped(Listed(stopped));
  if (strip.isEmpty()) {
    clearMessage();
  } else {
    showMessage(strip.join(Text(u8"　")));
  }
  // The lists above hold copies, so the run can be emptied before Tell is emitted. A slot that
  // starts another save then meets a clean list.
  run.clear();
  documentsStarted = 0;
  // One message for the run, however many documents failed.
  if (failed.size() == 1) {
    // One failed document leaves exactly one text in `failures`, so constFirst() has something to
    // return.
    emit Tell(failures.constFirst());
  } else if (!failed.isEmpty()) {
    emit Tell(messages::SeveralPdfsFailed(static_cast<int>(failed.size()), Listed(failed), failures));
  }
  ShowAvailability();  // the maker chosen meanwhile takes the next run
}

// The controls are tried from left to right, and the first visible one sets the limit. In a strip
// 800 wide with the check box at x = 500, `right` drops from 788 to 498 and the room is 492 wide.
// In a very narrow strip the width stops at 0 instead of going negative.
QRect TypesettingBar::MessageRoom() const {
  int right = width() - 12;
  for (QWidget* control : {static_cast<QWidget*>(makePdfBox), static_cast<QWidget*>(pdfRouteLabel),
                           static_cast<QWidget*>(pdfRouteBox)}) {
    if (control->isVisible()) {
      right = std::min(right, control->x() - 2);
      break;
    }
  }
  return QRect(6, 0, std::max(right - 6, 0), height());
}

void TypesettingBar::paintEvent(QPaintEvent* event) {
  const QString message = currentMessage();
  if (message.isEmpty()) {
    QStatusBar::paintEvent(event);
    return;
  }
  // As the status bar draws itself, but with the message shortened to its room.
  QPainter painter(this);
  QStyleOption panel;
  panel.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &painter, this);
  // Only the permanent controls get a frame here, as the busy parts are hidden while a message
  // shows.
  for (QWidget* control : {static_cast<QWidget*>(makePdfBox), static_cast<QWidget*>(pdfRouteLabel),
                           static_cast<QWidget*>(pdfRouteBox)}) {
    if (!control->isVisible()) continue;
    QStyleOption frame(0);
    frame.rect = control->geometry().adjusted(-2, -1, 2, 1);
    frame.palette = palette();
    frame.state = QStyle::State_None;
    style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, control);
  }
  const QRect room = MessageRoom();
  painter.setPen(palette().windowText().color());
  painter.drawText(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(message, Qt::ElideRight, room.width()));
}

}  // namespace kumoza
