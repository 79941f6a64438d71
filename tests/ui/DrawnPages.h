#pragma once

// Pages as the teacher sees them: the dark pixels a widget shows, and the
// pages and paper of a PDF file as QPdfWriter writes it.

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSizeF>
#include <QWidget>

namespace kumoza::test {

// Dark pixels of a widget as drawn on the screen.
inline int DarkPixels(QWidget* widget) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) dark += row[x] < 100;
  }
  return dark;
}

// The pages of a PDF file and the paper of its first page (points); no pages
// when the file is missing or is no PDF.
struct PdfPages {
  int count = 0;
  QSizeF firstPage;
};
inline PdfPages PagesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString pdf = QString::fromLatin1(file.readAll());
  if (!pdf.startsWith(QStringLiteral("%PDF-"))) return {};
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
  const QRegularExpressionMatch first = box.match(pdf);
  return {int(pdf.count(page)), first.hasMatch() ? QSizeF(first.captured(1).toDouble(), first.captured(2).toDouble())
                                                 : QSizeF()};
}

}  // namespace kumoza::test
