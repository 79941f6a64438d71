// The main window's previews of the PDFs it made: opened when a PDF is ready,
// opened again from the File menu, remembered between runs. The preview
// module is loaded the way the program loads it.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "MainWindowHarness.h"
#include "ui/MainWindow.h"
#include "ui/PdfPreviews.h"
#include "ui/Typesetter.h"
#include "ui/TypesettingBar.h"

using namespace kumoza;
using namespace kumoza::test;
using Kind = PdfPreviews::Kind;

namespace {

// Typesets a Shift_JIS document of tests/fixtures into `folder`; returns the
// .tex file's path there, with its PDF beside it.
QString TypesetFixture(const QString& folder, const QString& fixture, const QStringList& paper) {
  // The copy keeps the fixture's file name, and QFile::copy never overwrites, so a second call
  // with the same folder and fixture fails and gives an empty string. Empty is the answer for
  // every failure here; the caller finds out by looking for the PDF.
  const QString tex = folder + QLatin1Char('/') + fixture;
  if (!QFile::copy(QStringLiteral(KUMOZA_FIXTURES "/") + fixture, tex)) return QString();
  // The order matters: platex writes the .dvi that dvipdfmx then reads. For Zaseki38.tex the chain
  // is Zaseki38.dvi, then Zaseki38.pdf. The paper options go to dvipdfmx only, and nonstopmode
  // with halt-on-error makes a TeX error end the run instead of waiting for an answer at the
  // terminal.
  for (const auto& [program, arguments] :
       {std::pair{QStringLiteral("platex"), QStringList{QStringLiteral("-kanji=sjis"), QStringLiteral("-interaction=nonstopmode"),
                                                        QStringLiteral("-halt-on-error"), fixture}},
        std::pair{QStringLiteral("dvipdfmx"), paper + QStringList{QFileInfo(fixture).completeBaseName() + QStringLiteral(".dvi")}}}) {
    QProcess process;
    // Both programs get bare file names and write into their current directory, which puts the
    // .dvi and the PDF beside the .tex.
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Each program has two minutes. A program that cannot start also ends here, since
    // waitForFinished then returns false.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return QString();
  }
  return tex;
}

QString PdfOf(const QString& tex) { return tex.left(tex.size() - 4) + QStringLiteral(".pdf"); }

// Finds the label by its accessible name, so changing that name in the preview breaks these tests.
// The fallback text makes a failed comparison say that the label was missing.
QString PageNumberShown(QWidget* preview) {
  for (auto* label : preview->findChildren<QLabel*>()) {
    if (label->accessibleName() == QStringLiteral("ページ番号")) return label->text();
  }
  return QStringLiteral("(no page number)");
}

// The caption must match the button's whole text, including any & mnemonic. Returns null when no
// button has it.
QPushButton* ButtonOf(QWidget* preview, const QString& caption) {
  for (auto* button : preview->findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

}  // namespace

class TestPdfPreviews : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void testFileMenuSaysWhenThereIsNoPdfYet();
  void testSavedDocumentsShowInTheirPreviewsWhenTheirPdfsAreReady();
  void testReadyPdfOpensInItsPreviewAndTheMenuOpensItAgain();
  void testLastPdfsAreRememberedForTheNextRun();
  void testRemovedPdfIsToldInJapanese();

 private:
  QAction* ViewAction(Kind kind) const;
  void TypesetChartAndSheet();
  void WaitForTypesetting();

  // Must outlive every window of the run, because the settings are written inside it; a
  // QTemporaryDir removes its folder when destroyed.
  QTemporaryDir settingsFolder;
  // Holds the typeset fixtures for all tests of the run, so that platex runs once per document.
  // Tests must not change or remove files in it.
  QTemporaryDir folder;
  // Empty until the fixtures have been typeset; chartTex doubles as the mark that this was done.
  QString chartTex, sheetTex;
  // Rebuilt for each test. Declared last, so it is destroyed before the folders.
  std::unique_ptr<MainWindowHarness> ui;
};

void TestPdfPreviews::initTestCase() {
  // Settings of this test alone, in a scratch folder.
  QVERIFY(settingsFolder.isValid());
  // Has to come before the first QSettings is made, since Qt reads this variable on Unix to decide
  // where settings live.
  qputenv("XDG_CONFIG_HOME", settingsFolder.path().toLocal8Bit());
  PrepareTestApplication();
}

void TestPdfPreviews::init() {
  // Cleared before the window is built, so that PDFs remembered by an earlier test cannot show up
  // in this one.
  QSettings().clear();
  ui = std::make_unique<MainWindowHarness>();
  QVERIFY(ui->exposed);
}

void TestPdfPreviews::cleanup() {
  // Fails a test that made the window ask the platform for something the test had not scripted,
  // and prints what it was.
  QVERIFY2(ui->platform->unexpected.empty(), ui->Unscripted().c_str());
  ui.reset();
}

QAction* TestPdfPreviews::ViewAction(Kind kind) const {
  switch (kind) {
    case Kind::SeatNumberSheet:
      return ui->window->viewSeatNumberSheetPdfAction;
    case Kind::LotterySlips:
      return ui->window->viewLotterySlipsPdfAction;
    default:
      return ui->window->viewSeatingChartPdfAction;
  }
}

// Can be called by each test that needs the PDFs; the work is done at the first call only.
void TestPdfPreviews::TypesetChartAndSheet() {
  if (QStandardPaths::findExecutable(QStringLiteral("platex")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("dvipdfmx")).isEmpty()) {
    QSKIP("platex or dvipdfmx is not installed (texlive-lang-japanese): no PDF to preview");
  }
  if (!chartTex.isEmpty()) return;
  // JIS B5 upright, 182 mm wide and 257 mm high. The chart adds -l for landscape; the sheet stays
  // upright.
  const QStringList jisB5{QStringLiteral("-p"), QStringLiteral("182mm,257mm")};
  chartTex = TypesetFixture(folder.path(), QStringLiteral("Zaseki38.tex"), jisB5 + QStringList{QStringLiteral("-l")});
  sheetTex = TypesetFixture(folder.path(), QStringLiteral("seat-number-sheet-example.tex"), jisB5);
  QVERIFY(QFileInfo::exists(PdfOf(chartTex)));
  QVERIFY(QFileInfo::exists(PdfOf(sheetTex)));
}

void TestPdfPreviews::testFileMenuSaysWhenThereIsNoPdfYet() {
  const struct {
    Kind kind;
    QString caption;
    QString message;
  } cases[] = {
      {Kind::SeatNumberSheet, QStringLiteral("座席番号表の PDF を見る(&B)"),
       QStringLiteral("まだ座席番号表の PDF がありません。「座席番号保存」で座席番号を保存すると、")},
      {Kind::LotterySlips, QStringLiteral("くじの PDF を見る(&K)"),
       QStringLiteral("まだくじの PDF がありません。「座席番号保存」で座席番号を保存すると、")},
      {Kind::SeatingChart, QStringLiteral("座席表の PDF を見る(&S)"),
       QStringLiteral("まだ座席表の PDF がありません。メニューの「座席表出力」で座席表を保存すると、")},
  };
  // Each choice must tell the user something and open no window. Only the start of the message is
  // compared, so its ending may change freely.
  for (const auto& c : cases) {
    QAction* action = ViewAction(c.kind);
    QVERIFY(ui->window->fileMenu->actions().contains(action));
    QCOMPARE(action->text(), c.caption);
    ui->Choose(action);
    QVERIFY(!ui->platform->messages.empty());
    const QString told = QString::fromStdString(ui->platform->messages.back());
    QVERIFY2(told.startsWith(c.message), qPrintable(told));
    QVERIFY(!ui->window->pdfPreviews->PreviewWindow(c.kind));
  }
  // Three choices, three messages: none of them told the user twice.
  QCOMPARE(ui->platform->messages.size(), std::size_t{3});
}

void TestPdfPreviews::WaitForTypesetting() {
  Typesetter* typesetter = ui->window->typesettingBar->typesetter;
  // Asked first because a run that is already over has sent its signal, and the spy would then
  // wait the full two minutes for nothing.
  if (typesetter->IsRunning()) {
    QSignalSpy finished(typesetter, &Typesetter::Finished);
    QVERIFY(finished.wait(120000));
  }
  MainWindowHarness::Settle();
}

void TestPdfPreviews::testSavedDocumentsShowInTheirPreviewsWhenTheirPdfsAreReady() {
  if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed (texlive-lang-japanese)");
  QTemporaryDir saved;
  AppState& s = *ui->state;
  // The state is filled by hand and its fields must agree: a 2 by 1 grid means 2 columns, 1 row
  // and 2 desks, and the two pupils in the roster mean a studentCount of 2. Text goes in as
  // Shift_JIS.
  s.title = sjis(u8"１年２組　座席表");
  s.seatGrid.Resize(2, 1);
  s.seatGrid.Set(0, 0, "1");
  s.seatGrid.Set(1, 0, "2");
  s.columns = 2;
  s.rows = 1;
  s.totalDesks = 2;
  s.roster = {Seito{"1", sjis(u8"青木　陽太"), sjis(u8"青木"), sjis(u8"陽太"), sjis(u8"あおき"), sjis(u8"ようた"), "1"},
              Seito{"2", sjis(u8"石川　美咲"), sjis(u8"石川"), sjis(u8"美咲"), sjis(u8"いしかわ"), sjis(u8"みさき"), "2"}};
  s.studentCount = 2;
  s.SetOccupant(0, 0, 0);
  s.SetOccupant(1, 0, 1);
  s.canOutput = true;
  // The state was changed behind the window's back, so the window has to be refreshed before its
  // buttons are used.
  ui->window->ShowAll();
  ui->window->typesettingBar->makePdfBox->setChecked(true);

  ui->SwitchToPage(1);
  // One scripted answer is enough for two documents: KujiHiki.pdf is expected in the same folder,
  // under a name the test never supplies.
  ui->platform->saveAnswers = {saved.filePath(QStringLiteral("SekiBan.tex")).toStdString()};
  ui->Press(ui->window->saveSeatNumbersButton);
  WaitForTypesetting();
  PdfPreviews* previews = ui->window->pdfPreviews;
  const struct {
    Kind kind;
    QString pdf;
    QString pages;
  } made[] = {{Kind::SeatNumberSheet, QStringLiteral("SekiBan.pdf"), QStringLiteral("1 / 1 ページ")},
              {Kind::LotterySlips, QStringLiteral("KujiHiki.pdf"), QStringLiteral("1 / 1 ページ")}};
  for (const auto& m : made) {
    QWidget* preview = previews->PreviewWindow(m.kind);
    QVERIFY2(preview && preview->isVisible(), qPrintable(m.pdf));
    QVERIFY(preview->windowTitle().startsWith(m.pdf));
    QCOMPARE(PageNumberShown(preview), m.pages);
    QCOMPARE(previews->LastPdf(m.kind), saved.filePath(m.pdf));
  }
  // Saving the seat numbers must leave the chart's preview unopened.
  QVERIFY(!previews->PreviewWindow(Kind::SeatingChart));

  ui->platform->saveAnswers = {saved.filePath(QStringLiteral("Zaseki.tex")).toStdString()};
  ui->Choose(ui->window->outputChartAction);
  WaitForTypesetting();
  QWidget* chart = previews->PreviewWindow(Kind::SeatingChart);
  QVERIFY(chart && chart->isVisible());
  QVERIFY(chart->windowTitle().startsWith(QStringLiteral("Zaseki.pdf")));
  QCOMPARE(PageNumberShown(chart), QStringLiteral("1 / 2 ページ"));
  QCOMPARE(ui->platform->messages, std::vector<std::string>{});
}

void TestPdfPreviews::testReadyPdfOpensInItsPreviewAndTheMenuOpensItAgain() {
  TypesetChartAndSheet();
  PdfPreviews* previews = ui->window->pdfPreviews;
  // Expect ties a .tex path to its kind of document, and PdfReady is then given the matching PDF.
  // The ruby chart must land in the same preview as the plain one.
  previews->Expect({{chartTex.toStdString(), DocumentKind::SeatingChartRuby}});
  previews->PdfReady(PdfOf(chartTex));
  QWidget* chartPreview = previews->PreviewWindow(Kind::SeatingChart);
  QVERIFY(chartPreview);
  // Compared by name through the meta-object, which needs no link to the class in the separately
  // loaded module.
  QCOMPARE(chartPreview->metaObject()->className(), "kumoza::PdfPreviewWindow");
  QVERIFY(QTest::qWaitForWindowExposed(chartPreview));
  QCOMPARE(PageNumberShown(chartPreview), QStringLiteral("1 / 2 ページ"));
  QVERIFY(chartPreview->windowTitle().startsWith(QStringLiteral("Zaseki38.pdf")));
  QCOMPARE(previews->LastPdf(Kind::SeatingChart), QFileInfo(PdfOf(chartTex)).absoluteFilePath());
  QVERIFY(ui->platform->messages.empty());

  // Closed, then opened again from the menu.
  QPushButton* close = ButtonOf(chartPreview, QStringLiteral("閉じる"));
  QVERIFY(close);
  QTest::mouseClick(close, Qt::LeftButton);
  // Closing may only hide the window. The pointer is used again below, and the menu must bring
  // back this same object.
  QVERIFY(!chartPreview->isVisible());
  ui->Choose(ui->window->viewSeatingChartPdfAction);
  QVERIFY(chartPreview->isVisible());
  QCOMPARE(previews->PreviewWindow(Kind::SeatingChart), chartPreview);

  // The sheet has a window of its own; the slips still have no PDF.
  previews->Expect({{sheetTex.toStdString(), DocumentKind::SeatNumberSheet}});
  previews->PdfReady(PdfOf(sheetTex));
  QWidget* sheetPreview = previews->PreviewWindow(Kind::SeatNumberSheet);
  QVERIFY(sheetPreview && sheetPreview != chartPreview);
  QVERIFY(sheetPreview->isVisible() && chartPreview->isVisible());
  QCOMPARE(PageNumberShown(sheetPreview), QStringLiteral("1 / 1 ページ"));
  ui->Choose(ui->window->viewLotterySlipsPdfAction);
  // The count covers the whole test, so opening and reopening the other previews told the user
  // nothing.
  QCOMPARE(ui->platform->messages.size(), std::size_t{1});
  QVERIFY(QString::fromStdString(ui->platform->messages.back()).startsWith(QStringLiteral("まだくじの PDF")));
}

void TestPdfPreviews::testLastPdfsAreRememberedForTheNextRun() {
  TypesetChartAndSheet();
  ui->window->pdfPreviews->Expect({{chartTex.toStdString(), DocumentKind::SeatingChart}});
  ui->window->pdfPreviews->PdfReady(PdfOf(chartTex));

  // Destroyed before the next window is built; plain assignment would construct the new one while
  // the old still lived. The settings are not cleared here, as they carry the path across.
  ui.reset();  // the next run
  ui = std::make_unique<MainWindowHarness>();
  // A remembered PDF stays closed at start and opens only on request.
  QVERIFY(!ui->window->pdfPreviews->PreviewWindow(Kind::SeatingChart));
  ui->Choose(ui->window->viewSeatingChartPdfAction);
  QWidget* preview = ui->window->pdfPreviews->PreviewWindow(Kind::SeatingChart);
  QVERIFY(preview && preview->isVisible());
  QCOMPARE(PageNumberShown(preview), QStringLiteral("1 / 2 ページ"));
  // The description may be evaluated even when the check passes, and front() on an empty vector is
  // undefined, hence the condition.
  QVERIFY2(ui->platform->messages.empty(), ui->platform->messages.empty() ? "" : ui->platform->messages.front().c_str());
  ui->Choose(ui->window->viewSeatNumberSheetPdfAction);
  QCOMPARE(ui->platform->messages.size(), std::size_t{1});
}

void TestPdfPreviews::testRemovedPdfIsToldInJapanese() {
  TypesetChartAndSheet();
  QTemporaryDir other;
  const QString tex = other.filePath(QStringLiteral("class.tex"));
  // Works on a copy because the PDF is deleted below and the original is shared with other tests.
  // No class.tex is ever written; the path serves only as the key given to Expect.
  QVERIFY(QFile::copy(PdfOf(sheetTex), PdfOf(tex)));
  ui->window->pdfPreviews->Expect({{tex.toStdString(), DocumentKind::SeatNumberSheet}});
  ui->window->pdfPreviews->PdfReady(PdfOf(tex));
  QCOMPARE(ui->window->pdfPreviews->LastPdf(Kind::SeatNumberSheet), PdfOf(tex));
  QVERIFY(QFile::remove(PdfOf(tex)));

  ui->Choose(ui->window->viewSeatNumberSheetPdfAction);
  QCOMPARE(ui->platform->messages.size(), std::size_t{1});
  // Compared in full, path included, unlike the messages for a PDF that was never made.
  QCOMPARE(QString::fromStdString(ui->platform->messages.back()),
           QStringLiteral("PDF ファイル「%1」を表示できません。ファイルが見つかりません。").arg(PdfOf(tex)));
}

QTEST_MAIN(TestPdfPreviews)
#include "test_pdf_previews.moc"
