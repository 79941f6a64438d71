// Loaded into a program by the start-up benchmark only (LD_PRELOAD): when the
// program's first top-level window has been painted for the first time, it
// writes the monotonic clock in nanoseconds to the descriptor named by
// KUMOZA_STARTUP_PROBE_FD and ends the program. The programs themselves know
// nothing of it.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstShownProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!reported_ && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->isWindow() && widget->isVisible()) {
        reported_ = true;
        // Reported once the paint event has been handled.
        QTimer::singleShot(0, [] {
          timespec now{};
          ::clock_gettime(CLOCK_MONOTONIC, &now);
          char line[64];
          int length = std::snprintf(line, sizeof line, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
          if (const char* fd = std::getenv("KUMOZA_STARTUP_PROBE_FD")) {
            if (::write(std::atoi(fd), line, static_cast<std::size_t>(length)) < 0) std::perror("probe");
          }
          QCoreApplication::quit();
        });
      }
    }
    return false;
  }

 private:
  bool reported_ = false;
};

void InstallProbe() {
  if (!std::getenv("KUMOZA_STARTUP_PROBE_FD")) return;
  qApp->installEventFilter(new FirstShownProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
