// Takes pictures of the real windows for the README: the placement page with
// a numbered seat grid and a loaded entry list, the settings page, the
// preview of the class's seating chart, typeset by the program itself, and
// the import window with a school system's class list.
// Run it on a display (for example Xvfb):
//   kumoza_screenshot docs/screenshot.png [settings.png] [docs/preview.png] [docs/import.png]

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "core/state/AppState.h"
#include "core/commands/Assembly.h"
#include "core/commands/ClassListImport.h"
#include "core/state/Random.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatNumbering.h"
#include "app/Application.h"
#include "ui/qt/QtPlatform.h"
#include "output/SeatingChart.h"
#include "ui/dialogs/ImportWindow.h"
#include "ui/window/MainWindow.h"
#include "ui/preview/LastPdfs.h"
#include "pdf/Typesetter.h"
#include "ui/controls/TypesettingBar.h"

namespace {

using kumoza::Cp932Literal;

// A made-up class of ten students.
struct Student {
  const char8_t* number;
  const char8_t* fullName;
  const char8_t* surname;
  const char8_t* givenName;
  const char8_t* kanaSurname;
  const char8_t* kanaGivenName;
  const char8_t* seat;
};

const Student kClass[] = {
    {u8"1", u8"青木　陽太", u8"青木", u8"陽太", u8"あおき", u8"ようた", u8"12"},
    {u8"2", u8"石川　美咲", u8"石川", u8"美咲", u8"いしかわ", u8"みさき", u8"5"},
    {u8"3", u8"上田　翔", u8"上田", u8"翔", u8"うえだ", u8"しょう", u8"31"},
    {u8"4", u8"遠藤　さくら", u8"遠藤", u8"さくら", u8"えんどう", u8"さくら", u8"8"},
    {u8"5", u8"大野　拓海", u8"大野", u8"拓海", u8"おおの", u8"たくみ", u8"22"},
    {u8"6", u8"加藤　結衣", u8"加藤", u8"結衣", u8"かとう", u8"ゆい", u8"17"},
    {u8"7", u8"木村　大輔", u8"木村", u8"大輔", u8"きむら", u8"だいすけ", u8""},
    {u8"8", u8"小林　真央", u8"小林", u8"真央", u8"こばやし", u8"まお", u8""},
    {u8"9", u8"佐藤　健", u8"佐藤", u8"健", u8"さとう", u8"けん", u8""},
    {u8"10", u8"鈴木　花", u8"鈴木", u8"花", u8"すずき", u8"はな", u8""},
};

// The numbers the last four students draw later, for the chart.
const char8_t* const kLaterSeats[] = {u8"3", u8"27", u8"14", u8"9"};

// A made-up class list as a school system exports it ("CSV UTF-8").
const char8_t kSchoolList[] =
    u8"\"出席番号\",\"氏名\",\"フリガナ\",\"性別\"\r\n"
    u8"\"1\",\"青木　陽太\",\"アオキ　ヨウタ\",\"男\"\r\n"
    u8"\"2\",\"石川　美咲\",\"イシカワ　ミサキ\",\"女\"\r\n"
    u8"\"3\",\"上田 翔\",\"ウエダ ショウ\",\"男\"\r\n"
    u8"\"4\",\"遠藤　さくら\",\"エンドウ　サクラ\",\"女\"\r\n"
    u8"\r\n"
    u8"\"5\",\"髙橋　拓海\",\"タカハシ　タクミ\",\"男\"\r\n"
    u8"\"6\",\"山﨑　結衣\",\"ヤマザキ　ユイ\",\"女\"\r\n";

bool Save(QWidget& window, const char* path) {
  if (window.grab().save(QString::fromLocal8Bit(path))) return true;
  std::fprintf(stderr, "cannot write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s placement.png [settings.png] [preview.png] [import.png]\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  kumoza::PrepareApplication(application);
  // The preview module lies in the build folder, above this program's own.
  QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));

  kumoza::AppState state;
  kumoza::QtPlatform platform;
  kumoza::FixedClock clock(1'700'000'000);
  kumoza::MainWindow window(state, platform, clock, QCoreApplication::applicationFilePath().toStdString());
  if (window.StartRefused()) return 1;
  platform.SetOwner(&window);
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pages"));
  auto* lastPdfs = window.findChild<kumoza::LastPdfs*>(QStringLiteral("lastPdfs"));
  auto* typesettingBar = window.findChild<kumoza::TypesettingBar*>(QStringLiteral("typesettingBar"));

  // The class, as a roster file would bring it, shown in the entry list with
  // the first drawn numbers typed in.
  for (const Student& s : kClass) {
    state.roster.push_back({Cp932Literal(s.number), Cp932Literal(s.fullName), Cp932Literal(s.surname), Cp932Literal(s.givenName),
                            Cp932Literal(s.kanaSurname), Cp932Literal(s.kanaGivenName), std::string()});
  }
  state.roster.emplace_back();
  state.studentCount = static_cast<int>(std::size(kClass));
  state.canShowRoster = state.canOutput = state.canChooseRuby = true;
  kumoza::ShowRoster(state);
  for (int i = 0; i < state.studentCount; ++i) {
    const std::u8string_view seat = kClass[i].seat;
    if (!seat.empty()) state.entryList.Set(1, i + 1, Cp932Literal(seat));
  }
  state.entryCurrentRow = 7;

  // Two desks reserved, then the numbering.
  pages->setCurrentIndex(1);
  state.seatGrid.Set(0, 0, "500");
  state.seatGrid.Set(4, 0, "600");
  kumoza::NumberSeats(state, clock);
  window.ShowAll();
  window.show();

  int status = 0;
  QTemporaryDir chartFolder;
  QTimer::singleShot(300, &window, [&] {
    if (!Save(window, argv[1])) status = 1;
    if (argc > 2) {
      pages->setCurrentIndex(0);
      QApplication::processEvents();
      if (!Save(window, argv[2])) status = 1;
    }
    if (argc > 4) {
      kumoza::ClassListTable table;
      table.utf8 = true;
      table.rows = kumoza::ParseCsv(reinterpret_cast<const char*>(kSchoolList));
      kumoza::ImportWindow import(state, platform, table, &window);
      import.show();
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      if (!Save(import, argv[4])) status = 1;
    }
    if (argc <= 3) {
      application.quit();
      return;
    }
    // Everyone has drawn: the chart with readings, written and handed to the
    // window's typesetting like the output command's, opens in its preview.
    for (int i = 0; i < state.studentCount; ++i) {
      if (state.entryList.At(1, i + 1).empty()) state.entryList.Set(1, i + 1, Cp932Literal(kLaterSeats[i - 6]));
      state.roster[static_cast<std::size_t>(i)].seat = state.entryList.At(1, i + 1);
    }
    kumoza::AssembleChart(state);
    const QString tex = chartFolder.filePath(QStringLiteral("Zaseki.tex"));
    QFile file(tex);
    const std::string chart = kumoza::SeatingChartText(state, kumoza::RubyMode::WithRuby);
    if (!file.open(QIODevice::WriteOnly) || file.write(chart.data(), static_cast<qint64>(chart.size())) < 0) {
      std::fprintf(stderr, "cannot write the chart\n");
      status = 1;
      application.quit();
      return;
    }
    file.close();
    const kumoza::WrittenDocument written{tex.toStdString(), kumoza::DocumentKind::SeatingChartRuby};
    lastPdfs->Expect({written});
    typesettingBar->TypesetWritten({written});
  });
  QObject::connect(typesettingBar->typesetter, &kumoza::Typesetter::PdfReady, &window, [&] {
    QWidget* preview = lastPdfs->PreviewWindow(kumoza::LastPdfs::Kind::SeatingChart);
    if (!preview) {
      status = 1;
      application.quit();
      return;
    }
    preview->resize(900, 660);  // a landscape page wants a wide window
    QTimer::singleShot(1500, preview, [&, preview] {
      if (!Save(*preview, argv[3])) status = 1;
      application.quit();
    });
  });
  QObject::connect(typesettingBar->typesetter, &kumoza::Typesetter::DocumentFailed, &window,
                   [&](const QString&, const QString& message) {
                     std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
                     status = 1;
                     application.quit();
                   });
  application.exec();
  return status;
}
