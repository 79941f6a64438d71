#include "core/formats/ClassListFile.h"

#include <optional>
#include <string_view>

#include "core/Messages.h"
#include "core/formats/FileErrors.h"
#include "core/system/FileSystem.h"
#include "core/text/Sjis.h"
#include "core/text/Utf8.h"

namespace kumoza {
namespace {

// A class list of a few hundred students is a few tens of kilobytes; a file
// far beyond this was chosen by mistake and is not read whole.
constexpr std::size_t LargestClassList = 16u * 1024 * 1024;

constexpr std::string_view Utf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianBom = "\xFE\xFF";

// UTF-16 text after its byte-order mark as UTF-8; nothing when it is no
// UTF-16 (an odd number of bytes, a surrogate without its pair).
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    out += Utf8Of(unit);
  }
  return out;
}

}  // namespace

ClassListTable ReadClassListFile(const std::string& path, const std::string& bareName) {
  InputFile file(path);
  if (!file.IsOpen()) throw OpenFailure(bareName);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    std::ptrdiff_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) throw OpenFailure(bareName);
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > LargestClassList) {
      throw FileRefusal(messages::ClassListTooLarge(bareName));
    }
  }
  ClassListTable table;
  const std::string_view start = std::string_view(bytes).substr(0, 2);
  if (start == Utf16LittleEndianBom || start == Utf16BigEndianBom) {
    auto text = Utf16ToUtf8(std::string_view(bytes).substr(2), start == Utf16BigEndianBom);
    if (!text || text->find('\0') != std::string::npos) throw FileRefusal(messages::FileIsNotText(bareName));
    table.utf16 = true;
    table.separator = GuessCsvSeparator(*text);
    table.rows = ParseCsv(*text, table.separator);
    return table;
  }
  if (bytes.find('\0') != std::string::npos) throw FileRefusal(messages::FileIsNotText(bareName));
  table.utf8 = IsUtf8Text(bytes);
  if (table.utf8) {
    std::string_view text = bytes;
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    table.separator = GuessCsvSeparator(text);
    table.rows = ParseCsv(text, table.separator);
  } else {
    // Shift_JIS fields are shown and worked on as Unicode; what CP932 held
    // converts back to the same characters.
    table.separator = GuessCsvSeparator(bytes);
    table.rows = ParseCp932Csv(bytes, table.separator);
  }
  return table;
}

}  // namespace kumoza
