#pragma once

#include <string>

namespace kumoza {

// One student; every field is Shift_JIS text, empty when not set.
struct Student {
  std::string number;         // attendance number, as text
  std::string fullName;
  std::string surname;
  std::string givenName;
  std::string kanaSurname;
  std::string kanaGivenName;
  std::string seat;           // the seat number the student drew, as text
  bool operator==(const Student&) const = default;
};

}  // namespace kumoza
