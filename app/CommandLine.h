#pragma once

#include <optional>

namespace kumoza {

// `kumoza --help`, `kumoza --version` and `kumoza --check` (whether the
// preview module can be loaded). Read before the window system starts, so
// that they answer without a display and without taking the single-instance
// lock. Gives the exit code when the program has answered and
// must end; nothing when the window is to open.
std::optional<int> AnswerCommandLine(int argc, char** argv);

// After the window system has taken its own options (-platform, -style, …):
// anything left that the program does not know is refused with a Japanese
// message on the error output. Gives the exit code when the program must end.
std::optional<int> RefuseUnknownArguments();

}  // namespace kumoza
