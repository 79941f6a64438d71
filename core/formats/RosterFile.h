#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/formats/FileErrors.h"
#include "core/state/Student.h"

namespace kumoza {

class LineRecordReader;

// The roster file: the two header lines, a comment naming the columns, then
// one line per student, "$,number,full name,surname,given name,せい,めい".

// Reads a roster file and appends one record per "$" line to `roster`,
// followed by one empty record; returns the number of "$" lines.
// OpenFailure(bareName) when the file cannot be opened.
int ReadRosterFile(const std::string& path, const std::string& bareName, std::vector<Student>& roster,
                   ReadReport* report = nullptr);
// The same from a reader already opened.
int ReadRosterFile(LineRecordReader& reader, std::vector<Student>& roster, ReadReport* report = nullptr);

// The bytes of a student's line, its line end not counted.
std::size_t RosterLineBytes(const Student& student);
// Appends a student's line, without its line end, to `text`.
void AppendRosterLine(std::string& text, const Student& student);
// The whole roster file of `students`: CP932, every line ended by CR LF.
std::string RosterFileText(const std::vector<Student>& students);

}  // namespace kumoza
