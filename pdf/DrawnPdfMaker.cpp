#include "pdf/DrawnPdfMaker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSaveFile>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/text/Sjis.h"
#include "output/DeskTableFit.h"
#include "output/DocumentGeometry.h"
#include "output/TitleBox.h"
#include "pdf/Messages.h"

namespace kumoza {
namespace {

// Device units of the PDF: 1200 to the inch, fine enough that no place is
// rounded by more than a hundredth of a millimetre.
constexpr double Resolution = 1200;
double FromMm(double mm) { return mm * Resolution / 25.4; }
double FromPoints(double points) { return points * Resolution / 72.27; }

// The figures of jarticle that the drawing needs besides the geometry.
constexpr double XKanjiSkip = 2.40553;   // between Japanese and other text
constexpr double UnderlineRule = 0.4;  // \underline: a rule 3 of its widths below the text
constexpr double CmbxSpace = 0.375;            // cmbx12's blank, in units of the size

QString PdfPathOf(const QString& texPath) {
  QFileInfo tex(texPath);
  return tex.dir().filePath(tex.completeBaseName() + QStringLiteral(".pdf"));
}

// The Japanese faces of the documents: Mincho for plain text, Gothic for
// bold (as pLaTeX's \bfseries sets Japanese), each from the first family the
// system has.
enum class Face { Mincho, Gothic };

QStringList FamiliesOf(Face face) {
  if (face == Face::Mincho) {
    return {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Yu Mincho"), QStringLiteral("MS Mincho"),
            QStringLiteral("IPAexMincho"), QStringLiteral("IPAMincho")};
  }
  return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Yu Gothic"), QStringLiteral("MS Gothic"),
          QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic")};
}

QFont FontOf(Face face, bool bold) {
  QFont font(FamiliesOf(face));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(100);
  return font;
}

// The PostScript name of a face (its 'name' table, name 6), as the PDF
// names the face's subset.
QByteArray PostScriptName(const QRawFont& font) {
  const QByteArray table = font.fontTable("name");
  const auto u16 = [&](qsizetype at) -> quint16 {
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
  };
  const int count = u16(2), strings = u16(4);
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 6 + 12 * qsizetype(i);
    const quint16 platform = u16(record), nameId = u16(record + 6), length = u16(record + 8),
                  offset = u16(record + 10);
    if (nameId != 6 || strings + offset + length > table.size()) continue;
    const QByteArray bytes = table.mid(strings + offset, length);
    if (platform == 1) return bytes;
    if (platform == 3 || platform == 0) {
      QByteArray name;
      for (qsizetype k = 1; k < bytes.size(); k += 2) name += bytes[k];
      return name;
    }
  }
  return font.familyName().toLatin1().replace(' ', "");
}

// One face at one size, shared by every text that uses it.
struct SizedFace {
  QRawFont font;
  QByteArray postScriptName;
};

// Which character each glyph of a face's subset stands for. The PDF writer
// numbers a face's glyphs in the order they are first drawn (0 is the
// missing glyph), and its own ToUnicode map guesses each glyph's character
// from the face's cmap, taking the lowest code that shares the glyph (the
// radical ⼀ before 一, for example). The true characters are kept here and
// written over its guess.
class DrawnCharacters {
 public:
  // One face's subset: its glyphs' characters by subset number, and the face
  // itself, to tell which characters share a glyph.
  struct Subset {
    QRawFont font;
    std::map<quint32, std::size_t> index;
    std::vector<char32_t> characters;
  };

  // Whether `glyph` of the face may stand for `character`: a glyph already
  // drawn for another character may not.
  bool MayDraw(const QByteArray& face, quint32 glyph, char32_t character) const {
    auto f = keys.find(face);
    if (f == keys.end()) return true;
    const Subset& subset = subsets[f->second];
    auto g = subset.index.find(glyph);
    return g == subset.index.end() || subset.characters[g->second] == character;
  }
  void Drawn(const QByteArray& face, const QRawFont& font, quint32 glyph, char32_t character) {
    auto [f, added] = keys.emplace(face, subsets.size());
    // The writer's subset begins with the missing glyph (0) as its own 0,
    // and gives it again to each character the face lacks.
    if (added) subsets.push_back({font, {{0, 0}}, {0}});
    Subset& subset = subsets[f->second];
    if (subset.index.emplace(glyph, subset.characters.size()).second) subset.characters.push_back(character);
  }
  // The faces' subsets in the order each face was first drawn: the order in
  // which the PDF writer makes its fonts.
  const std::vector<Subset>& Subsets() const { return subsets; }

 private:
  std::map<QByteArray, std::size_t> keys;
  std::vector<Subset> subsets;
};

// A glyph placed on a line, relative to the line's start.
struct PlacedGlyph {
  const SizedFace* face;
  quint32 glyph;
  char32_t character;
  double x;
};

struct Line {
  std::vector<PlacedGlyph> glyphs;
  double width = 0;  // in device units
};

// How pLaTeX's Japanese font metric sets a character: brackets and points
// about half a full width, with glue on their open side between two
// Japanese characters; every other character as wide as its glyph.
enum class Kind { Full, Opening, Closing, Middle };

// A bracket's own width and the glue on its open side, in zw: together a
// full width ("「座」" measured 0.5238 + 1 + 0.5238 zw, "座」座" 3 zw). An
// opening bracket's glyph stands the glue's width left of its box, so that
// its ink is in the box.
constexpr double BracketWidth = 0.5238;
constexpr double BracketGlue = 1 - BracketWidth;

Kind KindOf(char32_t c) {
  static const std::u32string opening = U"‘“（〔［｛〈《「『【";
  static const std::u32string closing = U"、，’”）〕］｝〉》」』】。．";
  static const std::u32string middle = U"・：；";
  if (opening.find(c) != std::u32string::npos) return Kind::Opening;
  if (closing.find(c) != std::u32string::npos) return Kind::Closing;
  if (middle.find(c) != std::u32string::npos) return Kind::Middle;
  return Kind::Full;
}

// The space pLaTeX puts between two characters: the glue of the Japanese
// metric between two Japanese characters, \xkanjiskip between Japanese and
// other text where neither side forbids it (an opening bracket before, a
// closing one after). The ideographic space is an ordinary Japanese
// character to the metric: "」　" is a bracket, its glue and a full width.
double SpaceBetween(char32_t left, char32_t right, double zw) {
  const bool leftJapanese = left >= 0x80, rightJapanese = right >= 0x80;
  if (left == U' ' || right == U' ') return 0;
  if (leftJapanese && rightJapanese) {
    const Kind a = KindOf(left), b = KindOf(right);
    if (a == Kind::Closing) return b == Kind::Closing || b == Kind::Middle ? 0 : BracketGlue * zw;
    if (b == Kind::Opening) return a == Kind::Opening || a == Kind::Middle ? 0 : BracketGlue * zw;
    if (a == Kind::Middle || b == Kind::Middle) return zw / 4;
    return 0;
  }
  if (leftJapanese == rightJapanese) return 0;
  // A bracket keeps its glue towards other text too.
  if ((leftJapanese && KindOf(left) == Kind::Closing) || (rightJapanese && KindOf(right) == Kind::Opening)) {
    return BracketGlue * zw;
  }
  static const std::u32string noneAfter = U"([`", noneBefore = U")],.;:!?'";
  if (leftJapanese) {
    if (KindOf(left) == Kind::Opening || noneBefore.find(right) != std::u32string::npos) return 0;
  } else if (KindOf(right) == Kind::Closing || noneAfter.find(left) != std::u32string::npos) {
    return 0;
  }
  return FromPoints(XKanjiSkip);
}

// Sets texts in the documents' faces, as pLaTeX does: Japanese in the
// Mincho (plain) or the Gothic (bold) at the size of its full-width
// character (1 zw), other text in the Mincho face at the size itself, and
// \xkanjiskip between the two.
class Setter {
 public:
  explicit Setter(DrawnCharacters& drawn) : drawn(drawn) {}

  // `reading`: a reading above a name, whose Latin letters take the room
  // the roman face of its size gives them (as bold ones take cmbx12's).
  Line Set(const QString& text, bool bold, double points, bool reading = false) {
    Line line;
    std::vector<char32_t> characters;
    for (uint code : text.toUcs4()) characters.push_back(code < 0x20 || code == 0x7F ? U' ' : char32_t(code));
    const double zw = FromPoints(points * 0.962216);
    double x = 0;
    // Latin words set in a room of their own (bold ones, and those of a
    // reading): where each begins in the line, where the room ends
    // it, and how wide the face's own widths make it.
    struct Word {
      std::size_t first, end;
      double start, typesetEnd, naturalWidth;
    };
    std::vector<Word> words;
    bool inWord = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const char32_t character = characters[i];
      const bool japanese = character >= 0x80;
      const Kind kind = KindOf(character);
      if (i > 0) x += SpaceBetween(characters[i - 1], character, zw);
      const double size = japanese ? zw : FromPoints(points);
      const bool roomedLatin = (bold || reading) && character > U' ' && character < 0x7F;
      if (!roomedLatin) inWord = false;
      if (character == U' ' || character == U'\u3000') {
        const SizedFace* face = Sized(Face::Mincho, false, size);
        const quint32 space = face->font.glyphIndexesForString(QStringLiteral(" ")).value(0);
        // Bold Latin text is pLaTeX's cmbx12, whose blank is 0.375 of the size.
        x += character == U'\u3000' ? size : bold ? FromPoints(CmbxSpace * points) : Advance(*face, space);
        continue;
      }
      auto [face, glyph] = Choose(character, japanese && bold ? Face::Gothic : Face::Mincho, bold, size);
      // Brackets and points take about half a full width: the half where the ink is.
      const double shift = kind == Kind::Opening ? -BracketGlue * zw : kind == Kind::Middle ? -zw / 4 : 0;
      line.glyphs.push_back({face, glyph, character, x + shift});
      if (roomedLatin) {
        if (!inWord) words.push_back({line.glyphs.size() - 1, 0, x, 0, 0});
        inWord = true;
        words.back().end = line.glyphs.size();
        words.back().naturalWidth += Advance(*face, glyph);
      }
      // Bold Latin text takes the room cmbx12's widths give it, so that what
      // follows a word stands where pLaTeX puts it.
      x += kind == Kind::Opening || kind == Kind::Closing ? BracketWidth * zw
           : kind == Kind::Middle                         ? zw / 2
           : roomedLatin ? FromPoints(bold ? TypesetWidthPoints(std::string(1, char(character)), points)
                                         : ReadingWidthPoints(std::string(1, char(character)), points))
                       : Advance(*face, glyph);
      if (roomedLatin) words.back().typesetEnd = x;
    }
    // Inside that room a bold Latin word keeps its face's own proportions,
    // stretched or squeezed as a whole to fill it: its letters set one by one
    // at cmbx12's places would leave gaps behind the face's narrower capitals
    // that a reader of the PDF takes for blanks, breaking "Jan-8" into two
    // words, and the room's own ends keep the blanks between words whole.
    for (const Word& word : words) {
      const double scale = word.naturalWidth > 0 ? (word.typesetEnd - word.start) / word.naturalWidth : 1;
      double natural = 0;
      for (std::size_t k = word.first; k < word.end; ++k) {
        line.glyphs[k].x = word.start + scale * natural;
        natural += Advance(*line.glyphs[k].face, line.glyphs[k].glyph);
      }
    }
    // A closing bracket keeps its glue at the end of the line.
    if (!characters.empty() && KindOf(characters.back()) == Kind::Closing) x += BracketGlue * zw;
    line.width = x;
    return line;
  }

  // Draws `line` with its start at `x` and its baseline at `baseline`.
  void Draw(QPainter& painter, const Line& line, double x, double baseline) {
    // Text is drawn with the pen; the rules are filled with the pen the page
    // set for them.
    const QPen rulePen = painter.pen();
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < line.glyphs.size();) {
      const SizedFace* face = line.glyphs[i].face;
      QList<quint32> indexes;
      QList<QPointF> positions;
      for (; i < line.glyphs.size() && line.glyphs[i].face == face; ++i) {
        indexes << line.glyphs[i].glyph;
        positions << QPointF(x + line.glyphs[i].x, baseline);
        drawn.Drawn(face->postScriptName, face->font, line.glyphs[i].glyph, line.glyphs[i].character);
      }
      QGlyphRun run;
      run.setRawFont(face->font);
      run.setGlyphIndexes(indexes);
      run.setPositions(positions);
      painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.setPen(rulePen);
  }

  // `line` spread to `width`: as a box whose glue between characters is
  // infinitely stretchable (\kanjiskip=\fill), its first character at the
  // left and its last at the right; a single character stays in the middle.
  static Line Spread(Line line, double width) {
    const std::size_t n = line.glyphs.size();
    if (line.width >= width) return line;
    if (n < 2) {
      for (PlacedGlyph& glyph : line.glyphs) glyph.x += (width - line.width) / 2;
    } else {
      const double extra = (width - line.width) / double(n - 1);
      for (std::size_t i = 0; i < n; ++i) line.glyphs[i].x += double(i) * extra;
    }
    line.width = width;
    return line;
  }

  // Draws `text` centred on `centreX`.
  void DrawCentred(QPainter& painter, const QString& text, bool bold, double points, double centreX,
                   double baseline) {
    const Line line = Set(text, bold, points);
    Draw(painter, line, centreX - line.width / 2, baseline);
  }

 private:
  const SizedFace* Sized(Face face, bool bold, double size) { return Sized(Base(face, bold), size); }

  const QRawFont& Base(Face face, bool bold) {
    const int key = int(face) * 2 + int(bold);
    auto found = bases.find(key);
    if (found == bases.end()) found = bases.emplace(key, QRawFont::fromFont(FontOf(face, bold))).first;
    return found->second;
  }

  const SizedFace* Sized(const QRawFont& base, double size) {
    const QString key = base.familyName() + QLatin1Char('/') + base.styleName() + QLatin1Char('/') +
                        QString::number(base.weight()) + QLatin1Char('/') + QString::number(size, 'f', 3);
    auto found = sized.find(key);
    if (found == sized.end()) {
      auto face = std::make_unique<SizedFace>();
      face->font = base;
      face->font.setPixelSize(size);
      face->postScriptName = PostScriptName(face->font);
      found = sized.emplace(key, std::move(face)).first;
    }
    return found->second.get();
  }

  double Advance(const SizedFace& face, quint32 glyph) {
    const QList<QPointF> advances = face.font.advancesForGlyphIndexes(QList<quint32>{glyph});
    return advances.isEmpty() ? 0 : advances.first().x();
  }

  // The face that draws `character`: the document's own, else the other
  // Japanese face, else the system's choice; never one whose glyph already
  // stands for another character.
  std::pair<const SizedFace*, quint32> Choose(char32_t character, Face face, bool bold, double size) {
    const QString text = QString::fromUcs4(&character, 1);
    for (Face candidate : {face, face == Face::Mincho ? Face::Gothic : Face::Mincho}) {
      const SizedFace* sizedFace = Sized(candidate, bold, size);
      const quint32 glyph = sizedFace->font.glyphIndexesForString(text).value(0);
      if (glyph != 0 && drawn.MayDraw(sizedFace->postScriptName, glyph, character)) return {sizedFace, glyph};
    }
    QTextLayout layout(text, FontOf(face, bold));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!runs.isEmpty() && !runs.first().glyphIndexes().isEmpty()) {
      const SizedFace* sizedFace = Sized(runs.first().rawFont(), size);
      const quint32 glyph = runs.first().glyphIndexes().first();
      if (drawn.MayDraw(sizedFace->postScriptName, glyph, character)) return {sizedFace, glyph};
    }
    const SizedFace* own = Sized(face, bold, size);
    return {own, own->font.glyphIndexesForString(text).value(0)};
  }

  DrawnCharacters& drawn;
  std::map<int, QRawFont> bases;
  std::map<QString, std::unique_ptr<SizedFace>> sized;
};

QString Text(const std::string& cp932) { return QString::fromStdString(DecodeCp932(cp932)); }

// A frame of rules `rule` thick inside `rect` (device units).
void DrawFrame(QPainter& painter, const QRectF& rect, double rule) {
  painter.drawRect(QRectF(rect.left(), rect.top(), rect.width(), rule));
  painter.drawRect(QRectF(rect.left(), rect.bottom() - rule, rect.width(), rule));
  painter.drawRect(QRectF(rect.left(), rect.top(), rule, rect.height()));
  painter.drawRect(QRectF(rect.right() - rule, rect.top(), rule, rect.height()));
}

QRectF FromMm(const PageRect& rect) {
  return {FromMm(rect.left), FromMm(rect.top), FromMm(rect.width), FromMm(rect.height)};
}

// The framed bold title at the head of a page, centred in the text width;
// returns its extent for the placing of the table.
BoxExtent DrawTitle(QPainter& painter, Setter& setter, const DocumentGeometry& geometry, int page,
                    const std::string& title, const std::string& subtitle, JapaneseFaces faces) {
  TexEscaper tex;
  const TitleLayout layout = LayOutTitle(title, subtitle, geometry.textArea.width.Points(), tex);
  const FontSize size = FontSizeNamed(layout.size).value_or(NormalSize);
  const double inset = FromPoints(FrameSeparation + FrameRule);
  std::vector<Line> lines;
  double rowPitch = 0;
  bool endsInJapanese = false;
  // The framed box's text begins and ends inside a group, so the metric
  // keeps its glue before an opening bracket at the start and after a
  // closing one at the end ("\fbox{「座}" and "\fbox{座）}" are 2 zw wide).
  const auto line = [&](const std::string& text) {
    Line line = setter.Set(Text(text), true, size.points);
    const QList<uint> characters = Text(text).toUcs4();
    if (!characters.isEmpty() && KindOf(char32_t(characters.front())) == Kind::Opening) {
      const double glue = BracketGlue * FromPoints(size.Zenkaku());
      for (PlacedGlyph& glyph : line.glyphs) glyph.x += glue;
      line.width += glue;
    }
    return line;
  };
  // A cell of the table holds its text alone: no glue at its start, and its
  // \unskip takes away the glue a closing bracket leaves at its end.
  const auto row = [&](const std::string& text) {
    Line line = setter.Set(Text(text), true, size.points);
    const QList<uint> characters = Text(text).toUcs4();
    if (!characters.isEmpty() && KindOf(char32_t(characters.back())) == Kind::Closing) {
      line.width -= BracketGlue * FromPoints(size.Zenkaku());
    }
    return line;
  };
  if (!layout.inRows) {
    const std::string text = OneLineTitleText(layout.plainRows.front(), subtitle);
    lines.push_back(line(text));
    const QString typed = Text(text);
    endsInJapanese = !typed.isEmpty() && typed.back().unicode() >= 0x80;
  } else {
    // Rows of a table at the smallest size, each the height of a strut:
    // every character stands within it.
    const double baselineSkip = 16.5;  // \normalsize of jarticle at 12pt
    rowPitch = baselineSkip;
    for (const std::string& text : layout.plainRows) lines.push_back(row(text));
    if (!subtitle.empty()) {
      if (layout.subtitleOnOwnRow) {
        lines.push_back(row(subtitle));
      } else {
        // The subtitle follows the last row's line end: a blank unless the
        // row ends in a double-byte character.
        const std::string& last = layout.plainRows.back();
        const bool endsInKanji = last.size() >= 2 && TexEscaper::CharacterLength(last, last.size() - 2) == 2;
        lines.back() = row(last + (last.empty() || endsInKanji ? "" : " ") + subtitle);
      }
    }
  }
  // As high and as deep as its tallest and deepest character, or its rows.
  const BoxExtent extent = TitleExtent(geometry, title, faces);
  double width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  const double top = FromMm(geometry.textArea.TopMm()) + FromPoints(TitleTopPoints(extent));
  const double boxWidthPoints = (width + 2 * inset) / Resolution * 72.27;
  const double centre = FromMm(geometry.textArea.LeftMm() + geometry.textArea.width.Millimetres() / 2) +
                        FromPoints(TitleOffsetPoints(geometry, page, boxWidthPoints, endsInJapanese));
  const QRectF frame(centre - width / 2 - inset, top, width + 2 * inset,
                     FromPoints(extent.heightPoints + extent.depthPoints));
  DrawFrame(painter, frame, FromPoints(FrameRule));
  if (!layout.inRows) {
    setter.Draw(painter, lines.front(), centre - lines.front().width / 2, top + FromPoints(extent.heightPoints));
  } else {
    double baseline = top + inset + FromPoints(StrutHeightRatio * rowPitch);
    for (const Line& line : lines) {
      setter.Draw(painter, line, centre - line.width / 2, baseline);
      baseline += FromPoints(rowPitch);
    }
  }
  return extent;
}

// Draws a desk's texts centred in `cell` on the row's baseline (device units).
void DrawDesk(QPainter& painter, Setter& setter, const DeskTableSetting& setting, const DocumentGeometry& geometry,
              const DeskContent& desk, const PageRect& cell, double baseline, JapaneseFaces faces) {
  const FontSize size = setting.deskText;
  const double centre = FromMm(cell.left + cell.width / 2);
  // A text condensed across to its desk, as \resizebox does, about the desk's middle.
  const double condensing = DeskTextCondensing(geometry, setting, desk);
  const QTransform upright = painter.transform();
  if (condensing < 1) {
    painter.translate(centre, 0);
    painter.scale(condensing, 1);
    painter.translate(-centre, 0);
  }
  const auto restore = qScopeGuard([&] { painter.setTransform(upright); });
  if (geometry.kind == DocumentKind::SeatNumberSheet || !geometry.rubyAboveNames) {
    if (!desk.text.empty()) setter.DrawCentred(painter, Text(desk.text), true, size.points, centre, baseline);
    return;
  }
  if (!desk.occupied) return;
  // Each name under its reading: two boxes as wide as the wider of the two,
  // an ideographic space between them; a reading's lowest character sits
  // directly on its name's highest.
  const double reading = setting.rubyText.points;
  const double surnameBox = FromPoints(
      std::max(TypesetWidthPoints(desk.surname, size.points), ReadingWidthPoints(desk.kanaSurname, reading)));
  const double givenBox = FromPoints(
      std::max(TypesetWidthPoints(desk.givenName, size.points), ReadingWidthPoints(desk.kanaGivenName, reading)));
  const double whole = surnameBox + FromPoints(size.Zenkaku()) + givenBox;
  const double left = centre - whole / 2;
  // Each text spread over its box, as the reading macro's \kanjiskip=\fill does.
  const auto pair = [&](const std::string& name, const std::string& kana, double boxLeft, double boxWidth) {
    setter.Draw(painter, Setter::Spread(setter.Set(Text(name), true, size.points), boxWidth), boxLeft, baseline);
    const double readingBaseline =
        baseline - FromPoints(TypesetExtentPoints(name, size.points, faces).heightPoints +
                              TypesetExtentPoints(kana, reading, faces).depthPoints);
    setter.Draw(painter, Setter::Spread(setter.Set(Text(kana), false, reading, true), boxWidth), boxLeft,
                readingBaseline);
  };
  pair(desk.surname, desk.kanaSurname, left, surnameBox);
  pair(desk.givenName, desk.kanaGivenName, left + surnameBox + FromPoints(size.Zenkaku()), givenBox);
}

// One page of the sheet or the chart: the title, the table and the
// teacher's desk, over more than one sheet of paper where the table does not
// fit under the title.
void DrawDeskPage(QPagedPaintDevice& writer, QPainter& painter, Setter& setter, const DocumentGeometry& geometry,
                  const DocumentContent& content, int page) {
  // A title or a name outside JIS X 0208 sets the whole document in the otf
  // package's faces, whose characters stand higher and whose zh is taller.
  const JapaneseFaces faces = FacesOf(geometry.kind, content);
  const BoxExtent title = DrawTitle(painter, setter, geometry, page, content.title, SubtitleOf(geometry.kind), faces);
  const std::vector<DeskContent>& desks = content.pages[static_cast<std::size_t>(page)];
  // The table set as the document's writer sets it: narrowed where the class
  // is too wide or too deep for the page; a row as high as its texts reach.
  const DeskTableSetting setting = FitDeskTable(geometry, content);
  const std::vector<double> widths = ColumnTextWidthsPoints(geometry, setting, content, page);
  const std::vector<BoxExtent> rowExtents = RowTextExtents(geometry, setting, content, page, faces);
  const DeskTablePlacement placement =
      PlaceDeskTable(geometry, page, widths, content.rows, title, setting, faces, rowExtents);
  for (int sheet = 0; sheet < placement.Sheets(); ++sheet) {
    if (sheet > 0) writer.newPage();
    if (placement.tableSheet == sheet) {
      const double rule = FromMm(placement.ruleWidthMm);
      const double top = FromMm(placement.rowRulesMm.front()), bottom = FromMm(placement.rowRulesMm.back()) + rule;
      const double left = FromMm(placement.columnRulesMm.front()) - rule / 2;
      const double right = FromMm(placement.columnRulesMm.back()) + rule / 2;
      for (double y : placement.rowRulesMm) painter.drawRect(QRectF(left, FromMm(y), right - left, rule));
      for (double x : placement.columnRulesMm) {
        painter.drawRect(QRectF(FromMm(x) - rule / 2, top, rule, bottom - top));
      }
      for (int r = 0; r < content.rows; ++r) {
        for (int c = 0; c < content.columns; ++c) {
          DrawDesk(painter, setter, setting, geometry, desks[static_cast<std::size_t>(r * content.columns + c)],
                   placement.Cell(c, r), FromMm(placement.baselinesMm[static_cast<std::size_t>(r)]), faces);
        }
      }
    }
    if (placement.teachersDeskSheet == sheet) {
      // The teacher's desk: "教　卓" framed.
      const FontSize& deskSize = geometry.deskTable->teachersDeskText;
      const QRectF frame = FromMm(placement.teachersDesk);
      DrawFrame(painter, frame, FromPoints(FrameRule));
      setter.DrawCentred(painter, QString::fromUtf8(u8"教　卓"), true, deskSize.points, frame.center().x(),
                         frame.top() + FromPoints(FrameSeparation + FrameRule + deskSize.KanjiHeight(faces)));
    }
  }
}

void DrawSlip(QPainter& painter, Setter& setter, const DocumentGeometry& geometry, const SlipPlacement& placement,
              std::int32_t number) {
  const SlipGeometry& slip = *geometry.slips;
  const FontSize& body = geometry.bodyText;
  const double frameRule = FromPoints(FrameRule), rule = FromPoints(0.4);
  const QRectF frame = FromMm(placement.frame);
  DrawFrame(painter, frame, frameRule);
  // The one-column table inside: a rule on either side, one above and below.
  const double inset = FromPoints(FrameSeparation + FrameRule);
  const QRectF table = frame.adjusted(inset, inset, -inset, -inset);
  painter.drawRect(QRectF(table.left() - rule / 2, table.top(), rule, table.height()));
  painter.drawRect(QRectF(table.right() - rule / 2, table.top(), rule, table.height()));
  painter.drawRect(QRectF(table.left(), table.top(), table.width(), rule));
  painter.drawRect(QRectF(table.left(), table.bottom() - rule, table.width(), rule));
  const double centre = table.center().x();
  // The number in its row, on the row's baseline.
  const QRectF numberRow = FromMm(placement.numberRow);
  const double numberRowHeight = numberRow.height();
  const double strutDepth = FromPoints(StrutDepthRatio * geometry.baselineSkipPoints);
  setter.DrawCentred(painter, QString::number(number), true, slip.numberText.points, centre,
                     numberRow.top() + numberRowHeight - strutDepth);
  // "氏名" and its line, as wide as the slip's blank rows, in the name row.
  const double strut = FromPoints(geometry.baselineSkipPoints);
  const double nameRowTop = numberRow.bottom() + (slip.nameRow - slip.numberRow - 1) * strut;
  const double nameBaseline = nameRowTop + FromPoints(StrutHeightRatio * geometry.baselineSkipPoints);
  const double fieldWidth = FromPoints(slip.widthZw * body.Zenkaku());
  const Line name = setter.Set(QString::fromUtf8(u8"氏名"), false, body.points);
  setter.Draw(painter, name, centre - fieldWidth / 2, nameBaseline);
  const double underlineTop = nameBaseline + FromPoints(body.KanjiDepth() + 3 * UnderlineRule);
  painter.drawRect(QRectF(centre - fieldWidth / 2, underlineTop, fieldWidth, FromPoints(UnderlineRule)));
}

// The data of a stream object ("N 0 obj … stream … endstream"), inflated
// when it is compressed; empty when it is not such an object.
QByteArray StreamOf(const QByteArray& object) {
  const qsizetype begin = object.indexOf("stream");
  const qsizetype end = object.lastIndexOf("endstream");
  if (begin < 0 || end < begin) return {};
  qsizetype start = begin + 6;
  if (object.mid(start, 2) == "\r\n") start += 2;
  else if (start < object.size() && object[start] == '\n') ++start;
  QByteArray data = object.mid(start, end - start);
  if (!object.left(begin).contains("/FlateDecode")) return data;
  // qUncompress wants the length first: a generous one, it is only a hint.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(quint32(std::min<qsizetype>(data.size() * 64, 1 << 26)), sized.data());
  return qUncompress(sized + data);
}

// The characters a ToUnicode CMap gives each two-byte code, as the PDF
// writer lists them (bfchar lines, bfrange lines with a first character or
// a list); codes of more than one character are left out.
std::map<std::uint32_t, char32_t> ToUnicodeEntries(const QByteArray& cmap) {
  std::map<std::uint32_t, char32_t> entries;
  const auto character = [](const QString& hex) -> char32_t {
    if (hex.size() != 4) return 0;
    const char32_t unit = hex.toUInt(nullptr, 16);
    return unit >= 0xD800 && unit <= 0xDFFF ? 0 : unit;
  };
  const QString text = QString::fromLatin1(cmap);
  static const QRegularExpression block(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  static const QRegularExpression range(
      QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
  static const QRegularExpression listed(QStringLiteral("<([0-9A-Fa-f]+)>"));
  for (auto blocks = block.globalMatch(text); blocks.hasNext();) {
    const QRegularExpressionMatch found = blocks.next();
    if (found.captured(1) == QStringLiteral("char")) {
      for (auto lines = single.globalMatch(found.captured(2)); lines.hasNext();) {
        const QRegularExpressionMatch line = lines.next();
        if (const char32_t c = character(line.captured(2))) entries[line.captured(1).toUInt(nullptr, 16)] = c;
      }
      continue;
    }
    for (auto lines = range.globalMatch(found.captured(2)); lines.hasNext();) {
      const QRegularExpressionMatch line = lines.next();
      const std::uint32_t first = line.captured(1).toUInt(nullptr, 16), last = line.captured(2).toUInt(nullptr, 16);
      if (last < first || last - first > 0xFFFF) continue;
      if (line.capturedLength(3) > 0) {
        const char32_t start = character(line.captured(3));
        for (std::uint32_t code = first; start && code <= last; ++code) entries[code] = start + (code - first);
      } else {
        std::uint32_t code = first;
        for (auto items = listed.globalMatch(line.captured(4)); items.hasNext() && code <= last; ++code) {
          if (const char32_t c = character(items.next().captured(1))) entries[code] = c;
        }
      }
    }
  }
  entries.erase(0);  // the missing glyph
  return entries;
}

// The PDF as QPdfWriter writes it, with each face's ToUnicode map replaced by
// the characters really drawn. A file of another shape is left as it is.
QByteArray WithDrawnCharacters(const QByteArray& pdf, const DrawnCharacters& drawn) {
  const qsizetype xref = pdf.lastIndexOf("\nxref\n");
  const qsizetype trailer = pdf.indexOf("trailer", xref);
  if (xref < 0 || trailer < 0) return pdf;
  // The cross-reference table: where each object begins.
  const QList<QByteArray> entries = pdf.mid(xref + 6, trailer - xref - 6).split('\n');
  if (entries.isEmpty()) return pdf;
  const QList<QByteArray> head = entries.first().split(' ');
  if (head.size() != 2 || head[0] != "0") return pdf;
  const int count = head[1].toInt();
  if (count <= 0 || entries.size() < count + 1) return pdf;
  std::vector<std::pair<qsizetype, int>> objects;  // offset, number
  for (int i = 1; i < count; ++i) {
    const QByteArray& entry = entries[i + 1];
    if (entry.size() < 18 || entry[17] != 'n') continue;
    objects.emplace_back(entry.left(10).toLongLong(), i);
  }
  std::sort(objects.begin(), objects.end());
  if (objects.empty()) return pdf;
  std::map<int, QByteArray> bodies;  // number → the object's bytes, "N 0 obj" to "endobj\n"
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const qsizetype end = k + 1 < objects.size() ? objects[k + 1].first : xref + 1;
    bodies[objects[k].second] = pdf.mid(objects[k].first, end - objects[k].first);
  }
  // Each Type0 font with its ToUnicode stream, in the order the writer made
  // them (object numbers are handed out as faces are first drawn).
  static const QRegularExpression fontPattern(QStringLiteral("/Subtype /Type0[\\s\\S]*/ToUnicode (\\d+) 0 R"));
  std::vector<int> maps;
  for (const auto& [number, body] : bodies) {
    if (!body.contains("/Type0") || body.contains("stream")) continue;
    const auto match = fontPattern.match(QString::fromLatin1(body));
    if (match.hasMatch() && bodies.count(match.captured(1).toInt())) maps.push_back(match.captured(1).toInt());
  }
  // Each font gets the characters of the face it is. The font's name cannot
  // tell (each system's font engine names a face its own way, some by its
  // localised family name), so the writer's guess tells instead: each glyph
  // it gives a character must be one the face drew for a character sharing
  // that glyph. The face first drawn in the same turn is taken before any
  // other that fits as well.
  const std::vector<DrawnCharacters::Subset>& subsets = drawn.Subsets();
  const auto fits = [](const DrawnCharacters::Subset& subset, const std::map<std::uint32_t, char32_t>& guessed) {
    for (const auto& [glyph, guess] : guessed) {
      if (glyph >= subset.characters.size()) return false;
      const char32_t drawnCharacter = subset.characters[glyph];
      if (guess == drawnCharacter) continue;
      const quint32 a = subset.font.glyphIndexesForString(QString::fromUcs4(&guess, 1)).value(0);
      const quint32 b = subset.font.glyphIndexesForString(QString::fromUcs4(&drawnCharacter, 1)).value(0);
      if (a == 0 || a != b) return false;
    }
    return true;
  };
  bool replaced = false;
  for (std::size_t f = 0; f < maps.size(); ++f) {
    const int map = maps[f];
    const std::map<std::uint32_t, char32_t> guessed = ToUnicodeEntries(StreamOf(bodies[map]));
    const DrawnCharacters::Subset* subset = nullptr;
    if (f < subsets.size() && fits(subsets[f], guessed)) {
      subset = &subsets[f];
    } else {
      for (const DrawnCharacters::Subset& other : subsets) {
        if (fits(other, guessed)) {
          subset = &other;
          break;
        }
      }
    }
    if (!subset) continue;
    const std::vector<char32_t>* characters = &subset->characters;
    QByteArray cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<QByteArray> pairs;
    for (std::size_t glyph = 1; glyph < characters->size(); ++glyph) {
      const char32_t c = (*characters)[glyph];
      const QString text = QString::fromUcs4(&c, 1);
      QByteArray utf16;
      for (QChar unit : text) utf16 += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
      pairs.push_back("<" + QByteArray::number(qulonglong(glyph), 16).rightJustified(4, '0').toUpper() + "> <" +
                      utf16 + ">\n");
    }
    for (std::size_t at = 0; at < pairs.size(); at += 100) {
      const std::size_t n = std::min<std::size_t>(100, pairs.size() - at);
      cmap += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
      for (std::size_t k = at; k < at + n; ++k) cmap += pairs[k];
      cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    bodies[map] = QByteArray::number(map) + " 0 obj\n<<\n/Length " + QByteArray::number(cmap.size()) +
                  "\n>>\nstream\n" + cmap + "\nendstream\nendobj\n";
    replaced = true;
  }
  if (!replaced) return pdf;
  QByteArray out = pdf.left(objects.front().first);
  std::map<int, qsizetype> offsets;
  for (const auto& [offset, number] : objects) {
    offsets[number] = out.size();
    out += bodies[number];
  }
  const qsizetype newXref = out.size();
  out += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
  for (int i = 1; i < count; ++i) {
    auto found = offsets.find(i);
    if (found == offsets.end()) {
      out += "0000000000 00000 f \n";
    } else {
      out += QByteArray::number(qlonglong(found->second)).rightJustified(10, '0') + " 00000 n \n";
    }
  }
  const qsizetype startxref = pdf.indexOf("startxref", trailer);
  if (startxref < 0) return pdf;
  out += pdf.mid(trailer, startxref - trailer);
  out += "startxref\n" + QByteArray::number(qlonglong(newXref)) + "\n%%EOF\n";
  return out;
}

bool HasContent(const TypesetDocument& document) {
  const DocumentContent& content = document.content;
  if (document.kind == DocumentKind::LotterySlips) return !content.slipNumbers.empty();
  const DocumentGeometry& geometry = GeometryOf(document.kind);
  if (content.columns <= 0 || content.rows <= 0 ||
      content.pages.size() != static_cast<std::size_t>(geometry.pages)) {
    return false;
  }
  return std::all_of(content.pages.begin(), content.pages.end(), [&](const std::vector<DeskContent>& page) {
    return page.size() == static_cast<std::size_t>(content.columns) * static_cast<std::size_t>(content.rows);
  });
}

// The paper of `kind` without margins, as it is read; a landscape sheet is
// the portrait size turned.
QPageLayout PaperLayout(DocumentKind kind, QPageSize::SizeMatchPolicy match) {
  const DocumentGeometry& geometry = GeometryOf(kind);
  const double shorter = std::min(geometry.paper.widthMm, geometry.paper.heightMm);
  const double longer = std::max(geometry.paper.widthMm, geometry.paper.heightMm);
  return QPageLayout(QPageSize(QSizeF(shorter, longer), QPageSize::Millimeter, QString(), match),
                     geometry.paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Draws every page of `document` on `device`, set to the document's paper
// with no margins; the drawn characters are noted in `drawn`.
void PaintPages(const TypesetDocument& document, QPagedPaintDevice& device, DrawnCharacters& drawn,
                DrawnPdfMaker::Rules rules) {
  const DocumentGeometry& geometry = GeometryOf(document.kind);
  device.setPageLayout(PaperLayout(document.kind, QPageSize::ExactMatch));
  QPainter painter(&device);
  // Positions are worked out at Resolution; a device of another resolution
  // (a printer, a preview) gets them scaled.
  const double scale = device.logicalDpiX() / Resolution;
  if (scale != 1.0) painter.scale(scale, device.logicalDpiY() / Resolution);
  // The rules are filled rectangles. Shown on a screen, each is outlined
  // with a cosmetic pen too: one device pixel at whatever zoom the page is
  // shown, where a fill narrower than a pixel may cover no pixel's centre
  // and vanish.
  QPen rulePen(Qt::NoPen);
  if (rules == DrawnPdfMaker::Rules::ShownOnScreen) {
    rulePen = QPen(Qt::black, 0);
    rulePen.setCosmetic(true);
  }
  painter.setPen(rulePen);
  painter.setBrush(Qt::black);
  Setter setter(drawn);
  if (document.kind == DocumentKind::LotterySlips) {
    const int count = static_cast<int>(document.content.slipNumbers.size());
    int page = 0;
    for (int i = 0; i < count; ++i) {
      const SlipPlacement placement = PlaceSlip(geometry, i, count);
      while (page < placement.page) {
        device.newPage();
        ++page;
      }
      DrawSlip(painter, setter, geometry, placement, document.content.slipNumbers[static_cast<std::size_t>(i)]);
    }
  } else {
    for (int page = 0; page < geometry.pages; ++page) {
      if (page > 0) device.newPage();
      DrawDeskPage(device, painter, setter, geometry, document.content, page);
    }
  }
  painter.end();
}

}  // namespace

DrawnPdfMaker::DrawnPdfMaker(QObject* parent) : PdfMaker(parent) {}

QByteArray DrawnPdfMaker::Draw(const TypesetDocument& document) {
  if (!HasContent(document)) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  DrawnCharacters drawn;
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Kumoza"));
    writer.setResolution(int(Resolution));
    PaintPages(document, writer, drawn, Rules::AsOnPaper);
  }
  return WithDrawnCharacters(buffer.data(), drawn);
}

QPageLayout DrawnPdfMaker::PaperOf(DocumentKind kind) { return PaperLayout(kind, QPageSize::FuzzyMatch); }

bool DrawnPdfMaker::Paint(const TypesetDocument& document, QPagedPaintDevice& device, Rules rules) {
  if (!HasContent(document)) return false;
  DrawnCharacters drawn;
  PaintPages(document, device, drawn, rules);
  return true;
}

void DrawnPdfMaker::Typeset(const QList<TypesetDocument>& documents) {
  waiting += documents;
  running = true;
  if (!documents.isEmpty()) lastDocumentDone = false;
  if (!scheduled) {
    scheduled = true;
    QMetaObject::invokeMethod(this, &DrawnPdfMaker::DrawNext, Qt::QueuedConnection);
  }
}

bool DrawnPdfMaker::IsRunning() const { return running && !lastDocumentDone; }

void DrawnPdfMaker::Cancel() {
  if (!running) return;
  waiting.clear();
  running = false;
  emit Finished();
}

// One document per turn of the event loop, so that the signals reach their
// receivers in the Typesetter's order and a Cancel between two documents
// stops the rest.
void DrawnPdfMaker::DrawNext() {
  scheduled = false;
  if (!running) return;
  if (waiting.isEmpty()) {
    running = false;
    emit Finished();
    return;
  }
  const TypesetDocument document = waiting.takeFirst();
  lastDocumentDone = false;
  const QString name = QFileInfo(document.texPath).fileName();
  emit DocumentStarted(document.texPath);
  if (!running) return;  // cancelled by a receiver of the signal

  QFile tex(document.texPath);
  QByteArray bytes;
  const bool read = tex.open(QIODevice::ReadOnly) && (bytes = tex.readAll(), tex.error() == QFile::NoError);
  QString failure;
  if (!read) {
    failure = messages::DocumentUnreadableForPdf(name);
  } else if (document.kind == DocumentKind::LotterySlips && document.content.slipNumbers.empty()) {
    failure = messages::DocumentHasNoPages(name);
  } else {
    const QByteArray pdf = Draw(document);
    const QString pdfPath = PdfPathOf(document.texPath);
    if (pdf.isEmpty()) {
      failure = messages::DocumentNotDrawable(name);
    } else {
      // Written beside the target and renamed over it only when whole; a
      // folder of that name is never replaced.
      QSaveFile file(pdfPath);
      const bool written = !QFileInfo(pdfPath).isDir() && file.open(QIODevice::WriteOnly) &&
                           file.write(pdf) == pdf.size() && file.commit();
      if (written) {
        // Told before the signal goes out: its receivers (the preview, a
        // quit) see that nothing is being drawn any more.
        lastDocumentDone = waiting.isEmpty();
        emit PdfReady(pdfPath, Fingerprint(bytes));
      } else {
        failure = messages::PdfNotWritten(QDir::toNativeSeparators(pdfPath));
      }
    }
  }
  if (!failure.isEmpty()) {
    lastDocumentDone = waiting.isEmpty();
    emit DocumentFailed(document.texPath, failure);
  }
  if (!scheduled && running) {
    scheduled = true;
    QMetaObject::invokeMethod(this, &DrawnPdfMaker::DrawNext, Qt::QueuedConnection);
  }
}

}  // namespace kumoza
