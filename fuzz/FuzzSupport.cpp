#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/Roster.h"
#include "core/SeatNumbering.h"

namespace kumoza::fuzz {

const std::string& InputAsFile(const std::uint8_t* data, std::size_t size) {
  static std::string path;
  static int fd = -1;
  if (fd < 0) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kumoza-fuzz-XXXXXX.input";
    // The name has an extension, so no command adds its default one.
    fd = ::mkstemps(pattern.data(), 6);
    Require(fd >= 0, "cannot create the scratch input file");
    path = pattern;
    // The scratch file goes when the process ends normally.
    std::atexit([] { ::unlink(path.c_str()); });
  }
  Require(::ftruncate(fd, 0) == 0, "cannot empty the scratch input file");
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    Require(n > 0, "cannot write the scratch input file");
    done += static_cast<std::size_t>(n);
  }
  return path;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

void UseEverythingRead(AppState& state, FuzzPlatform& platform) {
  (void)platform;
  Require(state.studentCount >= 0, "negative student count");
  Require(state.roster.size() == static_cast<std::size_t>(state.studentCount) + 1 || state.roster.empty(),
          "roster size and student count disagree");
  ShowRoster(state);
  Require(state.entryList.rows == state.studentCount + 1, "entry list rows");

  FixedClock clock(1234567890);
  NumberSeats(state, clock);
  for (int c = 0; c < state.seatGrid.columns; ++c)
    for (int r = 0; r < state.seatGrid.rows; ++r) Require(!state.seatGrid.At(c, r).empty(), "desk left unnumbered");
}

}  // namespace kumoza::fuzz
