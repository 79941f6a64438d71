#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/formats/LineRecord.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using Fields = std::vector<std::string>;

TEST(LineRecord, EveryCommaSplitsAndTrailingCommasGiveNoField) {
  struct Case {
    const char* line;
    Fields expected;
  };
  const Case cases[] = {
      {"$,1,,X", {"$", "1", "", "X"}},
      {"$1,X", {"$1", "X"}},  // the kind must be followed by a comma
      {"  $,1,X", {"  $", "1", "X"}},
      {"$,3,500,", {"$", "3", "500"}},
      {"$,3,500,,,", {"$", "3", "500"}},
      {"D,", {"D"}},
      {"D", {"D"}},
      {"$,,", {"$"}},
      {"$,,x", {"$", "", "x"}},
      {"$, a b ,c", {"$", " a b ", "c"}},
      {"", {}},
      {",,", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line '") + c.line + "'");
    EXPECT_EQ(SplitFields(c.line), c.expected);
  }
}

// All records of the kinds "$" and "D" in a file with the given bytes.
struct ReadResult {
  std::vector<Fields> records;
  std::vector<int> lineNumbers;
  int tooLongLine = 0;
};

ReadResult ReadBytes(const std::string& bytes) {
  test::TempFolder folder;
  test::WriteFile(folder / "f.csv", bytes);
  LineRecordReader reader(folder / "f.csv", "f.csv");
  // The count a reader sizes its table with must match what it then reads.
  std::size_t counted = reader.Count("$D");
  ReadResult result;
  LineRecord record;
  while (reader.Next("$D", record)) {
    result.records.push_back(record.fields);
    result.lineNumbers.push_back(record.lineNumber);
  }
  result.tooLongLine = reader.TooLongLine();
  EXPECT_EQ(counted, result.records.size()) << "Count disagrees with Next";
  return result;
}

TEST(LineRecord, RecordKindIsTheFirstByteAfterBlanks) {
  auto result = ReadBytes(
      "%,a,b\r\n"
      "\r\n"
      "   \r\n"
      "  $,1,X\r\n"
      "\t$,2,tab\r\n"
      "\x81\x40$,3,ideographic space\r\n"
      "C,5\r\n"  // a kind this reader does not handle
      "D,t\r\n");
  EXPECT_EQ(result.records, (std::vector<Fields>{{"  $", "1", "X"}, {"D", "t"}}));
  EXPECT_EQ(result.lineNumbers, (std::vector<int>{4, 8}));
}

TEST(LineRecord, LineEndsAndEndOfText) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Fields> expected;
  };
  const Case cases[] = {
      {"CR LF", "$,a\r\n$,b\r\n", {{"$", "a"}, {"$", "b"}}},
      {"LF", "$,a\n$,b\n", {{"$", "a"}, {"$", "b"}}},
      {"last line without line end", "$,a\r\n$,b", {{"$", "a"}, {"$", "b"}}},
      {"lone CR stays in the line", "$,a\r$,b\r\n", {{"$", "a\r$", "b"}}},
      {"Ctrl-Z ends the text", "$,a\r\n\x1A$,b\r\n", {{"$", "a"}}},
      {"Ctrl-Z inside a line", "$,a\x1A" "b\r\n$,c\r\n", {{"$", "a"}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadBytes(c.bytes).records, c.expected);
  }
}

TEST(LineRecord, ALineOfAThousandBytesEndsTheReading) {
  std::string fill999 = "$," + std::string(997, 'x');
  std::string fill1000 = "$," + std::string(998, 'x');
  auto whole = ReadBytes("$,a\r\n" + fill999 + "\r\n$,b\r\n");
  ASSERT_EQ(whole.records.size(), 3u);
  EXPECT_EQ(whole.records[1][1].size(), 997u);
  EXPECT_EQ(whole.tooLongLine, 0);

  auto cut = ReadBytes("$,a\r\n" + fill1000 + "\r\n$,b\r\n");
  EXPECT_EQ(cut.records, (std::vector<Fields>{{"$", "a"}}));
  EXPECT_EQ(cut.tooLongLine, 2);

  // The CR of a CR LF is part of the line end, not of the line.
  auto lf = ReadBytes(fill999 + "\n");
  EXPECT_EQ(lf.tooLongLine, 0);
  // A too-long comment line ends the reading as well.
  auto comment = ReadBytes("%" + std::string(1200, '%') + "\r\n$,a\r\n");
  EXPECT_TRUE(comment.records.empty());
  EXPECT_EQ(comment.tooLongLine, 1);
}

// A file without a record of the reader's kinds gives nothing, and still
// names a line too long to read, whatever the line holds.
TEST(LineRecord, AFileWithoutRecordsStillNamesALineTooLong) {
  struct Case {
    const char* name;
    std::string bytes;
    int tooLongLine;
  };
  const std::string a = "\xE3\x81\x82";  // あ in UTF-8: three bytes, two in CP932
  std::string utf8Line;
  for (int i = 0; i < 400; ++i) utf8Line += a;
  const Case cases[] = {
      {"other kinds only", "C,1\r\n%,x\r\n\r\n", 0},
      {"a line of 999 bytes", "C,1\r\nC," + std::string(997, 'x') + "\r\n", 0},
      {"a line of spaces only", "C,1\r\n" + std::string(1200, ' ') + "\r\nC,2\r\n", 2},
      {"a last line of 1000 bytes without line end", "C,1\r\nC," + std::string(998, 'x'), 2},
      {"UTF-8 longer than the limit, CP932 shorter", "C," + a + "\r\nC," + utf8Line + "\r\n", 0},
      {"UTF-8 too long in CP932 too", "C," + a + "\r\nC," + utf8Line + utf8Line + "\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadBytes(c.bytes);
    EXPECT_TRUE(result.records.empty());
    EXPECT_EQ(result.tooLongLine, c.tooLongLine);
  }
}

TEST(LineRecord, OpeningFailsOnlyWhenTheFileCannotBeRead) {
  test::TempFolder folder;
  EXPECT_THROW(LineRecordReader(folder / "missing.csv", "missing.csv"), OpenFailure);
  try {
    LineRecordReader(folder.Path(), "folder");
    ADD_FAILURE() << "a folder opened as a file";
  } catch (const OpenFailure& failure) {
    EXPECT_EQ(failure.fileName, "folder");
  }
  // A read-only file is read: nothing is ever written through the reader.
  test::WriteFile(folder / "ro.csv", "$,1\r\n");
  ::chmod((folder / "ro.csv").c_str(), 0444);
  LineRecordReader reader(folder / "ro.csv", "ro.csv");
  LineRecord record;
  ASSERT_TRUE(reader.Next("$", record));
  EXPECT_EQ(record.Field(1), "1");
  EXPECT_EQ(record.Field(9), "");
}

TEST(LineRecord, WriterEndsEveryLineWithCrLf) {
  LineRecordWriter writer("\x94\xd4");
  writer.Line("C,", "3");
  EXPECT_EQ(writer.Text(),
            "%, \x83\x7e\x83\x59\x83\x6e\x83\x6c \x81\x77\x83\x4e\x83\x82\x83\x55\x81\x78Ver.2.02\r\n"
            "%, \x94\xd4\r\n"
            "C,3\r\n");
}

}  // namespace
}  // namespace kumoza
