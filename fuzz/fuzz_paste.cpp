// The clipboard paste on arbitrary bytes as the clipboard's text, into the
// entry list of a shown roster at a row chosen by the first byte; then the
// check and every command after it.
#include "FuzzSupport.h"
#include "core/commands/EntryList.h"

using namespace kumoza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AppState state;
  fuzz::ShowGeneratedRoster(state, 40);
  if (size > 0) {
    state.entryCurrentRow = data[0] % 48;  // also rows beyond the list
    ++data;
    --size;
  }
  fuzz::FuzzPlatform platform;
  platform.clipboard.assign(reinterpret_cast<const char*>(data), size);
  int rows = state.entryList.rows;
  PasteSeatNumbers(state, platform);
  fuzz::Require(state.entryList.rows == rows, "paste changed the list's length");
  fuzz::UseEverythingRead(state, platform);
  return 0;
}
