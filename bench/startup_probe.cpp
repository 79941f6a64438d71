// Loaded into a program by the start-up benchmark only (LD_PRELOAD): when the
// program's first top-level window has been painted whole and handed to the
// window system, it writes one line to the descriptor named by
// KUMOZA_STARTUP_PROBE_FD and ends the program:
//
//   <monotonic clock, ns> <peak resident set (VmHWM), KiB> <class of the window>
//
// The window's class tells the benchmark which window came first (the main
// window, or a message box such as "already running"). The programs
// themselves know nothing of the probe.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long long PeakResidentKiB() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long long kib = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atoll(line + 6);
  }
  std::fclose(status);
  return kib;
}

// Waits until the X server has taken every request sent so far, the frame's
// pixels included: a round trip on Qt's own connection.
void SyncWithWindowSystem() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    if (xcb_connection_t* connection = x11->connection()) {
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
  }
}

class FirstFrameProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!reported && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->isWindow() && widget->isVisible()) {
        reported = true;
        const std::string className = widget->metaObject()->className();
        // The window's children are painted after it in the same pass and
        // the pass ends by handing the frame over: the next turn of the
        // event loop comes after both.
        QTimer::singleShot(0, [className] {
          SyncWithWindowSystem();
          timespec now{};
          ::clock_gettime(CLOCK_MONOTONIC, &now);
          char line[256];
          const int length = std::snprintf(line, sizeof line, "%lld %lld %s\n",
                                           static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                           PeakResidentKiB(), className.c_str());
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
  bool reported = false;
};

void InstallProbe() {
  if (!std::getenv("KUMOZA_STARTUP_PROBE_FD")) return;
  qApp->installEventFilter(new FirstFrameProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
