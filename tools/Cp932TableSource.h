#pragma once

// Writes core/text/Cp932Table.inc, the program's one CP932 table, from the C
// library's CP932 converter (glibc's iconv). Used by the generator program
// (GenerateCp932Table.cpp) and by the test that regenerates the table and
// compares it byte for byte with the committed file. Linux only.

#include <iconv.h>

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kumoza::tools {

// The lead bytes of CP932's two-byte characters and the range of their
// second bytes, as the table lays its rows out.
inline constexpr int Cp932FirstTrail = 0x40;
inline constexpr int Cp932TrailCount = 0xFC - 0x40 + 1;
inline bool Cp932TableLead(int byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv from ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // The whole of `input` converted, or nothing when any of it does not convert.
  bool Convert(std::string input, std::string& output) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[32];
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return false;
    if (iconv(cd_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
    output.assign(buffer, sizeof buffer - outLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

// One UTF-16 unit of a decoded character; 0xFFFF when the bytes decode to
// nothing (or to more than one character of the Basic Multilingual Plane,
// which the generator refuses).
inline unsigned DecodedUnit(Iconv& decoder, const std::string& bytes) {
  std::string utf16;
  if (!decoder.Convert(bytes, utf16)) return 0xFFFF;
  if (utf16.size() != 2) throw std::runtime_error("a CP932 code that is not one UTF-16 unit");
  const unsigned unit = static_cast<unsigned char>(utf16[0]) | static_cast<unsigned char>(utf16[1]) << 8;
  if (unit == 0xFFFF || (unit >= 0xD800 && unit <= 0xDFFF)) throw std::runtime_error("a CP932 code outside the plane");
  return unit;
}

inline std::string Cp932TableSource() {
  Iconv decoder("UTF-16LE", "CP932");
  Iconv encoder("CP932", "UTF-16LE");

  std::array<unsigned, 256> single{};
  for (int b = 0; b < 256; ++b) single[b] = DecodedUnit(decoder, std::string(1, static_cast<char>(b)));
  std::vector<unsigned> pairs;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    if (single[lead] != 0xFFFF) continue;
    for (int trail = 0; trail < 0x100; ++trail) {
      const unsigned unit = DecodedUnit(decoder, std::string{static_cast<char>(lead), static_cast<char>(trail)});
      const bool inTable = Cp932TableLead(lead) && trail >= Cp932FirstTrail && trail < Cp932FirstTrail + Cp932TrailCount;
      if (unit != 0xFFFF && !inTable) throw std::runtime_error("a two-byte CP932 code outside the table's rows");
      if (inTable) pairs.push_back(unit);
    }
  }

  // Encoding: the first code of a character in byte order (single bytes
  // first), except where the converter says otherwise.
  std::map<unsigned, std::string> derived;
  for (int b = 0; b < 256; ++b) {
    if (single[b] != 0xFFFF) derived.emplace(single[b], std::string(1, static_cast<char>(b)));
  }
  std::size_t k = 0;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    if (!Cp932TableLead(lead)) continue;
    for (int t = 0; t < Cp932TrailCount; ++t, ++k) {
      if (pairs[k] != 0xFFFF) {
        derived.emplace(pairs[k], std::string{static_cast<char>(lead), static_cast<char>(Cp932FirstTrail + t)});
      }
    }
  }
  std::vector<std::pair<unsigned, std::string>> exceptions;
  for (unsigned c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string code;
    if (!encoder.Convert(std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)}, code)) code.clear();
    if (code.size() > 2) throw std::runtime_error("a CP932 code longer than two bytes");
    auto it = derived.find(c);
    const std::string expected = it == derived.end() ? std::string() : it->second;
    if (code != expected) exceptions.emplace_back(c, code);
  }

  std::string out;
  char text[64];
  auto hex = [&](unsigned value, bool last) {
    std::snprintf(text, sizeof text, "0x%04X%s", value, last ? "" : ",");
    out += text;
  };
  out +=
      "// The program's CP932 table, generated from glibc's CP932 converter by\n"
      "// tools/GenerateCp932Table; do not edit (a test regenerates it and compares).\n"
      "//\n"
      "// Cp932SingleBytes: the UTF-16 unit of each byte read alone.\n"
      "// Cp932DoubleBytes: the UTF-16 unit of each two-byte code, one row of 189\n"
      "//   second bytes (0x40..0xFC) per lead byte 0x81..0x9F, 0xE0..0xFC.\n"
      "// Cp932EncodeExceptions: the characters whose code is not the first code\n"
      "//   that reads as them in byte order (single bytes first), each with its\n"
      "//   code (0xFFFF: none), a one-byte code written as 0x00XX.\n"
      "// 0xFFFF marks bytes that read as no character.\n\n";
  out += "inline constexpr unsigned short Cp932SingleBytes[256] = {\n";
  for (int b = 0; b < 256; ++b) {
    hex(single[b], b == 255);
    out += b % 8 == 7 ? "\n" : " ";
  }
  out += "};\n\n";
  out += "inline constexpr unsigned short Cp932DoubleBytes[" + std::to_string(pairs.size()) + "] = {\n";
  k = 0;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    if (!Cp932TableLead(lead)) continue;
    std::snprintf(text, sizeof text, "// %02X\n", lead);
    out += text;
    for (int t = 0; t < Cp932TrailCount; ++t, ++k) {
      hex(pairs[k], k + 1 == pairs.size());
      out += t % 8 == 7 || t + 1 == Cp932TrailCount ? "\n" : " ";
    }
  }
  out += "};\n\n";
  out += "inline constexpr unsigned short Cp932EncodeExceptions[" + std::to_string(exceptions.size()) + "][2] = {\n";
  for (std::size_t i = 0; i < exceptions.size(); ++i) {
    const auto& [c, code] = exceptions[i];
    const unsigned value = code.empty() ? 0xFFFF
                           : code.size() == 1
                               ? static_cast<unsigned char>(code[0])
                               : static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1]);
    std::snprintf(text, sizeof text, "{0x%04X, 0x%04X}%s\n", c, value, i + 1 == exceptions.size() ? "" : ",");
    out += text;
  }
  out += "};\n";
  return out;
}

}  // namespace kumoza::tools
