/*
 * Builds the Japanese texts the program shows its user, by joining fixed phrases with the names,
 * numbers and problem lists handed in. The functions keep no state and display nothing; they
 * return a string for the caller to show. Phrases pass through Utf8, except the default title and
 * the list headings, which are made with Cp932Literal; arguments are joined in unconverted, so
 * their encoding has to match the phrases around them. Long lists are mostly cut to a fixed number
 * of entries with the rest counted, and AppendFirstLines does this for problem lists, taking
 * AttendanceNumberProblem or ImportRowProblem to word a single entry.
 */
#include "core/Messages.h"

#include <algorithm>
#include <cstdio>

#include "core/text/AttendanceNumbers.h"
#include "core/commands/ClassListImport.h"
#include "core/formats/LineRecord.h"
#include "core/formats/TextFile.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"

namespace kumoza::messages {
namespace {

// The format pads to at least four hexadecimal digits, so 0x41 gives "U+0041" and 0x1F600 gives
// "U+1F600". Even eight digits need 11 bytes with the prefix and the terminator, which fits the
// buffer.
std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// A line as a message quotes it: long lines are cut after 30 characters.
std::string Shortened(const std::string& utf8) {
  constexpr int MaxCharacters = 30;
  int characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == MaxCharacters) {
      return utf8.substr(0, i) + Utf8(u8"…");
    }
  }
  return utf8;
}

// Gives the unfinished opening of a sentence, up to the closing bracket of the quoted line; the
// two clipboard refusals add the particle and the reason. As the quote is shortened, the character
// complained of may lie beyond the cut.
std::string ClipboardLine(int lineNumber, const std::string& line) {
  return Utf8(u8"クリップボードの ") + std::to_string(lineNumber) + Utf8(u8" 行目「") + Shortened(line) + Utf8(u8"」");
}

// "3、7、12 行目" for at most a few rows, "ほか N 行" for the rest.
std::string ImportRows(const std::vector<int>& rows) {
  // Twelve rows give the first ten numbers, then "行目ほか 2 行"; exactly ten give no remainder. An
  // empty list would still give "行目" with no number before it, so ImportSummary calls this for
  // non-empty lists.
  constexpr std::size_t NamedRows = 10;
  std::string text;
  for (std::size_t k = 0; k < rows.size() && k < NamedRows; ++k) {
    if (k > 0) text += Utf8(u8"、");
    text += std::to_string(rows[k]);
  }
  text += Utf8(u8" 行目");
  if (rows.size() > NamedRows) text += Utf8(u8"ほか ") + std::to_string(rows.size() - NamedRows) + Utf8(u8" 行");
  return text;
}

// One line for each of the first problems, then how many more there are: a
// list of ten thousand rows names its first problems and counts the rest.
template <typename Problem, typename LineOf>
void AppendFirstLines(std::string& text, const std::vector<Problem>& problems, std::size_t named, LineOf lineOf) {
  // Every entry brings its own leading line break, so `text` must not end with one, and an empty
  // list leaves it unchanged. With 25 problems and `named` 20, twenty lines are followed by "ほか 5
  // か所". The size test before the subtraction keeps the unsigned difference from wrapping round.
  for (std::size_t k = 0; k < problems.size() && k < named; ++k) text += "\n" + lineOf(problems[k]);
  if (problems.size() > named) text += Utf8(u8"\nほか ") + std::to_string(problems.size() - named) + Utf8(u8" か所");
}

}  // namespace

// ---- Class data at a fresh start ----

std::string DefaultTitle() { return Cp932Literal(u8"１年１組　座席表（５月１日～）"); }

// Any column other than 0 and 1 gets the name heading, so a further column would need its own case
// here.
std::string EntryListHeading(int column) {
  return column == 0 ? Cp932Literal(u8"番") : column == 1 ? Cp932Literal(u8"席") : Cp932Literal(u8"　名　　前　");
}

std::string DuplicateListHeading() { return Cp932Literal(u8"重複座席番号"); }

// ---- File dialogs ----

std::string RosterFilter() { return Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*"); }
std::string ImportedRosterFilter() { return Utf8(u8"CSV(カンマ形式)ファイル|*.csv"); }
std::string NumberNameFilter() { return Utf8(u8"番号・氏名ファイル(*.CSV)|*.CSV"); }
std::string SeatNumberFilter() { return Utf8(u8"座席番号ファイル(*.zbn)|*.zbn"); }

// ---- Opening, reading and writing files ----

std::string FileDoesNotOpen(const std::string& bareName) {
  return Utf8(u8"ファイル ") + bareName + Utf8(u8" は開けません");
}

std::string LineTooLong(const std::string& bareName, int lineNumber) {
  // The 999 is written out in the phrase, whereas ImportRowProblem works it out from
  // LineRecordLineLimit. If that limit changes, this text has to be changed by hand.
  return Utf8(u8"ファイル ") + bareName + Utf8(u8" の ") + std::to_string(lineNumber) +
         Utf8(u8" 行目が長すぎます（1 行は 999 バイトまで）。この行とそれより後の行は読み込んでいません。");
}

namespace {

// A path as the system writes it for people to read: with backslashes on
// Windows, unchanged elsewhere. Files themselves are opened with "/".
std::string WithNativeSeparators(std::string path) {
#ifdef _WIN32
  // Replacing single bytes is sound in UTF-8, because the bytes of a multi-byte character are all
  // 0x80 or above and cannot equal "/". The path was taken by value, so the caller's copy keeps
  // its slashes.
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

}  // namespace

std::string FilesNotWritten(const std::vector<std::string>& paths) {
  std::string text = Utf8(u8"次のファイルは書き込めませんでした。");
  // The break comes before each path, so the text ends without one. An empty list would still
  // return the heading.
  for (const auto& path : paths) text += "\n" + WithNativeSeparators(path);
  return text;
}

std::string FilesNotWrittenAndWhy(const std::vector<FileNotSaved>& files) {
  std::string text;
  for (const FileNotSaved& file : files) {
    // Used by the two reasons that are about the folder rather than the file.
    const std::string folder = WithNativeSeparators(FolderOf(file.path));
    text += Utf8(u8"・") + WithNativeSeparators(file.path) + Utf8(u8"：");
    // There is no default case: a new SaveFailure value needs a case here, or its line would stop
    // after the "：" without a reason.
    switch (file.why) {
      case SaveFailure::FileReadOnly:
        text += Utf8(u8"読み取り専用になっていて、書き込めません。");
        break;
      case SaveFailure::NotAFile:
        text += Utf8(u8"同じ名前のフォルダーなどがあり、ファイルを置けません。");
        break;
      case SaveFailure::FolderNotWritable:
        text += Utf8(u8"フォルダー ") + folder + Utf8(u8" には書き込みが許可されていないため、ファイルを作れません。");
        break;
      case SaveFailure::NotAllowed:
        text += Utf8(u8"書き込みが許可されていません。");
        break;
      case SaveFailure::ReadOnlyDrive:
        text += Utf8(u8"ドライブが読み取り専用のため、書き込めません。");
        break;
      case SaveFailure::DiskFull:
        text += Utf8(u8"ディスクの空きが足りません。");
        break;
      case SaveFailure::NoFolder:
        text += Utf8(u8"フォルダー ") + folder + Utf8(u8" がありません。");
        break;
      case SaveFailure::Other:
        text += Utf8(u8"書き込めませんでした。");
        break;
    }
    text += "\n";
  }
  // Drops the break after the last file. The test is needed because pop_back on an empty string is
  // undefined; with no files the result is empty.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string FileIsNotText(const std::string& bareName) {
  return Utf8(u8"ファイル ") + bareName +
         Utf8(u8" はテキストファイルではないので、読み込めません（NUL 文字を含んでいます）。"
              u8"名簿などのテキストファイルを選んでください。");
}

std::string CharacterNotInShiftJis(const std::string& bareName, int lineNumber, const std::string& character) {
  std::size_t position = 0;
  // The result is dereferenced further down just when a character was decoded; otherwise "?"
  // stands in place of the code point. The code point still identifies a character that displays
  // as a blank or resembles another.
  auto c = NextUtf8Character(character, position);
  return Utf8(u8"ファイル ") + bareName + Utf8(u8" の ") + std::to_string(lineNumber) + Utf8(u8" 行目の文字「") +
         character + Utf8(u8"」（") + (c ? CodePoint(*c) : std::string("?")) +
         Utf8(u8"）は Shift_JIS にない文字なので、このファイルは読み込めません。"
              u8"その文字を直してから、もう一度読み込んでください。");
}

std::string InvalidUtf8(const std::string& bareName, int lineNumber) {
  return Utf8(u8"ファイル ") + bareName + Utf8(u8" は UTF-8 の印（BOM）で始まっていますが、") +
         std::to_string(lineNumber) + Utf8(u8" 行目に UTF-8 として正しくないバイトがあるので、読み込めません。");
}

std::string ClassListTooLarge(const std::string& bareName) {
  return Utf8(u8"ファイル ") + bareName + Utf8(u8" は名簿としては大きすぎるので、読み込めません（16 MB まで）。");
}

// ---- Roster and attendance numbers ----

std::string RosterHasNoStudents(const std::string& bareName) {
  return Utf8(u8"ファイル ") + bareName +
         Utf8(u8" には生徒の行（「$,」で始まる行）がひとつもありません。"
              u8"表計算ソフトや校務システムの名簿は、「ファイル」メニューの「名簿の取り込み…」で取り込めます。");
}

std::string SeatNumbersOfUnknownStudentsLeftOut(int count) {
  return Utf8(u8"一覧にあった座席番号のうち ") + std::to_string(count) +
         Utf8(u8" 個は、この名簿にいない生徒（出席番号と名前が同じ生徒がいない行）のものなので、"
              u8"一覧から外しました。元に戻すには「編集」→「元に戻す」を使ってください。");
}

// Expects more students than desks, since the shortage is a plain difference: 36 students and 35
// desks give 1, while equal numbers would report a shortage of 0.
std::string DesksTooFew(long long students, long long desks) {
  return Utf8(u8"生徒 ") + std::to_string(students) + Utf8(u8" 人に机 ") + std::to_string(desks) +
         Utf8(u8" 個：机が ") + std::to_string(students - desks) +
         Utf8(u8" 個足りません。「初期設定」で列数か行数を増やしてください。");
}

// The last number is students minus lottery desks, the students who must already have a place at a
// desk numbered 500 or more. With 40 students, 38 lottery desks and 5 reserved ones it is 2.
// `reserved` is merely shown and takes no part in the sum, so the caller must have left those
// desks out of `lotteryDesks`.
std::string LotteryDesksTooFew(long long students, long long lotteryDesks, long long reserved) {
  return Utf8(u8"生徒 ") + std::to_string(students) + Utf8(u8" 人に、くじで決まる机 ") + std::to_string(lotteryDesks) +
         Utf8(u8" 個（500 以上の番号の机 ") + std::to_string(reserved) + Utf8(u8" 個は、くじに入りません）：") +
         std::to_string(students - lotteryDesks) +
         Utf8(u8" 人の席は、500 以上の番号の机に決めておく必要があります。"
              u8"そうでないときは、「初期設定」で列数か行数を増やすか、要らない 500 以上の番号を消してください。");
}

// `firstRow` is read for duplicates alone: number 5 in row 12, first used in row 3, gives "12 行目:
// 出席番号 5 は 3 行目と同じです". The return after the switch is reached just for a kind without a case, and
// gives the row prefix by itself.
std::string AttendanceNumberProblem(const NumberProblem& problem) {
  std::string text = std::to_string(problem.row) + Utf8(u8" 行目: ");
  switch (problem.kind) {
    case NumberProblem::Kind::Empty:
      return text + Utf8(u8"出席番号がありません");
    case NumberProblem::Kind::NotANumber:
      return text + Utf8(u8"出席番号「") + problem.number + Utf8(u8"」は半角の数字だけではありません");
    case NumberProblem::Kind::Duplicate:
      return text + Utf8(u8"出席番号 ") + problem.number + Utf8(u8" は ") + std::to_string(problem.firstRow) +
             Utf8(u8" 行目と同じです");
  }
  return text;
}

std::string AttendanceNumbersInFileHaveProblems(const std::string& bareName,
                                                const std::vector<NumberProblem>& problems) {
  if (problems.empty()) return {};
  std::string text = Utf8(u8"ファイル ") + bareName +
                     Utf8(u8" の出席番号に、ない・数字でない・重なっているものがあります。"
                          u8"読み込みはしましたが、名簿を直しておくことをおすすめします。");
  AppendFirstLines(text, problems, 10, AttendanceNumberProblem);
  // Added after the list, so it stays the last line even when the list was cut at ten. This
  // message is a notice and not a refusal: the rows have been read in.
  text += Utf8(u8"\nどの行もそれぞれ別の生徒として扱い、座席番号はその行の生徒のものになります。");
  return text;
}

// ---- Entry list ----

std::string ListHasEmptyCells(const std::vector<std::pair<int, int>>& cells) {
  constexpr std::size_t NamedCells = 10;
  std::string text = Utf8(u8"空白セルあり");
  for (std::size_t k = 0; k < cells.size() && k < NamedCells; ++k) {
    const auto [column, row] = cells[k];
    // Row 0 is the heading row and has no number of its own. Cell (1, 3) reads "3 行目の座席番号";
    // columns after the name are named by their place counted from 1, so column 3 becomes "4 列目".
    text += "\n" + (row == 0 ? Utf8(u8"見出し") : ListRow(row)) + Utf8(u8"の") +
            (column == 0   ? Utf8(u8"出席番号")
             : column == 1 ? Utf8(u8"座席番号")
             : column == 2 ? Utf8(u8"名前")
                           : std::to_string(column + 1) + Utf8(u8" 列目"));
  }
  if (cells.size() > NamedCells) text += Utf8(u8"\nほか ") + std::to_string(cells.size() - NamedCells) + Utf8(u8" か所");
  return text;
}

std::string ClipboardLineHasComma(int lineNumber, const std::string& line) {
  return ClipboardLine(lineNumber, line) +
         Utf8(u8"に「,」（半角のカンマ）があるので、何も貼り付けませんでした。番号・氏名の表にはカンマを入れられません。");
}

std::string ClipboardLineHasCharacterNotInShiftJis(int lineNumber, const std::string& line,
                                                   const std::string& character) {
  return ClipboardLine(lineNumber, line) + Utf8(u8"の「") + character +
         Utf8(u8"」は、このプログラムのファイル（Shift_JIS）に書けない文字なので、何も貼り付けませんでした。");
}

// Both counts come from the caller and are not checked against each other; `leftOut` is the part
// of `lines` that found no row, for instance 5 of 30.
std::string ClipboardLongerThanList(std::size_t lines, std::size_t leftOut) {
  return Utf8(u8"一覧の行が足りないため、クリップボードの ") + std::to_string(lines) + Utf8(u8" 行のうち ") +
         std::to_string(leftOut) + Utf8(u8" 行は貼り付けていません。");
}

std::string SeatEntriesNotSaved() { return Utf8(u8"入力した座席番号が保存されていません。保存しますか？"); }

std::string MovedSeatsNotSaved(bool alsoTyped) {
  return alsoTyped ? Utf8(u8"入力した座席番号と、名前を動かした席が保存されていません。保存しますか？")
                   : Utf8(u8"名前を動かした席が保存されていません。保存しますか？");
}

// ---- Seat check ----

std::string ListRow(int row) { return std::to_string(row) + Utf8(u8" 行目"); }

// The labels are joined in as text, so they need not be numeric. An empty list leaves just the
// words "出席番号".
std::string AttendanceNumbers(const std::vector<std::string>& labels) {
  constexpr std::size_t NamedRows = 5;
  std::string line = Utf8(u8"出席番号 ");
  for (std::size_t k = 0; k < labels.size() && k < NamedRows; ++k) {
    if (k > 0) line += Utf8(u8"、");
    line += labels[k];
  }
  if (labels.size() > NamedRows) line += Utf8(u8" ほか ") + std::to_string(labels.size() - NamedRows) + Utf8(u8" 人");
  return line;
}

std::string SeatNumbersNotAllFilled() { return Utf8(u8"座席番号が全部埋まっていません"); }

// The entry is quoted as it was given, and the row is named beside the attendance number because
// the two can differ.
std::string NotASeatNumber(int row, const std::string& label, const std::string& text) {
  return std::to_string(row) + Utf8(u8" 行目（出席番号 ") + label + Utf8(u8"）の「") + text +
         Utf8(u8"」は座席番号として使えません。1 以上の整数を半角数字で入れてください。");
}

std::string SeatNumbersRepeated() { return Utf8(u8"座席番号に重複あり"); }

// ---- Seating chart ----

std::string NumberedName(const std::string& number, const std::string& fullName) {
  // Without a number the "番" and the wide space are dropped too, leaving the bare name.
  return number.empty() ? fullName : number + Utf8(u8"番　") + fullName;
}

std::string StudentsAndDesksLeftOver(const std::vector<UnseatedStudent>& named, std::size_t moreStudents,
                                     const std::vector<int>& emptyDesks) {
  // Lines are collected first and joined at the end, so either section can be absent without
  // leaving a stray line break.
  std::vector<std::string> lines;
  // A count alone also opens the section, so unnamed students are still reported when `named` is
  // empty.
  if (!named.empty() || moreStudents > 0) {
    lines.push_back(Utf8(u8"次の生徒は座席に着いていません。"));
    for (const UnseatedStudent& student : named) {
      // The order of the tests matters: a student without a seat number is settled first, and
      // `seatedThere` is dereferenced just in the branch where it holds a name. A number with
      // nobody in `seatedThere` means that no desk carries it.
      const std::string why = student.seat.empty() ? Utf8(u8"座席番号なし")
                              : student.seatedThere
                                  ? Utf8(u8"座席番号 ") + student.seat + Utf8(u8" は ") + *student.seatedThere +
                                        Utf8(u8" と重複")
                                  : Utf8(u8"座席番号 ") + student.seat + Utf8(u8" の机がありません");
      lines.push_back(Utf8(u8"　") + student.label + Utf8(u8"（") + why + Utf8(u8"）"));
    }
    if (moreStudents > 0) lines.push_back(Utf8(u8"　ほか ") + std::to_string(moreStudents) + Utf8(u8" 人"));
  }
  if (!emptyDesks.empty()) {
    lines.push_back(Utf8(u8"次の座席番号の机にはだれも着いていません。"));
    std::string numbers = Utf8(u8"　");
    // Unlike the students, the desks are all listed, on a single line and without a limit.
    for (std::size_t k = 0; k < emptyDesks.size(); ++k) {
      if (k > 0) numbers += Utf8(u8"、");
      numbers += DecimalText(emptyDesks[k]);
    }
    lines.push_back(numbers);
  }
  std::string text;
  // An empty `text` marks the first line, which gets no break before it. This works because none
  // of the collected lines is empty.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string DeskHasNoSeatNumber() {
  return Utf8(u8"この机には座席番号がないので、生徒の名前を置けません。\n"
              u8"生徒の席は座席番号で保存されるためです。座席番号のある空いた机をクリックしてください。");
}

std::string QuitWithNamesInHand(const std::string& names) {
  // `names` is followed directly by the question, so its last line must end with a line break or
  // the question would run on from the last name.
  return Utf8(u8"次の生徒の名前は移動の途中で、どの机にも置かれていません。\n") + names +
         Utf8(u8"終了すると、この名前は座席表から消えます。終了しますか？");
}

std::string NumberingNotSaved() {
  return Utf8(u8"座席番号発生で付けた座席番号が保存されていません。保存しますか？");
}

// ---- Class-list import ----

std::string ImportRowProblem(const ImportProblem& problem) {
  std::string what;
  // The kind is tested before the character, so `character` is not looked at for a row that is too
  // long. The limit shown is 1000 − 1 = 999 bytes, since a line of 1000 bytes already ends the
  // reading.
  if (problem.kind == ImportProblem::Kind::LongRow) {
    what = Utf8(u8"名前とふりがなが長すぎて、名簿の 1 行（") + std::to_string(LineRecordLineLimit - 1) +
           Utf8(u8" バイトまで）に収まりません");
  } else if (problem.character == ",") {
    // The comma, line breaks and Ctrl-Z exist in Shift_JIS, so the last branch would be wrong for
    // them. They are refused because they have a meaning in the file: a comma separates fields, a
    // line feed ends the record, and Ctrl-Z ends the text. Quoting a line break would also split
    // the message line.
    what = Utf8(u8"「,」（半角のカンマ）は名簿に書けません");
  } else if (problem.character == "\n" || problem.character == "\r") {
    what = Utf8(u8"セルの中の改行は名簿に書けません");
  } else if (problem.character == "\x1A") {
    what = Utf8(u8"制御文字 Ctrl-Z（U+001A）は名簿に書けません");
  } else {
    // Whatever reaches this branch is reported as missing from Shift_JIS, so another kind of
    // forbidden character needs its own branch above.
    what = Utf8(u8"「") + problem.character + Utf8(u8"」は Shift_JIS にない文字です");
  }
  return std::to_string(problem.row) + Utf8(u8" 行目: ") + what;
}

std::string ImportSummary(const ClassListImport& import) {
  constexpr std::size_t NamedProblems = 20;
  std::string text = Utf8(u8"生徒 ") + std::to_string(import.students.size()) + Utf8(u8" 人");
  // The note on skipped rows begins with a full stop and has none at its end; the one added below
  // closes the sentence in both cases.
  if (import.skippedRows > 0) {
    text += Utf8(u8"。名前のない行 ") + std::to_string(import.skippedRows) + Utf8(u8" 行は取り込みません");
  }
  text += Utf8(u8"。");
  if (!import.numberProblems.empty()) {
    text += Utf8(u8"\n出席番号がない・半角の数字だけでない・ほかの行と同じ行があります。"
                 u8"表計算ソフトなどで直してから、もう一度取り込んでください。");
    AppendFirstLines(text, import.numberProblems, NamedProblems, AttendanceNumberProblem);
  }
  if (!import.problems.empty()) {
    // The two flags choose the heading that fits the kinds found. As the list is not empty here,
    // the heading about characters is what remains when no row is too long.
    const bool longRows = std::any_of(import.problems.begin(), import.problems.end(), [](const ImportProblem& p) {
      return p.kind == ImportProblem::Kind::LongRow;
    });
    const bool characters = std::any_of(import.problems.begin(), import.problems.end(), [](const ImportProblem& p) {
      return p.kind == ImportProblem::Kind::Character;
    });
    text += characters && longRows ? Utf8(u8"\n名簿に書けない文字と、名簿の 1 行に収まらない行があります。")
            : longRows             ? Utf8(u8"\n名簿の 1 行に収まらない行があります。")
                                   : Utf8(u8"\n名簿に書けない文字があります。");
    text += Utf8(u8"表計算ソフトなどで直してから、もう一度取り込んでください。");
    AppendFirstLines(text, import.problems, NamedProblems, ImportRowProblem);
  }
  // From here on the entries are notes on how the names and readings will be taken, and they do
  // not ask for the list to be imported again. They name rows through ImportRows instead of giving
  // each row a line.
  if (!import.unsplitNames.empty()) {
    text += Utf8(u8"\n") + ImportRows(import.unsplitNames) +
            Utf8(u8": 氏名に空白がないため、姓と名に分けられません。全部を姓とし、名は空にします"
                 u8"（座席表には氏名がそのまま載ります）。姓と名の間に空白を入れると分けられます。");
  }
  if (!import.unsplitReadings.empty()) {
    text += Utf8(u8"\n") + ImportRows(import.unsplitReadings) +
            Utf8(u8": ふりがなに空白がないため、全部を姓のふりがなとします。"
                 u8"ルビ付きの座席表では、その読み全体が姓の上に付き、名には付きません。");
  }
  // The cast keeps the comparison unsigned on both sides. A class of exactly LargestClassroom
  // students gets no note. The number shown follows the constant, but "12 列 × 12 行" is fixed text
  // and has to be changed along with it.
  if (import.students.size() > static_cast<std::size_t>(LargestClassroom)) {
    text += Utf8(u8"\n生徒が ") + std::to_string(import.students.size()) + Utf8(u8" 人います。教室の机は最大 ") +
            std::to_string(LargestClassroom) +
            Utf8(u8" 個（12 列 × 12 行）なので、全員は座席表に載りません。ほかの名簿が混ざっていないか確かめてください。");
  }
  return text;
}

}  // namespace kumoza::messages
