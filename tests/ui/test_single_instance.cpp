// One running program per executable path, with real processes of the
// built program.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <filesystem>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "MainWindowHarness.h"
#include "support/Files.h"
#include "core/system/InstanceLock.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// Whether a process holds the lock of an executable, read from the system's
// table of locks, so that looking never takes the lock away from a starting
// program. Windows has no such table: there the lock (a named mutex) is held
// while it exists, by whichever process.
#ifdef Q_OS_WIN
bool LockHeldBy(const std::string& executable, qint64) {
  const std::string name = InstanceLockPath(executable);
  HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, std::wstring(name.begin(), name.end()).c_str());
  if (!mutex) return false;
  ::CloseHandle(mutex);
  return true;
}
#else
bool LockHeldBy(const std::string& executable, qint64 pid) {
  struct stat file {};
  if (::stat(InstanceLockPath(executable).c_str(), &file) != 0) return false;
  QFile locks("/proc/locks");
  if (!locks.open(QIODevice::ReadOnly)) return false;
  const QString inode = QString(":%1 ").arg(static_cast<qulonglong>(file.st_ino));
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QString text = QString::fromLatin1(line) + ' ';
    if (text.contains("FLOCK") && text.contains(QString(" %1 ").arg(pid)) && text.contains(inode)) return true;
  }
  return false;
}
#endif

bool WaitUntilLockHeld(const std::string& executable, QProcess& process) {
  if (!process.waitForStarted(10000)) return false;
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    if (LockHeldBy(executable, process.processId())) return true;
    if (process.state() == QProcess::NotRunning) return false;
    QThread::msleep(50);
  }
  return false;
}

}  // namespace

class TestSingleInstance : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareTestApplication();
    // The locks of this test live in a folder of their own, apart from any
    // program the user is running.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path()));
  }

  void cleanup() {
    for (QProcess* process : {&first, &copy}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  void testASecondStartOfTheSameProgramIsToldAndGoesNoFurtherWhileACopyElsewhereRuns() {
#ifndef KUMOZA_BINARY
    QSKIP("the program is not built");
#else
    const std::string program = KUMOZA_BINARY;
    first.setProgram(QString::fromStdString(program));
    first.setProcessEnvironment(Environment());
    first.start();
    QVERIFY2(WaitUntilLockHeld(program, first), first.readAllStandardError().constData());

    // A second start of the same program: told, and it goes no further.
    {
      AppState state;
      ScriptedPlatform platform;
      FixedClock clock(0);
      MainWindow second(state, platform, clock, program);
      QVERIFY(second.StartRefused());
      QCOMPARE(platform.messages, std::vector<std::string>{Utf8(u8"「クモザ」は既に起動されています。")});
      QVERIFY(second.findChild<DuplicateListWindow*>() == nullptr);
      QCOMPARE(state.instanceLockHandle, -1);
    }
    QCOMPARE(first.state(), QProcess::Running);  // the first one is left alone

    // A copy of the program at another path is another instance.
    const std::string other = runtime / "kumoza-copy";
    std::filesystem::copy_file(program, other, std::filesystem::copy_options::overwrite_existing);
    copy.setProgram(QString::fromStdString(other));
    copy.setProcessEnvironment(Environment());
    copy.start();
    QVERIFY2(WaitUntilLockHeld(other, copy), copy.readAllStandardError().constData());
    QCOMPARE(first.state(), QProcess::Running);

    // Once the first has ended, the program starts again.
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    {
      AppState state;
      ScriptedPlatform platform;
      FixedClock clock(0);
      MainWindow again(state, platform, clock, program);
      QVERIFY(!again.StartRefused());
      QVERIFY(platform.messages.empty());
      QVERIFY(state.instanceLockHandle >= 0);
    }
#endif
  }

  void testClosingTheWindowReleasesTheLock() {
    const std::string program = runtime / "closing";
    AppState state;
    ScriptedPlatform platform;
    FixedClock clock(0);
    MainWindow window(state, platform, clock, program);
    window.show();
    QVERIFY(LockHeldBy(program, QCoreApplication::applicationPid()));
    window.close();
    QCOMPARE(state.instanceLockHandle, -1);
    QVERIFY(!LockHeldBy(program, QCoreApplication::applicationPid()));
  }

 private:
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path()));
    return environment;
  }

  TempFolder runtime;
  QProcess first, copy;
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
