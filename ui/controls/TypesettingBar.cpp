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

  connect(makePdfBox, &QCheckBox::toggled, this, &TypesettingBar::MakePdfToggled);
  connect(cancelTypesettingButton, &QPushButton::clicked, typesetter, &Typesetter::Cancel);
  connect(typesetter, &Typesetter::DocumentStarted, this, &TypesettingBar::DocumentStarted);
  connect(typesetter, &Typesetter::PdfReady, this, &TypesettingBar::PdfReady);
  connect(typesetter, &Typesetter::DocumentFailed, this, &TypesettingBar::DocumentFailed);
  connect(typesetter, &Typesetter::Finished, this, &TypesettingBar::TypesettingFinished);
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
    showMessage(Listed(names) + Text(u8" を保存しました（PDF は作っていません）"));
    if (!makePdfBox->isEnabled() && !toldTypesetterMissing) {
      toldTypesetterMissing = true;
      emit Tell(Listed(names) + Text(u8" を保存しました。PDF は作っていません。\n") + Typesetter::NotFoundText());
    }
    return;
  }
  QList<TypesetDocument> list;
  for (const WrittenDocument& document : documents) list.push_back({QString::fromStdString(document.path), document.kind});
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

void TypesettingBar::MakePdfToggled(bool on) {
  wantPdf = on;
  QSettings().setValue(MakePdfKey, on);
}

void TypesettingBar::DocumentStarted(const QString& texPath) {
  ++documentsStarted;
  typesettingLabel->setText(QFileInfo(texPath).fileName() + Text(u8" から PDF を作っています（") +
                            QString::number(documentsStarted) + QStringLiteral(" / ") +
                            QString::number(run.size()) + Text(u8"）"));
}

void TypesettingBar::PdfReady() {
  if (documentsStarted > 0 && documentsStarted <= static_cast<int>(run.size())) {
    run[documentsStarted - 1].outcome = Outcome::Made;
  }
}

void TypesettingBar::DocumentFailed(const QString& texPath, const QString& message) {
  if (documentsStarted > 0 && documentsStarted <= static_cast<int>(run.size())) {
    run[documentsStarted - 1].outcome = Outcome::Failed;
    run[documentsStarted - 1].failure = message;
  } else {
    run.push_back({QFileInfo(texPath).fileName(), Outcome::Failed, message});
  }
}

void TypesettingBar::TypesettingFinished() {
  ShowRunning(false);
  QStringList made, failed, stopped, failures;
  for (const RunDocument& document : run) {
    switch (document.outcome) {
      case Outcome::Made:
        made << QFileInfo(document.name).completeBaseName() + QStringLiteral(".pdf");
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
  if (!made.isEmpty()) strip << Text(u8"PDF を作りました: ") + Listed(made);
  if (!failed.isEmpty()) strip << Listed(failed) + Text(u8" の PDF は作れませんでした。");
  if (!stopped.isEmpty()) strip << Text(u8"中止したため、") + Listed(stopped) + Text(u8" の PDF は作っていません。");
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
    emit Tell(QString::number(failed.size()) + Text(u8" つの書類の PDF を作れませんでした（") + Listed(failed) +
              Text(u8"）。\n\n") + failures.join(QStringLiteral("\n\n")));
  }
}

}  // namespace kumoza
