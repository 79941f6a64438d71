#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/text/AttendanceNumbers.h"

namespace kumoza {

// What goes wrong when a file is read, and what a reader tells its command.

// A file that could not be opened; carries the bare file name that was given
// to the reader.
class OpenFailure : public std::runtime_error {
 public:
  explicit OpenFailure(std::string name) : std::runtime_error("cannot open " + name), fileName(std::move(name)) {}
  std::string fileName;
};

// A file that was opened but is not a text this program can read (a binary
// file, a character CP932 cannot hold); `message` says why, in Japanese
// (UTF-8). Reported before anything is read, so nothing has changed.
class FileRefusal : public std::runtime_error {
 public:
  explicit FileRefusal(std::string text) : std::runtime_error(text), message(std::move(text)) {}
  std::string message;
};

// What a reader tells its command besides the records.
struct ReadReport {
  int tooLongLine = 0;  // 0 when every line was read
  std::string warning;  // what the teacher should know of what was read (UTF-8), empty when nothing
  std::vector<NumberProblem> numberProblems;  // of the students read, in file order
};

}  // namespace kumoza
