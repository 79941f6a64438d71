// The single-instance lock under a race: eight processes that try to take it
// at the same moment, through the lock's own calls and through the real
// program. Exactly one may hold it; once that one has ended, the next start
// gets it.
//
// Run with "--take-lock PATH START_NS" this program is one racer: it waits
// until the monotonic clock reaches START_NS, tries the lock of PATH, prints
// "acquired", "running" or "unavailable" and, when it got the lock, holds it
// until its standard input closes.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/Files.h"
#include "core/system/InstanceLock.h"

using namespace kumoza;

namespace {

constexpr int Racers = 8;

long long MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int RunRacer(const std::string& path, long long startNs) {
  while (MonotonicNs() < startNs) {
  }
  InstanceLock lock = AcquireInstanceLock(path);
  const char* word = lock.result == InstanceLockResult::Acquired         ? "acquired"
                     : lock.result == InstanceLockResult::AlreadyRunning ? "running"
                                                                         : "unavailable";
  std::printf("%s\n", word);
  std::fflush(stdout);
  if (lock.result == InstanceLockResult::Acquired) {
    char buffer[64];
    while (::read(0, buffer, sizeof buffer) > 0) {
    }
    ReleaseInstanceLock(lock.handle);
  }
  return 0;
}

#ifndef Q_OS_WIN
// The processes that hold an flock on the lock file of `executable`, read
// from the system's table of locks.
std::set<qint64> LockHolders(const std::string& executable) {
  std::set<qint64> holders;
  struct stat file {};
  if (::stat(InstanceLockPath(executable).c_str(), &file) != 0) return holders;
  QFile locks("/proc/locks");
  if (!locks.open(QIODevice::ReadOnly)) return holders;
  const QByteArray inode = ":" + QByteArray::number(static_cast<qulonglong>(file.st_ino));
  for (const QByteArray& line : locks.readAll().split('\n')) {
    // "1: FLOCK  ADVISORY  WRITE 1234 00:2d:5678 0 EOF"
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() < 6 || parts[1] != "FLOCK" || !parts[5].endsWith(inode)) continue;
    holders.insert(parts[4].toLongLong());
  }
  return holders;
}
#endif

}  // namespace

class TestInstanceLockRace : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(runtime.Path().size() > 0);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path()));
  }

  void testEightRacersAtOnceLeaveExactlyOneHolderAndTheNextStartGetsTheLock() {
    const std::string program = runtime / "racing-program";
    for (int round = 0; round < 5; ++round) {
      std::vector<std::unique_ptr<QProcess>> racers;
      const long long startNs = MonotonicNs() + 1500LL * 1000000LL;  // all wait for the same moment
      for (int i = 0; i < Racers; ++i) {
        racers.push_back(Racer(program, startNs));
      }
      QProcess* holder = nullptr;
      int running = 0;
      for (auto& racer : racers) {
        QVERIFY2(racer->waitForReadyRead(20000), "a racer said nothing");
        const QByteArray word = racer->readLine().trimmed();
        if (word == "acquired") {
          QVERIFY2(holder == nullptr, "two processes acquired the lock");
          holder = racer.get();
        } else {
          QCOMPARE(word, QByteArray("running"));
          ++running;
        }
      }
      QVERIFY2(holder != nullptr, "no process acquired the lock");
      QCOMPARE(running, Racers - 1);
#ifndef Q_OS_WIN  // Windows has no table of locks to read the holder from
      QCOMPARE(LockHolders(program), std::set<qint64>{holder->processId()});
#endif

      // The holder ends; the next start gets the lock.
      holder->closeWriteChannel();
      QVERIFY(holder->waitForFinished(10000));
      auto next = Racer(program, 0);
      QVERIFY(next->waitForReadyRead(20000));
      QCOMPARE(next->readLine().trimmed(), QByteArray("acquired"));
      next->closeWriteChannel();
      QVERIFY(next->waitForFinished(10000));
      for (auto& racer : racers) {
        if (racer->state() != QProcess::NotRunning) QVERIFY(racer->waitForFinished(10000));
        QCOMPARE(racer->exitCode(), 0);
      }
    }
  }

  void testEightStartsOfTheProgramAtOnceLeaveOneRunningInstance() {
#if defined(Q_OS_WIN)
    QSKIP("which process holds the lock is read from Linux's table of locks (/proc/locks); Windows has none");
#elif !defined(KUMOZA_BINARY)
    QSKIP("the program is not built");
#else
    const std::string program = KUMOZA_BINARY;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path()));

    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < Racers; ++i) {
      auto process = std::make_unique<QProcess>();
      process->setProgram(QString::fromStdString(program));
      process->setProcessEnvironment(environment);
      starts.push_back(std::move(process));
    }
    for (auto& process : starts) process->start();
    for (auto& process : starts) QVERIFY(process->waitForStarted(10000));

    // Once the first has its window, the others have had their turn at the
    // lock and are showing the second-instance message (or have ended).
    QDeadlineTimer deadline(60000);
    std::set<qint64> holders;
    while (!deadline.hasExpired() && (holders = LockHolders(program)).empty()) QThread::msleep(50);
    QCOMPARE(holders.size(), std::size_t{1});
    QThread::sleep(3);
    const std::set<qint64> settled = LockHolders(program);
    QCOMPARE(settled, holders);
    QProcess* holder = nullptr;
    for (auto& process : starts) {
      if (process->processId() == *holders.begin()) holder = process.get();
    }
    QVERIFY2(holder != nullptr, "the lock is held by a process that is not one of the eight");
    QCOMPARE(holder->state(), QProcess::Running);

    // The instance ends; every refused start is ended too; a new start gets the lock.
    for (auto& process : starts) {
      process->kill();
      process->waitForFinished(10000);
    }
    QVERIFY(LockHolders(program).empty());
    QProcess next;
    next.setProgram(QString::fromStdString(program));
    next.setProcessEnvironment(environment);
    next.start();
    QVERIFY(next.waitForStarted(10000));
    QDeadlineTimer again(60000);
    while (!again.hasExpired() && LockHolders(program).empty()) QThread::msleep(50);
    QCOMPARE(LockHolders(program), std::set<qint64>{next.processId()});
    next.kill();
    next.waitForFinished(10000);
#endif
  }

 private:
  std::unique_ptr<QProcess> Racer(const std::string& program, long long startNs) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments({"--take-lock", QString::fromStdString(program), QString::number(startNs)});
    process->start();
    return process;
  }

  test::TempFolder runtime;
};

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--take-lock") == 0) return RunRacer(argv[2], std::atoll(argv[3]));
  QCoreApplication application(argc, argv);
  TestInstanceLockRace test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_instance_lock_race.moc"
