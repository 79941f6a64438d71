#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kumoza {

// The four documents the program prints: the lottery slips (くじ), the
// seat-number sheet (座席番号表) and the seating chart (座席表) without and
// with readings above the names.
enum class DocumentKind { LotterySlips, SeatNumberSheet, SeatingChart, SeatingChartRuby };

// Every figure below is the one pLaTeX sets the document with: lengths in TeX
// points (72.27 to the inch), the paper and the places on it in millimetres
// from the top left corner of the sheet as it is read (a landscape chart 257
// wide). What the LaTeX writers write and what a page drawn without TeX shows
// both come from here.
constexpr double MillimetresPerPoint = 25.4 / 72.27;

// Figures of jarticle (12pt) that the writers, the fitting of the desk table
// and the drawn pages share, read from pLaTeX with \showthe.
inline constexpr double FrameSeparation = 3.0;  // \fboxsep
inline constexpr double FrameRule = 0.4;        // \fboxrule
// \strutbox: 0.7 of \baselineskip above the baseline, 0.3 below.
inline constexpr double StrutHeightRatio = 0.7;
inline constexpr double StrutDepthRatio = 0.3;
// cmsy's math axis, 0.25 of the size: a tabular is centred on it.
inline constexpr double MathAxisRatio = 0.25;

// A figure as a document writes it: "2", "1.5", "-0.5".
std::string WrittenFigure(double value);

// A length as a document writes it ("-1.2cm", "0.15in").
struct WrittenLength {
  double value;
  std::string_view unit;  // "cm" or "in"

  std::string Text() const;  // as written: "-1.2cm"
  double Points() const;
  double Millimetres() const;
};

// The Japanese faces a document is set in. jarticle's own (jis.tfm,
// jisg.tfm) stand a character 0.777588 of the size above its baseline and
// 0.138855 below. A document holding a character outside JIS X 0208 loads
// the otf package for its "\UTF{…}", and the otf package sets every Japanese
// character of the document in its own faces (nmlminr-h, nmlgothb-h): 0.88 zw
// above the baseline and 0.12 zw below, so 1 zh is 1 zw there.
enum class JapaneseFaces { Jarticle, Otf };

// A font size of jarticle with the 12pt option (jsize12.clo).
struct FontSize {
  std::string_view command;  // without its backslash: "large"
  double points;
  // The width of a full-width character (1 zw) and the height of a line of
  // them (1 zh: a character's height and depth together) at this size.
  double Zenkaku() const;
  double ZenkakuHeight(JapaneseFaces faces = JapaneseFaces::Jarticle) const;
  // A Japanese character's height above and depth below its baseline.
  double KanjiHeight(JapaneseFaces faces = JapaneseFaces::Jarticle) const;
  double KanjiDepth(JapaneseFaces faces = JapaneseFaces::Jarticle) const;
};

inline constexpr FontSize TinySize{"tiny", 6.0};
inline constexpr FontSize ScriptSize{"scriptsize", 8.0};
inline constexpr FontSize FootnoteSize{"footnotesize", 10.0};
inline constexpr FontSize SmallSize{"small", 10.95};
inline constexpr FontSize NormalSize{"normalsize", 12.0};
inline constexpr FontSize LargeSize{"large", 14.4};
inline constexpr FontSize LargerSize{"Large", 17.28};
inline constexpr FontSize LargestSize{"LARGE", 20.74};
inline constexpr FontSize HugeSize{"huge", 24.88};
inline constexpr FontSize HugestSize{"Huge", 24.88};  // the same as \huge at 12pt

// The sheet of paper.
struct PaperGeometry {
  std::string_view classOption;  // jarticle's option: "a4paper" or "b5paper" (JIS B5)
  double widthMm;                // as the sheet is read: a landscape chart is 257 wide
  double heightMm;
  bool landscape;

  // The paper as options of dvipdfmx. jarticle's "b5paper" is JIS B5
  // (182 × 257 mm); dvipdfmx's own "b5" is the smaller ISO B5, so that size
  // is given in millimetres; a landscape sheet adds "-l".
  std::vector<std::string> DvipdfmxOptions() const;
};

// The text area, as the preamble sets it. TeX puts it 1 inch in from the
// left and from the top edge, plus the margins written, plus the head's
// separation (jarticle's \headsep, 25pt; the head itself is 0pt high).
struct TextAreaGeometry {
  WrittenLength topMargin;
  WrittenLength sideMargin;
  WrittenLength width;
  WrittenLength height;

  double LeftMm() const;
  double TopMm() const;  // where the first box of a page begins
};

// The desk table of the sheet and of the chart: one column per column of
// desks, one row per row, ruled all round; each column as wide as its widest
// text plus the padding on either side, each row as high as the stretched
// line of the body text. The table stands centred under the title.
struct DeskTableGeometry {
  double rowStretch;             // \arraystretch: the rows' height in lines of the body text
  WrittenLength columnPadding;  // \tabcolsep, on each side of a desk's text
  double ruleWidthPoints;       // \arrayrulewidth
  int spaceBelowTitleZh;        // \vspace{…zh} between the title and what follows it
  FontSize teachersDeskText;    // the framed "教　卓"
  int spaceToTeachersDeskZh;    // \vspace{…zh} between the table and the teacher's desk
  bool teachersDeskAboveOnTurnedPage;

  // From one rule to the next, the rule not counted, for a row whose texts
  // stand within its stretched strut (every row but one of names whose
  // readings reach higher).
  double RowHeightPoints(double baselineSkipPoints) const;
  double ColumnWidthPoints(double textWidthPoints) const;
};

// The lottery slips: framed one-column tables, three to a line, each with
// six rows (blank, the number, two blank, the name field, blank).
struct SlipGeometry {
  int perLine;
  int spaceAboveFirstLineZh;  // \vspace{…zh} that TeX drops at the top of the page
  int spaceAfterSlipZw;       // \hspace{…zw} after every slip
  int spaceBetweenLinesZh;
  int widthZw;          // the blank rows: "　　　　　　　", 7 full-width spaces
  int rows;
  int numberRow;        // the row of the number, from 0
  int nameRow;          // the row of "氏名" and its line
  FontSize numberText;

  double WidthPoints(const FontSize& body) const;
  double HeightPoints(double baselineSkipPoints) const;
};

// One printed document.
struct DocumentGeometry {
  DocumentKind kind;
  std::u8string_view description;  // the comment line under the first; empty: none
  PaperGeometry paper;
  TextAreaGeometry textArea;
  FontSize bodyText;             // set after "\begin{document}"
  double baselineSkipPoints;     // between the lines of the body text
  std::optional<FontSize> boldSize;  // the size "\Bf" sets with the bold face; none: the size in force
  FontSize titleText;            // the framed title's largest size
  FontSize rubyText;             // the readings above the names
  bool rubyAboveNames;
  int pages;  // for a class that fits on one page: 2 for the chart, its page 2 turned
  bool emptyLineAfterBegin;
  std::optional<DeskTableGeometry> deskTable;  // the sheet and the charts
  std::optional<SlipGeometry> slips;           // the slips
};

const DocumentGeometry& GeometryOf(DocumentKind kind);

// The size of the desks' texts (the numbers of the sheet, the names of the
// chart), set with "\Bf".
FontSize DeskTextSize(const DocumentGeometry& geometry);

// The width of a document's text (its "\textwidth") in TeX points.
double TextWidthPoints(DocumentKind kind);

// A desk numbered 500 or more stays empty: left blank on the sheet, without
// a slip, and never given a student.
bool IsReservedDesk(std::int32_t number);

// Which desk of the classroom stands at a cell of the printed table. Page 1
// prints the rows in the grid's order, the first at the top; page 2 of the
// chart turns the classroom through 180°, as it is seen from the teacher's
// desk, and so reads every row from the right and the last row first.
struct DeskPosition {
  int column;
  int row;
  bool operator==(const DeskPosition&) const = default;
};
// `page` counts from 0.
DeskPosition DeskAtTableCell(const DocumentGeometry& geometry, int page, int tableColumn, int tableRow, int columns,
                             int rows);

// A rectangle on the page, in millimetres from the top left corner.
struct PageRect {
  double left, top, width, height;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  bool Contains(double x, double y, double toleranceMm = 0) const;
};

// The size of jsize12.clo named `command` ("huge", "LARGE", …, "footnotesize").
std::optional<FontSize> FontSizeNamed(std::string_view command);

// A box's height above its baseline and depth below, in TeX points.
struct BoxExtent {
  double heightPoints = 0;
  double depthPoints = 0;
};

// The framed title set on one line, around a text of extent `text` (its
// tallest and deepest characters): its height above the baseline and depth
// below, frame included.
BoxExtent OneLineTitleBox(BoxExtent text);

// How far below the top of the text area the framed title's top stands: TeX
// puts the first line of a page \topskip (9.33105pt) below the top, so a box
// lower than that (the frame of an empty title) is pushed down.
double TitleTopPoints(BoxExtent title);

// How far right of the middle of the text width the framed title stands, in
// TeX points, for a frame `boxWidthPoints` wide whose text ends in a Japanese
// character (`endsInJapanese`; never so for a title set in rows). On page 1
// of the sheet and the chart the title's line goes on through the table's
// two settings, and the blanks their line ends leave after the box push the
// centred box left. Page 2 of the chart ends the title's line at once. A box
// that leaves no room for those blanks starts at the left edge of the text,
// as does one wider than the text.
double TitleOffsetPoints(const DocumentGeometry& geometry, int page, double boxWidthPoints, bool endsInJapanese);

// How the desk table of one document is set: the geometry's own figures for
// a class whose table fits the page, narrower ones for a wider or deeper
// class (see FitDeskTable in output/DeskTableFit.h).
struct DeskTableSetting {
  WrittenLength columnPadding;  // \tabcolsep
  FontSize deskText;            // the numbers of the sheet, the names of the chart
  FontSize rubyText;            // the readings above the names
  double rowStretch;            // \arraystretch
  // A desk text wider than this is condensed across to it (\resizebox); 0:
  // every text keeps its width.
  double condensedWidthPoints = 0;
  bool operator==(const DeskTableSetting& other) const {
    return columnPadding.value == other.columnPadding.value && columnPadding.unit == other.columnPadding.unit &&
           deskText.command == other.deskText.command && rubyText.command == other.rubyText.command &&
           rowStretch == other.rowStretch && condensedWidthPoints == other.condensedWidthPoints;
  }
};
// The geometry's own setting of the desk table.
DeskTableSetting OwnDeskTableSetting(const DocumentGeometry& geometry);

// Where the desk table lies on a page of the sheet or the chart: the rules
// between its columns and rows and the framed teacher's desk. A second drawer
// measures each column's widest text (`columnTextWidthsPoints`, in the desk
// text's face and size), each row's tallest and deepest text
// (`rowTextExtents`; none given: no text reaches beyond the row's strut) and
// the title it draws, and gets the cells here. The \vspace{…zh} and the
// teacher's desk follow the document's Japanese faces.
struct DeskTablePlacement {
  std::vector<double> columnRulesMm;  // the middle of each rule, left to right: one more than the columns
  std::vector<double> rowRulesMm;     // the top of each rule, top to bottom: one more than the rows
  std::vector<double> baselinesMm;    // the baseline of each row's texts, top to bottom
  double ruleWidthMm = 0;
  PageRect teachersDesk;              // its frame
  // A table too tall for the page under the title goes on to the next
  // sheet of paper, as TeX breaks the page: on which sheet, counted from
  // the title's, the table and the teacher's desk stand.
  int tableSheet = 0;
  int teachersDeskSheet = 0;
  int Sheets() const { return std::max(tableSheet, teachersDeskSheet) + 1; }

  // The inside of a cell, between its rules.
  PageRect Cell(int tableColumn, int tableRow) const;
};
DeskTablePlacement PlaceDeskTable(const DocumentGeometry& geometry, int page,
                                  std::span<const double> columnTextWidthsPoints, int rows, BoxExtent title,
                                  JapaneseFaces faces = JapaneseFaces::Jarticle,
                                  std::span<const BoxExtent> rowTextExtents = {});
// The same for a table set with `setting`.
DeskTablePlacement PlaceDeskTable(const DocumentGeometry& geometry, int page,
                                  std::span<const double> columnTextWidthsPoints, int rows, BoxExtent title,
                                  const DeskTableSetting& setting, JapaneseFaces faces = JapaneseFaces::Jarticle,
                                  std::span<const BoxExtent> rowTextExtents = {});

// Where the slip `index` (from 0) of `count` slips lies: its page (from 0),
// its frame and the row of its number.
struct SlipPlacement {
  int page;
  PageRect frame;
  PageRect numberRow;
};
int SlipsPerPage(const DocumentGeometry& geometry);
SlipPlacement PlaceSlip(const DocumentGeometry& geometry, int index, int count);

}  // namespace kumoza
