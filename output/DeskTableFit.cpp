#include "output/DeskTableFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text/Sjis.h"
#include "output/TitleBox.h"

namespace kumoza {
namespace {

// jsize12.clo's sizes, smallest first (\Huge is \huge at 12pt and is left out).
constexpr std::array<FontSize, 9> Sizes{TinySize,  ScriptSize, FootnoteSize, SmallSize, NormalSize,
                                        LargeSize, LargerSize, LargestSize,  HugeSize};
// The smallest size of the sheet's numbers and of the charts' names.
constexpr double SmallestNumbers = 12.0;  // \normalsize
constexpr double SmallestNames = 6.0;     // \tiny
// Readings stand this many sizes below their names.
constexpr int ReadingStepsBelow = 3;
// The narrowest padding on either side of a desk's text, and the steps.
constexpr double NarrowestPaddingInches = 0.05;
constexpr double PaddingStepInches = 0.01;
constexpr double StretchStep = 0.05;
// cmbx12's parentheses reach 0.75 of the size above the baseline and 0.25
// below, higher and deeper than a Japanese character and every other Latin
// letter: no desk text stands taller or deeper.
constexpr double LatinHeightRatio = 0.75;
constexpr double LatinDepthRatio = 0.25;
// Where the framed title's table of rows stands: rows of \normalsize's
// lines, centred on the math axis (0.25 of the size); \fboxsep and \fboxrule
// around it.
constexpr double TitleRowPitch = 16.5;  // \normalsize's \baselineskip in jarticle at 12pt
constexpr double FrameAndRule = FrameSeparation + FrameRule;

std::size_t IndexOf(const FontSize& size) {
  for (std::size_t i = 0; i < Sizes.size(); ++i) {
    if (Sizes[i].points == size.points) return i;
  }
  return Sizes.size() - 1;
}

// The lowest \arraystretch, in steps, at which the strut stands above every
// desk text of `setting`: then the rows are as high as the geometry says.
double LeastStretch(const DocumentGeometry& geometry, const DeskTableSetting& setting) {
  const FontSize& text = setting.deskText;
  double height = std::max(text.KanjiHeight(), LatinHeightRatio * text.points);
  if (geometry.rubyAboveNames) height = text.KanjiHeight() + setting.rubyText.ZenkakuHeight();
  const double depth = std::max(text.KanjiDepth(), LatinDepthRatio * text.points);
  const double least = std::max(height / (StrutHeightRatio * geometry.baselineSkipPoints),
                                depth / (StrutDepthRatio * geometry.baselineSkipPoints));
  return std::ceil(least / StretchStep - 1e-9) * StretchStep;
}

bool FitsAcross(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                const std::vector<std::vector<double>>& widths) {
  for (const std::vector<double>& page : widths) {
    double table = 0;
    for (double width : page) table += width + 2 * setting.columnPadding.Points();
    if (table > geometry.textArea.width.Points()) return false;
  }
  return true;
}

bool FitsDown(const DocumentGeometry& geometry, const DeskTableSetting& setting, const DocumentContent& content,
              const std::vector<std::vector<double>>& widths, BoxExtent title, JapaneseFaces faces) {
  for (std::size_t page = 0; page < widths.size(); ++page) {
    const std::vector<BoxExtent> rows = RowTextExtents(geometry, setting, content, static_cast<int>(page), faces);
    if (PlaceDeskTable(geometry, static_cast<int>(page), widths[page], content.rows, title, setting, faces, rows)
            .Sheets() != 1) {
      return false;
    }
  }
  return true;
}

std::vector<std::vector<double>> AllColumnWidths(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                                 const DocumentContent& content) {
  std::vector<std::vector<double>> widths;
  for (std::size_t page = 0; page < content.pages.size(); ++page) {
    widths.push_back(ColumnTextWidthsPoints(geometry, setting, content, static_cast<int>(page)));
  }
  return widths;
}

// How wide pLaTeX sets the text of a desk in its own width.
double NaturalDeskTextWidthPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                  const DeskContent& desk);

// The widest text width that lets the table of `widths` (the desk texts'
// own widths, column by column, page by page) fill the text width with
// `setting`'s padding and rules when every wider text is condensed to it, in
// hundredths of a point as the document writes it.
double CondensedWidthPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                            const std::vector<std::vector<double>>& widths) {
  double common = geometry.textArea.width.Points();
  for (std::vector<double> page : widths) {
    if (page.empty()) continue;
    std::sort(page.begin(), page.end());
    const auto columns = static_cast<double>(page.size());
    double room = geometry.textArea.width.Points() - columns * 2 * setting.columnPadding.Points() -
                  (columns + 1) * geometry.deskTable->ruleWidthPoints;
    // The narrower columns keep their widths; the rest share what is left.
    for (std::size_t k = 0; k < page.size(); ++k) {
      const double share = room / static_cast<double>(page.size() - k);
      if (page[k] > share) {
        common = std::min(common, share);
        break;
      }
      room -= page[k];
    }
  }
  return std::max(std::floor(common * 100) / 100, 0.01);
}

}  // namespace

const std::string& SubtitleOf(DocumentKind kind) {
  static const std::string sheet = Cp932Literal(u8"(座席番号)"), none;
  return kind == DocumentKind::SeatNumberSheet ? sheet : none;
}

std::string OneLineTitleText(const std::string& title, const std::string& subtitle) {
  std::string text = title;
  if (!subtitle.empty()) {
    const bool endsInKanji = text.size() >= 2 && TexEscaper::CharacterLength(text, text.size() - 2) == 2;
    if (!text.empty() && !endsInKanji) text += ' ';
    text += subtitle;
  }
  return text;
}

BoxExtent TitleExtent(const DocumentGeometry& geometry, const std::string& title, JapaneseFaces faces) {
  const std::string& subtitle = SubtitleOf(geometry.kind);
  TexEscaper tex;
  const TitleLayout layout = LayOutTitle(title, subtitle, geometry.textArea.width.Points(), tex);
  const FontSize size = FontSizeNamed(layout.size).value_or(NormalSize);
  if (!layout.inRows) {
    // As high and as deep as the line's tallest and deepest character.
    return OneLineTitleBox(TypesetExtentPoints(OneLineTitleText(layout.plainRows.front(), subtitle), size.points, faces));
  }
  // Rows of a table, each a line of \normalsize, centred on the math axis.
  const std::size_t rows = layout.plainRows.size() + (!subtitle.empty() && layout.subtitleOnOwnRow ? 1 : 0);
  const double height = static_cast<double>(rows) * TitleRowPitch, axis = MathAxisRatio * size.points;
  return {height / 2 + axis + FrameAndRule, height / 2 - axis + FrameAndRule};
}

namespace {

double NaturalDeskTextWidthPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                  const DeskContent& desk) {
  const FontSize& size = setting.deskText;
  if (geometry.kind == DocumentKind::SeatNumberSheet) return TypesetWidthPoints(desk.text, size.points);
  if (!desk.occupied) return 0;
  if (!geometry.rubyAboveNames) return TypesetWidthPoints(desk.text, size.points);
  const double reading = setting.rubyText.points;
  return std::max(TypesetWidthPoints(desk.surname, size.points), ReadingWidthPoints(desk.kanaSurname, reading)) +
         size.Zenkaku() +
         std::max(TypesetWidthPoints(desk.givenName, size.points), ReadingWidthPoints(desk.kanaGivenName, reading));
}

}  // namespace

double DeskTextWidthPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                           const DeskContent& desk) {
  const double natural = NaturalDeskTextWidthPoints(geometry, setting, desk);
  return setting.condensedWidthPoints > 0 ? std::min(natural, setting.condensedWidthPoints) : natural;
}

double DeskTextCondensing(const DocumentGeometry& geometry, const DeskTableSetting& setting, const DeskContent& desk) {
  const double natural = NaturalDeskTextWidthPoints(geometry, setting, desk);
  if (setting.condensedWidthPoints <= 0 || natural <= setting.condensedWidthPoints) return 1;
  return setting.condensedWidthPoints / natural;
}

std::vector<double> ColumnTextWidthsPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                           const DocumentContent& content, int page) {
  std::vector<double> widths(static_cast<std::size_t>(std::max(content.columns, 0)), 0.0);
  if (page < 0 || static_cast<std::size_t>(page) >= content.pages.size()) return widths;
  const std::vector<DeskContent>& desks = content.pages[static_cast<std::size_t>(page)];
  for (int r = 0; r < content.rows; ++r) {
    for (int c = 0; c < content.columns; ++c) {
      const auto at = static_cast<std::size_t>(r * content.columns + c);
      if (at >= desks.size()) continue;
      double& widest = widths[static_cast<std::size_t>(c)];
      widest = std::max(widest, DeskTextWidthPoints(geometry, setting, desks[at]));
    }
  }
  return widths;
}

BoxExtent DeskTextExtent(const DocumentGeometry& geometry, const DeskTableSetting& setting, const DeskContent& desk,
                         JapaneseFaces faces) {
  const FontSize& size = setting.deskText;
  if (geometry.kind == DocumentKind::SeatNumberSheet || !geometry.rubyAboveNames) {
    return TypesetExtentPoints(desk.text, size.points, faces);
  }
  if (!desk.occupied) return {};
  // The ideographic space between the two names.
  BoxExtent extent{size.KanjiHeight(faces), size.KanjiDepth(faces)};
  for (const auto& [name, kana] : {std::pair(&desk.surname, &desk.kanaSurname), std::pair(&desk.givenName, &desk.kanaGivenName)}) {
    const BoxExtent base = TypesetExtentPoints(*name, size.points, faces);
    const BoxExtent reading = TypesetExtentPoints(*kana, setting.rubyText.points, faces);
    extent.heightPoints = std::max(extent.heightPoints, base.heightPoints + reading.heightPoints + reading.depthPoints);
    extent.depthPoints = std::max(extent.depthPoints, base.depthPoints);
  }
  return extent;
}

std::vector<BoxExtent> RowTextExtents(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                      const DocumentContent& content, int page, JapaneseFaces faces) {
  std::vector<BoxExtent> extents(static_cast<std::size_t>(std::max(content.rows, 0)));
  if (page < 0 || static_cast<std::size_t>(page) >= content.pages.size()) return extents;
  const std::vector<DeskContent>& desks = content.pages[static_cast<std::size_t>(page)];
  for (int r = 0; r < content.rows; ++r) {
    BoxExtent& row = extents[static_cast<std::size_t>(r)];
    for (int c = 0; c < content.columns; ++c) {
      const auto at = static_cast<std::size_t>(r * content.columns + c);
      if (at >= desks.size()) continue;
      const BoxExtent desk = DeskTextExtent(geometry, setting, desks[at], faces);
      row.heightPoints = std::max(row.heightPoints, desk.heightPoints);
      row.depthPoints = std::max(row.depthPoints, desk.depthPoints);
    }
  }
  return extents;
}

DeskTableSetting FitDeskTable(const DocumentGeometry& geometry, const DocumentContent& content) {
  const DeskTableSetting own = OwnDeskTableSetting(geometry);
  const JapaneseFaces faces = FacesOf(geometry.kind, content);
  const BoxExtent title = TitleExtent(geometry, content.title, faces);
  {
    const auto widths = AllColumnWidths(geometry, own, content);
    if (FitsAcross(geometry, own, widths) && FitsDown(geometry, own, content, widths, title, faces)) return own;
  }
  const bool sheet = geometry.kind == DocumentKind::SeatNumberSheet;
  const double smallest = sheet ? SmallestNumbers : SmallestNames;
  const double ownPadding = own.columnPadding.Points();
  DeskTableSetting setting = own;
  for (std::size_t size = IndexOf(own.deskText) + 1; size-- > 0;) {
    if (Sizes[size].points < smallest) break;
    setting.deskText = Sizes[size].points == own.deskText.points ? own.deskText : Sizes[size];
    if (geometry.rubyAboveNames) {
      const std::size_t reading = size >= ReadingStepsBelow ? size - ReadingStepsBelow : 0;
      setting.rubyText = Sizes[std::min(reading, IndexOf(own.rubyText))];
    }
    const auto widths = AllColumnWidths(geometry, setting, content);
    // The widest padding that fits across, the geometry's own first.
    bool across = false;
    setting.columnPadding = own.columnPadding;
    const WrittenLength step{PaddingStepInches, "in"};
    for (long steps = std::lround(ownPadding / step.Points()); steps >= std::lround(NarrowestPaddingInches / step.value);
         --steps) {
      setting.columnPadding = steps * step.Points() >= ownPadding - 1e-9
                                  ? own.columnPadding
                                  : WrittenLength{static_cast<double>(steps) * step.value, step.unit};
      if ((across = FitsAcross(geometry, setting, widths))) break;
    }
    // The highest rows that fit down, the geometry's own first.
    bool down = false;
    const double least = LeastStretch(geometry, setting);
    for (int steps = static_cast<int>(std::lround(own.rowStretch / StretchStep)); steps * StretchStep >= least - 1e-9;
         --steps) {
      setting.rowStretch = steps * StretchStep;
      if ((down = FitsDown(geometry, setting, content, widths, title, faces))) break;
    }
    if (!down) setting.rowStretch = least;
    if (across && down) return setting;
    if (!across && Sizes[size].points <= smallest) {
      // The smallest size at the narrowest padding: the widest texts condensed.
      setting.condensedWidthPoints = CondensedWidthPoints(geometry, setting, widths);
      break;
    }
  }
  return setting;
}

}  // namespace kumoza
