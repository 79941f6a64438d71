#include "core/formats/RosterFile.h"

#include "core/formats/LineRecord.h"
#include "core/system/FileSystem.h"
#include "core/text/AttendanceNumbers.h"
#include "core/text/Sjis.h"

namespace kumoza {

int ReadRosterFile(LineRecordReader& reader, std::vector<Student>& roster, ReadReport* report) {
  // Sized once, so that a long roster is not moved again and again as it grows.
  roster.reserve(roster.size() + reader.Count("$") + 1);
  AdviseHugePages(roster.data() + roster.size(), (roster.capacity() - roster.size()) * sizeof(Student));
  int count = 0;
  LineRecord record;
  std::vector<NumberAt> numbers;
  while (reader.NextLine("$", record)) {
    // Every line starts from an empty record: a field the line does not reach
    // is empty, never the previous student's. Fields after the sixth are ignored.
    Student& student = roster.emplace_back();
    std::string* const fields[] = {nullptr, &student.number, &student.fullName, &student.surname,
                                   &student.givenName, &student.kanaSurname, &student.kanaGivenName};
    ForEachField(record.line, [&](std::size_t k, std::string_view token) {
      if (k >= 1 && k <= 6) fields[k]->assign(token);
    });
    if (report) numbers.push_back({record.lineNumber, DecodeCp932(student.number)});
    ++count;
  }
  // The empty last record.
  roster.emplace_back();
  if (report) {
    report->tooLongLine = reader.TooLongLine();
    report->numberProblems = FindNumberProblems(numbers);
  }
  return count;
}

int ReadRosterFile(const std::string& path, const std::string& bareName, std::vector<Student>& roster,
                   ReadReport* report) {
  LineRecordReader reader(path, bareName);
  return ReadRosterFile(reader, roster, report);
}

std::size_t RosterLineBytes(const Student& s) {
  // "$," and the six fields with a comma between them.
  return 2 + 5 + s.number.size() + s.fullName.size() + s.surname.size() + s.givenName.size() + s.kanaSurname.size() +
         s.kanaGivenName.size();
}

void AppendRosterLine(std::string& text, const Student& s) {
  text.append("$,").append(s.number);
  for (const std::string* field : {&s.fullName, &s.surname, &s.givenName, &s.kanaSurname, &s.kanaGivenName}) {
    text.append(",").append(*field);
  }
}

std::string RosterFileText(const std::vector<Student>& students) {
  LineRecordWriter out(Cp932Literal(u8"名簿データ～『クモザ』の読み込み用"));
  out.Line(Cp932Literal(u8"%,番号,氏名,姓,名,せい,めい"));
  // Sized for every line at once: a class list may be long.
  std::size_t size = out.Text().size();
  for (const Student& s : students) size += RosterLineBytes(s) + 2;
  std::string text;
  text.reserve(size);
  text = out.Text();
  for (const Student& s : students) {
    AppendRosterLine(text, s);
    text.append("\r\n");
  }
  return text;
}

}  // namespace kumoza
