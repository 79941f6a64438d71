#include "ui/controls/TypesettingBar.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

#include "ui/Text.h"
#include "ui/looks/Looks.h"
#include "pdf/Typesetter.h"
#include "ui/Messages.h"

namespace kumoza {
namespace {

constexpr const char* MakePdfKey = "pdf/makePdf";

QString Listed(const QStringList& names) { return names.join(Text(u8"、")); }

}  // namespace

TypesettingBar::TypesettingBar(QWidget* parent) : QStatusBar(parent), typesetter(new Typesetter(this)) {
  setSizeGripEnabled(false);
  setFont(Gothic(12));

  typesettingLabel = new QLabel(this);
  typesettingProgress = new QProgressBar(this);
  typesettingProgress->setRange(0, 0);  // busy: how long pLaTeX takes is not known
  typesettingProgress->setFixedWidth(120);
  typesettingProgress->setTextVisible(false);
  SetAccessibleName(typesettingProgress, Text(u8"PDF 作成中"));
  cancelTypesettingButton = new QPushButton(Text(u8"中止"), this);
  SetHint(cancelTypesettingButton, Text(u8"PDF 作りを止める（LaTeX ファイルは残ります）"));
  SetAccessibleName(cancelTypesettingButton, cancelTypesettingButton->text());
  addWidget(typesettingLabel);
  addWidget(typesettingProgress);
  addWidget(cancelTypesettingButton);

  makePdfBox = new QCheckBox(Text(u8"PDF も作る"), this);
  SetAccessibleName(makePdfBox, makePdfBox->text());
  wantPdf = QSettings().value(MakePdfKey, true).toBool();
  makePdfBox->setChecked(wantPdf);
  addPermanentWidget(makePdfBox);

  connect(makePdfBox, &QCheckBox::toggled, this, &TypesettingBar::KeepPdfChoice);
  connect(cancelTypesettingButton, &QPushButton::clicked, typesetter, &Typesetter::Cancel);
  connect(typesetter, &Typesetter::DocumentStarted, this, &TypesettingBar::ShowDocumentAtHand);
  connect(typesetter, &Typesetter::PdfReady, this, &TypesettingBar::NoteDocumentMade);
  connect(typesetter, &Typesetter::DocumentFailed, this, &TypesettingBar::NoteDocumentFailed);
  connect(typesetter, &Typesetter::Finished, this, &TypesettingBar::ShowRunOutcome);
  ShowAvailability();
  ShowRunning(false);
}

void TypesettingBar::TypesetWritten(const std::vector<WrittenDocument>& documents) {
  ShowAvailability();
  if (documents.empty()) return;
  QStringList names;
  for (const WrittenDocument& document : documents) names << QFileInfo(QString::fromStdString(document.path)).fileName();
  if (!makePdfBox->isEnabled() || !makePdfBox->isChecked()) {
    // The PDFs beside these documents, if any, are not theirs.
    showMessage(messages::SavedWithoutPdf(Listed(names)));
    if (!makePdfBox->isEnabled() && !toldTypesetterMissing) {
      toldTypesetterMissing = true;
      emit Tell(messages::SavedWithoutPdfTypesetterMissing(Listed(names), Typesetter::NotFoundText()));
    }
    return;
  }
  QList<TypesetDocument> list;
  for (const WrittenDocument& document : documents) list.push_back({QString::fromStdString(document.path), document.kind, document.content});
  if (!typesetter->IsRunning()) {
    run.clear();
    documentsStarted = 0;
  }
  for (const QString& name : names) run.push_back({name});
  clearMessage();
  ShowRunning(true);
  typesetter->Typeset(list);
}

void TypesettingBar::ShowAvailability() {
  const bool available = Typesetter::Available();
  {
    // Shown unticked without pLaTeX; the choice kept for when it is there.
    const QSignalBlocker keepChoice(makePdfBox);
    if (!available) {
      makePdfBox->setChecked(false);
    } else if (!makePdfBox->isEnabled()) {
      makePdfBox->setChecked(wantPdf);
    }
  }
  makePdfBox->setEnabled(available);
  SetHint(makePdfBox, available ? Text(u8"保存した LaTeX ファイルから、pLaTeX で PDF も作る")
                                : Typesetter::NotFoundText());
}

void TypesettingBar::ShowRunning(bool running) {
  typesettingLabel->setVisible(running);
  typesettingProgress->setVisible(running);
  cancelTypesettingButton->setVisible(running);
}

void TypesettingBar::KeepPdfChoice(bool on) {
  wantPdf = on;
  QSettings().setValue(MakePdfKey, on);
}

void TypesettingBar::ShowDocumentAtHand(const QString& texPath) {
  ++documentsStarted;
  typesettingLabel->setText(
      messages::MakingPdf(QFileInfo(texPath).fileName(), documentsStarted, static_cast<int>(run.size())));
}

void TypesettingBar::NoteDocumentMade() {
  if (documentsStarted > 0 && documentsStarted <= static_cast<int>(run.size())) {
    run[documentsStarted - 1].outcome = Outcome::Made;
  }
}

void TypesettingBar::NoteDocumentFailed(const QString& texPath, const QString& message) {
  if (documentsStarted > 0 && documentsStarted <= static_cast<int>(run.size())) {
    run[documentsStarted - 1].outcome = Outcome::Failed;
    run[documentsStarted - 1].failure = message;
  } else {
    run.push_back({QFileInfo(texPath).fileName(), Outcome::Failed, message});
  }
}

void TypesettingBar::ShowRunOutcome() {
  ShowRunning(false);
  QStringList made, failed, stopped, failures;
  for (const RunDocument& document : run) {
    switch (document.outcome) {
      case Outcome::Made:
        made << QFileInfo(document.name).completeBaseName() + Text(u8".pdf");
        break;
      case Outcome::Failed:
        failed << document.name;
        if (!failures.contains(document.failure)) failures << document.failure;
        break;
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
  run.clear();
  documentsStarted = 0;
  // One message for the run, however many documents failed.
  if (failed.size() == 1) {
    emit Tell(failures.constFirst());
  } else if (!failed.isEmpty()) {
    emit Tell(messages::SeveralPdfsFailed(static_cast<int>(failed.size()), Listed(failed), failures));
  }
}

}  // namespace kumoza
