#include "output/DocumentGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/state/AppState.h"

namespace kumoza {
namespace {

// The figures of pLaTeX's jarticle (12pt) that no document writes but every
// page obeys, read from pLaTeX with \showthe.
constexpr double PointsPerInch = 72.27;
constexpr double PointsPerCm = PointsPerInch / 2.54;
constexpr double HeadSeparation = 25.0;  // \headsep
constexpr double LineSkip = 1.0;         // \lineskip: between boxes too tall for \baselineskip
// The Japanese face (jis.tfm and jisg.tfm, scaled 0.962216 by jarticle): a
// character 1 zw wide, 0.777588 of the size above its baseline and 0.138855
// below (\huge: 19.34639pt and 3.45471pt measured).
constexpr double ZenkakuRatio = 0.962216;
constexpr double KanjiHeightRatio = 0.777588;
constexpr double KanjiDepthRatio = 0.138855;
// The otf package's faces: 0.88 zw above the baseline, 0.12 zw below (\huge:
// 21.06721pt and 2.87279pt measured, \large 12.19322pt and 1.6627pt).
constexpr double OtfKanjiHeightRatio = 0.88 * ZenkakuRatio;
constexpr double OtfKanjiDepthRatio = 0.12 * ZenkakuRatio;
// \topskip: the first line of a page stands its height or this far below
// the top of the text area, whichever is more.
constexpr double TopSkip = 9.33105;
// cmbx12's digits stand 0.644444 of the size high (\Huge "0": 16.03377pt).
constexpr double DigitHeightRatio = 0.644444;
// cmr12's interword space, 0.326389 of the size (4.69994pt at \large), and
// how far it may shrink, 0.108796.
constexpr double InterwordRatio = 0.326389;
constexpr double InterwordShrinkRatio = 0.108796;
// A slip's table keeps LaTeX's own padding: its "\tabcolsep" lines are
// commented out.
constexpr double DefaultColumnPadding = 6.0;

double Millimetres(double points) { return points * MillimetresPerPoint; }

const DocumentGeometry Slips{
    .kind = DocumentKind::LotterySlips,
    .description = u8"%% くじ引き用用紙出力",
    .paper = {.classOption = "a4paper", .widthMm = 210, .heightMm = 297, .landscape = false},
    .textArea = {.topMargin = {-1.5, "cm"}, .sideMargin = {-0.5, "cm"}, .width = {18, "cm"}, .height = {26, "cm"}},
    .bodyText = LargeSize,
    .baselineSkipPoints = 21.0,
    .boldSize = std::nullopt,
    .titleText = HugeSize,
    .rubyText = FootnoteSize,
    .rubyAboveNames = false,
    .pages = 1,
    .emptyLineAfterBegin = true,
    .deskTable = std::nullopt,
    .slips = SlipGeometry{.perLine = 3,
                          .spaceAboveFirstLineZh = 2,
                          .spaceAfterSlipZw = 4,
                          .spaceBetweenLinesZh = 4,
                          .widthZw = 7,
                          .rows = 6,
                          .numberRow = 1,
                          .nameRow = 4,
                          .numberText = HugestSize},
};

const DocumentGeometry SeatNumberSheet{
    .kind = DocumentKind::SeatNumberSheet,
    .description = u8"",
    .paper = {.classOption = "b5paper", .widthMm = 182, .heightMm = 257, .landscape = false},
    .textArea = {.topMargin = {-1.5, "cm"}, .sideMargin = {-1.2, "cm"}, .width = {15, "cm"}, .height = {23, "cm"}},
    .bodyText = LargeSize,
    .baselineSkipPoints = 21.0,
    .boldSize = HugestSize,
    .titleText = HugeSize,
    .rubyText = FootnoteSize,
    .rubyAboveNames = false,
    .pages = 1,
    .emptyLineAfterBegin = false,
    .deskTable = DeskTableGeometry{.rowStretch = 2.0,
                                   .columnPadding = {0.3, "in"},
                                   .ruleWidthPoints = 0.4,
                                   .spaceBelowTitleZh = 2,
                                   .teachersDeskText = HugeSize,
                                   .spaceToTeachersDeskZh = 2,
                                   .teachersDeskAboveOnTurnedPage = false},
    .slips = std::nullopt,
};

const DocumentGeometry SeatingChart{
    .kind = DocumentKind::SeatingChart,
    .description = u8"%% 座席表～ルビなし",
    .paper = {.classOption = "b5paper", .widthMm = 257, .heightMm = 182, .landscape = true},
    .textArea = {.topMargin = {-1.5, "cm"}, .sideMargin = {-1.2, "cm"}, .width = {23, "cm"}, .height = {15, "cm"}},
    .bodyText = LargeSize,
    .baselineSkipPoints = 21.0,
    .boldSize = std::nullopt,
    .titleText = HugeSize,
    .rubyText = FootnoteSize,
    .rubyAboveNames = false,
    .pages = 2,
    .emptyLineAfterBegin = false,
    .deskTable = DeskTableGeometry{.rowStretch = 1.5,
                                   .columnPadding = {0.15, "in"},
                                   .ruleWidthPoints = 0.4,
                                   .spaceBelowTitleZh = 2,
                                   .teachersDeskText = LargerSize,
                                   .spaceToTeachersDeskZh = 1,
                                   .teachersDeskAboveOnTurnedPage = true},
    .slips = std::nullopt,
};

DocumentGeometry WithRuby(DocumentGeometry chart) {
  chart.kind = DocumentKind::SeatingChartRuby;
  chart.description = u8"%% 座席表～ルビ付き";
  chart.rubyAboveNames = true;
  return chart;
}
const DocumentGeometry SeatingChartRuby = WithRuby(SeatingChart);

}  // namespace

std::string WrittenFigure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string WrittenLength::Text() const { return WrittenFigure(value) + std::string(unit); }

double WrittenLength::Points() const { return value * (unit == "in" ? PointsPerInch : PointsPerCm); }

double WrittenLength::Millimetres() const { return value * (unit == "in" ? 25.4 : 10.0); }

double FontSize::Zenkaku() const { return ZenkakuRatio * points; }
double FontSize::ZenkakuHeight(JapaneseFaces faces) const { return KanjiHeight(faces) + KanjiDepth(faces); }
double FontSize::KanjiHeight(JapaneseFaces faces) const {
  return (faces == JapaneseFaces::Otf ? OtfKanjiHeightRatio : KanjiHeightRatio) * points;
}
double FontSize::KanjiDepth(JapaneseFaces faces) const {
  return (faces == JapaneseFaces::Otf ? OtfKanjiDepthRatio : KanjiDepthRatio) * points;
}

std::vector<std::string> PaperGeometry::DvipdfmxOptions() const {
  std::vector<std::string> options{"-p"};
  if (classOption == "a4paper") {
    options.push_back("a4");
  } else {
    const double shorter = std::min(widthMm, heightMm), longer = std::max(widthMm, heightMm);
    char size[48];
    std::snprintf(size, sizeof size, "%gmm,%gmm", shorter, longer);
    options.push_back(size);
  }
  if (landscape) options.push_back("-l");
  return options;
}

double TextAreaGeometry::LeftMm() const { return 25.4 + sideMargin.Millimetres(); }

double TextAreaGeometry::TopMm() const { return 25.4 + topMargin.Millimetres() + Millimetres(HeadSeparation); }

double DeskTableGeometry::RowHeightPoints(double baselineSkipPoints) const {
  // Every desk text is lower than the stretched strut, so the strut alone
  // sets the row: a number at \Huge 16pt against 29.4pt, a name with its
  // reading 20.4pt against 22pt.
  return rowStretch * (StrutHeightRatio + StrutDepthRatio) * baselineSkipPoints;
}

double DeskTableGeometry::ColumnWidthPoints(double textWidthPoints) const {
  return textWidthPoints + 2 * columnPadding.Points();
}

double SlipGeometry::WidthPoints(const FontSize& body) const {
  return widthZw * body.Zenkaku() + 2 * DefaultColumnPadding + 2 * (FrameSeparation + FrameRule);
}

double SlipGeometry::HeightPoints(double baselineSkipPoints) const {
  const double strutHeight = StrutHeightRatio * baselineSkipPoints, strutDepth = StrutDepthRatio * baselineSkipPoints;
  const double numberRowHeight = std::max(strutHeight, DigitHeightRatio * numberText.points) + strutDepth;
  return (rows - 1) * (strutHeight + strutDepth) + numberRowHeight + 2 * 0.4 + 2 * (FrameSeparation + FrameRule);
}

const DocumentGeometry& GeometryOf(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::LotterySlips: return Slips;
    case DocumentKind::SeatNumberSheet: return SeatNumberSheet;
    case DocumentKind::SeatingChart: return SeatingChart;
    case DocumentKind::SeatingChartRuby: break;
  }
  return SeatingChartRuby;
}

FontSize DeskTextSize(const DocumentGeometry& geometry) { return geometry.boldSize.value_or(geometry.bodyText); }

double TextWidthPoints(DocumentKind kind) { return GeometryOf(kind).textArea.width.Points(); }

bool IsReservedDesk(std::int32_t number) { return number >= ReservedSeatThreshold; }

DeskPosition DeskAtTableCell(const DocumentGeometry& geometry, int page, int tableColumn, int tableRow, int columns,
                             int rows) {
  const bool turned = page == 1 && geometry.pages == 2;
  if (!turned) return {tableColumn, tableRow};
  return {columns - 1 - tableColumn, rows - 1 - tableRow};
}

bool PageRect::Contains(double x, double y, double toleranceMm) const {
  return x >= left - toleranceMm && x <= Right() + toleranceMm && y >= top - toleranceMm &&
         y <= Bottom() + toleranceMm;
}

std::optional<FontSize> FontSizeNamed(std::string_view command) {
  for (const FontSize& size : {TinySize, ScriptSize, FootnoteSize, SmallSize, NormalSize, LargeSize, LargerSize, LargestSize, HugeSize, HugestSize}) {
    if (size.command == command) return size;
  }
  return std::nullopt;
}

BoxExtent OneLineTitleBox(BoxExtent text) {
  return {text.heightPoints + FrameSeparation + FrameRule, text.depthPoints + FrameSeparation + FrameRule};
}

double TitleTopPoints(BoxExtent title) { return std::max(0.0, TopSkip - title.heightPoints); }

double TitleOffsetPoints(const DocumentGeometry& geometry, int page, double boxWidthPoints, bool endsInJapanese) {
  // On page 1 the box's line goes on through the table's two settings, and
  // three blanks follow the box (its own line end and one after each
  // setting); the paragraph's end takes the last away: two blanks. pTeX drops the blank that follows a box
  // whose text ends in a Japanese character, which leaves one. (A title
  // set in rows ends in its table, never in a character.)
  int blanks = 0;
  if (geometry.deskTable && page == 0) blanks = endsInJapanese ? 1 : 2;
  const double blank = InterwordRatio * geometry.bodyText.points;
  const double room = geometry.textArea.width.Points() - boxWidthPoints;
  // A box wider than the text starts at its left edge.
  if (room < 0) return -room / 2;
  // The line breaks after the box where the blanks would overfill it, and
  // takes only the blanks that fit.
  const int kept = std::min(blanks, static_cast<int>(room / blank));
  return -kept * blank / 2;
}

PageRect DeskTablePlacement::Cell(int tableColumn, int tableRow) const {
  const auto c = static_cast<std::size_t>(tableColumn), r = static_cast<std::size_t>(tableRow);
  return {columnRulesMm[c] + ruleWidthMm / 2, rowRulesMm[r] + ruleWidthMm,
          columnRulesMm[c + 1] - columnRulesMm[c] - ruleWidthMm, rowRulesMm[r + 1] - rowRulesMm[r] - ruleWidthMm};
}

DeskTableSetting OwnDeskTableSetting(const DocumentGeometry& geometry) {
  const DeskTableGeometry& table = *geometry.deskTable;
  return {table.columnPadding, DeskTextSize(geometry), geometry.rubyText, table.rowStretch};
}

DeskTablePlacement PlaceDeskTable(const DocumentGeometry& geometry, int page,
                                  std::span<const double> columnTextWidthsPoints, int rows, BoxExtent title,
                                  JapaneseFaces faces, std::span<const BoxExtent> rowTextExtents) {
  return PlaceDeskTable(geometry, page, columnTextWidthsPoints, rows, title, OwnDeskTableSetting(geometry), faces,
                        rowTextExtents);
}

DeskTablePlacement PlaceDeskTable(const DocumentGeometry& geometry, int page,
                                  std::span<const double> columnTextWidthsPoints, int rows, BoxExtent title,
                                  const DeskTableSetting& setting, JapaneseFaces faces,
                                  std::span<const BoxExtent> rowTextExtents) {
  DeskTableGeometry table = *geometry.deskTable;
  table.columnPadding = setting.columnPadding;
  table.rowStretch = setting.rowStretch;
  const TextAreaGeometry& area = geometry.textArea;
  const double rule = table.ruleWidthPoints;
  DeskTablePlacement placement;
  placement.ruleWidthMm = Millimetres(rule);

  // Across: the table centred in the text width; one wider than the text
  // starts at its left edge and runs over on the right. A rule between
  // columns takes no width of its own (LaTeX's tabular backs up half a rule
  // on either side), so it lies over the edges of the columns beside it.
  double tableWidth = 0;
  for (double width : columnTextWidthsPoints) tableWidth += table.ColumnWidthPoints(width);
  double x = Millimetres(std::max(0.0, (area.width.Points() - tableWidth) / 2)) + area.LeftMm();
  placement.columnRulesMm.push_back(x);
  for (double width : columnTextWidthsPoints) {
    x += Millimetres(table.ColumnWidthPoints(width));
    placement.columnRulesMm.push_back(x);
  }

  // Down: the title's frame begins the page, \topskip down at least;
  // below it each block follows after its \vspace and TeX's \lineskip.
  const FontSize& body = geometry.bodyText;
  const FontSize& desk = table.teachersDeskText;
  const double deskWidth = 3 * desk.Zenkaku() + 2 * (FrameSeparation + FrameRule);  // "教　卓"
  const double deskHeight = desk.ZenkakuHeight(faces) + 2 * (FrameSeparation + FrameRule);
  // Each row is as high as its strut, or as its tallest text where that
  // reaches higher (a name under its reading), and as deep.
  const double strut = table.RowHeightPoints(geometry.baselineSkipPoints);
  const double strutHeight = StrutHeightRatio / (StrutHeightRatio + StrutDepthRatio) * strut;
  std::vector<double> rowHeights(static_cast<std::size_t>(std::max(rows, 0)), strut);
  std::vector<double> rowAscents(rowHeights.size(), strutHeight);
  for (std::size_t r = 0; r < rowHeights.size() && r < rowTextExtents.size(); ++r) {
    rowAscents[r] = std::max(strutHeight, rowTextExtents[r].heightPoints);
    rowHeights[r] = rowAscents[r] + std::max(strut - strutHeight, rowTextExtents[r].depthPoints);
  }
  double tableHeight = rule;
  for (double height : rowHeights) tableHeight += height + rule;
  // Each block follows the one before after its space; one that would run
  // below the text area begins the next sheet at the top, its space dropped.
  const double bottom = area.TopMm() + area.height.Millimetres();
  double y = Millimetres(TitleTopPoints(title) + title.heightPoints + title.depthPoints) + area.TopMm();
  int sheet = 0;
  const auto place = [&](double spacePoints, double heightPoints) {
    if (y + Millimetres(spacePoints + heightPoints) > bottom) {
      ++sheet;
      y = area.TopMm();
    } else {
      y += Millimetres(spacePoints);
    }
    const double top = y;
    y += Millimetres(heightPoints);
    return top;
  };
  const double belowTitle = table.spaceBelowTitleZh * body.ZenkakuHeight(faces) + LineSkip;
  const double toDesk = table.spaceToTeachersDeskZh * body.ZenkakuHeight(faces) + LineSkip;
  const bool deskFirst = page == 1 && table.teachersDeskAboveOnTurnedPage;
  const auto placeDesk = [&](double space) {
    const double top = place(space, deskHeight);
    placement.teachersDesk = {area.LeftMm() + Millimetres((area.width.Points() - deskWidth) / 2), top,
                              Millimetres(deskWidth), Millimetres(deskHeight)};
    placement.teachersDeskSheet = sheet;
  };
  if (deskFirst) placeDesk(belowTitle);
  const double tableTop = place(deskFirst ? toDesk : belowTitle, tableHeight);
  placement.tableSheet = sheet;
  double rowTop = tableTop;
  placement.rowRulesMm.push_back(rowTop);
  for (std::size_t r = 0; r < rowHeights.size(); ++r) {
    placement.baselinesMm.push_back(rowTop + Millimetres(rule + rowAscents[r]));
    rowTop += Millimetres(rule + rowHeights[r]);
    placement.rowRulesMm.push_back(rowTop);
  }
  if (!deskFirst) placeDesk(toDesk);
  return placement;
}

int SlipsPerPage(const DocumentGeometry& geometry) {
  const SlipGeometry& slips = *geometry.slips;
  const double height = slips.HeightPoints(geometry.baselineSkipPoints);
  const double pitch = height + slips.spaceBetweenLinesZh * geometry.bodyText.ZenkakuHeight() + LineSkip;
  // A line of slips is centred on the math axis; the depth of a page's last
  // line may hang below the text area.
  const double heightAboveBaseline = height / 2 + MathAxisRatio * geometry.bodyText.points;
  const int lines = 1 + static_cast<int>(std::floor((geometry.textArea.height.Points() - heightAboveBaseline) / pitch));
  return lines * slips.perLine;
}

SlipPlacement PlaceSlip(const DocumentGeometry& geometry, int index, int count) {
  const SlipGeometry& slips = *geometry.slips;
  const FontSize& body = geometry.bodyText;
  const int perPage = SlipsPerPage(geometry);
  const int onPage = index % perPage;
  const int line = onPage / slips.perLine, place = onPage % slips.perLine;
  const double width = slips.WidthPoints(body), height = slips.HeightPoints(geometry.baselineSkipPoints);
  // Between two slips: the blank of the line end after the frame, the
  // \hspace, the blank of the line end after it. A full line, whose last
  // \hspace stays in it, is wider than the text: TeX shrinks its blanks as
  // far as they go (cmr12: by a third) and lets the last \hspace stand out
  // on the right. A line that is not full keeps its blanks whole.
  const double hspace = slips.spaceAfterSlipZw * body.Zenkaku();
  const double blank = InterwordRatio * body.points, blankShrink = InterwordShrinkRatio * body.points;
  const int blanks = 2 * slips.perLine - 1;
  const double fullLine = slips.perLine * (width + hspace) + blanks * blank;
  const double shrinkRatio =
      std::clamp((fullLine - geometry.textArea.width.Points()) / (blanks * blankShrink), 0.0, 1.0);
  const bool lineFull = (index / slips.perLine + 1) * slips.perLine <= count;
  const double gap = hspace + 2 * (blank - (lineFull ? shrinkRatio * blankShrink : 0.0));
  const double pitch = height + slips.spaceBetweenLinesZh * body.ZenkakuHeight() + LineSkip;
  SlipPlacement placement;
  placement.page = index / perPage;
  placement.frame = {geometry.textArea.LeftMm() + Millimetres(place * (width + gap)),
                     geometry.textArea.TopMm() + Millimetres(line * pitch), Millimetres(width), Millimetres(height)};
  const double strut = (StrutHeightRatio + StrutDepthRatio) * geometry.baselineSkipPoints;
  const double numberRowTop = FrameSeparation + FrameRule + 0.4 + slips.numberRow * strut;
  const double numberRowHeight =
      std::max(StrutHeightRatio * geometry.baselineSkipPoints, DigitHeightRatio * slips.numberText.points) +
      StrutDepthRatio * geometry.baselineSkipPoints;
  placement.numberRow = {placement.frame.left + Millimetres(FrameSeparation + FrameRule + 0.4),
                         placement.frame.top + Millimetres(numberRowTop),
                         Millimetres(width - 2 * (FrameSeparation + FrameRule + 0.4)), Millimetres(numberRowHeight)};
  return placement;
}

}  // namespace kumoza
