// The CP932 converter on Windows: code page 932 through the system's wide
// character calls, brought in line with glibc's CP932 where the two differ.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/text/Cp932Converter.h"
#include "core/text/Sjis.h"

namespace kumoza {
namespace {

constexpr UINT CodePage = 932;

// Characters glibc writes in CP932 that Windows leaves without a code: the
// look-alikes of CP932's yen sign, overline, dashes, minus and wave dash.
struct Extra {
  char32_t character;
  const char* code;
};
constexpr Extra Extras[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},     {0x00AC, "\x81\xCA"}, {0x2014, "\x81\x5C"},
    {0x2016, "\x81\x61"}, {0x203E, "\x7E"},     {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
};

// Bytes Windows reads as characters of their own that glibc holds invalid:
// 0x80, 0xA0 and 0xFD to 0xFF (Windows: U+0080, U+F8F0 to U+F8F3).
bool GlibcInvalidSingleByte(unsigned char byte) { return byte == 0x80 || byte == 0xA0 || byte >= 0xFD; }

bool LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

Cp932Encoder::Cp932Encoder() = default;
Cp932Encoder::~Cp932Encoder() = default;

std::string Cp932Encoder::CodeOf(char32_t character) {
  if (character >= 0x10000 || (character >= 0xD800 && character <= 0xDFFF)) return std::string();
  for (const Extra& extra : Extras) {
    if (extra.character == character) return extra.code;
  }
  if (character == 0x80 || (character >= 0xF8F0 && character <= 0xF8F3)) return std::string();
  const wchar_t wide = static_cast<wchar_t>(character);
  char out[4];
  BOOL usedDefault = FALSE;
  // No "best fit": a character without its own code is refused, not replaced by a look-alike.
  int n = ::WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, out, sizeof out, nullptr, &usedDefault);
  if (n <= 0 || n > 2 || usedDefault) return std::string();
  return std::string(out, static_cast<std::size_t>(n));
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string utf8;
  utf8.reserve(cp932.size() * 3 / 2);
  std::size_t i = 0;
  while (i < cp932.size()) {
    const unsigned char lead = static_cast<unsigned char>(cp932[i]);
    if (lead < 0x80) {  // ASCII as it is
      utf8 += static_cast<char>(lead);
      ++i;
      continue;
    }
    const bool pair = LeadByte(lead) && i + 1 < cp932.size();
    wchar_t wide[2];
    int n = 0;
    if (pair || (!LeadByte(lead) && !GlibcInvalidSingleByte(lead))) {
      n = ::MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, cp932.data() + i, pair ? 2 : 1, wide, 2);
    }
    if (n == 1) {
      utf8 += Utf8Of(static_cast<char32_t>(wide[0]));
      i += pair ? 2 : 1;
    } else {
      utf8 += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return utf8;
}

}  // namespace kumoza
