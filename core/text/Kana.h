#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/text/Utf8.h"

namespace kumoza {

// Kana of UTF-8 text: readings in hiragana, as the roster keeps them.

// Half-width katakana U+FF61..U+FF9D as full-width characters.
inline constexpr std::array<char32_t, 61> HalfWidthKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3};

// Whether a full-width katakana has a voiced (ガ) or a semi-voiced (パ) form
// right after it in Unicode.
constexpr bool TakesVoicedMark(char32_t k) {
  return (k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) || (k >= 0x30C4 && k <= 0x30C8 && (k - 0x30C4) % 2 == 0) ||
         (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0);
}
constexpr bool TakesSemiVoicedMark(char32_t k) { return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0; }

// A reading in hiragana: katakana, full-width or half-width, become
// hiragana; everything else stays. Katakana without a hiragana in the
// roster's character set (ヴ, ヵ, ヶ, ヷ…) stay katakana. Each character of
// the reading is handed to `emit` in turn; false (after some characters
// may have been handed on) when the text is not valid UTF-8.
template <typename Emit>
bool ForEachHiraganaCharacter(std::string_view utf8, Emit&& emitCharacter) {
  // The last character is held back until the next one shows whether a
  // half-width (semi-)voiced mark joins it.
  std::optional<char32_t> held;
  auto emit = [&](char32_t c) {
    if (c >= 0x30A1 && c <= 0x30F3) c -= 0x60;       // ァ..ン → ぁ..ん
    else if (c == 0x30FD || c == 0x30FE) c -= 0x60;  // ヽヾ → ゝゞ
    emitCharacter(c);
  };
  std::size_t position = 0;
  while (position < utf8.size()) {
    auto c = NextUtf8CharacterFast(utf8, position);
    if (!c) return false;
    if (*c == 0xFF9E || *c == 0xFF9F) {  // half-width (semi-)voiced mark
      if (*c == 0xFF9E && held && *held == 0x30A6) {
        held = 0x30F4;  // ヴ
      } else if (*c == 0xFF9E && held && TakesVoicedMark(*held)) {
        *held += 1;
      } else if (*c == 0xFF9F && held && TakesSemiVoicedMark(*held)) {
        *held += 2;
      } else {
        if (held) emit(*held);
        held = *c == 0xFF9E ? 0x309B : 0x309C;
      }
      continue;
    }
    if (held) emit(*held);
    held = *c >= 0xFF61 && *c <= 0xFF9D ? HalfWidthKana[*c - 0xFF61] : *c;
  }
  if (held) emit(*held);
  return true;
}

}  // namespace kumoza
