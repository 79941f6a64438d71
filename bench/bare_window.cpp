// The comparison of the start-up benchmark: a bare Qt window of the main
// window's size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(623, 447);
  window.show();
  return application.exec();
}
