#pragma once

// The system's own CP932 converter, behind Sjis.cpp: glibc's iconv on Linux
// (PosixCp932.cpp), the Windows code page 932 (WindowsCp932.cpp). Both give
// the same bytes for every character: where Windows differs from glibc, its
// file follows glibc, so a file written on one system is read the same on the
// other.

#include <string>
#include <string_view>

namespace kumoza {

// Converts one character at a time.
class Cp932Encoder {
 public:
  Cp932Encoder();
  ~Cp932Encoder();
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;
  // The CP932 bytes of a character of the Basic Multilingual Plane (one or
  // two), or the empty text when CP932 has no code for it.
  std::string CodeOf(char32_t character);

 private:
  void* state_ = nullptr;
};

// CP932 to UTF-8. A byte that starts no valid CP932 character becomes U+FFFD
// and reading goes on with the next byte.
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace kumoza
