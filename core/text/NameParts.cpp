/*
 * Trims and splits names by moving bounds over the UTF-8 bytes without copying, so the results are
 * valid only while the caller's text is. Splitting trims first, then trims both parts again, which
 * drops further spaces at the split.
 */
#include "core/text/NameParts.h"

namespace kumoza {
namespace {

inline bool IsSpaceAt(std::string_view text, std::size_t i, std::size_t& length) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    length = 1;
    return true;
  }
  // The size test must come before the next two bytes are read, as the text may end in a cut-off
  // character.
  if (c == IdeographicSpace[0] && i + IdeographicSpace.size() <= text.size() && text[i + 1] == IdeographicSpace[1] &&
      text[i + 2] == IdeographicSpace[2]) {
    length = IdeographicSpace.size();
    return true;
  }
  return false;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t length = 0;
  while (begin < text.size() && IsSpaceAt(text, begin, length)) begin += length;
  std::size_t end = text.size();
  // Going backwards, all three bytes are compared because other characters can end in the same
  // byte. Text of spaces alone skips this loop and gives an empty view.
  while (end > begin) {
    if (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n') {
      --end;
    } else if (end - begin >= IdeographicSpace.size() && text[end - 3] == IdeographicSpace[0] &&
               text[end - 2] == IdeographicSpace[1] && text[end - 1] == IdeographicSpace[2]) {
      end -= IdeographicSpace.size();
    } else {
      break;
    }
  }
  return text.substr(begin, end - begin);
}

std::pair<std::string_view, std::string_view> SplitAtFirstSpace(std::string_view name) {
  const std::string_view text = Trimmed(name);
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A quick filter: the first byte of the ideographic space also begins hiragana and katakana,
    // so IsSpaceAt decides.
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != IdeographicSpace[0]) continue;
    if (IsSpaceAt(text, i, length)) return {Trimmed(text.substr(0, i)), Trimmed(text.substr(i + length))};
  }
  return {text, std::string_view()};
}

}  // namespace kumoza
