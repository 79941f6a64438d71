/*
 * Runs typesetting for saved documents and reports its progress on the status bar. TypesetWritten
 * checks that PDFs are possible and wanted, adds the documents to the run's total and hands them
 * to the typesetter. The typesetter's signals then advance the counter, collect the names of
 * finished PDFs and, at the end, replace the progress widgets with a summary.
 */
#include "ui/TypesettingBar.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

#include "ui/Looks.h"
#include "ui/Typesetter.h"

namespace kumoza {
namespace {

constexpr const char* MakePdfKey = "pdf/makePdf";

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
  // PDFs are on until the teacher chooses otherwise. The box is set before its signal is
  // connected, so restoring the choice does not write it back.
  makePdfBox->setChecked(QSettings().value(MakePdfKey, true).toBool());
  addPermanentWidget(makePdfBox);

  connect(makePdfBox, &QCheckBox::toggled, this, &TypesettingBar::MakePdfToggled);
  connect(cancelTypesettingButton, &QPushButton::clicked, typesetter, &Typesetter::Cancel);
  connect(typesetter, &Typesetter::DocumentStarted, this, &TypesettingBar::DocumentStarted);
  connect(typesetter, &Typesetter::PdfReady, this, &TypesettingBar::PdfReady);
  connect(typesetter, &Typesetter::Finished, this, &TypesettingBar::TypesettingFinished);
  ShowAvailability();
  ShowRunning(false);
}

void TypesettingBar::TypesetWritten(const std::vector<WrittenDocument>& documents) {
  // Asked again at each save, because the enabled state tested next depends on it.
  ShowAvailability();
  if (documents.empty() || !makePdfBox->isEnabled() || !makePdfBox->isChecked()) return;
  QList<TypesetDocument> list;
  for (const WrittenDocument& document : documents) list.push_back({QString::fromStdString(document.path), document.kind});
  // Documents saved during a run join it, and the counters carry on. With 2 documents under way
  // and 3 more added, the total becomes 5 and the next label may read 2 / 5.
  if (!typesetter->IsRunning()) {
    documentsInRun = documentsStarted = 0;
    pdfsMade.clear();
  }
  documentsInRun += static_cast<int>(list.size());
  // A status bar message covers the ordinary widgets, so an old summary would hide the progress.
  clearMessage();
  ShowRunning(true);
  // Comes after the counters and widgets are set, so a start reported during this call already
  // finds the right total.
  typesetter->Typeset(list);
}

void TypesettingBar::ShowAvailability() {
  const bool available = Typesetter::Available();
  // Disabling leaves the check mark alone, so the stored choice survives while pLaTeX is missing.
  makePdfBox->setEnabled(available);
  SetHint(makePdfBox, available ? Text(u8"保存した LaTeX ファイルから、pLaTeX で PDF も作る")
                                : Typesetter::NotFoundText());
}

void TypesettingBar::ShowRunning(bool running) {
  typesettingLabel->setVisible(running);
  typesettingProgress->setVisible(running);
  cancelTypesettingButton->setVisible(running);
}

void TypesettingBar::MakePdfToggled(bool on) { QSettings().setValue(MakePdfKey, on); }

void TypesettingBar::DocumentStarted(const QString& texPath) {
  ++documentsStarted;
  typesettingLabel->setText(QFileInfo(texPath).fileName() + Text(u8" から PDF を作っています（") +
                            QString::number(documentsStarted) + QStringLiteral(" / ") +
                            QString::number(documentsInRun) + Text(u8"）"));
}

void TypesettingBar::PdfReady(const QString& pdfPath) { pdfsMade << QFileInfo(pdfPath).fileName(); }

void TypesettingBar::TypesettingFinished() {
  ShowRunning(false);
  // Without a timeout the summary stays until it is cleared or replaced. A run that made no PDF
  // shows none.
  if (!pdfsMade.isEmpty()) showMessage(Text(u8"PDF を作りました: ") + pdfsMade.join(Text(u8"、")));
  documentsInRun = documentsStarted = 0;
  pdfsMade.clear();
}

}  // namespace kumoza
