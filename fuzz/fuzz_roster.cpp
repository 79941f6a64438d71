// The roster reader on arbitrary bytes, through the command that opens it,
// then every command that uses the roster: shown in the entry list, every
// student given a distinct drawn number, checked, assembled and printed.
#include "FuzzSupport.h"
#include "core/commands/Roster.h"
#include "core/text/WholeNumber.h"

using namespace kumoza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::InputAsFile(data, size);
  AppState state;
  state.columns = state.rows = 12;
  state.totalDesks = 144;
  state.seatGrid.Resize(12, 12);
  fuzz::FuzzPlatform platform;
  platform.openAnswer = path;
  OpenRoster(state, platform);
  fuzz::Require(platform.retryBoxes == 0, "a readable roster was reported as unopenable");
  if (!state.canShowRoster) {
    // Refused (not text, or a character CP932 cannot hold): told, and nothing changed.
    fuzz::Require(platform.messages == 1 && state.roster.empty() && state.studentCount == 0, "a refused roster");
    return 0;
  }
  fuzz::Require(state.roster.size() == static_cast<std::size_t>(state.studentCount) + 1, "roster size");
  ShowRoster(state);
  fuzz::Require(state.entryList.rows == state.studentCount + 1, "entry list rows");
  // The teacher types the numbers drawn: student i drew desk number i + 1.
  for (int i = 0; i < state.studentCount && i < 144; ++i) state.entryList.Set(1, i + 1, DecimalText(i + 1));
  fuzz::UseEverythingRead(state, platform);
  return 0;
}
