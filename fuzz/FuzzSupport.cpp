/*
 * Shared support for the fuzz targets: it puts the input into a scratch file the readers can open,
 * offers a slow-built but quickly read CP932 table to compare conversions with, and drives the
 * commands over a state that a reader has filled. UseEverythingRead runs the commands in a fixed
 * order, calling RequireStateSound between the steps. Whatever breaks a rule ends in Require,
 * which stops the process. The scratch file and the table are static, so they are made once and
 * serve every later input.
 */
#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatCheck.h"
#include "core/formats/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"
#include "core/formats/NumberNameFile.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"

namespace kumoza::fuzz {

const std::string& InputAsFile(const std::uint8_t* data, std::size_t size) {
  static std::string path;
  static int fd = -1;
  if (fd < 0) {
    const char* folder = std::getenv("TMPDIR");
    // mkstemps replaces the six X's in place and needs to be told how many characters follow them:
    // the six of ".input".
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kumoza-fuzz-XXXXXX.input";
    // The name has an extension, so no command adds its default one.
    fd = ::mkstemps(pattern.data(), 6);
    Require(fd >= 0, "cannot create the scratch input file");
    // `path` was constructed before the handler below is registered, so at exit the handler runs
    // before the string is destroyed.
    path = pattern;
    // The scratch file goes when the process ends normally.
    std::atexit([] { ::unlink(path.c_str()); });
  }
  // Emptied first, or a shorter input would keep the tail of a longer one before it. Each call
  // therefore replaces what the returned path held.
  Require(::ftruncate(fd, 0) == 0, "cannot empty the scratch input file");
  std::size_t done = 0;
  while (done < size) {
    // pwrite may write less than asked, hence the loop. It takes its offset from `done`, so the
    // descriptor's own position, which is never rewound, does not matter.
    ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    Require(n > 0, "cannot write the scratch input file");
    done += static_cast<std::size_t>(n);
  }
  return path;
}

std::optional<char32_t> Cp932CharacterOf(std::string_view character) {
  // Every one- and two-byte code, decoded alone: a code that decodes to one
  // character other than U+FFFD is a character of code page 932.
  static const std::vector<char32_t> table = [] {
    constexpr char32_t None = 0xFFFFFFFF;
    std::vector<char32_t> codes(0x10000, None);
    for (unsigned code = 0; code < 0x10000; ++code) {
      const unsigned lead = code >> 8;
      // Codes below 0x100 stand for a single byte, where a lead byte alone is no character; the
      // others stand for a pair. So 0x41 is tried as the byte 41, and 0x8140 as the bytes 81 40.
      if (code < 0x100 ? IsCp932LeadByte(static_cast<unsigned char>(code))
                       : !IsCp932LeadByte(static_cast<unsigned char>(lead)) ||
                             !IsCp932TrailByte(static_cast<unsigned char>(code & 0xFF))) {
        continue;
      }
      std::string bytes;
      if (code >= 0x100) bytes += static_cast<char>(lead);
      bytes += static_cast<char>(code & 0xFF);
      const std::string utf8 = DecodeCp932(bytes);
      std::size_t position = 0;
      auto c = NextUtf8Character(utf8, position);
      // The position test refuses a code that decodes to more than one character, such as U+FFFD
      // followed by the second byte read on its own.
      if (c && position == utf8.size() && *c != 0xFFFD) codes[code] = *c;
    }
    return codes;
  }();
  if (character.empty() || character.size() > 2) return std::nullopt;
  // Without the cast a byte from 0x80 up would be negative where char is signed, and the index
  // would fall outside the table.
  unsigned code = static_cast<unsigned char>(character[0]);
  if (character.size() == 2) code = code << 8 | static_cast<unsigned char>(character[1]);
  if (table[code] == 0xFFFFFFFF) return std::nullopt;
  return table[code];
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  // abort does not run the atexit handlers, so the scratch file stays behind with the content last
  // written to it.
  std::abort();
}

void ShowGeneratedRoster(AppState& state, int students) {
  state.roster.clear();
  for (int i = 0; i < students; ++i) {
    std::string n = DecimalText(i + 1);
    state.roster.push_back(Student{n, "Name " + n, "S" + n, "G" + n, "s" + n, "g" + n, ""});
  }
  // The roster ends in one empty record, as it does after ReadRosterFile; studentCount leaves it
  // out, so 30 students make 31 records.
  state.roster.emplace_back();
  state.studentCount = students;
  state.canShowRoster = state.canOutput = state.canChooseRuby = true;
  ShowRoster(state);
}

namespace {

void RequireStateSound(const AppState& state) {
  // A number-name file may give a studentCount that the roster does not
  // reach (or below zero); the commands must cope, which the sanitizers check.
  Require(state.columns >= MinGridSize && state.columns <= MaxGridSize, "columns out of range");
  Require(state.rows >= MinGridSize && state.rows <= MaxGridSize, "rows out of range");
  // Must hold before the loop below, which walks the desks by the state's columns and rows rather
  // than the grid's.
  Require(state.seatGrid.columns == state.columns && state.seatGrid.rows == state.rows, "grid does not follow the size");
  Require(state.totalDesks == state.columns * state.rows, "total desks");
  Require(state.entryList.rows >= 1 && state.entryList.columns >= 1, "entry list shape");
  for (int c = 0; c < state.columns; ++c) {
    for (int r = 0; r < state.rows; ++r) {
      std::int32_t occupant = SeatedStudent(state, c, r);
      // Occupants are indexes from 0: with 30 students, 0 to 29 pass. When studentCount is zero or
      // negative, NoStudent alone does.
      Require(occupant == NoStudent || (occupant >= 0 && occupant < state.studentCount), "desk names no student");
    }
  }
}

void Touch(const std::string& text) {
  // Keeps the documents from being optimised away and reads every byte.
  volatile char sink = 0;
  for (char c : text) sink = static_cast<char>(sink ^ c);
}

}  // namespace

void UseEverythingRead(AppState& state, FuzzPlatform& platform) {
  RequireStateSound(state);

  // A constant time, so that what the numbering takes from the clock is the same on every run and
  // a finding can be repeated.
  FixedClock clock(1234567890);
  NumberSeats(state, clock);
  for (int c = 0; c < state.seatGrid.columns; ++c)
    for (int r = 0; r < state.seatGrid.rows; ++r) Require(!state.seatGrid.At(c, r).empty(), "desk left unnumbered");
  Touch(SeatNumberFileText(state));
  Touch(LotterySlipsText(state));
  Touch(SeatNumberSheetText(state));

  // Runs before canAssemble is tested, so that a change the check makes to that flag decides
  // whether the chart is assembled.
  if (state.canCheck) CheckSeatNumbers(state, platform);
  RequireStateSound(state);
  if (state.canAssemble) {
    AssembleChart(state);
    RequireStateSound(state);
    // Move the first desk's name to the last desk and back.
    state.seatCurrentColumn = 0;
    state.seatCurrentRow = 0;
    CutName(state);
    // The indicator is ticked between the two cuts, before anything has been pasted back.
    QueueIndicatorTick(state);
    // Desks count from 0: a grid of 6 columns and 5 rows has its last desk at column 5, row 4.
    state.seatCurrentColumn = state.columns - 1;
    state.seatCurrentRow = state.rows - 1;
    CutName(state);
    PasteName(state);
    state.seatCurrentColumn = 0;
    state.seatCurrentRow = 0;
    PasteName(state);
    QueueIndicatorMouseMove(state);
    RequireStateSound(state);
  }
  if (state.canSaveEntries) Touch(NumberNameFileText(state));
  if (state.canOutput) {
    Touch(SeatingChartText(state, RubyMode::WithoutRuby));
    Touch(SeatingChartText(state, RubyMode::WithRuby));
  }
  // A cleared list and grid still write sound documents.
  ClearEntryList(state);
  ClearSeats(state);
  RequireStateSound(state);
  // Written whatever canSaveEntries says, unlike above, because the cleared list must also give a
  // document.
  Touch(NumberNameFileText(state));
}

}  // namespace kumoza::fuzz
