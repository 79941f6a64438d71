// The platform of the real program: Qt's file dialogs, message boxes and the
// clipboard, answered here by clicking them as a person would.

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/text/Sjis.h"
#include "support/Files.h"
#include "app/Application.h"
#include "ui/qt/QtPlatform.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// Runs `answer` on the next modal window once it is shown.
template <typename Window>
void AnswerNext(std::function<void(Window*)> answer) {
  // Must be called before the call that opens the window, since that call blocks until the window
  // closes. The zero timer fires inside the window's own event loop. Callers may capture locals by
  // reference because they are still waiting in the same scope when the answer runs.
  QTimer::singleShot(0, [answer] {
    // The result is null both when no modal window is open and when the open one is of another
    // kind. Either way the test is marked as failed.
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!window) {
      QFAIL("no modal window of the expected kind");
      return;
    }
    answer(window);
  });
}

QString Q(std::u8string_view utf8) {
  // A u8 literal has its own character type in C++20, hence the cast. The size is passed along
  // because a string view need not end in a zero.
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

class TestQtPlatform : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(*qApp); }

  void testFiltersBecomeQtFiltersThatMatchEitherCase() {
    // Captions and patterns alternate between the bars. "*.csv" gains its upper-case twin after
    // it, while "*.*" becomes "*", which also matches names without a dot.
    QCOMPARE(QtNameFilters(Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*")),
             (QStringList{Q(u8"CSV(カンマ形式)ファイル (*.csv *.CSV)"), Q(u8"すべてのファイル (*)")}));
    // The caption already carries a bracket of its own. It is kept as text, the real patterns
    // follow in a second one, and the case as written comes first.
    QCOMPARE(QtNameFilters(Utf8(u8"番号・氏名ファイル(*.CSV)|*.CSV")),
             (QStringList{Q(u8"番号・氏名ファイル(*.CSV) (*.CSV *.csv)")}));
  }

  void testTheSaveDialogProposesTheNameAddsTheExtensionAndAsksBeforeReplacing() {
    TempFolder folder;
    QtPlatform platform;
    QStringList filters;
    QString proposed, suffix;
    bool confirms = false;
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
      filters = dialog->nameFilters();
      // value(0) gives an empty string when nothing is selected, where an index would assert. The
      // proposals are read before the lines below replace folder and name.
      proposed = dialog->selectedFiles().value(0);
      suffix = dialog->defaultSuffix();
      confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      dialog->setDirectory(QString::fromStdString(folder.Path()));
      dialog->selectFile("Sheet");
      // QFileDialog::accept() is protected, but the same virtual function is public in QDialog.
      // The cast reaches it and the file dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();  // as the Save / Open button does
    });
    auto chosen = platform.AskSavePath({Utf8(u8"LaTeX ファイル|*.tex"), "tex", "SekiBan.tex", true});
    QVERIFY(chosen);
    // "Sheet" was typed without an extension, so ".tex" must have come from the default suffix.
    QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(folder / "Sheet.tex"));
    QCOMPARE(filters, QStringList{Q(u8"LaTeX ファイル (*.tex *.TEX)")});
    // Only the end is compared, because the folder in front of the name depends on the machine.
    QVERIFY2(proposed.endsWith("/SekiBan.tex"), qPrintable(proposed));
    QCOMPARE(suffix, QString("tex"));
    QVERIFY(confirms);

    // The next dialog opens in the folder chosen last.
    QString openedIn;
    // The same platform object is asked again, since the folder chosen last has to carry over from
    // the previous dialog. Rejecting gives back an empty result.
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
      openedIn = dialog->directory().absolutePath();
      dialog->reject();
    });
    QVERIFY(!platform.AskOpenPath({Utf8(u8"座席番号ファイル(*.zbn)|*.zbn"), "zbn", "", false}));
    QCOMPARE(openedIn, QDir(QString::fromStdString(folder.Path())).absolutePath());
  }

  // With no folder chosen yet, a dialog opens in the teacher's documents,
  // never in the folder the program was started in (on Windows, the
  // Start-menu entry starts it in its own installation folder).
  void testTheFirstDialogOpensInTheDocumentsFolderNotTheProgramsOwn() {
    TempFolder programFolder;
    const QString startedIn = QDir::currentPath();
    // The current folder is moved to one of the test's own, so a dialog that simply opened in the
    // current folder would be told apart from one that opens in the documents.
    QVERIFY(QDir::setCurrent(QString::fromStdString(programFolder.Path())));
#ifdef Q_OS_WIN
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!documents.isEmpty());
    QVERIFY(QDir().mkpath(documents));
#else
    // A home of the test's own, with and then without a documents folder.
    TempFolder home;
    const QByteArray realHome = qgetenv("HOME");
    // On Unix, Qt takes the home folder from HOME, so the test can add and remove a documents
    // folder without touching the real one.
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    const QString documents = QString::fromStdString(home / "Documents");
    QVERIFY(QDir().mkpath(documents));
#endif
    const auto openedIn = [](QtPlatform& platform, bool save) {
      QString folder;
      AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
      });
      const FileDialogSpec spec{Utf8(u8"座席番号ファイル(*.zbn)|*.zbn"), "zbn", "SekiBan.zbn", true};
      const auto chosen = save ? platform.AskSavePath(spec) : platform.AskOpenPath(spec);
      // A dialog that returned a path in spite of the cancel yields an empty string here, which
      // makes the comparisons below fail.
      return chosen ? QString() : folder;  // cancelled: nothing chosen
    };
    // One platform serves all the dialogs of this test. Each is cancelled, so no chosen folder is
    // remembered and every one of them shows the starting folder.
    QtPlatform platform;
    const QString save = openedIn(platform, true), open = openedIn(platform, false);
#ifndef Q_OS_WIN
    // With the documents folder gone, the dialog has to open in the home folder itself.
    QDir(documents).removeRecursively();
    const QString withoutDocuments = openedIn(platform, true);
    // HOME is put back before the first result is compared, because a failing QCOMPARE leaves the
    // test at once and later tests would run with a home that no longer exists.
    qputenv("HOME", realHome);
    QCOMPARE(withoutDocuments, QDir(QString::fromStdString(home.Path())).absolutePath());
#endif
    QDir::setCurrent(startedIn);
    QCOMPARE(save, QDir(documents).absolutePath());
    QCOMPARE(open, QDir(documents).absolutePath());
    QVERIFY(save != QDir(QString::fromStdString(programFolder.Path())).absolutePath());
    QVERIFY(save != QDir(QCoreApplication::applicationDirPath()).absolutePath());
  }

  void testTheOpenDialogHandsOverAFileThatIsNotThere() {
    TempFolder folder;
    QtPlatform platform;
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
      dialog->setDirectory(QString::fromStdString(folder.Path()));
      // No such file was created. A QFileDialog set to existing files would refuse the name and
      // stay open, while here the path has to reach the caller.
      dialog->selectFile("missing.zbn");
      static_cast<QDialog*>(dialog)->accept();  // as the Save / Open button does
    });
    auto chosen = platform.AskOpenPath({Utf8(u8"座席番号ファイル(*.zbn)|*.zbn"), "zbn", "", false});
    QVERIFY(chosen);
    QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(folder / "missing.zbn"));

    // A file without an extension comes back as it is, not as "meibo.csv".
    WriteFile(folder / "meibo", "$,1,A\r\n");
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
      dialog->setDirectory(QString::fromStdString(folder.Path()));
      dialog->selectFile("meibo");
      static_cast<QDialog*>(dialog)->accept();
    });
    // "csv" is passed as the extension although the chosen file has none. Only saving may add it;
    // when opening, it would name a different file.
    chosen = platform.AskOpenPath({Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*"), "csv", "", false});
    QVERIFY(chosen);
    QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(folder / "meibo"));
  }

  void testTheSimpleMessageHasOneButtonNoIconAndTheProgramsName() {
    QtPlatform platform;
    QString title, text;
    // The start value differs from the expected one, so the comparison with NoIcon passes only if
    // the answer really read the box.
    QMessageBox::Icon icon = QMessageBox::Information;
    qsizetype buttons = 0;
    AnswerNext<QMessageBox>([&](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      box->button(QMessageBox::Ok)->click();
    });
    platform.ShowMessage(Utf8(u8"空白セルあり"));
    QCOMPARE(title, Q(u8"クモザ"));
    QCOMPARE(text, Q(u8"空白セルあり"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, qsizetype(1));
  }

  void testTheOpenErrorBoxOffersRetryAndCancelInJapanese() {
    QtPlatform platform;
    QString title, retry, cancel;
    AnswerNext<QMessageBox>([&](QMessageBox* box) {
      // Title and captions are copied before the click, because the click ends the box.
      title = box->windowTitle();
      retry = box->button(QMessageBox::Retry)->text();
      cancel = box->button(QMessageBox::Cancel)->text();
      box->button(QMessageBox::Retry)->click();
    });
    QVERIFY(platform.AskRetryOpen(Utf8(u8"ファイル a.zbn は開けません")));
    QCOMPARE(title, Q(u8"オープンエラー"));
    QVERIFY2(retry.contains(Q(u8"再試行")), qPrintable(retry));
    QVERIFY2(cancel.contains(Q(u8"キャンセル")), qPrintable(cancel));

    AnswerNext<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
    QVERIFY(!platform.AskRetryOpen(Utf8(u8"ファイル a.zbn は開けません")));
  }

  void testClipboardTextArrivesWholeWithItsLineEnds() {
    // As UTF-8: the paste command itself names a line it cannot keep.
    QtPlatform platform;
    // The sample mixes bare LF with CRLF, so any unifying of line ends shows. The last character
    // takes four bytes in UTF-8 and a surrogate pair in QString.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("12\n5\r\n三十\n\xf0\x9f\x98\x80"));
    QCOMPARE(platform.ClipboardText(), std::string("12\n5\r\n三十\n\xf0\x9f\x98\x80"));
  }

  void testTheQuestionsOfferTheirButtonsInJapanese() {
    QtPlatform platform;
    QStringList captions;
    AnswerNext<QMessageBox>([&](QMessageBox* box) {
      for (QAbstractButton* button : box->buttons()) captions << button->text();
      box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(platform.AskYesNo(Utf8(u8"このまま座席表を出力しますか？")));
    // The order of the buttons follows the desktop's style, so both sides are compared sorted by
    // character code.
    captions.sort();
    QCOMPARE(captions, (QStringList{Q(u8"いいえ"), Q(u8"はい")}));
    AnswerNext<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    QVERIFY(!platform.AskYesNo(Utf8(u8"このまま座席表を出力しますか？")));

    const std::pair<QMessageBox::StandardButton, SaveChoice> answers[] = {
        {QMessageBox::Save, SaveChoice::Save},
        {QMessageBox::Discard, SaveChoice::Discard},
        {QMessageBox::Cancel, SaveChoice::Cancel},
    };
    // Each answer gets a dialog of its own, so a mapping that mixed up two of the three choices is
    // caught.
    for (auto [button, choice] : answers) {
      QString text;
      captions.clear();
      // `button` comes from a structured binding. Copying it by name avoids relying on the
      // compiler to capture such a name by itself.
      AnswerNext<QMessageBox>([&, button = button](QMessageBox* box) {
        text = box->text();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        box->button(button)->click();
      });
      QCOMPARE(platform.AskSaveChanges(Utf8(u8"入力した座席番号が保存されていません。保存しますか？")), choice);
      QCOMPARE(text, Q(u8"入力した座席番号が保存されていません。保存しますか？"));
      captions.sort();
      QCOMPARE(captions, (QStringList{Q(u8"キャンセル"), Q(u8"保存"), Q(u8"保存しない")}));
    }
  }

  void testADialogOpensInTheWorkingFolder() {
    TempFolder folder;
    QtPlatform platform;
    QString openedIn;
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
      openedIn = dialog->directory().absolutePath();
      dialog->reject();
    });
    FileDialogSpec spec{Utf8(u8"番号・氏名ファイル(*.CSV)|*.CSV"), "csv", "BanName.csv", false};
    // The platform is new and has no folder from an earlier choice, so the opening folder can only
    // come from this field.
    spec.folder = folder.Path();
    QVERIFY(!platform.AskOpenPath(spec));
    QCOMPARE(openedIn, QDir(QString::fromStdString(folder.Path())).absolutePath());
  }
};

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"
