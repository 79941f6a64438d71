/*
 * Turns full-width digits of class-list numbers into half-width ones, and reports numbers that are
 * empty, not digits or used twice. The two steps do not call each other: FindNumberProblems takes
 * numbers as given, so one with full-width digits or outer spaces counts as NotANumber. It goes
 * through the list once, remembering the row where each valid number first stood.
 */
#include "core/text/AttendanceNumbers.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/text/NameParts.h"
#include "core/text/Sjis.h"

namespace kumoza {
bool IsAttendanceNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// Where each number of up to 17 digits was first seen, kept in one table
// without a heap block per number: a number is told apart by its value and
// its length ("07" is not "7").
class FirstRowsOfShortNumbers {
 public:
  static constexpr std::size_t LongestDigits = 17;

  explicit FirstRowsOfShortNumbers(std::size_t count) {
    // At least two slots per number, so a probe always reaches an empty slot and ends; a power of
    // two, so a mask can wrap the index. 20 numbers get 64 slots.
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    slots_.resize(capacity);
  }

  // The row that has the number first, and whether that is `row` (the number is new).
  std::pair<int, bool> FirstRow(std::string_view digits, int row) {
    std::uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // 17 digits stay below 2^57, so the shift loses nothing, and the length fits the five freed
    // bits: "7" gives 226, "07" gives 227.
    const std::uint64_t key = (value << 5 | digits.size()) + 1;  // 0 is an empty slot
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.key == key) return {slot.row, false};
      if (slot.key == 0) {
        slot = {key, row};
        return {row, true};
      }
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    int row = 0;
  };
  std::vector<Slot> slots_;
};

}  // namespace

std::string_view NormalisedNumber(std::string_view text, std::string& out) {
  const std::string_view trimmed = Trimmed(text);
  // On this path `out` keeps its old content, so callers must use the returned view.
  if (std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return trimmed;
  }
  out.clear();
  std::size_t position = 0;
  while (position < trimmed.size()) {
    std::size_t start = position;
    auto c = NextUtf8Character(trimmed, position);
    // A failed read leaves `position` unmoved, so the bad byte is copied and stepped over here;
    // IsAttendanceNumber then refuses the result.
    if (!c) {
      out += trimmed[start];
      position = start + 1;
    } else if (*c >= 0xFF10 && *c <= 0xFF19) {
      out += static_cast<char>('0' + (*c - 0xFF10));
    } else {
      out.append(trimmed, start, position - start);
    }
  }
  return out;
}

std::vector<NumberProblem> FindNumberProblems(const std::vector<NumberAt>& numbers) {
  std::vector<NumberProblem> problems;
  FirstRowsOfShortNumbers shortNumbers(numbers.size());
  // The keys are views into the strings of `numbers`, which outlive the map.
  std::unordered_map<std::string_view, int> longNumbers;
  for (const NumberAt& at : numbers) {
    if (at.number.empty()) {
      problems.push_back({NumberProblem::Kind::Empty, at.row, at.number});
    } else if (!IsAttendanceNumber(at.number)) {
      problems.push_back({NumberProblem::Kind::NotANumber, at.row, at.number});
    } else {
      std::pair<int, bool> first;
      if (at.number.size() <= FirstRowsOfShortNumbers::LongestDigits) {
        first = shortNumbers.FirstRow(at.number, at.row);
      } else {
        auto [entry, isNew] = longNumbers.try_emplace(at.number, at.row);
        first = {entry->second, isNew};
      }
      // A number in rows 1, 4 and 6 is reported for 4 and 6, both with firstRow 1.
      if (!first.second) problems.push_back({NumberProblem::Kind::Duplicate, at.row, at.number, first.first});
    }
  }
  return problems;
}

}  // namespace kumoza
