#include "core/text/Sjis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <map>
#include <mutex>
#include <stdexcept>

namespace kumoza {
namespace {

#include "core/text/Cp932Table.inc"

constexpr char16_t NoCharacter = 0xFFFF;
constexpr int FirstTrail = 0x40;
constexpr int TrailCount = 0xFC - 0x40 + 1;

// The row of Cp932DoubleBytes of a lead byte.
constexpr int LeadRow(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

static_assert(sizeof Cp932DoubleBytes / sizeof Cp932DoubleBytes[0] == static_cast<std::size_t>(LeadRow(0xFC) + 1) * TrailCount);

// The character of a two-byte code, NoCharacter when it reads as none.
char16_t PairUnit(unsigned char lead, unsigned char trail) {
  if (!IsCp932LeadByte(lead) || trail < FirstTrail || trail >= FirstTrail + TrailCount) return NoCharacter;
  return Cp932DoubleBytes[LeadRow(lead) * TrailCount + (trail - FirstTrail)];
}

// CP932 bytes of every character of the Basic Multilingual Plane (one or
// two, or none), derived from the table on first use: the first code that
// reads as the character, except where the table names another.
struct EncodeTable : Cp932EncodeTable {
  void Set(unsigned c, unsigned code) {
    if (code == NoCharacter) {
      size[c] = 0;
    } else if (code < 0x100) {
      bytes[c] = {static_cast<char>(code), '\0'};
      size[c] = 1;
    } else {
      bytes[c] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      size[c] = 2;
    }
  }
  EncodeTable() {
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned c = Cp932SingleBytes[b];
      if (c != NoCharacter && size[c] == 0) Set(c, b);
    }
    for (int row = 0; row <= LeadRow(0xFC); ++row) {
      const unsigned lead = row <= LeadRow(0x9F) ? 0x81 + row : 0xE0 + (row - LeadRow(0xE0));
      for (int t = 0; t < TrailCount; ++t) {
        const unsigned c = Cp932DoubleBytes[row * TrailCount + t];
        if (c != NoCharacter && size[c] == 0) Set(c, lead << 8 | (FirstTrail + t));
      }
    }
    for (const auto& [c, code] : Cp932EncodeExceptions) Set(c, code);
  }
};

std::atomic<bool> encodeTableBuilt{false};

const EncodeTable& TheEncodeTable() {
  static const EncodeTable table;
  encodeTableBuilt.store(true, std::memory_order_release);
  return table;
}

// The CP932 code of one character found by searching the decoding tables, by
// the rule the encode table is built by; NoCharacter when it has none. Slow
// (a search of the tables), for the few characters of the program's own
// literals before anything else needs the whole encode table.
unsigned SearchedCode(char32_t c) {
  if (c >= 0x10000 || c == NoCharacter) return NoCharacter;
  for (const auto& [character, code] : Cp932EncodeExceptions) {
    if (character == c) return code;
  }
  for (unsigned b = 0; b < 256; ++b) {
    if (Cp932SingleBytes[b] == c) return b;
  }
  const auto* end = std::end(Cp932DoubleBytes);
  const auto* at = std::find(std::begin(Cp932DoubleBytes), end, static_cast<unsigned short>(c));
  if (at == end) return NoCharacter;
  const int index = static_cast<int>(at - std::begin(Cp932DoubleBytes));
  const int row = index / TrailCount;
  const unsigned lead = row <= LeadRow(0x9F) ? 0x81 + row : 0xE0 + (row - LeadRow(0xE0));
  return lead << 8 | (FirstTrail + index % TrailCount);
}

}  // namespace

const Cp932EncodeTable& Cp932Codes() { return TheEncodeTable(); }

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& position) {
  if (position >= text.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(position);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  std::size_t length;
  char32_t c;
  char32_t smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (position + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = byte(position + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (next & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  position += length;
  return c;
}

std::string_view Cp932CodeOf(char32_t c) {
  if (c >= 0x10000) return {};
  const EncodeTable& table = TheEncodeTable();
  return std::string_view(table.bytes[c].data(), table.size[c]);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8, std::string* problem) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[position]);
    if (lead < 0x80) {  // the common case: a run of plain ASCII passes through
      std::size_t run = position + 1;
      while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
      out.append(utf8.data() + position, run - position);
      position = run;
      continue;
    }
    auto c = NextUtf8Character(utf8, position);
    if (!c) {
      if (problem) problem->clear();
      return std::nullopt;
    }
    std::string_view code = Cp932CodeOf(*c);
    if (code.empty()) {
      if (problem) *problem = Utf8Of(*c);
      return std::nullopt;
    }
    out += code;
  }
  return out;
}

std::optional<std::string> EncodeCp932BySearch(std::string_view utf8) {
  std::string out;
  std::size_t position = 0;
  while (position < utf8.size()) {
    if (static_cast<unsigned char>(utf8[position]) < 0x80) {  // plain ASCII passes through
      out += utf8[position++];
      continue;
    }
    const auto c = NextUtf8Character(utf8, position);
    if (!c) return std::nullopt;
    const unsigned code = SearchedCode(*c);
    if (code == NoCharacter) return std::nullopt;
    if (code >= 0x100) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

const std::string& Cp932Literal(std::u8string_view utf8Literal) {
  static std::mutex mutex;
  static std::map<std::u8string, std::string, std::less<>> cache;
  // Each thread remembers where the literals it asked for lie, so that a
  // literal asked for again (once per character, by some writers) is found
  // without the lock; the text is compared all the same, for a view that
  // is not a literal.
  struct Remembered {
    const char8_t* data = nullptr;
    const std::u8string* text = nullptr;
    const std::string* bytes = nullptr;
  };
  thread_local std::array<Remembered, 256> remembered{};
  Remembered& slot =
      remembered[(reinterpret_cast<std::uintptr_t>(utf8Literal.data()) >> 2 ^ utf8Literal.size()) % remembered.size()];
  if (slot.data == utf8Literal.data() && slot.text && *slot.text == utf8Literal) return *slot.bytes;
  std::lock_guard lock(mutex);
  auto it = cache.find(utf8Literal);
  if (it == cache.end()) {
    // The few literals shown when the program opens do not build the whole
    // encode table: they are searched for in the decoding tables.
    auto bytes = encodeTableBuilt.load(std::memory_order_acquire) ? EncodeCp932(Utf8(utf8Literal))
                                                                   : EncodeCp932BySearch(Utf8(utf8Literal));
    if (!bytes) throw std::logic_error("literal without a CP932 form: " + Utf8(utf8Literal));
    it = cache.emplace(std::u8string(utf8Literal), std::move(*bytes)).first;
  }
  slot = {utf8Literal.data(), &it->first, &it->second};
  return it->second;
}

std::optional<std::string> EncodeCp932(std::string_view utf8) { return Utf8ToCp932(utf8, nullptr); }

namespace {

constexpr bool IsJisX0208Code(unsigned char lead, unsigned char trail) {
  if (!IsCp932LeadByte(lead) || !IsCp932TrailByte(trail)) return false;
  // Shift_JIS packs two rows of 94 cells into one lead byte.
  const int rowPair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  const bool evenRow = trail >= 0x9F;
  const int row = rowPair * 2 + (evenRow ? 2 : 1);
  const int cell = evenRow ? trail - 0x9E : (trail <= 0x7E ? trail - 0x3F : trail - 0x40);
  auto within = [cell](std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& range : ranges) {
      if (cell >= range.first && cell <= range.second) return true;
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
    default: return row >= 16 && row <= 83;  // the kanji
  }
}

constexpr std::array<std::uint64_t, 178> JisX0208BitsTable() {
  static_assert(LeadRow(0xE0) == 31 && TrailCount == 189 && (LeadRow(0xFC) + 1) * TrailCount <= 178 * 64,
                "the layout Sjis.h reads the bits with");
  std::array<std::uint64_t, 178> words{};
  for (int row = 0; row <= LeadRow(0xFC); ++row) {
    const int lead = row <= LeadRow(0x9F) ? 0x81 + row : 0xE0 + (row - LeadRow(0xE0));
    for (int t = 0; t < TrailCount; ++t) {
      const int bit = row * TrailCount + t;
      if (IsJisX0208Code(static_cast<unsigned char>(lead), static_cast<unsigned char>(FirstTrail + t))) {
        words[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
      }
    }
  }
  return words;
}

}  // namespace

constinit const std::array<std::uint64_t, 178> Cp932JisX0208Bits = JisX0208BitsTable();

std::optional<char32_t> Cp932CodePoint(std::string_view character) {
  char16_t unit = NoCharacter;
  if (character.size() == 1) {
    unit = Cp932SingleBytes[static_cast<unsigned char>(character[0])];
  } else if (character.size() == 2) {
    unit = PairUnit(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]));
  }
  if (unit == NoCharacter) return std::nullopt;
  return unit;
}

std::string FirstCharacterWithoutCp932(std::string_view utf8) {
  std::size_t position = 0;
  while (position < utf8.size()) {
    const std::size_t start = position;
    auto c = NextUtf8Character(utf8, position);
    // A byte that starts no character is named alone: the characters after
    // it are not part of the fault.
    if (!c) return std::string(utf8.substr(start, 1));
    if (Cp932CodeOf(*c).empty()) return std::string(utf8.substr(start, position - start));
  }
  return std::string();
}

std::string DecodeCp932(std::string_view cp932) {
  std::string utf8;
  utf8.reserve(cp932.size() + cp932.size() / 2);
  AppendCp932AsUtf8(cp932, utf8);
  return utf8;
}

void AppendCp932AsUtf8(std::string_view cp932, std::string& utf8) {
  // No byte of CP932 takes more than three bytes of UTF-8 (a half-width kana,
  // or U+FFFD for a byte that starts no character).
  const std::size_t start = utf8.size();
  utf8.resize(start + 3 * cp932.size());
  char* out = utf8.data() + start;
  const std::size_t size = cp932.size();
  std::size_t i = 0;
  while (i < size) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    if (byte < 0x80) {  // ASCII is copied as it is
      *out++ = static_cast<char>(byte);
      ++i;
      continue;
    }
    char16_t unit = Cp932SingleBytes[byte];
    std::size_t length = 1;
    if (unit == NoCharacter && i + 1 < size) {
      unit = PairUnit(byte, static_cast<unsigned char>(cp932[i + 1]));
      length = 2;
    }
    if (unit == NoCharacter) {
      // A byte that starts no character: U+FFFD, and reading goes on with the next byte.
      unit = 0xFFFD;
      length = 1;
    }
    if (unit < 0x80) {
      *out++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
      *out++ = static_cast<char>(0xC0 | (unit >> 6));
      *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      *out++ = static_cast<char>(0xE0 | (unit >> 12));
      *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
    i += length;
  }
  utf8.resize(static_cast<std::size_t>(out - utf8.data()));
}

}  // namespace kumoza
