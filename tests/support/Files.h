#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kumoza::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The system's path of a UTF-8 path (on Windows the program's paths are UTF-8,
// not the ANSI code page).
std::filesystem::path NativePath(const std::string& path);
// A path as the program's messages show it: with backslashes on Windows.
std::string AsShown(std::string path);
// The names of the files in a folder, as UTF-8, sorted.
std::vector<std::string> NamesIn(const std::string& folder);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);
// The bytes of a file in tests/fixtures.
std::string Fixture(const std::string& name);

// Turns a document written in the test source as UTF-8 with "\n" line ends
// into the expected file bytes: CP932 with CR LF.
std::string SjisDocument(std::u8string_view utf8WithLf);

// Compares two documents; on a mismatch names the first differing line,
// decoded from CP932, instead of printing every byte.
::testing::AssertionResult SameDocument(const std::string& expected, const std::string& actual);

// Typesets a CP932 document with pLaTeX in its own scratch folder. Returns
// success, or failure with the end of pLaTeX's log. Skips the calling test
// (GTEST_SKIP is left to the caller through PlatexAvailable) when pLaTeX is
// missing.
bool PlatexAvailable();
::testing::AssertionResult TypesetsWithPlatex(const std::string& document, const std::string& name);

// The ids of the processes still running with their working folder inside
// `folder` (a typesetting run left behind, for example).
std::vector<std::string> ProcessesWorkingIn(const std::string& folder);

// Typesets a CP932 document with pLaTeX, makes its PDF with dvipdfmx
// (`dvipdfmxOptions` such as "-p 182mm,257mm -l") and extracts its text with
// pdftotext as UTF-8 into `text`.
bool PdfToolsAvailable();
::testing::AssertionResult PrintedText(const std::string& document, const std::string& name,
                                       const std::string& dvipdfmxOptions, std::string& text);

// A word as pdftotext finds it on a page, with its box in PDF points from
// the page's top left corner.
struct PrintedWord {
  std::string text;  // UTF-8
  double xMin, yMin, xMax, yMax;
};
struct PrintedPage {
  double width, height;
  std::vector<PrintedWord> words;  // in reading order
};

// Typesets a CP932 document as PrintedText does and reads back every page
// with its words and their boxes (pdftotext -bbox).
::testing::AssertionResult PrintedPages(const std::string& document, const std::string& name,
                                        const std::string& dvipdfmxOptions, std::vector<PrintedPage>& pages);

}  // namespace kumoza::test
