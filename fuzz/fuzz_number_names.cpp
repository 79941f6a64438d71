// The number-name file reader on arbitrary bytes, through the load command;
// then every command that uses the entry list and roster it rebuilt.
#include "FuzzSupport.h"
#include "core/commands/EntryList.h"

using namespace kumoza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::InputAsFile(data, size);
  AppState state;
  fuzz::FuzzPlatform platform;
  platform.openAnswer = path;
  LoadNumberNames(state, platform);
  fuzz::Require(platform.retryBoxes == 0, "a readable number-name file was reported as unopenable");
  fuzz::UseEverythingRead(state, platform);
  return 0;
}
