// The main window's previews of the PDFs it made: opened when a PDF is ready,
// opened again from the File menu, remembered between runs, and refused when
// the document beside the PDF was written after it; each new window placed
// on the screen. The preview module is loaded the way the program loads it.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "MainWindowHarness.h"
#include "ui/window/MainWindow.h"
#include "ui/preview/LastPdfs.h"
#include "pdf/Typesetter.h"
#include "ui/controls/TypesettingBar.h"

using namespace kumoza;
using namespace kumoza::test;
using Kind = LastPdfs::Kind;

namespace {

// Typesets a Shift_JIS document of tests/fixtures into `folder`; returns the
// .tex file's path there, with its PDF beside it.
QString TypesetFixture(const QString& folder, const QString& fixture, const QStringList& paper) {
  // The fixture is copied because platex writes its output into the folder it runs in. QFile::copy
  // does not overwrite, so a second call with the same folder and fixture returns an empty path.
  const QString tex = folder + QLatin1Char('/') + fixture;
  if (!QFile::copy(QStringLiteral(KUMOZA_FIXTURES "/") + fixture, tex)) return QString();
  // The order matters: platex writes Zaseki38.dvi from Zaseki38.tex, and dvipdfmx makes
  // Zaseki38.pdf from that. nonstopmode and halt-on-error make a TeX error end the run instead of
  // waiting at a prompt.
  for (const auto& [program, arguments] :
       {std::pair{QStringLiteral("platex"), QStringList{QStringLiteral("-kanji=sjis"), QStringLiteral("-interaction=nonstopmode"),
                                                        QStringLiteral("-halt-on-error"), fixture}},
        std::pair{QStringLiteral("dvipdfmx"), paper + QStringList{QFileInfo(fixture).completeBaseName() + QStringLiteral(".dvi")}}}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing program, a
    // run of over two minutes and an error exit all come back as an empty path.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return QString();
  }
  return tex;
}

// Replaces the last four characters, so the path must end in .tex: /a/SekiBan.tex becomes
// /a/SekiBan.pdf. An empty path becomes just .pdf.
QString PdfOf(const QString& tex) { return tex.left(tex.size() - 4) + QStringLiteral(".pdf"); }

// An unreadable file and an empty one both give an empty array, so FingerprintOf a missing
// document is the fingerprint of no bytes.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray FingerprintOf(const QString& tex) { return Typesetter::Fingerprint(ReadAll(tex)); }

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A one-page PDF with `text` on it, as any program might have written it.
void WritePdf(const QString& path, const QString& text) {
  // The painter is declared after the writer and so is destroyed first, which finishes the page
  // while the writer still exists.
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 24));
  painter.drawText(QPointF(400, 800), text);
}

// Moves the time stamp back from the file's own, not from the clock: with 60, 12:05:00 becomes
// 12:04:00. A later write would set a new time stamp, so this comes after the last write.
// setFileTime needs the file open.
bool MakeOlder(const QString& path, int seconds) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) &&
         file.setFileTime(QFileInfo(path).lastModified().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// The label is found by its accessible name, as its text changes with the page. Without such a
// label the returned text equals no expected number, so a QCOMPARE shows what went wrong.
QString PageNumberShown(QWidget* preview) {
  for (auto* label : preview->findChildren<QLabel*>()) {
    if (label->accessibleName() == QStringLiteral("ページ番号")) return label->text();
  }
  return QStringLiteral("(no page number)");
}

QPushButton* ButtonOf(QWidget* preview, const QString& caption) {
  for (auto* button : preview->findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

}  // namespace

// Each test starts on a main window harness of its own with empty settings, and cleanup fails it
// when the platform was asked something the test did not script. Several tests play the
// typesetter's part themselves: they call Expect to say which kind of document a .tex file is,
// then PdfReady with the PDF's path and the fingerprint of the .tex it was made from, and then
// look at the preview window or choose the File menu's action. The typeset fixtures are shared by
// the tests that need them.
class TestLastPdfs : public QObject {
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
  void testPdfsOfAnEarlierNumberingAreRefusedAfterSavingWithoutPdfs();
  void testTheMenuOpensOnlyThePdfOfTheDocumentAsItIsNow();
  void testPreviewsOpenCascadedInsideTheScreen();
  void testCascadeStaysInsideAnyArea();

 private:
  QAction* ViewAction(Kind kind) const;
  void TypesetChartAndSheet();
  void WaitForTypesetting();
  void NumberedClassOfTwo();
  QString Told(std::size_t count);

  QTemporaryDir settingsFolder;
  QTemporaryDir folder;
  // Empty until TypesetChartAndSheet has made the files; a filled chartTex is what stops it from
  // typesetting them again.
  QString chartTex, sheetTex;
  std::unique_ptr<MainWindowHarness> ui;
};

void TestLastPdfs::initTestCase() {
  // Settings of this test alone, in a scratch folder.
  QVERIFY(settingsFolder.isValid());
  // QSettings looks under XDG_CONFIG_HOME on Linux, so this has to come before the application is
  // prepared and before init, whose clear() would otherwise empty the settings of whoever runs the
  // test.
  qputenv("XDG_CONFIG_HOME", settingsFolder.path().toLocal8Bit());
  PrepareTestApplication();
}

void TestLastPdfs::init() {
  // Cleared before the harness is built: LastPdfs carries its PDFs over to the next harness, and
  // one left by an earlier test would give the menu something to open.
  QSettings().clear();
  ui = std::make_unique<MainWindowHarness>();
  QVERIFY(ui->exposed);
}

void TestLastPdfs::cleanup() {
  // The check comes before the reset, since both the list and Unscripted() belong to the harness.
  QVERIFY2(ui->platform->unexpected.empty(), ui->Unscripted().c_str());
  ui.reset();
}

QAction* TestLastPdfs::ViewAction(Kind kind) const {
  switch (kind) {
    case Kind::SeatNumberSheet:
      return ui->controls.viewSeatNumberSheetPdfAction;
    case Kind::LotterySlips:
      return ui->controls.viewLotterySlipsPdfAction;
    default:
      return ui->controls.viewSeatingChartPdfAction;
  }
}

void TestLastPdfs::TypesetChartAndSheet() {
  if (QStandardPaths::findExecutable(QStringLiteral("platex")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("dvipdfmx")).isEmpty()) {
    QSKIP("platex or dvipdfmx is not installed (texlive-lang-japanese): no PDF to preview");
  }
  if (!chartTex.isEmpty()) return;
  const QStringList jisB5{QStringLiteral("-p"), QStringLiteral("182mm,257mm")};
  chartTex = TypesetFixture(folder.path(), QStringLiteral("Zaseki38.tex"), jisB5 + QStringList{QStringLiteral("-l")});
  sheetTex = TypesetFixture(folder.path(), QStringLiteral("seat-number-sheet-example.tex"), jisB5);
  QVERIFY(QFileInfo::exists(PdfOf(chartTex)));
  QVERIFY(QFileInfo::exists(PdfOf(sheetTex)));
}

void TestLastPdfs::testFileMenuSaysWhenThereIsNoPdfYet() {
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
  // Only the start of each message is compared, as the text goes on after 保存すると. A refusal must
  // leave no preview window behind, and the total of three after the loop means one message per
  // choice.
  for (const auto& c : cases) {
    QAction* action = ViewAction(c.kind);
    QVERIFY(ui->controls.fileMenu->actions().contains(action));
    QCOMPARE(action->text(), c.caption);
    ui->Choose(action);
    QVERIFY(!ui->platform->messages.empty());
    const QString told = QString::fromStdString(ui->platform->messages.back());
    QVERIFY2(told.startsWith(c.message), qPrintable(told));
    QVERIFY(!ui->controls.lastPdfs->PreviewWindow(c.kind));
  }
  QCOMPARE(ui->platform->messages.size(), std::size_t{3});
}

void TestLastPdfs::WaitForTypesetting() {
  PdfMaker* typesetter = ui->controls.typesettingBar->typesetter;
  // The signal is waited for only while the typesetter runs; once it has finished, a new spy would
  // wait the full two minutes for a signal already gone.
  if (typesetter->IsRunning()) {
    QSignalSpy finished(typesetter, &PdfMaker::Finished);
    QVERIFY(finished.wait(120000));
  }
  MainWindowHarness::Settle();
}

void TestLastPdfs::testSavedDocumentsShowInTheirPreviewsWhenTheirPdfsAreReady() {
  if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed (texlive-lang-japanese)");
  QTemporaryDir saved;
  AppState& s = *ui->state;
  s.title = Cp932Literal(u8"１年２組　座席表");
  s.seatGrid.Resize(2, 1);
  s.seatGrid.Set(0, 0, "1");
  s.seatGrid.Set(1, 0, "2");
  s.columns = 2;
  s.rows = 1;
  // The state is filled by hand, so its numbers must agree with the grid: 2 columns x 1 row = 2
  // desks. The names are CP932, as the roster keeps them.
  s.totalDesks = 2;
  s.roster = {Student{"1", Cp932Literal(u8"青木　陽太"), Cp932Literal(u8"青木"), Cp932Literal(u8"陽太"), Cp932Literal(u8"あおき"), Cp932Literal(u8"ようた"), "1"},
              Student{"2", Cp932Literal(u8"石川　美咲"), Cp932Literal(u8"石川"), Cp932Literal(u8"美咲"), Cp932Literal(u8"いしかわ"), Cp932Literal(u8"みさき"), "2"}};
  s.studentCount = 2;
  s.SetOccupant(0, 0, 0);
  s.SetOccupant(1, 0, 1);
  s.canOutput = true;
  ui->window->ShowAll();
  ui->controls.typesettingBar->makePdfBox->setChecked(true);

  ui->SwitchToPage(1);
  // One dialog answer covers two documents: the slips are saved as KujiHiki.tex in the folder
  // chosen for the sheet, without asking again.
  ui->platform->saveAnswers = {saved.filePath(QStringLiteral("SekiBan.tex")).toStdString()};
  ui->Press(ui->controls.saveSeatNumbersButton);
  WaitForTypesetting();
  LastPdfs* previews = ui->controls.lastPdfs;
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
  QVERIFY(!previews->PreviewWindow(Kind::SeatingChart));

  ui->platform->saveAnswers = {saved.filePath(QStringLiteral("Zaseki.tex")).toStdString()};
  ui->Choose(ui->controls.outputChartAction);
  WaitForTypesetting();
  QWidget* chart = previews->PreviewWindow(Kind::SeatingChart);
  QVERIFY(chart && chart->isVisible());
  QVERIFY(chart->windowTitle().startsWith(QStringLiteral("Zaseki.pdf")));
  QCOMPARE(PageNumberShown(chart), QStringLiteral("1 / 2 ページ"));
  QCOMPARE(ui->platform->messages, std::vector<std::string>{});
}

void TestLastPdfs::testReadyPdfOpensInItsPreviewAndTheMenuOpensItAgain() {
  TypesetChartAndSheet();
  LastPdfs* previews = ui->controls.lastPdfs;
  // PdfReady is given no kind, so Expect has to come first and tie the .tex path to one.
  // SeatingChartRuby here and SeatingChart in the next test both land in the same preview, that of
  // Kind::SeatingChart.
  previews->Expect({{chartTex.toStdString(), DocumentKind::SeatingChartRuby}});
  previews->PdfReady(PdfOf(chartTex), FingerprintOf(chartTex));
  QWidget* chartPreview = previews->PreviewWindow(Kind::SeatingChart);
  QVERIFY(chartPreview);
  QCOMPARE(chartPreview->metaObject()->className(), "kumoza::QtPdfWindow");
  QVERIFY(QTest::qWaitForWindowExposed(chartPreview));
  QCOMPARE(PageNumberShown(chartPreview), QStringLiteral("1 / 2 ページ"));
  QVERIFY(chartPreview->windowTitle().startsWith(QStringLiteral("Zaseki38.pdf")));
  QCOMPARE(previews->LastPdf(Kind::SeatingChart), QFileInfo(PdfOf(chartTex)).absoluteFilePath());
  QVERIFY(ui->platform->messages.empty());

  // Closed, then opened again from the menu.
  QPushButton* close = ButtonOf(chartPreview, QStringLiteral("閉じる"));
  QVERIFY(close);
  QTest::mouseClick(close, Qt::LeftButton);
  // Closing only hides the window: the pointer stays valid, and the menu shows this same window
  // again rather than a new one.
  QVERIFY(!chartPreview->isVisible());
  ui->Choose(ui->controls.viewSeatingChartPdfAction);
  QVERIFY(chartPreview->isVisible());
  QCOMPARE(previews->PreviewWindow(Kind::SeatingChart), chartPreview);

  // The sheet has a window of its own; the slips still have no PDF.
  previews->Expect({{sheetTex.toStdString(), DocumentKind::SeatNumberSheet}});
  previews->PdfReady(PdfOf(sheetTex), FingerprintOf(sheetTex));
  QWidget* sheetPreview = previews->PreviewWindow(Kind::SeatNumberSheet);
  QVERIFY(sheetPreview && sheetPreview != chartPreview);
  QVERIFY(sheetPreview->isVisible() && chartPreview->isVisible());
  QCOMPARE(PageNumberShown(sheetPreview), QStringLiteral("1 / 1 ページ"));
  ui->Choose(ui->controls.viewLotterySlipsPdfAction);
  QCOMPARE(ui->platform->messages.size(), std::size_t{1});
  QVERIFY(QString::fromStdString(ui->platform->messages.back()).startsWith(QStringLiteral("まだくじの PDF")));
}

void TestLastPdfs::testLastPdfsAreRememberedForTheNextRun() {
  TypesetChartAndSheet();
  ui->controls.lastPdfs->Expect({{chartTex.toStdString(), DocumentKind::SeatingChart}});
  ui->controls.lastPdfs->PdfReady(PdfOf(chartTex), FingerprintOf(chartTex));

  // Reset before the new harness is made: plain assignment would build the second window while the
  // first still exists.
  ui.reset();  // the next run
  ui = std::make_unique<MainWindowHarness>();
  QVERIFY(!ui->controls.lastPdfs->PreviewWindow(Kind::SeatingChart));
  ui->Choose(ui->controls.viewSeatingChartPdfAction);
  QWidget* preview = ui->controls.lastPdfs->PreviewWindow(Kind::SeatingChart);
  QVERIFY(preview && preview->isVisible());
  QCOMPARE(PageNumberShown(preview), QStringLiteral("1 / 2 ページ"));
  QVERIFY2(ui->platform->messages.empty(), ui->platform->messages.empty() ? "" : ui->platform->messages.front().c_str());
  ui->Choose(ui->controls.viewSeatNumberSheetPdfAction);
  QCOMPARE(ui->platform->messages.size(), std::size_t{1});
}

void TestLastPdfs::testRemovedPdfIsToldInJapanese() {
  TypesetChartAndSheet();
  QTemporaryDir other;
  const QString tex = other.filePath(QStringLiteral("class.tex"));
  // Only the PDF is put there; class.tex itself never exists. After the PDF is removed the message
  // must speak of the missing file and name its full path.
  QVERIFY(QFile::copy(PdfOf(sheetTex), PdfOf(tex)));
  ui->controls.lastPdfs->Expect({{tex.toStdString(), DocumentKind::SeatNumberSheet}});
  ui->controls.lastPdfs->PdfReady(PdfOf(tex), FingerprintOf(tex));
  QCOMPARE(ui->controls.lastPdfs->LastPdf(Kind::SeatNumberSheet), PdfOf(tex));
  QVERIFY(QFile::remove(PdfOf(tex)));

  ui->Choose(ui->controls.viewSeatNumberSheetPdfAction);
  QCOMPARE(ui->platform->messages.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(ui->platform->messages.back()),
           QStringLiteral("PDF ファイル「%1」を表示できません。ファイルが見つかりません。").arg(PdfOf(tex)));
}

void TestLastPdfs::NumberedClassOfTwo() {
  AppState& s = *ui->state;
  s.title = Cp932Literal(u8"１年２組");
  s.seatGrid.Resize(2, 1);
  s.seatGrid.Set(0, 0, "1");
  s.seatGrid.Set(1, 0, "2");
  s.columns = 2;
  s.rows = 1;
  s.totalDesks = 2;
  ui->window->ShowAll();
}

// The message told last, after `count` messages in all.
QString TestLastPdfs::Told(std::size_t count) {
  // A wrong count comes back as text, so the caller's QCOMPARE prints both numbers. count must be
  // at least 1, because back() is undefined on an empty list.
  if (ui->platform->messages.size() != count) {
    return QStringLiteral("(%1 messages, not %2)").arg(ui->platform->messages.size()).arg(count);
  }
  return QString::fromStdString(ui->platform->messages.back());
}

void TestLastPdfs::testPdfsOfAnEarlierNumberingAreRefusedAfterSavingWithoutPdfs() {
  QTemporaryDir saved;
  const QString sheet = saved.filePath(QStringLiteral("SekiBan.tex")), slips = saved.filePath(QStringLiteral("KujiHiki.tex"));
  NumberedClassOfTwo();
  ui->SwitchToPage(1);
  TypesettingBar* bar = ui->controls.typesettingBar;
  bar->makePdfBox->setChecked(false);
  LastPdfs* previews = ui->controls.lastPdfs;

  // Last week's numbering, with the PDFs made from it.
  ui->platform->saveAnswers = {sheet.toStdString()};
  ui->Press(ui->controls.saveSeatNumbersButton);
  QVERIFY(QFileInfo::exists(sheet) && QFileInfo::exists(slips));
  for (const QString& tex : {sheet, slips}) {
    WritePdf(PdfOf(tex), QStringLiteral("先週の番号"));
    previews->PdfReady(PdfOf(tex), FingerprintOf(tex));
  }
  QWidget* sheetPreview = previews->PreviewWindow(Kind::SeatNumberSheet);
  QVERIFY(sheetPreview && sheetPreview->isVisible());
  const QByteArray oldSheetPdf = ReadAll(PdfOf(sheet)), oldSlipsPdf = ReadAll(PdfOf(slips));
  const QByteArray oldSheet = ReadAll(sheet);

  // This week's numbering saved over it, without PDFs: the old PDFs stay on
  // the disk, but the strip, the previews and the menu no longer offer them.
  QTest::qWait(20);  // a later time stamp, as a week later
  // The two numbers change places, so the new SekiBan.tex differs from the old. The check further
  // down makes sure of that: with the same bytes the old PDF would still count as current.
  ui->state->seatGrid.Set(0, 0, "2");
  ui->state->seatGrid.Set(1, 0, "1");
  ui->window->ShowAll();
  ui->platform->saveAnswers = {sheet.toStdString()};
  ui->Press(ui->controls.saveSeatNumbersButton);
  MainWindowHarness::Settle();
  QVERIFY(ReadAll(sheet) != oldSheet);
  QCOMPARE(bar->currentMessage(), QStringLiteral("SekiBan.tex、KujiHiki.tex を保存しました（PDF は作っていません）"));
  QVERIFY(!sheetPreview->isVisible());
  QCOMPARE(ui->platform->messages.size(), std::size_t{0});

  // The first round asks in the run that saved, the second in a new run that knows only what was
  // remembered. Messages are counted from the number at the start of the round.
  for (int run = 0; run < 2; ++run) {
    const std::size_t before = ui->platform->messages.size();
    ui->Choose(ui->controls.viewSeatNumberSheetPdfAction);
    // Only the first line is compared here, as the advice after it is checked only where the
    // typesetting programs are available.
    QCOMPARE(Told(before + 1).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("座席番号表の PDF はありません。フォルダー「%1」の SekiBan.pdf は、いまの SekiBan.tex より"
                            "前の内容から作られた古い PDF です。")
                 .arg(QDir::toNativeSeparators(saved.path())));
    ui->Choose(ui->controls.viewLotterySlipsPdfAction);
    QCOMPARE(Told(before + 2).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("くじの PDF はありません。フォルダー「%1」の KujiHiki.pdf は、いまの KujiHiki.tex より"
                            "前の内容から作られた古い PDF です。")
                 .arg(QDir::toNativeSeparators(saved.path())));
    if (Typesetter::Available()) {
      QCOMPARE(Told(before + 2).section(QLatin1Char('\n'), 1),
               QStringLiteral("「PDF も作る」にチェックを入れて「座席番号保存」で座席番号を保存すると、PDF も作られます。"));
    }
    for (Kind kind : {Kind::SeatNumberSheet, Kind::LotterySlips}) {
      QWidget* preview = previews->PreviewWindow(kind);
      QVERIFY(!preview || !preview->isVisible());
    }
    // The next run remembers which PDF was made from what.
    ui.reset();
    ui = std::make_unique<MainWindowHarness>();
    // The old pointer belonged to the harness just destroyed, so it is fetched again before the
    // next round.
    previews = ui->controls.lastPdfs;
  }
  QCOMPARE(ReadAll(PdfOf(sheet)), oldSheetPdf);  // the teacher's files are kept
  QCOMPARE(ReadAll(PdfOf(slips)), oldSlipsPdf);
}

void TestLastPdfs::testTheMenuOpensOnlyThePdfOfTheDocumentAsItIsNow() {
  const QString lastWeek = QStringLiteral("先週");
  // The cases trace one rule. A PDF the program made is shown as long as the document still has
  // the bytes it was made from, whatever the time stamps say. Any other PDF beside a changed
  // document is judged by time: shown when newer than the document, refused when older. A %1 in
  // told is filled in by the loop below.
  struct Case {
    const char* what;
    std::function<void(const QString& tex)> then;  // after the PDF of `tex` was made from it
    QString told;  // the first line of the message; empty when the PDF is shown
  };
  QTemporaryDir elsewhere;
  const QString otherTex = elsewhere.filePath(QStringLiteral("SekiBan.tex"));
  const Case cases[] = {
      {"the same bytes written again", [](const QString& tex) { QVERIFY(WriteAll(tex, ReadAll(tex))); }, QString()},
      {"a PDF typeset by hand after the document changed",
       [](const QString& tex) {
         // The document no longer matches the recorded fingerprint, so what counts here is that
         // the PDF is newer: the document goes back 60 seconds and the PDF is written afterwards.
         QVERIFY(WriteAll(tex, "changed\r\n"));
         QVERIFY(MakeOlder(tex, 60));
         QTest::qWait(20);  // not the time the program's PDF was written at
         WritePdf(PdfOf(tex), QStringLiteral("手で組んだ"));
       },
       QString()},
      {"a PDF left from before the document changed",
       [](const QString& tex) {
         QVERIFY(WriteAll(tex, "changed\r\n"));
         // Writing the same bytes back gives the PDF a new time stamp, so it is no longer taken
         // for the one recorded. Moved back 60 seconds after that, it is older than the changed
         // document.
         QVERIFY(WriteAll(PdfOf(tex), ReadAll(PdfOf(tex))));  // not the PDF the program made
         QVERIFY(MakeOlder(PdfOf(tex), 60));
       },
       QStringLiteral("座席番号表の PDF はありません。フォルダー「%1」の SekiBan.pdf は、いまの SekiBan.tex より"
                      "前の内容から作られた古い PDF です。")},
      {"the document saved elsewhere without a PDF",
       [&](const QString&) {
         // Expect with no PdfReady after it: the menu now speaks of this later document, although
         // the PDF of the first is still on the disk. Both files are called SekiBan.tex, so only
         // the folder tells them apart.
         QVERIFY(WriteAll(otherTex, "another class\r\n"));
         ui->controls.lastPdfs->Expect({{otherTex.toStdString(), DocumentKind::SeatNumberSheet}});
       },
       QStringLiteral("座席番号表の PDF はありません。SekiBan.tex は PDF を作らずに保存されました。")},
      {"the PDF removed", [](const QString& tex) { QVERIFY(QFile::remove(PdfOf(tex))); },
       QStringLiteral("PDF ファイル「%1」を表示できません。ファイルが見つかりません。")},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's files out of the next; inside the loop it hides
    // the member of the same name.
    QTemporaryDir folder;
    const QString tex = folder.filePath(QStringLiteral("SekiBan.tex"));
    QVERIFY(WriteAll(tex, "\\documentclass{jarticle}\r\n"));
    ui->controls.lastPdfs->Expect({{tex.toStdString(), DocumentKind::SeatNumberSheet}});
    WritePdf(PdfOf(tex), lastWeek);
    ui->controls.lastPdfs->PdfReady(PdfOf(tex), FingerprintOf(tex));
    QWidget* preview = ui->controls.lastPdfs->PreviewWindow(Kind::SeatNumberSheet);
    QVERIFY(preview && preview->isVisible());
    preview->hide();
    c.then(tex);

    ui->platform->messages.clear();
    ui->Choose(ui->controls.viewSeatNumberSheetPdfAction);
    if (c.told.isEmpty()) {
      QVERIFY2(ui->platform->messages.empty(), c.what);
      QVERIFY2(preview->isVisible(), c.what);
      QVERIFY(preview->windowTitle().startsWith(QStringLiteral("SekiBan.pdf")));
    } else {
      QCOMPARE(ui->platform->messages.size(), std::size_t{1});
      // The marker stands for the PDF's path in the missing-file message and for the folder in the
      // stale-PDF one. Text without it is taken as it is, since arg() would log a warning.
      const QString expected = c.told.contains(QStringLiteral("%1"))
                                   ? c.told.arg(QDir::toNativeSeparators(c.told.startsWith(QStringLiteral("PDF ファイル"))
                                                                             ? PdfOf(tex)
                                                                             : folder.path()))
                                   : c.told;
      QCOMPARE(QString::fromStdString(ui->platform->messages.back()).section(QLatin1Char('\n'), 0, 0), expected);
      QVERIFY2(!preview->isVisible(), c.what);
    }
  }
}

void TestLastPdfs::testPreviewsOpenCascadedInsideTheScreen() {
  QTemporaryDir saved;
  LastPdfs* previews = ui->controls.lastPdfs;
  const struct {
    Kind kind;
    const char* tex;
    DocumentKind document;
  } opened[] = {{Kind::SeatingChart, "Zaseki.tex", DocumentKind::SeatingChart},
                {Kind::SeatNumberSheet, "SekiBan.tex", DocumentKind::SeatNumberSheet},
                {Kind::LotterySlips, "KujiHiki.tex", DocumentKind::LotterySlips}};
  QList<QRect> frames;
  for (const auto& o : opened) {
    const QString tex = saved.filePath(QString::fromLatin1(o.tex));
    QVERIFY(WriteAll(tex, o.tex));
    previews->Expect({{tex.toStdString(), o.document}});
    WritePdf(PdfOf(tex), QString::fromLatin1(o.tex));
    previews->PdfReady(PdfOf(tex), FingerprintOf(tex));
    QWidget* window = previews->PreviewWindow(o.kind);
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    // frameGeometry includes the title bar and borders, which the window system adds, so it is
    // read only after the window is exposed. availableGeometry leaves out panels and the like.
    const QRect frame = window->frameGeometry(), available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1: %2,%3 %4x%5 outside %6x%7").arg(o.tex)
                                                       .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                       .arg(frame.height()).arg(available.width()).arg(available.height())));
    QVERIFY(window->geometry().top() > frame.top());  // the title bar on the screen too
    frames << frame;
  }
  // Each a title bar's height right of and below the one before, none on
  // top of another.
  const QPoint step = frames[1].topLeft() - frames[0].topLeft();
  QVERIFY(step.x() > 0 && step.x() == step.y());
  QCOMPARE(frames[2].topLeft() - frames[1].topLeft(), step);
  QCOMPARE(frames[0].size(), frames[2].size());

  // Closed and opened again, a window stays where it was.
  QWidget* sheet = previews->PreviewWindow(Kind::SeatNumberSheet);
  sheet->close();
  ui->Choose(ui->controls.viewSeatNumberSheetPdfAction);
  QVERIFY(sheet->isVisible());
  QCOMPARE(sheet->frameGeometry(), frames[1]);
}

void TestLastPdfs::testCascadeStaysInsideAnyArea() {
  const QMargins frame(4, 30, 4, 4);
  // The frame adds 4 + 4 to the width and 30 + 4 to the height, so contents of 760 x 820 need 768
  // x 854. Three windows set 30 apart need 2 x 30 = 60 beyond the size of one.
  const struct {
    const char* what;
    QRect available;
    QSize contents;
  } cases[] = {
      {"a large screen", {0, 0, 1920, 1080}, {760, 820}},
      {"a panel at the top of a small screen", {0, 27, 1024, 573}, {760, 820}},
      {"the second screen, to the left of the first", {-1366, 200, 1366, 741}, {760, 820}},
      {"contents larger than the screen", {0, 0, 800, 600}, {4000, 3000}},
  };
  for (const auto& c : cases) {
    QList<QRect> frames;
    for (int index = 0; index < 3; ++index) {
      const QRect placed = CascadedFrame(c.available, frame, c.contents, index, 3, 30);
      QVERIFY2(c.available.contains(placed), c.what);
      QVERIFY2(!frames.contains(placed), c.what);
      if (!frames.isEmpty()) QCOMPARE(placed.topLeft() - frames.back().topLeft(), QPoint(30, 30));
      frames << placed;
    }
    // Smaller only where the area asks for it.
    const QSize whole = c.contents.grownBy(frame);
    // On the small screen with a panel the width stays 768, as 1024 - 60 = 964 is enough, but the
    // height is cut from 854 to 573 - 60 = 513. Contents of 4000 x 3000 on 800 x 600 are cut both
    // ways, to 740 x 540.
    QCOMPARE(frames[0].width(), std::min(whole.width(), c.available.width() - 60));
    QCOMPARE(frames[0].height(), std::min(whole.height(), c.available.height() - 60));
  }
}

// The test class is declared in this .cpp, so the moc output for its Q_OBJECT has to be included
// below it.
QTEST_MAIN(TestLastPdfs)
#include "test_last_pdfs.moc"
