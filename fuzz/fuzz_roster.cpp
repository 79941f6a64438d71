// The roster reader on arbitrary bytes, through the command that opens it,
// followed by every command that uses the roster.
#include "FuzzSupport.h"
#include "core/Roster.h"

using namespace kumoza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::InputAsFile(data, size);
  AppState state;
  fuzz::FuzzPlatform platform;
  platform.openAnswer = path;
  OpenRoster(state, platform);
  fuzz::Require(platform.retryBoxes == 0, "a readable roster was reported as unopenable");
  fuzz::Require(state.canShowRoster, "a read roster did not enable showing it");
  fuzz::UseEverythingRead(state, platform);
  return 0;
}
