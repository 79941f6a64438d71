// The README's picture of the two PDF makers: page 1 of one class's seating
// chart with readings as pLaTeX sets it (left) and as the program draws it
// (right), each under its name in the choice "PDF の作り方". Needs pLaTeX.
//   kumoza_side_by_side docs/drawn.png

#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "output/SeatingChart.h"
#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"

namespace {

using namespace kumoza;

// A made-up class of thirty on a 6 × 5 grid, with readings: each student a
// surname and a given name of the lists below, seated out of attendance order.
struct Name {
  const char8_t* kanji;
  const char8_t* kana;
};
const Name kSurnames[] = {
    {u8"青木", u8"あおき"},   {u8"石川", u8"いしかわ"}, {u8"上田", u8"うえだ"},     {u8"遠藤", u8"えんどう"},
    {u8"大野", u8"おおの"},   {u8"加藤", u8"かとう"},   {u8"木村", u8"きむら"},     {u8"小林", u8"こばやし"},
    {u8"佐藤", u8"さとう"},   {u8"鈴木", u8"すずき"},   {u8"髙橋", u8"たかはし"},   {u8"中村", u8"なかむら"},
    {u8"西田", u8"にしだ"},   {u8"長谷川", u8"はせがわ"}, {u8"山﨑", u8"やまさき"},
};
const Name kGivenNames[] = {
    {u8"陽太", u8"ようた"}, {u8"美咲", u8"みさき"}, {u8"翔", u8"しょう"},     {u8"さくら", u8"さくら"},
    {u8"拓海", u8"たくみ"}, {u8"結衣", u8"ゆい"},   {u8"大輔", u8"だいすけ"}, {u8"真央", u8"まお"},
    {u8"健", u8"けん"},     {u8"花", u8"はな"},
};
constexpr int Columns = 6, Rows = 5, Students = Columns * Rows;

AppState Class() {
  AppState state;
  state.title = Cp932Literal(u8"３年１組　座席表（１月８日～）");
  state.columns = Columns;
  state.rows = Rows;
  state.totalDesks = Students;
  state.seatGrid.Resize(Columns, Rows);
  for (int i = 0; i < Students; ++i) {
    const Name& surname = kSurnames[i % 15];
    const Name& given = kGivenNames[(i * 7) % 10];
    state.seatGrid.Set(i % Columns, i / Columns, std::to_string(i + 1));
    state.roster.push_back(Student{std::to_string(i + 1),
                                   Cp932Literal(surname.kanji) + Cp932Literal(u8"　") + Cp932Literal(given.kanji),
                                   Cp932Literal(surname.kanji), Cp932Literal(given.kanji), Cp932Literal(surname.kana),
                                   Cp932Literal(given.kana), std::to_string(i + 1)});
  }
  // Student i sits at desk (i * 7) mod 30.
  for (int i = 0; i < Students; ++i) state.SetOccupant(i * 7 % Students % Columns, i * 7 % Students / Columns, i);
  state.studentCount = Students;
  return state;
}

// Makes the PDF of `document` with `maker`; whether one was made.
bool Make(PdfMaker& maker, const TypesetDocument& document) {
  QEventLoop loop;
  bool made = false;
  QObject::connect(&maker, &PdfMaker::PdfReady, [&made] { made = true; });
  QObject::connect(&maker, &PdfMaker::DocumentFailed, [](const QString&, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  QObject::connect(&maker, &PdfMaker::Finished, &loop, &QEventLoop::quit);
  maker.Typeset({document});
  loop.exec();
  return made;
}

// Page 1 of a PDF at `dpi`, on white.
QImage FirstPage(const QString& pdfPath, double dpi) {
  QPdfDocument pdf;
  if (pdf.load(pdfPath) != QPdfDocument::Error::None || pdf.pageCount() < 1) return {};
  const QSizeF points = pdf.pagePointSize(0);
  const QSize size(qRound(points.width() / 72 * dpi), qRound(points.height() / 72 * dpi));
  QImage page(size, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter(&page).drawImage(0, 0, pdf.render(0, size));
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    return 2;
  }
  if (!Typesetter::Available()) {
    std::fprintf(stderr, "%s\n", qPrintable(Typesetter::NotFoundText()));
    return 1;
  }
  QTemporaryDir folder;
  const AppState state = Class();
  const std::string tex = SeatingChartText(state, RubyMode::WithRuby);
  const DocumentContent content = SeatingChartContent(state, RubyMode::WithRuby);
  QImage pages[2];
  const QString makers[2] = {QStringLiteral("platex"), QStringLiteral("drawn")};
  for (int k = 0; k < 2; ++k) {
    const QString texPath = folder.filePath(makers[k] + QStringLiteral(".tex"));
    std::ofstream(texPath.toStdString(), std::ios::binary) << tex;
    Typesetter typesetter;
    DrawnPdfMaker drawn;
    PdfMaker& maker = k == 0 ? static_cast<PdfMaker&>(typesetter) : drawn;
    if (!Make(maker, {texPath, DocumentKind::SeatingChartRuby, content})) return 1;
    pages[k] = FirstPage(folder.filePath(makers[k] + QStringLiteral(".pdf")), 90);
    if (pages[k].isNull()) return 1;
  }

  // The two pages side by side on grey, each framed, its maker's name above.
  const int margin = 24, caption = 44;
  const QSize page = pages[0].size();
  QImage picture(margin * 3 + page.width() * 2, margin * 2 + caption + page.height(), QImage::Format_RGB32);
  picture.fill(QColor(0xE8, 0xE8, 0xE8));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(22);
  painter.setFont(font);
  const QString names[2] = {QString::fromUtf8(u8"pLaTeX で組む"), QString::fromUtf8(u8"クモザで描く")};
  for (int k = 0; k < 2; ++k) {
    const QPoint at(margin + k * (page.width() + margin), margin + caption);
    painter.setPen(Qt::black);
    painter.drawText(QRect(at.x(), margin, page.width(), caption - 8), Qt::AlignCenter, names[k]);
    painter.drawImage(at, pages[k]);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(QRect(at, page).adjusted(-1, -1, 0, 0));
  }
  painter.end();
  if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
