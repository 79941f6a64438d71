// The desktop program: start-up, the message loop and shut-down.

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "core/state/AppState.h"
#include "core/state/Random.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "ui/qt/QtPlatform.h"
#include "ui/window/MainWindow.h"

int main(int argc, char** argv) {
  // --help and --version answer before the window system starts and before
  // the single-instance rule is applied.
  if (auto answered = kumoza::AnswerCommandLine(argc, argv)) return *answered;
  QApplication application(argc, argv);
  kumoza::PrepareApplication(application);
  if (auto refused = kumoza::RefuseUnknownArguments()) return *refused;
  try {
    kumoza::AppState state;
    kumoza::QtPlatform platform;
    kumoza::SystemClock clock;
    // Creating the main window applies the single-instance rule and builds
    // the duplicate window, hidden.
    kumoza::MainWindow window(state, platform, clock, QCoreApplication::applicationFilePath().toStdString());
    if (window.StartRefused()) return 0;
    platform.SetOwner(&window);
    window.show();  // on the settings page
    return application.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, kumoza::ApplicationTitle(), QString::fromLocal8Bit(error.what()));
    return 1;
  }
}
