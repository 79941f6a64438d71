/*
 * Gives tests their file handling, document comparison and typesetting checks. Paths are UTF-8
 * strings that become native paths only at the file system calls. The typesetting helpers write a
 * document into a fresh temporary folder, run the TeX tools there through the shell, and read back
 * the log or the extracted text before the folder object is destroyed. Failures come back as
 * assertion results that carry the first differing line or the end of the TeX log.
 */
#include "support/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/text/Sjis.h"

namespace kumoza::test {

// On Windows a path built from plain chars would be read in the system code page, so the bytes are
// passed as char8_t to mark them as UTF-8.
std::filesystem::path NativePath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  return std::filesystem::path(path);
#endif
}

std::string AsShown(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

// Lists files and subfolders of this one level. Directory order is unspecified, so the names are
// sorted by bytes to compare reliably. A folder that can't be opened throws.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder))) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TempFolder::TempFolder() {
  // A new folder of a random name; its path is written with "/" on every
  // system, as the program's own paths are.
  static std::mt19937_64 names{std::random_device{}()};
  const auto temporary = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    // Shifting by 16 leaves 48 bits, which is exactly 12 hex digits; with the 12-character prefix
    // and the terminator that takes 25 of the 40 chars.
    std::snprintf(name, sizeof name, "kumoza-test-%012llx", static_cast<unsigned long long>(names() >> 16));
    const auto folder = temporary / name;
    std::error_code error;
    // An existing directory gives false with no error set, so the loop tries another name; a real
    // error throws below.
    if (std::filesystem::create_directory(folder, error)) {
      const std::u8string utf8 = folder.generic_u8string();
      path_.assign(utf8.begin(), utf8.end());
      return;
    }
    if (error) throw std::runtime_error("cannot make a temporary folder: " + error.message());
  }
  throw std::runtime_error("cannot find a free temporary folder name");
}

TempFolder::~TempFolder() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Give back write permission that a test may have taken away, then remove.
  const fs::path root = NativePath(path_);
  for (auto& entry : fs::recursive_directory_iterator(root, ignored)) {
    // The iterator enters a directory only on its next step, after this body has made it
    // accessible. Only directories matter here, since deleting a file needs write permission on
    // its folder, not on the file.
    if (entry.is_directory(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root, ignored);
}

// A file that can't be opened reads as an empty string, the same as an empty file. Binary mode
// keeps CR LF pairs intact on Windows.
std::string ReadFile(const std::string& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(NativePath(path), error);
}

std::string Fixture(const std::string& name) { return ReadFile(std::string(KUMOZA_FIXTURES) + "/" + name); }

// Turns "a\nb" into "a\r\nb" before encoding. The input must use bare LF, since an existing CR
// would be doubled.
std::string SjisDocument(std::u8string_view utf8WithLf) {
  std::string utf8 = Utf8(utf8WithLf);
  std::string withCrLf;
  for (char c : utf8) {
    if (c == '\n') withCrLf += '\r';
    withCrLf += c;
  }
  auto bytes = EncodeCp932(withCrLf);
  if (!bytes) throw std::runtime_error("expected document has no CP932 form");
  return *bytes;
}

namespace {

// Each piece keeps its LF, so joining them gives back the text. "a\n" yields "a\n" and an empty
// last piece, and empty text yields one empty piece, which is why start may equal the size.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto lf = text.find('\n', start);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, lf + 1 - start));
    start = lf + 1;
  }
  return lines;
}

// Spells out line ends, so that lines differing only in CR or LF look different in the failure
// message.
std::string Shown(const std::string& line) {
  std::string shown;
  for (char c : DecodeCp932(line)) {
    if (c == '\r') shown += "<CR>";
    else if (c == '\n') shown += "<LF>";
    else shown += c;
  }
  return shown;
}

}  // namespace

::testing::AssertionResult SameDocument(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  auto want = Lines(expected);
  auto got = Lines(actual);
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    // The shorter document is padded with a marker, so extra lines at the end of the other are
    // reported too.
    std::string w = i < want.size() ? want[i] : "<no line>";
    std::string g = i < got.size() ? got[i] : "<no line>";
    if (w != g) {
      return ::testing::AssertionFailure() << "documents differ first at line " << i + 1 << "\n  expected: "
                                           << Shown(w) << "\n  actual:   " << Shown(g);
    }
  }
  return ::testing::AssertionFailure() << "documents differ";
}

bool PlatexAvailable() {
#ifdef _WIN32
  return false;  // the Windows test run has no TeX system: documents are typeset on Linux
#else
  return std::system("command -v platex >/dev/null 2>&1") == 0;
#endif
}

::testing::AssertionResult TypesetsWithPlatex(const std::string& document, const std::string& name) {
  TempFolder folder;
  WriteFile(folder / (name + ".tex"), document);
  // Running inside the folder keeps the .dvi and .log beside the source. Input comes from
  // /dev/null so that TeX can't wait for a terminal. Both names stand in single quotes and so must
  // not contain one.
  std::string command = "cd '" + folder.Path() + "' && platex -kanji=sjis -interaction=nonstopmode -halt-on-error '" +
                        name + ".tex' >/dev/null 2>&1 </dev/null";
  int status = std::system(command.c_str());
  // The .dvi is checked as well because TeX can succeed without writing one when a document has no
  // pages.
  if (status == 0 && FileExists(folder / (name + ".dvi"))) return ::testing::AssertionSuccess();
  std::string log = ReadFile(folder / (name + ".log"));
  // The run halts at the first error, so the useful part is at the end of the log.
  if (log.size() > 3000) log = log.substr(log.size() - 3000);
  return ::testing::AssertionFailure() << "platex failed on " << name << ".tex:\n" << log;
}

std::vector<std::string> ProcessesWorkingIn(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string id = entry.path().filename().string();
    // Process folders have purely numeric names; other entries such as "self" are skipped.
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string cwd = std::filesystem::read_symlink(entry.path() / "cwd", error).string();
    // An unreadable link, for example of a process that has just ended, sets the error and is
    // passed over.
    if (!error && cwd.compare(0, folder.size(), folder) == 0) found.push_back(id);
  }
  return found;
}

bool PdfToolsAvailable() {
  return PlatexAvailable() && std::system("command -v dvipdfmx >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

namespace {

// Typesets `document` in `folder` and runs pdftotext on its PDF with
// `pdftotextOptions`, leaving NAME.txt.
::testing::AssertionResult TypesetAndExtract(const TempFolder& folder, const std::string& document,
                                             const std::string& name, const std::string& dvipdfmxOptions,
                                             const std::string& pdftotextOptions) {
  // The caller owns the folder, because it reads NAME.txt after this returns.
  WriteFile(folder / (name + ".tex"), document);
  const std::string in = "cd '" + folder.Path() + "' && ";
  const std::string platex = in + "platex -kanji=sjis -interaction=nonstopmode -halt-on-error '" + name +
                             ".tex' >/dev/null 2>&1 </dev/null";
  if (std::system(platex.c_str()) != 0) {
    std::string log = ReadFile(folder / (name + ".log"));
    if (log.size() > 3000) log = log.substr(log.size() - 3000);
    return ::testing::AssertionFailure() << "platex failed on " << name << ".tex:\n" << log;
  }
  // The options are left unquoted so that one string can hold several. pdftotext runs only if
  // dvipdfmx succeeded.
  const std::string pdf = in + "dvipdfmx -q " + dvipdfmxOptions + " '" + name + ".dvi' >/dev/null 2>&1 && " +
                          "pdftotext " + pdftotextOptions + " -enc UTF-8 '" + name + ".pdf' '" + name +
                          ".txt' 2>/dev/null";
  if (std::system(pdf.c_str()) != 0) {
    return ::testing::AssertionFailure() << "dvipdfmx or pdftotext failed on " << name << ".tex";
  }
  return ::testing::AssertionSuccess();
}

// The value of `attribute="…"` in an element of pdftotext's -bbox output.
std::string AttributeOf(const std::string& element, const std::string& attribute) {
  // The leading space stops a match at the end of a longer attribute name. For <word xMin="56.8">
  // the key is found at 5 and is 7 long, so the value starts at 12 and runs to the next quote.
  const std::string key = " " + attribute + "=\"";
  const std::size_t at = element.find(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return element.substr(from, element.find('"', from) - from);
}

// "&amp;" is decoded last, so "&amp;lt;" ends as "&lt;" and not as "<".
std::string WithoutEntities(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), character);
  }
  return text;
}

}  // namespace

::testing::AssertionResult PrintedText(const std::string& document, const std::string& name,
                                       const std::string& dvipdfmxOptions, std::string& text) {
  TempFolder folder;
  auto made = TypesetAndExtract(folder, document, name, dvipdfmxOptions, "-layout");
  if (!made) return made;
  // The output argument is assigned only after success; a failed run leaves it as it was.
  text = ReadFile(folder / (name + ".txt"));
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrintedPages(const std::string& document, const std::string& name,
                                        const std::string& dvipdfmxOptions, std::vector<PrintedPage>& pages) {
  TempFolder folder;
  auto made = TypesetAndExtract(folder, document, name, dvipdfmxOptions, "-bbox");
  if (!made) return made;
  pages.clear();
  std::istringstream html(ReadFile(folder / (name + ".txt")));
  // Relies on each page tag and each word element standing on a line of its own. A word belongs to
  // the latest page seen, and words before the first page are ignored.
  for (std::string line; std::getline(html, line);) {
    if (line.find("<page ") != std::string::npos) {
      pages.push_back({std::stod(AttributeOf(line, "width")), std::stod(AttributeOf(line, "height")), {}});
    } else if (const std::size_t open = line.find("<word "); open != std::string::npos && !pages.empty()) {
      // The text runs from the end of the opening tag to the closing tag; the coordinates are read
      // from the same line.
      const std::size_t textStart = line.find('>', open) + 1;
      const std::string text = WithoutEntities(line.substr(textStart, line.find("</word>", textStart) - textStart));
      pages.back().words.push_back({text, std::stod(AttributeOf(line, "xMin")), std::stod(AttributeOf(line, "yMin")),
                                    std::stod(AttributeOf(line, "xMax")), std::stod(AttributeOf(line, "yMax"))});
    }
  }
  if (pages.empty()) return ::testing::AssertionFailure() << "pdftotext found no page in " << name << ".pdf";
  return ::testing::AssertionSuccess();
}

}  // namespace kumoza::test
