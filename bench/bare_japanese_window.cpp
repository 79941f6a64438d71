// A second comparison for the start-up benchmark: the bare window with one
// line of Japanese text in the program's Gothic face, so that the cost of
// loading a CJK font and laying out Japanese text shows on its own.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel window(QString::fromUtf8("座席番号チェック　生徒氏名読込"));
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(12);
  window.setFont(font);
  window.resize(623, 447);
  window.show();
  return application.exec();
}
