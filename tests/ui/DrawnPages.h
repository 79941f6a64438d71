/*
 * Measures what was drawn, on the screen by counting pixels and in a PDF by searching its bytes
 * with patterns instead of a full parser. PagesOf only counts pages and reads the first paper
 * size. PdfPagesRead follows the object numbers from the page list to each page, its fonts and its
 * content stream, then runs through the stream's operators with a small graphics state of its own.
 * Bytes are turned into strings as Latin-1, one character per byte, so a position found in the
 * string also holds in the bytes.
 */
#pragma once

// Pages as the teacher sees them: the dark pixels a widget shows, and the
// pages and paper of a PDF file as QPdfWriter writes it.

#include <QFile>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QTransform>
#include <QWidget>
#include <QtEndian>
#include <map>
#include <vector>

namespace kumoza::test {

// Dark pixels of a widget as drawn on the screen.
inline int DarkPixels(QWidget* widget) {
  // One byte per pixel, 0 for black to 255 for white. The grab is in device pixels, so the count
  // grows with the screen's scale factor.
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
  // The last class keeps the page tree out of the count: "/Type /Pages" does not match, "/Type
  // /Page" before a line end does.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
  const QRegularExpressionMatch first = box.match(pdf);
  // Without a paper size the count still stands, and the size is an invalid QSizeF.
  return {int(pdf.count(page)), first.hasMatch() ? QSizeF(first.captured(1).toDouble(), first.captured(2).toDouble())
                                                 : QSizeF()};
}

// What each page of a PDF as QPdfWriter writes it shows: its rules (the
// filled rectangles, in millimetres from the page's top left corner) and its
// text as a reader of the PDF copies it (each glyph through its font's
// ToUnicode map). Read from the pages' content streams: "re" paths filled
// with "f" under the "cm" matrices in force, and the strings of "Tj" and
// "TJ" in the font "Tf" chose.
struct PdfPageRead {
  QSizeF paperMm;
  std::vector<QRectF> rules;
  QString text;
};

namespace pdfread {

inline QByteArray ObjectBody(const QByteArray& pdf, int number) {
  // The look-behind keeps object 2 from being found inside "12 0 obj".
  const QRegularExpression start(QStringLiteral("(?<![0-9])%1 0 obj").arg(number));
  const QRegularExpressionMatch found = start.match(QString::fromLatin1(pdf));
  if (!found.hasMatch()) return {};
  const qsizetype end = pdf.indexOf("endobj", found.capturedEnd());
  return pdf.mid(found.capturedEnd(), end - found.capturedEnd());
}

inline QByteArray StreamOf(const QByteArray& object) {
  qsizetype begin = object.indexOf("stream");
  const qsizetype end = object.lastIndexOf("endstream");
  if (begin < 0 || end < begin) return {};
  begin += 6;
  // One line end after the keyword belongs to the syntax, not to the data; left in, it would stand
  // before the zlib header and the unpacking would fail.
  if (object.mid(begin, 2) == "\r\n") begin += 2;
  else if (begin < end && object[begin] == '\n') ++begin;
  const QByteArray data = object.mid(begin, end - begin);
  if (!object.left(begin).contains("/FlateDecode")) return data;
  // qUncompress wants the unpacked length in four big-endian bytes before the zlib data. That
  // length is not known here, so an estimate is given: 100 packed bytes announce 7424.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(quint32(data.size() * 64 + 1024), sized.data());
  return qUncompress(sized + data);
}

// A ToUnicode CMap: the text of each two-byte code.
inline std::map<quint32, QString> ToUnicodeOf(const QByteArray& cmap) {
  std::map<quint32, QString> codes;
  const auto text = [](const QString& hex) {
    QString decoded;
    // Four hex digits make one UTF-16 unit, so a character outside the basic plane arrives as two
    // units and a ligature as several characters.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) decoded += QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16)));
    return decoded;
  };
  const QString all = QString::fromLatin1(cmap);
  // The shortest match up to the end word of the same kind keeps neighbouring blocks apart.
  static const QRegularExpression block(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  static const QRegularExpression spread(
      QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
  static const QRegularExpression listed(QStringLiteral("<([0-9A-Fa-f]+)>"));
  for (auto blocks = block.globalMatch(all); blocks.hasNext();) {
    const QRegularExpressionMatch found = blocks.next();
    const bool range = found.captured(1) == QStringLiteral("range");
    for (auto lines = (range ? spread : single).globalMatch(found.captured(2)); lines.hasNext();) {
      const QRegularExpressionMatch line = lines.next();
      const quint32 first = line.captured(1).toUInt(nullptr, 16);
      if (!range) {
        codes[first] = text(line.captured(2));
        continue;
      }
      const quint32 last = line.captured(2).toUInt(nullptr, 16);
      // A range gives either one start text or a bracketed list. With a start text the last unit
      // counts up: "<0003> <0005> <0041>" maps 3 to A, 4 to B and 5 to C.
      if (line.capturedLength(3) > 0) {
        QString start = text(line.captured(3));
        for (quint32 code = first; code <= last && !start.isEmpty(); ++code) {
          codes[code] = start;
          start.back() = QChar(char16_t(start.back().unicode() + 1));
        }
      } else {
        quint32 code = first;
        // One text for each code, ending with whichever runs out first, the list or the range.
        for (auto items = listed.globalMatch(line.captured(4)); items.hasNext() && code <= last; ++code) {
          codes[code] = text(items.next().captured(1));
        }
      }
    }
  }
  return codes;
}

}  // namespace pdfread

inline std::vector<PdfPageRead> PdfPagesRead(const QByteArray& pdf) {
  using namespace pdfread;
  std::vector<PdfPageRead> pages;
  static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
  static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
  static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
  static const QRegularExpression box(
      QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
  static const QRegularExpression resources(QStringLiteral("/Resources\\s+(\\d+)\\s+0\\s+R"));
  static const QRegularExpression fontDictionary(QStringLiteral("/Font\\s*<<(.*?)>>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression fontEntry(QStringLiteral("/([^\\s/<>\\[\\]()]+)\\s+(\\d+)\\s+0\\s+R"));
  static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+0\\s+R"));
  // The first list of kids is taken as the whole page list, in page order.
  const QRegularExpressionMatch pageList = kids.match(QString::fromLatin1(pdf));
  if (!pageList.hasMatch()) return pages;
  for (auto refs = reference.globalMatch(pageList.captured(1)); refs.hasNext();) {
    QString page = QString::fromLatin1(ObjectBody(pdf, refs.next().captured(1).toInt()));
    const QRegularExpressionMatch size = box.match(page), content = contents.match(page);
    // A page that can't be read empties the whole result, so that later pages don't move up into
    // its place.
    if (!size.hasMatch() || !content.hasMatch()) return {};
    if (const QRegularExpressionMatch more = resources.match(page); more.hasMatch()) {
      // Resources kept in an object of their own are appended to the page's text, so the font
      // search below finds them in either place.
      page += QString::fromLatin1(ObjectBody(pdf, more.captured(1).toInt()));
    }
    // Each font of the page by its resource name: the text of its codes.
    std::map<QByteArray, std::map<quint32, QString>> fonts;
    for (auto dictionaries = fontDictionary.globalMatch(page); dictionaries.hasNext();) {
      for (auto entries = fontEntry.globalMatch(dictionaries.next().captured(1)); entries.hasNext();) {
        const QRegularExpressionMatch font = entries.next();
        const QRegularExpressionMatch map =
            toUnicode.match(QString::fromLatin1(ObjectBody(pdf, font.captured(2).toInt())));
        // A font without a ToUnicode map gets no entry, and text set in it is left out of the
        // result.
        if (map.hasMatch()) fonts[font.captured(1).toLatin1()] = ToUnicodeOf(StreamOf(ObjectBody(pdf, map.captured(1).toInt())));
      }
    }
    const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
    PdfPageRead read{QSizeF(width, height) * 25.4 / 72, {}, {}};
    const QByteArray ops = StreamOf(ObjectBody(pdf, content.captured(1).toInt()));
    // Operators follow their operands, so numbers and strings collect here until an operator takes
    // them.
    std::vector<double> operands;
    std::vector<QByteArray> strings;  // the hex strings since the last operator, arrays' too
    QByteArray name;
    const std::map<quint32, QString>* font = nullptr;
    std::vector<QTransform> saved;
    QTransform matrix;
    std::vector<QRectF> path;
    for (qsizetype at = 0; at < ops.size();) {
      const char c = ops[at];
      // Skipping the brackets flattens a "TJ" array: its strings collect like those of "Tj", and
      // its spacing numbers land among the operands, where no text operator looks.
      if (QChar::isSpace(uchar(c)) || c == '[' || c == ']') {
        ++at;
        continue;
      }
      if (c == '<' || c == '(') {
        const qsizetype end = ops.indexOf(c == '<' ? '>' : ')', at + 1);
        if (end < 0) break;
        // Only hex strings are kept; one in parentheses is just stepped over.
        if (c == '<') strings.push_back(QByteArray::fromHex(ops.mid(at + 1, end - at - 1)));
        at = end + 1;
        continue;
      }
      qsizetype end = at + 1;
      while (end < ops.size() && !QChar::isSpace(uchar(ops[end])) && !QByteArrayView("<([]/").contains(ops[end])) ++end;
      const QByteArray token = ops.mid(at, end - at);
      at = end;
      if (token.startsWith('/')) {
        name = token.mid(1);
        continue;
      }
      bool number = false;
      const double value = token.toDouble(&number);
      if (number) {
        operands.push_back(value);
        continue;
      }
      if (token == "q") {
        saved.push_back(matrix);
      } else if (token == "Q" && !saved.empty()) {
        matrix = saved.back();
        saved.pop_back();
      } else if (token == "cm" && operands.size() >= 6) {
        const double* m = &operands[operands.size() - 6];
        // The new matrix goes on the left because it applies to the coordinates first. After a
        // doubling, a shift by 10 takes x = 5 to (5 + 10) × 2 = 30; the other order would give 20.
        matrix = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * matrix;
      } else if (token == "re" && operands.size() >= 4) {
        const double* r = &operands[operands.size() - 4];
        // Mapped at once, since a later "cm" or "Q" must not move a rectangle already in the path.
        // Its width or height may be negative, hence the normalizing.
        path.push_back(matrix.mapRect(QRectF(r[0], r[1], r[2], r[3]).normalized()));
      } else if (token == "f" || token == "f*" || token == "B") {
        for (const QRectF& rect : path) {
          // From PDF points (origin bottom left) to millimetres from the top left.
          read.rules.push_back(QRectF(rect.left() * 25.4 / 72, (height - rect.bottom()) * 25.4 / 72,
                                      rect.width() * 25.4 / 72, rect.height() * 25.4 / 72));
        }
        path.clear();
      } else if (token == "n" || token == "S") {
        // The path ends unfilled, as after setting a clip or drawing an outline, so its rectangles
        // are no rules.
        path.clear();
      } else if (token == "Tf") {
        auto found = fonts.find(name);
        font = found == fonts.end() ? nullptr : &found->second;
      } else if ((token == "Tj" || token == "TJ") && font) {
        for (const QByteArray& codes : strings) {
          for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
            const quint32 code = quint32(uchar(codes[i])) << 8 | uchar(codes[i + 1]);
            auto found = font->find(code);
            // Two bytes make a code, the high one first: 01 2C is 300. A code its font does not
            // map shows as U+FFFD, so a comparison of texts notices it.
            read.text += found == font->end() ? QStringLiteral("\uFFFD") : found->second;
          }
        }
      }
      // Done after unknown operators too, or their operands would pass to the next one.
      operands.clear();
      strings.clear();
    }
    pages.push_back(read);
  }
  return pages;
}

}  // namespace kumoza::test
