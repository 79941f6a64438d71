#pragma once

// A stand-in for the desktop's xdg-open, first on the PATH while it lives: it
// notes each file it is given and ends with the exit status it was made with
// (3 is xdg-open's own for "no method available": no PDF viewer installed).
// Or, made with `installed` false, no xdg-open on the PATH at all.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace kumoza::test {

class FakePdfOpener {
 public:
  explicit FakePdfOpener(int exitCode, bool installed = true) : path(qgetenv("PATH")) {
    const QString opened = dir.filePath(QStringLiteral("opened"));
    notes = opened;
    if (installed) {
      QFile script(dir.filePath(QStringLiteral("xdg-open")));
      if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toLocal8Bit() + "'\nexit " +
                     QByteArray::number(exitCode) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      }
      qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
    } else {
      qputenv("PATH", dir.path().toLocal8Bit());
    }
  }
  ~FakePdfOpener() { qputenv("PATH", path); }
  FakePdfOpener(const FakePdfOpener&) = delete;
  FakePdfOpener& operator=(const FakePdfOpener&) = delete;

  // The files it was asked to open, in order.
  QStringList Opened() const {
    QFile file(notes);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir dir;
  QString notes;
  QByteArray path;
};

}  // namespace kumoza::test
