#pragma once

#include <string_view>
#include <utility>

namespace kumoza {

// Names as a class list writes them (UTF-8): spaces around them, surname and
// given name in one cell with a space between.

inline constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";

// The text without spaces (half-width, full-width, tabs, line breaks) at
// either end: a view into the same text.
std::string_view Trimmed(std::string_view text);

// A name split at its first space: the part before and the rest, each
// trimmed; views into the name. A name without a space is all first part.
std::pair<std::string_view, std::string_view> SplitAtFirstSpace(std::string_view name);

}  // namespace kumoza
