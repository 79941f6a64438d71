#pragma once

// Every message of making PDFs, in one place: one function per message,
// named after when it is shown. Japanese is written as Qt reads UTF-8
// literals, QString::fromUtf8(u8"…"); `name` is the document's file name.

#include <QString>

namespace kumoza::messages {

// pLaTeX or dvipdfmx is not on the PATH; names what brings them on this system.
inline QString PlatexNotFound() {
  return QString::fromUtf8(u8"pLaTeX が見つからないため、pLaTeX では PDF を組めません。\n"
#ifdef Q_OS_WIN
                           u8"Windows では TeX Live for Windows を入れると使えるようになります。");
#else
                           u8"Debian ではパッケージ texlive-lang-japanese を入れると使えるようになります。");
#endif
}

inline QString NoTemporaryFolderForPdf(const QString& name) {
  return QString::fromUtf8(u8"作業用の一時フォルダーを作れないため、") + name +
         QString::fromUtf8(u8" の PDF は作れませんでした。");
}

inline QString DocumentUnreadableForPdf(const QString& name) {
  return QString::fromUtf8(u8"ファイル ") + name + QString::fromUtf8(u8" は開けません。PDF は作れませんでした。");
}

inline QString DocumentHasNoPages(const QString& name) {
  return name + QString::fromUtf8(u8" には印刷するページがないため、PDF は作りませんでした。");
}

// pLaTeX stopped: its first error line and the document's line where it
// stopped, each when the log has them.
inline QString PlatexStopped(const QString& name, const QString& errorLine, int documentLine) {
  QString message = name + QString::fromUtf8(u8" は pLaTeX で組版できませんでした。");
  if (!errorLine.isEmpty()) message += QStringLiteral("\n") + errorLine;
  if (documentLine > 0) {
    message += QStringLiteral("\n") + QString::fromUtf8(u8"（") + name + QString::fromUtf8(u8" の ") +
               QString::number(documentLine) + QString::fromUtf8(u8" 行目で止まりました）");
  }
  return message + QStringLiteral("\n") + QString::fromUtf8(u8"LaTeX ファイルは保存してあります。");
}

inline QString DvipdfmxFailed(const QString& name) {
  return name + QString::fromUtf8(u8" から dvipdfmx で PDF を作れませんでした。\nLaTeX ファイルは保存してあります。");
}

// `path` as the system writes it.
inline QString PdfNotWritten(const QString& path) {
  return QString::fromUtf8(u8"PDF ファイル ") + path + QString::fromUtf8(u8" は書き込めませんでした。");
}

inline QString TypesettingTimedOut(const QString& name, long long seconds) {
  return name + QString::fromUtf8(u8" の組版が ") + QString::number(seconds) +
         QString::fromUtf8(u8" 秒で終わらなかったため、止めました。PDF は作っていません。");
}

// The drawing maker was given a document without what it shows (its desks
// do not match its table).
inline QString DocumentNotDrawable(const QString& name) {
  return name + QString::fromUtf8(u8" の中身が分からないため、PDF は描けませんでした。\nLaTeX ファイルは保存してあります。");
}

}  // namespace kumoza::messages
