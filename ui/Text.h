#pragma once

// The one way the windows write text. The program's own texts are UTF-8
// literals (`Text(u8"保存")`); the class data is CP932 bytes (`FromSjis`).

#include <QString>
#include <string>
#include <string_view>

#include "core/text/Sjis.h"

namespace kumoza {

inline QString Text(std::u8string_view utf8) {
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

inline QString FromSjis(const std::string& bytes) { return QString::fromStdString(DecodeCp932(bytes)); }

}  // namespace kumoza
