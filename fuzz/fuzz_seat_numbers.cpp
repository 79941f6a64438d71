// The seat-number file reader on arbitrary bytes, through the load command,
// for a class whose roster is shown and whose numbers are entered; then every
// command that uses the grid it read.
#include "FuzzSupport.h"
#include "core/commands/SeatNumbering.h"
#include "core/formats/SeatNumberFile.h"
#include "core/text/WholeNumber.h"

using namespace kumoza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::InputAsFile(data, size);
  AppState state;
  fuzz::ShowGeneratedRoster(state, 30);
  for (int i = 0; i < 30; ++i) state.entryList.Set(1, i + 1, DecimalText(i + 1));
  fuzz::FuzzPlatform platform;
  platform.openAnswer = path;
  LoadSeatNumbers(state, platform);
  fuzz::Require(platform.retryBoxes == 0, "a readable seat-number file was reported as unopenable");
  fuzz::UseEverythingRead(state, platform);
  return 0;
}
