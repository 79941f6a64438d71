#include "core/Sjis.h"

#include <iconv.h>

#include <cerrno>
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

std::string DecodeCp932(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  return *Convert("UTF-8", "CP932", cp932, true);
}

}  // namespace kumoza
