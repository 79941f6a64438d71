// PDFs beside the documents, through the real window and the real pLaTeX:
// "座席番号保存" and "座席表出力" leave the sheet, the slips and the chart as
// PDFs on their paper with every name; the choice "PDF も作る" switches it
// off and is kept; without pLaTeX the documents go to the drawing; a document that
// does not typeset is told and keeps its old PDF, the failures of one save in
// one message; cancelling leaves nothing and says so; quitting while PDFs are
// made asks first. The drawn PDFs open in their previews and print at 100 %.

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "MainWindowHarness.h"
#include "support/Files.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"
#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"
#include "ui/controls/TypesettingBar.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// The text of every page, without blanks, so that line breaks do not matter.
QString PrintedText(QPdfDocument& pdf) {
  QString text;
  for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text();
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// The pages of a document typeset by hand, the way the README says.
int PagesByHand(const std::string& tex, const std::string& folder) {
  const std::string command = "cd '" + folder + "' && cp '" + tex + "' hand.tex && " +
                              "platex -kanji=sjis -interaction=nonstopmode -halt-on-error hand.tex >/dev/null 2>&1 " +
                              "</dev/null && dvipdfmx -q -p a4 hand.dvi >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return -1;
  QPdfDocument pdf;
  pdf.load(QString::fromStdString(folder + "/hand.pdf"));
  return pdf.pageCount();
}

// Each word of a page (text between blanks) with its box, in points.
struct Word {
  QString text;
  QRectF box;
};
std::vector<Word> WordsOf(QPdfDocument& pdf, int page) {
  std::vector<Word> words;
  const QString text = pdf.getAllText(page).text();
  for (qsizetype at = 0; at < text.size();) {
    if (text[at].isSpace()) {
      ++at;
      continue;
    }
    qsizetype end = at;
    while (end < text.size() && !text[end].isSpace()) ++end;
    words.push_back({text.mid(at, end - at), pdf.getSelectionAtIndex(page, int(at), int(end - at)).boundingRectangle()});
    at = end;
  }
  return words;
}

// A page rendered on white, `dpi` dots to the inch, in shades of grey.
constexpr double RenderDpi = 150;
QImage PageOnWhite(QPdfDocument& pdf, int page) {
  const QSizeF points = pdf.pagePointSize(page);
  const QSize size(qRound(points.width() / 72 * RenderDpi), qRound(points.height() / 72 * RenderDpi));
  QImage paper(size, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter(&paper).drawImage(0, 0, pdf.render(page, size));
  return paper.convertToFormat(QImage::Format_Grayscale8);
}

// The ink inside a box (points) of a page rendered at RenderDpi: how many
// dark pixels, and their middle in millimetres.
struct Ink {
  int pixels = 0;
  QPointF centreMm;
};
Ink InkIn(const QImage& page, const QRectF& points) {
  const double scale = RenderDpi / 72;
  const QRect box = QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect() & page.rect();
  Ink ink;
  QPointF sum;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const uchar* line = page.constScanLine(y);
    for (int x = box.left(); x <= box.right(); ++x) {
      if (line[x] < 160) ++ink.pixels, sum += QPointF(x + 0.5, y + 0.5);
    }
  }
  if (ink.pixels > 0) ink.centreMm = sum / ink.pixels * 25.4 / RenderDpi;
  return ink;
}

QLabel* PageNumberOf(QWidget* preview) {
  for (auto* label : preview->findChildren<QLabel*>()) {
    if (label->accessibleName() == QStringLiteral("ページ番号")) return label;
  }
  return nullptr;
}

QPushButton* ButtonOf(QWidget* preview, const QString& caption) {
  for (auto* button : preview->findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// The share of dark pixels in what a widget shows.
double InkShare(QWidget* widget) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  qint64 dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) dark += line[x] < 128;
  }
  return image.isNull() ? 0 : double(dark) / (qint64(image.width()) * image.height());
}

// Presses "印刷" in a preview and, in the print dialog that opens, chooses to
// print into the file `path`, as a teacher without a printer would.
// Returns whether the dialog was seen and accepted.
bool PrintToFile(QWidget* preview, const QString& path) {
  bool accepted = false;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (accepted || !dialog || !dialog->inherits("QPrintDialog")) return;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file) {
      dialog->reject();
      return;
    }
    printers->setCurrentIndex(printers->count() - 1);  // printing into a PDF file comes last
    file->setText(path);
    accepted = true;
    dialog->accept();
  });
  watcher.start();
  QPushButton* print = ButtonOf(preview, QStringLiteral("印刷"));
  if (!print || !print->isEnabled()) return false;
  QTest::mouseClick(print, Qt::LeftButton);
  watcher.stop();
  return accepted;
}

// pLaTeX off the PATH (an empty folder of `scratch` in its place) until
// Restore() or the end of the scope, even when a check fails on the way.
class PlatexHidden {
 public:
  explicit PlatexHidden(const QTemporaryDir& scratch) : path(qgetenv("PATH")) {
    qputenv("PATH", QDir(scratch.path()).filePath(QStringLiteral("empty")).toUtf8());
  }
  ~PlatexHidden() { Restore(); }
  PlatexHidden(const PlatexHidden&) = delete;
  PlatexHidden& operator=(const PlatexHidden&) = delete;
  void Restore() {
    if (hidden) qputenv("PATH", path);
    hidden = false;
  }

 private:
  QByteArray path;
  bool hidden = true;
};

}  // namespace

class TestPdfOutput : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // the settings of the tests, not the user's
    PrepareTestApplication();
    const QString temporary = QDir(scratch.path()).filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    qputenv("TMPDIR", temporary.toUtf8());
    if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed");
  }
  void init() {
    QSettings().remove(QStringLiteral("pdf"));  // every test starts from the default
    w = std::make_unique<MainWindowHarness>();
  }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
    QVERIFY(ProcessesWorkingIn(scratch.path().toStdString()).empty());
    QVERIFY(QDir(QDir::tempPath()).isEmpty());
  }

  void testSavingAndOutputtingLeaveThreePdfsOnTheirPaperWithEveryName() {
    TempFolder folder;
    ClassOfThree(6, 5);  // 30 desks: more slips than one page holds
    const Controls& f = w->controls;
    TypesettingBar& bar = *f.typesettingBar;
    QVERIFY(bar.makePdfBox->isVisible() && bar.makePdfBox->isEnabled() && bar.makePdfBox->isChecked());
    QVERIFY(!bar.cancelTypesettingButton->isVisible());

    w->SwitchToPage(1);
    w->platform->saveAnswers = {folder / "SekiBan.tex", folder / "Zaseki.tex", folder / "Plain.tex"};
    w->Press(f.saveSeatNumbersButton);
    QVERIFY(bar.cancelTypesettingButton->isVisible() && bar.typesettingProgress->isVisible());
    QVERIFY(bar.typesettingLabel->text().startsWith(QStringLiteral("SekiBan.tex")));
    w->WaitForPdfs();
    QVERIFY(!bar.cancelTypesettingButton->isVisible());
    w->Choose(f.outputChartAction);  // with ruby, the default
    w->WaitForPdfs();
    w->state->rubyMode = RubyMode::WithoutRuby;
    w->Choose(f.outputChartAction);
    w->WaitForPdfs();
    QCOMPARE(w->platform->messages, std::vector<std::string>{});

    const QSizeF jisB5(182 / 25.4 * 72, 257 / 25.4 * 72), a4(210 / 25.4 * 72, 297 / 25.4 * 72);
    const int slipPages = PagesByHand(folder / "KujiHiki.tex", folder.Path());
    QVERIFY(slipPages > 1);
    struct Case {
      std::string name;
      int pages;
      QSizeF size;
      QStringList texts;
    };
    const QString title = Q(u8"２年３組100%&{x}髙﨑");
    const QStringList names = {Q(u8"髙橋"), Q(u8"一郎"), Q(u8"山﨑"), Q(u8"花子"), Q(u8"ﾀﾛｳ"), Q(u8"表ソ")};
    const QStringList readings = {Q(u8"たかはし"), Q(u8"やまさき"), Q(u8"ﾀﾛｳ")};
    const Case cases[] = {
        {"SekiBan", 1, jisB5, {title}},
        {"KujiHiki", slipPages, a4, {Q(u8"氏名")}},
        {"Zaseki", 2, jisB5.transposed(), QStringList{title} + names + readings},
        {"Plain", 2, jisB5.transposed(), QStringList{title} + names},
    };
    for (const Case& c : cases) {
      QPdfDocument pdf;
      QCOMPARE(pdf.load(QString::fromStdString(folder / (c.name + ".pdf"))), QPdfDocument::Error::None);
      QCOMPARE(pdf.pageCount(), c.pages);
      for (int page = 0; page < c.pages; ++page) {
        const QSizeF size = pdf.pagePointSize(page);
        QVERIFY2(qAbs(size.width() - c.size.width()) < 1 && qAbs(size.height() - c.size.height()) < 1, c.name.c_str());
      }
      const QString text = PrintedText(pdf);
      for (const QString& expected : c.texts) QVERIFY2(text.contains(expected), qPrintable(expected + " in " + text));
      QVERIFY(FileExists(folder / (c.name + ".tex")));
    }
    QVERIFY(bar.currentMessage().contains(QStringLiteral("Plain.pdf")));
  }

  void testAWholeSeatChangeOfThirtyEightPrintsEveryName() {
    TempFolder folder;
    SeatChangeOfThirtyEight(folder);
    CheckThreePdfsOfThirtyEight(folder, PagesByHand(folder / "KujiHiki.tex", folder.Path()));
  }

  void testWithoutPlatexAWholeSeatChangeGivesThreeDrawnPdfs() {
    PlatexHidden hidden(scratch);
    w.reset();  // a window that starts without pLaTeX
    w = std::make_unique<MainWindowHarness>();
    TempFolder folder;
    QSignalSpy typesetStarts(w->controls.typesettingBar->platexMaker, &PdfMaker::DocumentStarted);
    SeatChangeOfThirtyEight(folder);
    hidden.Restore();
    QCOMPARE(typesetStarts.count(), 0);  // every PDF drawn
    // 38 slips, as many pages as pLaTeX sets them on.
    CheckThreePdfsOfThirtyEight(folder, PagesByHand(folder / "KujiHiki.tex", folder.Path()));
    // Each PDF was announced as made for the document beside it.
    QCOMPARE(w->controls.typesettingBar->currentMessage(), Q(u8"PDF を作りました: Zaseki.pdf"));
    PreviewAndPrintEach(folder);
  }

  void testTheChoiceSwitchedOffWritesNoPdfAndIsKept() {
    TempFolder folder;
    ClassOfThree(2, 2);
    w->SwitchToPage(1);
    w->controls.typesettingBar->makePdfBox->click();
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    QVERIFY(!w->controls.typesettingBar->typesetter->IsRunning());
    MainWindowHarness::Settle();
    QVERIFY(FileExists(folder / "SekiBan.tex") && FileExists(folder / "KujiHiki.tex"));
    QVERIFY(!FileExists(folder / "SekiBan.pdf") && !FileExists(folder / "KujiHiki.pdf"));

    w.reset();  // the next run remembers the choice
    w = std::make_unique<MainWindowHarness>();
    QVERIFY(!w->controls.typesettingBar->makePdfBox->isChecked());
    w->controls.typesettingBar->makePdfBox->click();
    w.reset();
    w = std::make_unique<MainWindowHarness>();
    QVERIFY(w->controls.typesettingBar->makePdfBox->isChecked());
  }

  void testTexCommandsInTheTitleAndNamesPrintAsTyped() {
    // A name that asks for a file and a title that would stop pLaTeX are
    // printed as the teacher typed them; no file's content reaches the PDF.
    TempFolder folder;
    WriteFile(folder / "secret.tex", "SECRETWORD\r\n");
    ClassOfThree(2, 2);
    w->state->title = "\\undefined";
    w->state->roster[0].fullName = "\\input{" + (folder / "secret") + "}";
    w->state->roster[1].fullName = "\\input{/etc/hostname}";
    w->state->rubyMode = RubyMode::WithoutRuby;
    w->window->ShowAll();
    w->platform->saveAnswers = {folder / "Zaseki.tex"};
    w->Choose(w->controls.outputChartAction);
    w->WaitForPdfs();
    QCOMPARE(w->platform->messages, std::vector<std::string>{});
    QPdfDocument pdf;
    QCOMPARE(pdf.load(QString::fromStdString(folder / "Zaseki.pdf")), QPdfDocument::Error::None);
    const QString text = PrintedText(pdf);
    QVERIFY2(text.contains(QStringLiteral("\\undefined")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\\input{/etc/hostname}")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("SECRETWORD")));
    const QString hostname = QString::fromStdString(ReadFile("/etc/hostname")).trimmed();
    if (hostname.size() >= 4) QVERIFY(!text.contains(hostname));
  }

  void testADocumentWithoutPagesIsToldAndKeepsItsOldPdf() {
    // Every desk reserved: the slips have no page, so pLaTeX makes none.
    TempFolder folder;
    ClassOfThree(2, 1);
    for (int c = 0; c < 2; ++c) w->state->seatGrid.Set(c, 0, std::to_string(500 + c));
    w->window->ShowAll();
    WriteFile(folder / "KujiHiki.pdf", "%PDF- the slips of last week");
    w->SwitchToPage(1);
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    w->WaitForPdfs();
    QCOMPARE(w->platform->messages,
             std::vector<std::string>{Utf8(u8"KujiHiki.tex には印刷するページがないため、PDF は作りませんでした。")});
    QCOMPARE(ReadFile(folder / "KujiHiki.pdf"), std::string("%PDF- the slips of last week"));
    QVERIFY(FileExists(folder / "SekiBan.pdf"));
  }

  void testWithoutPlatexTheProgramDrawsAndTheTexFilesAreWritten() {
    PlatexHidden hidden(scratch);
    w.reset();  // a window that starts without pLaTeX
    w = std::make_unique<MainWindowHarness>();
    TempFolder folder;
    ClassOfThree(2, 2);
    w->SwitchToPage(1);
    TypesettingBar& bar = *w->controls.typesettingBar;
    QSignalSpy drawnRuns(bar.drawnMaker, &PdfMaker::Finished);
    QSignalSpy typesetStarts(bar.platexMaker, &PdfMaker::DocumentStarted);
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    QTRY_COMPARE_WITH_TIMEOUT(drawnRuns.count(), 1, 60000);
    MainWindowHarness::Settle();
    const QCheckBox* box = bar.makePdfBox;
    const bool enabled = box->isEnabled(), ticked = box->isChecked();
    const QString route = bar.pdfRouteBox->currentText();
    const QString routeHint = bar.pdfRouteBox->toolTip();
    hidden.Restore();
    // "PDF も作る" stays available: the documents went to the drawing.
    QVERIFY(enabled && ticked);
    QCOMPARE(route, Q(u8"クモザで描く"));
    QCOMPARE(routeHint, Typesetter::NotFoundText());
    QVERIFY(routeHint.contains(QStringLiteral("texlive-lang-japanese")));
    QCOMPARE(typesetStarts.count(), 0);
    QVERIFY(FileExists(folder / "SekiBan.tex") && FileExists(folder / "KujiHiki.tex") && FileExists(folder / "SekiBan.zbn"));
    QVERIFY(!QSettings().contains(QStringLiteral("pdf/route")));  // the teacher chose nothing

    // pLaTeX installed later: the default, pLaTeX, is back and PDFs are typeset.
    w->platform->messages.clear();
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    QCOMPARE(bar.pdfRouteBox->currentText(), Q(u8"pLaTeX で組む"));
    QVERIFY(bar.typesetter == bar.platexMaker);
    w->WaitForPdfs();
    QCOMPARE(typesetStarts.count(), 2);
    QCOMPARE(drawnRuns.count(), 1);
    QVERIFY(FileExists(folder / "SekiBan.pdf") && FileExists(folder / "KujiHiki.pdf"));
    QCOMPARE(bar.currentMessage(), Q(u8"PDF を作りました: SekiBan.pdf、KujiHiki.pdf"));
    QCOMPARE(w->platform->messages, std::vector<std::string>{});
  }

  void testFailuresOfOneSaveAreToldInOneMessage() {
    TempFolder folder;
    ClassOfThree(2, 2);
    // Folders where both PDFs go: neither can be written.
    for (const char* pdf : {"SekiBan.pdf", "KujiHiki.pdf"}) QVERIFY(QDir().mkdir(QString::fromStdString(folder / pdf)));
    w->SwitchToPage(1);
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    w->WaitForPdfs();
    const auto native = [&](const char* name) { return QDir::toNativeSeparators(QString::fromStdString(folder / name)); };
    QCOMPARE(w->platform->messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w->platform->messages.front()),
             Q(u8"2 つの書類の PDF を作れませんでした（SekiBan.tex、KujiHiki.tex）。\n\n") + Q(u8"PDF ファイル ") +
                 native("SekiBan.pdf") + Q(u8" は書き込めませんでした。\n\n") + Q(u8"PDF ファイル ") +
                 native("KujiHiki.pdf") + Q(u8" は書き込めませんでした。"));
    QCOMPARE(w->controls.typesettingBar->currentMessage(), Q(u8"SekiBan.tex、KujiHiki.tex の PDF は作れませんでした。"));
    QVERIFY(QFileInfo(QString::fromStdString(folder / "SekiBan.pdf")).isDir());
  }

  void testANumberingThatCouldNotBeSavedMakesNoPdfAndTheStripClaimsNone() {
    TempFolder folder;
    ClassOfThree(2, 2);
    w->SwitchToPage(1);
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    w->WaitForPdfs();
    TypesettingBar& bar = *w->controls.typesettingBar;
    QCOMPARE(bar.currentMessage(), Q(u8"PDF を作りました: SekiBan.pdf、KujiHiki.pdf"));
    const char* const kept[] = {"SekiBan.tex", "KujiHiki.tex", "SekiBan.pdf", "KujiHiki.pdf"};
    std::vector<std::string> before;
    for (const char* name : kept) before.push_back(ReadFile(folder / name));

    // Numbered anew, while a folder stands where the seat-number file goes.
    std::filesystem::remove(folder / "SekiBan.zbn");
    QVERIFY(QDir().mkdir(QString::fromStdString(folder / "SekiBan.zbn")));
    w->state->seatGrid.Set(0, 0, "4");
    w->state->seatGrid.Set(1, 1, "1");
    w->window->ShowAll();
    QSignalSpy started(bar.typesetter, &PdfMaker::DocumentStarted);
    QString stripWhileTold = Q(u8"(no message)");
    w->platform->whileMessageShows = [&](const std::string&) { stripWhileTold = bar.currentMessage(); };
    w->platform->yesNoAnswers = {true};  // the slips of the first numbering may go
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    w->WaitForPdfs();
    w->platform->whileMessageShows = nullptr;

    std::string told;
    for (const auto& message : w->platform->messages) told += message + "\n--\n";
    QVERIFY2(w->platform->messages.size() == 1, told.c_str());
    QCOMPARE(QString::fromStdString(w->platform->messages.front()),
             Q(u8"座席番号を保存できませんでした。次のファイルを書き込めないため、座席番号表・座席番号ファイル・くじのどれも"
               u8"置き換えず、前のままにしてあります。\n・") +
                 QString::fromStdString(folder / "SekiBan.zbn") +
                 Q(u8"：同じ名前のフォルダーなどがあり、ファイルを置けません。"));
    QVERIFY2(!stripWhileTold.contains(Q(u8"PDF を作りました")), qPrintable(stripWhileTold));
    QVERIFY2(!bar.currentMessage().contains(Q(u8"PDF を作りました")), qPrintable(bar.currentMessage()));
    QCOMPARE(started.count(), 0);
    for (std::size_t i = 0; i < std::size(kept); ++i) QVERIFY2(ReadFile(folder / kept[i]) == before[i], kept[i]);
  }

  void testQuittingWhileTypesettingAsksFirst() {
    // A document that never ends keeps pLaTeX running.
    TempFolder folder;
    WriteFile(folder / "loop.tex", "\\documentclass{jarticle}\r\n\\begin{document}\r\nA\\def\\x{\\x}\\x\r\n");
    PdfMaker* typesetter = w->controls.typesettingBar->typesetter;
    const QString question = Q(u8"PDF を作っています。中止して終了しますか？");
    for (bool yes : {false, true}) {
      if (!typesetter->IsRunning()) {
        typesetter->Typeset({{QString::fromStdString(folder / "loop.tex"), DocumentKind::LotterySlips}});
      }
      QTRY_VERIFY_WITH_TIMEOUT(!ProcessesWorkingIn(QDir::tempPath().toStdString()).empty(), 20000);  // pLaTeX runs
      w->platform->questions.clear();
      w->platform->yesNoAnswers = {yes};
      w->Choose(w->controls.quitAction);
      MainWindowHarness::Settle();
      QCOMPARE(w->platform->questions, std::vector<std::string>{question.toStdString()});
      QCOMPARE(w->window->isVisible(), !yes);
      QCOMPARE(typesetter->IsRunning(), !yes);
      QCOMPARE(ProcessesWorkingIn(scratch.path().toStdString()).empty(), yes);
    }
    QVERIFY(!FileExists(folder / "loop.pdf"));
    QCOMPARE(w->platform->messages, std::vector<std::string>{});
  }

  void testQuittingAsksOnlyWhileAPdfIsStillToBeMade() {
    // Either maker: quitting as the first of two PDFs is ready asks; quitting
    // as the last is ready asks nothing, the PDFs being made.
    for (const auto route : {TypesettingBar::Route::Platex, TypesettingBar::Route::Drawn}) {
      w.reset();
      w = std::make_unique<MainWindowHarness>();
      TypesettingBar& bar = *w->controls.typesettingBar;
      emit bar.pdfRouteBox->activated(static_cast<int>(route));
      TempFolder folder;
      ClassOfThree(2, 2);
      w->SwitchToPage(1);
      w->platform->saveAnswers = {folder / "SekiBan.tex"};
      w->platform->yesNoAnswers = {false};
      QStringList readyWhileOpen;
      connect(&bar, &TypesettingBar::PdfReady, w->window.get(), [&](const QString& pdf) {
        readyWhileOpen << QFileInfo(pdf).fileName();
        w->window->close();
      });
      w->Press(w->controls.saveSeatNumbersButton);
      QTRY_VERIFY_WITH_TIMEOUT(!w->window->isVisible(), 120000);
      w->WaitForPdfs();
      QCOMPARE(readyWhileOpen, (QStringList{QStringLiteral("SekiBan.pdf"), QStringLiteral("KujiHiki.pdf")}));
      QCOMPARE(w->platform->questions, std::vector<std::string>{Utf8(u8"PDF を作っています。中止して終了しますか？")});
      QVERIFY(FileExists(folder / "SekiBan.pdf") && FileExists(folder / "KujiHiki.pdf"));
      QVERIFY(!bar.typesetter->IsRunning());
      QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    }
    QSettings().remove(QStringLiteral("pdf"));
  }

  void testCancellingLeavesNoProcessAndNoPdf() {
    TempFolder folder;
    ClassOfThree(2, 2);
    w->SwitchToPage(1);
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    TypesettingBar& bar = *w->controls.typesettingBar;
    w->Press(w->controls.saveSeatNumbersButton);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessesWorkingIn(QDir::tempPath().toStdString()).empty(), 20000);  // pLaTeX runs
    w->Press(bar.cancelTypesettingButton);
    QVERIFY(ProcessesWorkingIn(scratch.path().toStdString()).empty());
    QVERIFY(!bar.typesetter->IsRunning());
    QVERIFY(!bar.cancelTypesettingButton->isVisible());
    QCOMPARE(bar.currentMessage(), Q(u8"中止したため、SekiBan.tex、KujiHiki.tex の PDF は作っていません。"));
    QTest::qWait(500);
    QVERIFY(!FileExists(folder / "SekiBan.pdf") && !FileExists(folder / "KujiHiki.pdf"));
    QVERIFY(FileExists(folder / "SekiBan.tex") && FileExists(folder / "KujiHiki.tex"));
    QCOMPARE(w->platform->messages, std::vector<std::string>{});
  }

 private:
  // A numbered classroom of columns × rows desks with three students seated
  // in the front row, whose names hold what printed wrong before.
  void ClassOfThree(int columns, int rows) {
    AppState& s = *w->state;
    s.title = Cp932Literal(u8"２年３組 100% & {x} 髙﨑");
    s.columns = columns;
    s.rows = rows;
    s.totalDesks = columns * rows;
    s.seatGrid.Resize(columns, rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) s.seatGrid.Set(c, r, std::to_string(r * columns + c + 1));
    s.roster = {Student{"1", Cp932Literal(u8"髙橋　一郎"), Cp932Literal(u8"髙橋"), Cp932Literal(u8"一郎"), Cp932Literal(u8"たかはし"), Cp932Literal(u8"いちろう"), "1"},
                Student{"2", Cp932Literal(u8"山﨑　花子"), Cp932Literal(u8"山﨑"), Cp932Literal(u8"花子"), Cp932Literal(u8"やまさき"), Cp932Literal(u8"はなこ"), "2"},
                Student{"3", Cp932Literal(u8"ﾀﾛｳ　表ソ"), Cp932Literal(u8"ﾀﾛｳ"), Cp932Literal(u8"表ソ"), Cp932Literal(u8"ﾀﾛｳ"), Cp932Literal(u8"ひょうそ"), "3"}};
    s.studentCount = 3;
    for (int student = 0; student < 3 && student < columns * rows; ++student) {
      s.SetOccupant(student % columns, student / columns, student);
    }
    s.canOutput = true;
    s.canChooseRuby = true;  // the roster has readings
    w->window->ShowAll();
  }

  QTemporaryDir scratch;
  std::unique_ptr<MainWindowHarness> w;

  // The harness's seat change of the class of 38, with 髙 and 﨑 in two
  // names.
  void SeatChangeOfThirtyEight(TempFolder& folder) {
    std::string roster = DecodeCp932(Fixture("roster38.csv"));
    for (auto [from, to] : {std::pair{Utf8(u8"青木　太郎,青木"), Utf8(u8"髙木　太郎,髙木")},
                            std::pair{Utf8(u8"石井　花子,石井"), Utf8(u8"山﨑　花子,山﨑")}}) {
      QVERIFY(roster.find(from) != std::string::npos);
      roster.replace(roster.find(from), from.size(), to);
    }
    WriteFile(folder / "meibo.csv", *EncodeCp932(roster));
    w->SeatChangeOfThirtyEight(folder);
  }

  // Each of the three PDFs of that seat change as the teacher meets it: shown
  // in its preview window from the first of its pages, printed from there
  // into a PDF file, and that print holding the same pages on the same paper
  // with every word (title, number, name, reading) inked where the PDF has it,
  // to 1 mm: printed at 100 %.
  void PreviewAndPrintEach(TempFolder& folder) {
    for (const SeatChangePdf& m : SeatChangePdfs()) {
      const QString pdfPath = QString::fromStdString(folder / (m.name.toStdString() + ".pdf"));
      QPdfDocument pdf;
      QCOMPARE(pdf.load(pdfPath), QPdfDocument::Error::None);
      QWidget* preview = w->controls.lastPdfs->PreviewWindow(m.kind);
      QVERIFY2(preview && preview->isVisible(), qPrintable(m.name));
      QVERIFY(preview->windowTitle().startsWith(m.name + QStringLiteral(".pdf")));
      QCOMPARE(w->controls.lastPdfs->LastPdf(m.kind), pdfPath);
      QLabel* pageNumber = PageNumberOf(preview);
      QVERIFY(pageNumber);
      QCOMPARE(pageNumber->text(), QStringLiteral("1 / %1 ページ").arg(pdf.pageCount()));
      QAbstractScrollArea* view = nullptr;
      for (auto* area : preview->findChildren<QAbstractScrollArea*>()) {
        if (area->inherits("QPdfView")) view = area;
      }
      QVERIFY(view);
      QTRY_VERIFY_WITH_TIMEOUT(InkShare(view->viewport()) > 0.002, 10000);  // the page is drawn

      const QString printedPath = QString::fromStdString(folder / (m.name.toStdString() + "-printed.pdf"));
      QVERIFY2(PrintToFile(preview, printedPath), qPrintable(m.name));
      MainWindowHarness::Settle();
      QPdfDocument printed;
      QCOMPARE(printed.load(printedPath), QPdfDocument::Error::None);
      QCOMPARE(printed.pageCount(), pdf.pageCount());
      for (int page = 0; page < pdf.pageCount(); ++page) {
        const QString where = m.name + QStringLiteral(" page %1: ").arg(page + 1);
        const QSizeF want = m.paper, got = printed.pagePointSize(page);
        QVERIFY2(qAbs(want.width() - got.width()) < 1.5 && qAbs(want.height() - got.height()) < 1.5,
                 qPrintable(where + QStringLiteral("%1 x %2 pt printed on %3 x %4 pt")
                                        .arg(want.width()).arg(want.height()).arg(got.width()).arg(got.height())));
        const QImage original = PageOnWhite(pdf, page), copy = PageOnWhite(printed, page);
        const std::vector<Word> words = WordsOf(pdf, page);
        QVERIFY2(words.size() >= 3, qPrintable(where + QStringLiteral("%1 words").arg(words.size())));
        for (const Word& word : words) {
          const Ink want = InkIn(original, word.box), got = InkIn(copy, word.box);
          const QPointF off = got.centreMm - want.centreMm;
          QVERIFY2(want.pixels > 0 && got.pixels >= want.pixels * 3 / 4 && got.pixels <= want.pixels * 4 / 3 + 2 &&
                       std::hypot(off.x(), off.y()) <= 1.0,
                   qPrintable(where + word.text + QStringLiteral(": %1 dark pixels at %2, %3 mm printed as %4 at %5, %6")
                                                      .arg(want.pixels).arg(want.centreMm.x()).arg(want.centreMm.y())
                                                      .arg(got.pixels).arg(got.centreMm.x()).arg(got.centreMm.y())));
        }
      }
    }
    QCOMPARE(w->platform->messages, std::vector<std::string>{});
  }

  // The three PDFs of that seat change: the chart's two pages print every
  // name and reading, the sheet one page, the slips `slipPages`.
  void CheckThreePdfsOfThirtyEight(TempFolder& folder, int slipPages) {
    QPdfDocument chart, slips, sheet;
    QCOMPARE(chart.load(QString::fromStdString(folder / "Zaseki.pdf")), QPdfDocument::Error::None);
    QCOMPARE(slips.load(QString::fromStdString(folder / "KujiHiki.pdf")), QPdfDocument::Error::None);
    QCOMPARE(sheet.load(QString::fromStdString(folder / "SekiBan.pdf")), QPdfDocument::Error::None);
    QCOMPARE(chart.pageCount(), 2);
    QCOMPARE(sheet.pageCount(), 1);
    QCOMPARE(slips.pageCount(), slipPages);
    const QString text = PrintedText(chart);
    for (const Student& student : w->state->roster) {
      for (const std::string* part : {&student.surname, &student.givenName, &student.kanaSurname}) {
        QVERIFY2(text.contains(FromSjis(*part)), qPrintable(FromSjis(*part)));
      }
    }
    QVERIFY(text.contains(Q(u8"髙木")) && text.contains(Q(u8"山﨑")));
  }
};

QTEST_MAIN(TestPdfOutput)
#include "test_pdf_output.moc"
