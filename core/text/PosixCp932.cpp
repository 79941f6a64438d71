// The CP932 converter on Linux: glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "core/text/Cp932Converter.h"
#include "core/text/Sjis.h"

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
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return result;
}

}  // namespace

Cp932Encoder::Cp932Encoder() {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
  state_ = cd;
}

Cp932Encoder::~Cp932Encoder() { iconv_close(static_cast<iconv_t>(state_)); }

std::string Cp932Encoder::CodeOf(char32_t character) {
  iconv_t cd = static_cast<iconv_t>(state_);
  std::string utf8 = Utf8Of(character);
  char* in = utf8.data();
  size_t inLeft = utf8.size();
  char out[8];
  char* dst = out;
  size_t dstLeft = sizeof out;
  if (iconv(cd, &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return std::string();
  }
  return std::string(out, sizeof out - dstLeft);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  return *Convert("UTF-8", "CP932", cp932, true);
}

}  // namespace kumoza
