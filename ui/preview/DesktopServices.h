#pragma once

// What a preview needs from the desktop besides its own window: whether a
// printer is set up, and the system's PDF viewer. Header-only: both preview
// windows use it, and the preview module carries its own copy.

#include <QDesktopServices>
#include <QObject>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <functional>

namespace kumoza {

// Whether the system knows a printer to print on.
inline bool PrinterSetUp() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// Hands the PDF at `path` to the system's PDF viewer. `failed` runs, with
// `window` still there, when no viewer could be started: at once where the
// system says so at once (Windows), or once the desktop's opener has given
// up (Linux, where xdg-open finds no program for PDFs after it started).
inline void OpenInPdfViewer(const QString& path, QObject* window, const std::function<void()>& failed) {
#ifdef Q_OS_LINUX
  // Qt starts xdg-open and counts that as success, whether or not it then
  // finds a viewer; started here, its answer is known.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    failed();
    return;
  }
  // Without a parent: a viewer the opener runs in the foreground lives on
  // when the window closes.
  auto* process = new QProcess();
  process->setProgram(opener);
  process->setArguments({path});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  const QPointer<QObject> alive(window);
  const auto fail = [alive, failed] {
    if (alive) failed();
  };
  QObject::connect(process, &QProcess::finished, process, [process, fail](int code, QProcess::ExitStatus status) {
    // 3: no program found for the file ("no method available"); 4: the
    // desktop's own opener failed. Any other end is the viewer's own.
    if (status == QProcess::NormalExit && (code == 3 || code == 4)) fail();
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    fail();
    process->deleteLater();
  });
  process->start();
#else
  static_cast<void>(window);
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) failed();
#endif
}

}  // namespace kumoza
