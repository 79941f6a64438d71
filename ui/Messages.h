#pragma once

// Every message the windows show to the teacher, in one place: one function
// per message, named after when it is shown. Texts that come from the core
// (file errors, check results) are made there (core/Messages.h) and only
// shown here.

#include <QString>
#include <QStringList>

#include "core/text/Sjis.h"
#include "ui/Text.h"

namespace kumoza::messages {

// The main window and its pages.

// A second copy of the program was started; it stops after saying so.
inline QString AlreadyRunning() { return Text(u8"「クモザ」は既に起動されています。"); }
// The window is closed while PDFs are still being made.
inline QString StopMakingPdfsAndQuit() { return Text(u8"PDF を作っています。中止して終了しますか？"); }
// On the strip, after the seat numbers were saved on quitting while their PDFs are made.
inline QString SavedPdfsOnTheirWay() {
  return Text(u8"座席番号を保存しました。PDF ができあがってから、もう一度終了してください。");
}
// A command stopped on an error nobody foresaw (the error's own text, when
// it has one, follows on the next line); the program goes on.
inline QString CommandFailed() { return Text(u8"処理の途中でエラーが起きました。"); }
// On the strip at the foot, after a class list was taken in as the roster.
inline QString ClassListLoaded(int students) {
  return Text(u8"名簿を読み込みました（生徒 ") + QString::number(students) + Text(u8" 人）。生徒氏名表示で一覧に出せます。");
}
// On the strip at the foot, after "座席番号チェック" found every number once.
inline QString SeatNumbersChecked(int students) {
  return Text(u8"座席番号チェック OK（") + QString::number(students) + Text(u8" 人、空き・重複なし）。座席表作成ができます。");
}

// Grids and controls.

// The hint of the ruby choice while no reading is known: why it cannot be chosen.
inline QString RubyChoiceClosed() {
  return Text(u8"ふりがなの入った名簿か BanName.csv を読み込むと選べます。いまはルビなしで出力します。");
}

// A typed text held a character that Shift_JIS (CP932) has no code for: names
// the first such character. Shown for the seat grid, the entry list and the
// title; the old text stays.
inline QString TypedCharacterNotInShiftJis(const QString& typed) {
  return Text(u8"「%1」は、このプログラムのファイル（Shift_JIS）に書けない文字なので使えません。"
              u8"入力は取り消し、元の内容のままにしました。")
      .arg(QString::fromStdString(FirstCharacterWithoutCp932(typed.toStdString())));
}

// A comma was typed into the entry list; the old text stays.
inline QString CommaTypedIntoEntryList() {
  return Text(u8"番号・氏名の表には「,」（半角のカンマ）を入力できません。"
              u8"保存したファイルを読み込むとき、カンマのところで切れてしまうためです。"
              u8"入力は取り消し、元の内容のままにしました。");
}

// The status strip after documents were saved without PDFs; `names` lists
// the saved files.
inline QString SavedWithoutPdf(const QString& names) {
  return names + Text(u8" を保存しました（PDF は作っていません）");
}

// The status strip while a document's PDF is being made: the document's
// file, and which of how many it is.
inline QString MakingPdf(const QString& texFile, int number, int count) {
  return texFile + Text(u8" から PDF を作っています（") + QString::number(number) + Text(u8" / ") +
         QString::number(count) + Text(u8"）");
}

// The status strip after a typesetting run, in up to three parts.
inline QString PdfsMade(const QString& pdfFiles) { return Text(u8"PDF を作りました: ") + pdfFiles; }
inline QString PdfsFailed(const QString& texFiles) { return texFiles + Text(u8" の PDF は作れませんでした。"); }
inline QString PdfsStopped(const QString& texFiles) {
  return Text(u8"中止したため、") + texFiles + Text(u8" の PDF は作っていません。");
}

// Told when several documents of a run failed: how many, which, and each
// distinct reason.
inline QString SeveralPdfsFailed(int count, const QString& texFiles, const QStringList& reasons) {
  return QString::number(count) + Text(u8" つの書類の PDF を作れませんでした（") + texFiles + Text(u8"）。\n\n") +
         reasons.join(Text(u8"\n\n"));
}

// Dialogs and the preview.

// The import window while it reads the whole roster file.
inline QString ImportingRoster() { return Text(u8"名簿を取り込んでいます…"); }

// A preview was asked for before any PDF of the document was made; `name` is
// the document as the teacher calls it, `madeBy` the step that makes it.
inline QString NoPdfYet(const QString& name, const QString& madeBy) {
  return Text(u8"まだ%1の PDF がありません。%2と、.tex ファイルと同じフォルダーに PDF が作られ、"
              u8"ここで見られるようになります（「PDF も作る」にチェックがあるとき）。")
      .arg(name, madeBy);
}

// A preview was asked for while the PDF beside the document is older than
// the document.
inline QString PdfOlderThanDocument(const QString& name, const QString& folder, const QString& pdfFile,
                                    const QString& texFile) {
  return Text(u8"%1の PDF はありません。フォルダー「%2」の %3 は、いまの %4 より前の内容から作られた古い PDF です。")
      .arg(name, folder, pdfFile, texFile);
}

// A preview was asked for while the document was last saved without a PDF.
inline QString DocumentSavedWithoutPdf(const QString& name, const QString& texFile) {
  return Text(u8"%1の PDF はありません。%2 は PDF を作らずに保存されました。").arg(name, texFile);
}

// Added to the two above: how to have the PDF made.
inline QString HowToMakePdfToo(const QString& madeBy) {
  return Text(u8"\n「PDF も作る」にチェックを入れて%1と、PDF も作られます。").arg(madeBy);
}

// The preview module (the library kumoza_pdfpreview, installed beside the
// program) could not be loaded; `reason` is Qt's own, when it gave one.
inline QString PreviewModuleNotLoaded(const QString& reason) {
  QString text = Text(u8"PDF のプレビューの部品（kumoza_pdfpreview）を読み込めないので、プレビューを表示できません。");
  if (!reason.isEmpty()) text += Text(u8"\n") + reason;
  return text;
}

// The preview could not show a PDF file: the file's path, then why.
inline QString PdfCannotBeShown(const QString& path, const QString& reason) {
  return Text(u8"PDF ファイル「%1」を表示できません。%2").arg(path, reason);
}
inline QString PdfFileNotFound() { return Text(u8"ファイルが見つかりません。"); }
inline QString PdfFileBroken() { return Text(u8"ファイルが壊れているか、PDF ではありません。"); }
inline QString PdfFileLocked() { return Text(u8"パスワードで保護されています。"); }
inline QString PdfFileUnreadable() { return Text(u8"ファイルを読めませんでした。"); }

// Printing from the preview: stopped by the teacher (never told), nothing to
// print, the printer failed, a page could not be drawn.
inline QString PrintingStopped() { return Text(u8"印刷を中止しました。"); }
inline QString NoPagesToPrint() { return Text(u8"印刷するページがありません。"); }
inline QString PrintingFailed() { return Text(u8"印刷できませんでした。プリンターの設定を確かめてください。"); }
inline QString PageCannotBePrinted(int pageNumber) {
  return Text(u8"PDF の %1 ページ目を印刷用に描けませんでした。印刷を取りやめました。").arg(pageNumber);
}

// "印刷" while the system knows no printer: how to set one up.
inline QString NoPrinterSetUp() {
#ifdef Q_OS_WIN
  return Text(u8"プリンターが設定されていないため、印刷できません。\n"
              u8"Windows の「設定」の「プリンターとスキャナー」（「Bluetooth とデバイス」または「デバイス」の中）で"
              u8"「デバイスの追加」を押し、プリンターを追加してください。"
              u8"紙のプリンターがなくても、「Microsoft Print to PDF」を追加すると PDF ファイルに印刷できます。");
#else
  return Text(u8"プリンターが設定されていないため、紙には印刷できません（印刷の画面で選べるのは PDF ファイルへの出力だけです）。\n"
              u8"デスクトップの「設定」の「プリンター」（または CUPS の管理画面 http://localhost:631/ ）でプリンターを追加してから、"
              u8"もう一度「印刷」を押してください。");
#endif
}

// The progress window while a PDF file is printed.
inline QString PrintingPdf(const QString& pdfFile) { return Text(u8"「%1」を印刷しています…").arg(pdfFile); }

// "PDF を開く" found no program that opens PDFs.
inline QString NoPdfViewer(const QString& path) {
  return Text(u8"PDF を開くプログラムが見つかりませんでした。「印刷」で印刷するか、ファイル「%1」を"
              u8"PDF ビューアーで開いてください。")
      .arg(path);
}

// A PDF handed to the system's PDF viewer (the program's Windows build,
// which has no preview window of its own) found no program that opens PDFs.
inline QString NoPdfViewerForPdf(const QString& path) {
  return Text(u8"PDF を開くプログラムが見つかりませんでした。ファイル「%1」を PDF ビューアーで開いてください。").arg(path);
}

}  // namespace kumoza::messages
