/*
 * Converts text between CP932 and UTF-8 through iconv, and works out JIS rows and cells by
 * arithmetic. Convert runs one whole conversion with its own iconv descriptor. Encoding and
 * single-character lookup use it strictly, so one bad byte gives nothing, while DecodeCp932 uses
 * it leniently and gets text back. sjis puts a process-wide cache, guarded by a mutex, in front of
 * EncodeCp932.
 */
#include "core/Sjis.h"

#include <iconv.h>

#include <cerrno>
#include <initializer_list>
#include <utility>
#include <map>
#include <mutex>
#include <stdexcept>

namespace kumoza {
namespace {

// One conversion through iconv. With `lenient`, an invalid input byte becomes
// U+FFFD (only used when decoding); otherwise any problem gives nothing.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input,
                                   bool lenient) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  std::string out;
  out.resize(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  std::optional<std::string> result;
  for (;;) {
    // Once the input is used up, the null input pointer makes iconv flush its state and return 0.
    // That ends the loop when the last byte was a replaced one.
    size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &dst, &dstLeft);
    if (rc != static_cast<size_t>(-1)) {
      if (inLeft == 0) {
        out.resize(out.size() - dstLeft);
        result = std::move(out);
        break;
      }
      continue;
    }
    if (errno == E2BIG) {  // cannot happen with 4 bytes per input byte, but stay safe
      // Resizing may move the buffer, so dst is rebuilt from the count of bytes already written.
      size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    if (!lenient) break;
    // EILSEQ or EINVAL: replace one byte by U+FFFD and go on.
    static const char replacement[] = "\xEF\xBF\xBD";
    if (dstLeft < 3) {
      size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2 + 3);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    for (int i = 0; i < 3; ++i) *dst++ = replacement[i];
    dstLeft -= 3;
    ++in;
    --inLeft;
    // Puts the descriptor back in its initial state, so that the next byte is read as the start of
    // a character.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return result;
}

}  // namespace

// The reference stays good after the lock is released: entries are never erased, and a map does
// not move its nodes when others are added.
const std::string& sjis(std::u8string_view utf8Literal) {
  static std::mutex mutex;
  static std::map<std::u8string, std::string, std::less<>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(utf8Literal);
  if (it != cache.end()) return it->second;
  auto bytes = EncodeCp932(Utf8(utf8Literal));
  if (!bytes) throw std::logic_error("literal without a CP932 form: " + Utf8(utf8Literal));
  return cache.emplace(std::u8string(utf8Literal), std::move(*bytes)).first->second;
}

std::optional<std::string> EncodeCp932(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  return Convert("CP932", "UTF-8", utf8, false);
}

// Example: 0x88 0x9F gives rowPair 7, an even row, so row 16 and cell 1, which is kanji. Leads
// from 0xE0 continue the count where 0x9F stopped (30, then 31).
bool IsJisX0208(unsigned char lead, unsigned char trail) {
  if (!IsCp932LeadByte(lead) || !IsCp932TrailByte(trail)) return false;
  // Shift_JIS packs two rows of 94 cells into one lead byte.
  const int rowPair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  const bool evenRow = trail >= 0x9F;
  const int row = rowPair * 2 + (evenRow ? 2 : 1);
  // Trail byte 0x7F is not used, so 0x7E is cell 63 and 0x80 is cell 64.
  const int cell = evenRow ? trail - 0x9E : (trail <= 0x7E ? trail - 0x3F : trail - 0x40);
  auto within = [cell](std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [first, last] : ranges) {
      if (cell >= first && cell <= last) return true;
    }
    return false;
  };
  switch (row) {
    case 1: return true;
    case 2: return within({{1, 14}, {26, 33}, {42, 48}, {60, 74}, {82, 89}, {94, 94}});
    case 3: return within({{16, 25}, {33, 58}, {65, 90}});  // digits and Latin letters
    case 4: return cell <= 83;  // hiragana
    case 5: return cell <= 86;  // katakana
    case 6: return within({{1, 24}, {33, 56}});  // Greek
    case 7: return within({{1, 33}, {49, 81}});  // Cyrillic
    case 8: return cell <= 32;  // box drawing
    case 47: return cell <= 51;
    case 84: return cell <= 6;
    // Rows 9 to 15 and those from 85 up are refused here.
    default: return row >= 16 && row <= 83;  // the kanji
  }
}

std::optional<char32_t> Cp932CodePoint(std::string_view character) {
  if (character.empty() || character.size() > 2) return std::nullopt;
  auto utf8 = Convert("UTF-8", "CP932", character, false);
  if (!utf8 || utf8->empty()) return std::nullopt;
  const auto* u = reinterpret_cast<const unsigned char*>(utf8->data());
  const std::size_t length = u[0] < 0x80 ? 1 : u[0] < 0xE0 ? 2 : u[0] < 0xF0 ? 3 : 4;
  if (length != utf8->size()) return std::nullopt;  // more than one character
  // The mask keeps the payload bits of the first byte. E3 81 82 has length 3: 0xE3 & 0x0F is 3,
  // and two steps of six bits give 0x3042.
  char32_t code = length == 1 ? u[0] : u[0] & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (u[i] & 0x3F);
  return code;
}

std::string DecodeCp932(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  // A lenient Convert leaves its loop only with a result, so the optional is always filled here.
  return *Convert("UTF-8", "CP932", cp932, true);
}

}  // namespace kumoza
