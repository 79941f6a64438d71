// The program's one CP932 table against the C library's CP932 converter it
// was made from: the committed table is what the generator writes today, and
// every conversion through it gives glibc's bytes and characters.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "core/text/Sjis.h"
#include "tools/Cp932TableSource.h"

namespace kumoza {
namespace {

// glibc's reading of CP932 bytes, a byte that starts no character read as
// U+FFFD and reading going on with the next byte.
std::string GlibcDecode(std::string_view cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(cp932.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(cp932.data());
  std::size_t inLeft = cp932.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
    std::memcpy(dst, "\xEF\xBF\xBD", 3);
    dst += 3;
    dstLeft -= 3;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(Cp932Table, CommittedTableIsWhatTheGeneratorWritesFromGlibc) {
  std::ifstream committed(KUMOZA_FIXTURES "/../../core/text/Cp932Table.inc", std::ios::binary);
  ASSERT_TRUE(committed) << "core/text/Cp932Table.inc not found";
  std::ostringstream text;
  text << committed.rdbuf();
  // Byte for byte; after a change of the C library, run kumoza_cp932_table.
  EXPECT_TRUE(text.str() == tools::Cp932TableSource());
}

TEST(Cp932Table, EveryCharacterOfThePlaneEncodesAsGlibcEncodesIt) {
  tools::Iconv glibc("CP932", "UTF-8");
  int encodable = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string expected;
    if (!glibc.Convert(Utf8Of(c), expected)) expected.clear();
    encodable += !expected.empty();
    ASSERT_EQ(Cp932CodeOf(c), expected) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(EncodeCp932(Utf8Of(c)), expected.empty() ? std::nullopt : std::optional(expected))
        << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_GT(encodable, 7000);
  EXPECT_EQ(Cp932CodeOf(0x1F600), "");  // beyond the plane
}

TEST(Cp932Table, EveryByteAndPairDecodesAsGlibcDecodesIt) {
  for (int first = 0; first < 256; ++first) {
    const std::string single(1, static_cast<char>(first));
    ASSERT_EQ(DecodeCp932(single), GlibcDecode(single)) << std::hex << first;
    for (int second = 0; second < 256; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(DecodeCp932(pair), GlibcDecode(pair)) << std::hex << first << ' ' << second;
    }
  }
}

// Texts of random bytes, mostly from the ranges where lead and second bytes
// meet, so that cut and broken characters stand between good ones.
TEST(Cp932Table, RandomTextsDecodeAsGlibcDecodesThem) {
  std::mt19937 random(932);
  const unsigned char likely[] = {0x81, 0x82, 0x88, 0x9F, 0xE0, 0xED, 0xFA, 0xFC, 0x40, 0x5C, 0x7F, 0x80,
                                  0xA0, 0xA1, 0xDF, 0xFD, 0xFF, 'A', '\r', '\n', 0x00};
  for (int text = 0; text < 3000; ++text) {
    std::string bytes(random() % 40, '\0');
    for (char& b : bytes) {
      b = static_cast<char>(random() % 3 == 0 ? likely[random() % sizeof likely] : random() % 256);
    }
    ASSERT_EQ(DecodeCp932(bytes), GlibcDecode(bytes)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace kumoza
#endif
