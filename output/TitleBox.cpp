#include "output/TitleBox.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/text/Sjis.h"

namespace kumoza {
namespace {

// The widths below are pLaTeX's own, for the fonts a title is set in: jarticle
// with the 12pt option, "\bfseries" (Japanese in the gothic face through the
// JFM jisg.tfm, Latin in cmbx12 at every size from 12pt up). They were read
// from the fonts (tftopl cmbx12.tfm, ptftopl jisg.tfm) and checked with
// \settowidth in pLaTeX at every size. They are upper bounds: where pLaTeX
// may set a piece narrower (a ligature, a negative kern, the glue of a JFM,
// a half-width katakana), the wider figure is taken, so a title judged to fit
// always fits.

// The sizes a title may be set in, largest first: jsize12.clo's \huge,
// \LARGE, \Large, \large and \normalsize, in TeX points.
struct TitleSize {
  std::string_view command;
  double points;
};
constexpr std::array<TitleSize, 5> Sizes{{
    {"huge", 24.88}, {"LARGE", 20.74}, {"Large", 17.28}, {"large", 14.4}, {"normalsize", 12.0}}};

// A Japanese character is 1 zw: jisg.tfm's quad, 0.962216 of the size
// (23.94002pt at \huge, 11.54663pt at \normalsize, measured). The JFM sets
// brackets and points narrower (0.5 zw) and adds at most 0.5 zw of glue on
// their open side, so a run of n characters is never wider than n zw:
// "）（" measured 1.5 zw, the default title (15 characters) 14.5 zw. Every
// character outside JIS X 0208 that the escaper writes as \UTF{XXXX}
// measured at most 1 zw too, alone and beside every class of the JFM.
constexpr double Zenkaku = 0.962216;

// Between a Japanese character and any other piece pLaTeX may put
// \xkanjiskip: 2.40553pt at every size (jarticle sets it once, 0.25 zw of
// the 10pt face; measured "a漢" at \huge 13.60625 + 23.94002 + 2.40553pt).
constexpr double XKanjiSkip = 2.40553;

// The widths of the printable ASCII characters ("!" to "~") as the escaper
// writes them, in units of the size: cmbx12's character widths, rounded up
// at the fourth decimal. The characters the escaper turns into commands print
// from other fonts and were measured at every size, the largest ratio kept:
// \$ 0.5624 (at 12pt; 0.5236 at \huge), \_ 0.405, \{ \} \textbackslash{}
// 0.575, \textbar{} 0.3194, \textless{} \textgreater{} 0.8944,
// \textasciitilde{} \textasciicircum{} 0.5625, \# \% 0.9375, \& 0.875.
constexpr std::array<double, 94> AsciiWidths{
    0.3426, 0.5811, 0.9375, 0.5625, 0.9375, 0.8750, 0.3125, 0.4375,  // ! " # $ % & ' (
    0.4375, 0.5625, 0.8750, 0.3125, 0.3750, 0.3125, 0.5625, 0.5625,  // ) * + , - . / 0
    0.5625, 0.5625, 0.5625, 0.5625, 0.5625, 0.5625, 0.5625, 0.5625,  // 1 2 3 4 5 6 7 8
    0.5625, 0.3125, 0.3125, 0.8945, 0.8750, 0.8945, 0.5313, 0.8750,  // 9 : ; < = > ? @
    0.8496, 0.7998, 0.8125, 0.8623, 0.7385, 0.7072, 0.8843, 0.8797,  // A B C D E F G H
    0.4190, 0.5811, 0.8808, 0.6760, 1.0672, 0.8797, 0.8450, 0.7686,  // I J K L M N O P
    0.8450, 0.8392, 0.6250, 0.7825, 0.8646, 0.8496, 1.1621, 0.8496,  // Q R S T U V W X
    0.8496, 0.6875, 0.3125, 0.5750, 0.3125, 0.5625, 0.4050, 0.3125,  // Y Z [ \ ] ^ _ `
    0.5469, 0.6250, 0.5000, 0.6250, 0.5134, 0.3438, 0.5625, 0.6250,  // a b c d e f g h
    0.3125, 0.3438, 0.5938, 0.3125, 0.9375, 0.6250, 0.5625, 0.6250,  // i j k l m n o p
    0.5938, 0.4595, 0.4438, 0.4375, 0.6250, 0.5938, 0.8125, 0.5938,  // q r s t u v w x
    0.5938, 0.5000, 0.5750, 0.3195, 0.5750, 0.5625,                  // y z { | } ~
};
// How high above the baseline and how deep below each of them stands, in
// units of the size: the largest ratio pLaTeX set it at, in bold at every
// size of a title or a name and in the readings' face at theirs (measured
// with \settoheight and \settodepth, rounded up at the fourth decimal).
constexpr std::array<double, 94> AsciiHeights{
    0.6945, 0.6945, 0.6945, 0.7499, 0.7500, 0.6945, 0.6945, 0.7500,  // ! " # $ % & ' (
    0.7500, 0.7500, 0.6334, 0.1556, 0.4445, 0.1556, 0.7500, 0.6445,  // ) * + , - . / 0
    0.6445, 0.6445, 0.6445, 0.6445, 0.6445, 0.6445, 0.6445, 0.6445,  // 1 2 3 4 5 6 7 8
    0.6445, 0.4445, 0.4445, 0.5856, 0.3912, 0.5856, 0.6945, 0.6945,  // 9 : ; < = > ? @
    0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862,  // A B C D E F G H
    0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862,  // I J K L M N O P
    0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862, 0.6862,  // Q R S T U V W X
    0.6862, 0.6862, 0.7500, 0.7500, 0.7500, 0.6945, 0.0400, 0.6945,  // Y Z [ \ ] ^ _ `
    0.4445, 0.6945, 0.4445, 0.6945, 0.4445, 0.6945, 0.4445, 0.6945,  // a b c d e f g h
    0.6945, 0.6945, 0.6945, 0.6945, 0.4445, 0.4445, 0.4445, 0.4445,  // i j k l m n o p
    0.4445, 0.4445, 0.4445, 0.6350, 0.4445, 0.4445, 0.4445, 0.4445,  // q r s t u v w x
    0.4445, 0.4445, 0.7500, 0.7500, 0.7500, 0.6945,                  // y z { | } ~
};
constexpr std::array<double, 94> AsciiDepths{
    0.0000, 0.0000, 0.1945, 0.0556, 0.0556, 0.0000, 0.0000, 0.2500,  // ! " # $ % & ' (
    0.2500, 0.0000, 0.1334, 0.1945, 0.0000, 0.0000, 0.2500, 0.0000,  // ) * + , - . / 0
    0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,  // 1 2 3 4 5 6 7 8
    0.0000, 0.0000, 0.1945, 0.0856, 0.0000, 0.0856, 0.0000, 0.0000,  // 9 : ; < = > ? @
    0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,  // A B C D E F G H
    0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,  // I J K L M N O P
    0.1945, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,  // Q R S T U V W X
    0.0000, 0.0000, 0.2500, 0.2500, 0.2500, 0.0000, 0.0000, 0.0000,  // Y Z [ \ ] ^ _ `
    0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.1945, 0.0000,  // a b c d e f g h
    0.0000, 0.1945, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.1945,  // i j k l m n o p
    0.1945, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,  // q r s t u v w x
    0.1945, 0.0000, 0.2500, 0.2500, 0.2500, 0.0000,                  // y z { | } ~
};
// The readings are set in roman: in jarticle at 12pt, cmr6 at \tiny (6pt),
// cmr8 at \scriptsize (8pt) and cmr10 from \footnotesize (10pt) up. Their
// character widths ("!" to "~", from tftopl), in units of the size, rounded
// up at the fourth decimal; a character the escaper turns into a command
// takes the figure above.
struct RomanFace {
  double fromPoints;  // the smallest size set in it
  std::array<double, 94> widths;
};
constexpr std::array<RomanFace, 3> RomanFaces{{
    {0.0,  // cmr6
     {
         0.3519, 0.6112, 1.0000, 0.6112, 1.0000, 0.9352, 0.3519, 0.4815,
         0.4815, 0.6112, 0.9352, 0.3519, 0.4167, 0.3519, 0.6112, 0.6112,
         0.6112, 0.6112, 0.6112, 0.6112, 0.6112, 0.6112, 0.6112, 0.6112,
         0.6112, 0.3519, 0.3519, 0.3519, 0.9352, 0.5787, 0.5787, 0.9352,
         0.8963, 0.8510, 0.8704, 0.9158, 0.8186, 0.7862, 0.9417, 0.8963,
         0.4426, 0.6241, 0.9287, 0.7537, 1.0908, 0.8963, 0.9352, 0.8186,
         0.9352, 0.8834, 0.6760, 0.8704, 0.8963, 0.8963, 1.2204, 0.8963,
         0.8963, 0.7408, 0.3519, 0.6112, 0.3519, 0.6112, 0.3519, 0.3519,
         0.6112, 0.6760, 0.5463, 0.6760, 0.5463, 0.3843, 0.6112, 0.6760,
         0.3519, 0.3843, 0.6436, 0.3519, 1.0000, 0.6760, 0.6112, 0.6760,
         0.6436, 0.4815, 0.4880, 0.4815, 0.6760, 0.6436, 0.8704, 0.6436,
         0.6436, 0.5463, 0.6112, 1.2223, 0.6112, 0.6112,
     }},
    {7.0,  // cmr8
     {
         0.2952, 0.5313, 0.8855, 0.5313, 0.8855, 0.8265, 0.2952, 0.4132,
         0.4132, 0.5313, 0.8265, 0.2952, 0.3542, 0.2952, 0.5313, 0.5313,
         0.5313, 0.5313, 0.5313, 0.5313, 0.5313, 0.5313, 0.5313, 0.5313,
         0.5313, 0.2952, 0.2952, 0.2952, 0.8265, 0.5018, 0.5018, 0.8265,
         0.7959, 0.7521, 0.7674, 0.8112, 0.7226, 0.6931, 0.8336, 0.7959,
         0.3827, 0.5455, 0.8254, 0.6636, 0.9730, 0.7959, 0.8265, 0.7226,
         0.8265, 0.7817, 0.5903, 0.7674, 0.7959, 0.7959, 1.0910, 0.7959,
         0.7959, 0.6494, 0.2952, 0.5313, 0.2952, 0.5313, 0.2952, 0.2952,
         0.5313, 0.5903, 0.4723, 0.5903, 0.4723, 0.3247, 0.5313, 0.5903,
         0.2952, 0.3247, 0.5608, 0.2952, 0.8855, 0.5903, 0.5313, 0.5903,
         0.5608, 0.4141, 0.4192, 0.4132, 0.5903, 0.5608, 0.7674, 0.5608,
         0.5608, 0.4723, 0.5313, 1.0626, 0.5313, 0.5313,
     }},
    {9.5,  // cmr10
     {
         0.2778, 0.5001, 0.8334, 0.5001, 0.8334, 0.7778, 0.2778, 0.3889,
         0.3889, 0.5001, 0.7778, 0.2778, 0.3334, 0.2778, 0.5001, 0.5001,
         0.5001, 0.5001, 0.5001, 0.5001, 0.5001, 0.5001, 0.5001, 0.5001,
         0.5001, 0.2778, 0.2778, 0.2778, 0.7778, 0.4723, 0.4723, 0.7778,
         0.7501, 0.7084, 0.7223, 0.7639, 0.6806, 0.6528, 0.7848, 0.7501,
         0.3612, 0.5139, 0.7778, 0.6251, 0.9167, 0.7501, 0.7778, 0.6806,
         0.7778, 0.7362, 0.5556, 0.7223, 0.7501, 0.7501, 1.0278, 0.7501,
         0.7501, 0.6112, 0.2778, 0.5001, 0.2778, 0.5001, 0.2778, 0.2778,
         0.5001, 0.5556, 0.4445, 0.5556, 0.4445, 0.3056, 0.5001, 0.5556,
         0.2778, 0.3056, 0.5278, 0.2778, 0.8334, 0.5556, 0.5001, 0.5556,
         0.5278, 0.3917, 0.3945, 0.3889, 0.5556, 0.5278, 0.7223, 0.5278,
         0.5278, 0.4445, 0.5001, 1.0001, 0.5001, 0.5001,
     }},
}};
// A control character has no glyph of its own: taken as wide as "W", the widest.
constexpr double WidestAscii = 1.1621;
// A blank: cmbx12's interword space 0.375 with its extra space 0.125 after a
// sentence's end, which pLaTeX adds after ".", "?", "!" and ":".
constexpr double BlankWidth = 0.5;

// cmbx12's positive kerns (the negative ones only narrow a line).
double Kern(char left, char right) {
  const auto among = [](char c, std::string_view set) { return set.find(c) != std::string_view::npos; };
  if (left == 'f' && among(right, "'?!)]")) return 0.1025;
  if (left == '\'' && among(right, "?!")) return 0.125;
  if (among(left, "bopatu") && among(right, "eodcq")) return 0.0313;
  if (among(left, "bopatu") && right == 'j') return 0.0625;
  if ((left == 'g' && right == 'j') || (left == 'I' && right == 'I')) return 0.0313;
  return 0.0;
}

// The framed box takes \fboxsep (3pt) and \fboxrule (0.4pt) on either side;
// half a point is kept free for TeX's rounding.
constexpr double FrameAndRounding = 2 * (3.0 + 0.4) + 0.5;

// One character of a text, as it is written and measured.
struct Piece {
  enum Kind { Japanese, Text, Blank };
  std::string tex;
  Kind kind;
  std::string typed;         // the character as typed (CP932)
  double width = 0;          // in units of the size; Japanese: in zw
  char ascii = 0;            // Text from an ASCII byte: that byte, for kerns
  bool endsInKanji = false;  // written as a double-byte character: a line end after it is no blank
  bool opening = false;      // no row ends after it
  bool closing = false;      // no row begins with it
};

// A set of characters in CP932, converted once.
class CharacterSet {
 public:
  CharacterSet(std::initializer_list<std::u8string_view> members) {
    for (auto member : members) members_.push_back(Cp932Literal(member));
  }
  bool Holds(std::string_view character) const {
    for (const std::string& member : members_) {
      if (character == member) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> members_;
};

std::vector<Piece> PiecesOf(std::string_view cp932, TexEscaper& tex) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < cp932.size();) {
    const std::string_view character = cp932.substr(i, TexEscaper::CharacterLength(cp932, i));
    i += character.size();
    Piece piece{tex(character), Piece::Japanese, std::string(character)};
    const auto byte = static_cast<unsigned char>(character[0]);
    if (character.size() == 2) {
      piece.width = Zenkaku;
      piece.endsInKanji = piece.tex == character;
      static const CharacterSet openings{u8"‘", u8"“", u8"（", u8"〔", u8"［", u8"｛", u8"〈", u8"《", u8"「",
                                         u8"『", u8"【"};
      static const CharacterSet closings{u8"、", u8"，", u8"’", u8"”", u8"）", u8"〕", u8"］", u8"｝", u8"〉",
                                         u8"》", u8"」", u8"』", u8"】", u8"。", u8"．", u8"・", u8"：", u8"；",
                                         u8"？", u8"！"};
      piece.opening = openings.Holds(character);
      piece.closing = closings.Holds(character);
    } else if (byte >= 0x80) {
      piece.width = Zenkaku;  // \UTF{XXXX}
    } else if (byte == ' ' || byte == '\t') {
      piece.kind = Piece::Blank;
      piece.width = BlankWidth;
    } else {
      piece.kind = Piece::Text;
      piece.ascii = static_cast<char>(byte);
      piece.width = byte > ' ' && byte < 0x7F ? AsciiWidths[byte - '!'] : WidestAscii;
      piece.opening = byte == '(' || byte == '[' || byte == '`';
      piece.closing = std::string_view(")],.!?:;'").find(static_cast<char>(byte)) != std::string_view::npos;
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Measures a line piece by piece at one size.
class LineWidth {
 public:
  explicit LineWidth(double points) : points_(points) {}
  void Add(const Piece& piece) {
    if (last_) {
      if ((last_->kind == Piece::Japanese) != (piece.kind == Piece::Japanese)) width_ += XKanjiSkip;
      if (last_->kind == Piece::Text && piece.kind == Piece::Text) width_ += Kern(last_->ascii, piece.ascii) * points_;
    }
    width_ += piece.width * points_;
    last_ = &piece;
  }
  // The line end between the title and the subtitle: a blank unless the line
  // ends in a double-byte character.
  void AddLineEnd() {
    static const Piece blank{" ", Piece::Blank, " ", BlankWidth};
    if (last_ && !last_->endsInKanji) Add(blank);
  }
  void Add(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) Add(piece);
  }
  double Points() const { return width_; }

 private:
  double points_;
  double width_ = 0;
  const Piece* last_ = nullptr;
};

// Whether a row may end before pieces[at]: at a blank, between Japanese
// characters and between Japanese and other text, never inside a word and
// never after an opening or before a closing mark.
bool MayBreakBefore(const std::vector<Piece>& pieces, std::size_t at) {
  const Piece& before = pieces[at - 1];
  const Piece& after = pieces[at];
  if (before.kind == Piece::Blank || after.kind == Piece::Blank) return true;
  if (before.opening || after.closing) return false;
  return !(before.kind == Piece::Text && after.kind == Piece::Text);
}

std::string TexOf(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
  std::string tex;
  for (std::size_t i = from; i < to; ++i) tex += pieces[i].tex;
  return tex;
}

std::string TypedOf(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
  std::string typed;
  for (std::size_t i = from; i < to; ++i) typed += pieces[i].typed;
  return typed;
}

}  // namespace

double TitleWidthPoints(std::string_view text, std::string_view size) {
  const auto chosen = std::find_if(Sizes.begin(), Sizes.end(), [size](const TitleSize& s) { return s.command == size; });
  return TypesetWidthPoints(text, chosen == Sizes.end() ? Sizes.front().points : chosen->points);
}

double TypesetWidthPoints(std::string_view text, double points) {
  TexEscaper tex;
  const std::vector<Piece> pieces = PiecesOf(text, tex);
  LineWidth line(points);
  line.Add(pieces);
  return line.Points();
}

double ReadingWidthPoints(std::string_view text, double points) {
  TexEscaper tex;
  std::vector<Piece> pieces = PiecesOf(text, tex);
  const RomanFace* face = &RomanFaces.front();
  for (const RomanFace& candidate : RomanFaces) {
    if (points >= candidate.fromPoints) face = &candidate;
  }
  for (Piece& piece : pieces) {
    const auto byte = static_cast<unsigned char>(piece.ascii);
    if (piece.kind == Piece::Text && byte > ' ' && byte < 0x7F && piece.tex == piece.typed) {
      piece.width = face->widths[byte - '!'];
    }
  }
  LineWidth line(points);
  line.Add(pieces);
  return line.Points();
}

BoxExtent TypesetExtentPoints(std::string_view text, double points, JapaneseFaces faces) {
  TexEscaper tex;
  const std::vector<Piece> pieces = PiecesOf(text, tex);
  const FontSize size{"", points};
  BoxExtent extent;
  for (const Piece& piece : pieces) {
    double height = 0, depth = 0;
    if (piece.kind == Piece::Japanese) {
      height = size.KanjiHeight(faces);
      depth = size.KanjiDepth(faces);
    } else if (piece.kind == Piece::Text && piece.ascii > ' ' && piece.ascii < 0x7F) {
      // A control character is written as a blank, and a blank prints nothing.
      height = AsciiHeights[static_cast<std::size_t>(piece.ascii - '!')] * points;
      depth = AsciiDepths[static_cast<std::size_t>(piece.ascii - '!')] * points;
    }
    extent.heightPoints = std::max(extent.heightPoints, height);
    extent.depthPoints = std::max(extent.depthPoints, depth);
  }
  return extent;
}

TitleLayout LayOutTitle(std::string_view title, std::string_view subtitle, double textWidthPoints, TexEscaper& tex) {
  const std::vector<Piece> pieces = PiecesOf(title, tex);
  const std::vector<Piece> after = PiecesOf(subtitle, tex);
  const double room = textWidthPoints - FrameAndRounding;

  for (const TitleSize& size : Sizes) {
    LineWidth line(size.points);
    line.Add(pieces);
    if (!after.empty()) {
      line.AddLineEnd();
      line.Add(after);
    }
    if (line.Points() <= room) {
      return {size.command, {TexOf(pieces, 0, pieces.size())}, {TypedOf(pieces, 0, pieces.size())}};
    }
  }

  // At the smallest size, row by row: each row takes as many pieces as fit
  // and ends at the last place a row may end; a blank there is dropped.
  const TitleSize& smallest = Sizes.back();
  TitleLayout layout{smallest.command, {}, {}, false, true};
  std::vector<Piece> lastRow;
  std::size_t start = 0;
  while (true) {
    while (start < pieces.size() && pieces[start].kind == Piece::Blank) ++start;
    if (start == pieces.size()) break;
    LineWidth line(smallest.points);
    std::size_t end = start;
    while (end < pieces.size()) {
      LineWidth longer = line;
      longer.Add(pieces[end]);
      if (end > start && longer.Points() > room) break;
      line = longer;
      ++end;
    }
    if (end < pieces.size()) {
      std::size_t at = end;
      while (at > start + 1 && !MayBreakBefore(pieces, at)) --at;
      if (MayBreakBefore(pieces, at)) end = at;  // otherwise the row is cut where it is full
    }
    std::size_t stop = end;
    while (stop > start && pieces[stop - 1].kind == Piece::Blank) --stop;
    layout.rows.push_back(TexOf(pieces, start, stop));
    layout.plainRows.push_back(TypedOf(pieces, start, stop));
    lastRow.assign(pieces.begin() + static_cast<std::ptrdiff_t>(start), pieces.begin() + static_cast<std::ptrdiff_t>(stop));
    start = end;
  }
  if (layout.rows.empty()) {
    layout.rows.emplace_back();
    layout.plainRows.emplace_back();
  }
  if (!after.empty()) {
    LineWidth line(smallest.points);
    line.Add(lastRow);
    line.AddLineEnd();
    line.Add(after);
    layout.subtitleOnOwnRow = line.Points() > room;
  }
  return layout;
}

void WriteTitleBox(LineWriter& out, std::string_view title, std::string_view subtitle, double textWidthPoints,
                   TexEscaper& tex) {
  const TitleLayout layout = LayOutTitle(title, subtitle, textWidthPoints, tex);
  const std::string head = "\\fbox{\\" + std::string(layout.size) + "\\bfseries ";
  if (!layout.inRows) {
    if (subtitle.empty()) {
      out.Line(head, layout.rows[0], "}");
    } else {
      out.Line(head, layout.rows[0]);  // the box closes after the subtitle
      out.Line("");
      out.Line(subtitle, "}");
    }
    return;
  }
  const std::string end = "\\end{tabular}}";
  for (std::size_t i = 0; i < layout.rows.size(); ++i) {
    const std::string row = (i == 0 ? head + "\\begin{tabular}{@{}c@{}}" : std::string()) + layout.rows[i];
    const bool last = i + 1 == layout.rows.size();
    if (!last) out.Line(row, "\\\\");
    else if (subtitle.empty()) out.Line(row, end);
    else out.Line(row, layout.subtitleOnOwnRow ? "\\\\" : "");
  }
  if (!subtitle.empty()) out.Line(subtitle, end);
}

}  // namespace kumoza
