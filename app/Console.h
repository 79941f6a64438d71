#pragma once

// Text the program writes for a command line (`kumoza --help`, a refused
// argument). On Windows the program is a windowed one and has no console of
// its own: the text goes to the console of the command prompt it was started
// from, or to the file or pipe its output is sent to.

#include <QString>
#include <cstdio>

namespace kumoza {

// Writes `text` whole to the standard output or error `stream`.
void WriteToConsole(std::FILE* stream, const QString& text);

}  // namespace kumoza
