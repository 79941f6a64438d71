#include "app/Console.h"

#include <windows.h>

namespace kumoza {
namespace {

// A handle the program's output already goes to: a file, a pipe or a console.
bool Usable(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN; }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return Usable(handle) && ::GetConsoleMode(handle, &mode);
}

// The console of the command prompt the program was started from, taken on
// the first text written to it; null when there is none (started from the
// Start menu, for example).
HANDLE ParentConsole() {
  static HANDLE console = [] {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) return HANDLE{nullptr};
    HANDLE output = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    return output == INVALID_HANDLE_VALUE ? HANDLE{nullptr} : output;
  }();
  return console;
}

// A console shows UTF-16 whatever its code page; the program's own text
// reaches it unchanged.
void WriteConsoleText(HANDLE console, const QString& text) {
  const auto* characters = reinterpret_cast<const wchar_t*>(text.utf16());
  qsizetype left = text.size();
  while (left > 0) {
    DWORD written = 0;
    if (!::WriteConsoleW(console, characters, static_cast<DWORD>(left), &written, nullptr) || written == 0) return;
    characters += written;
    left -= written;
  }
}

}  // namespace

void WriteToConsole(std::FILE* stream, const QString& text) {
  HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (IsConsole(handle)) return WriteConsoleText(handle, text);
  if (Usable(handle)) {
    // Sent to a file or a pipe: UTF-8, as on other systems.
    const QByteArray bytes = text.toUtf8();
    DWORD written = 0;
    for (qsizetype done = 0; done < bytes.size(); done += written) {
      if (!::WriteFile(handle, bytes.constData() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
          written == 0) {
        return;
      }
    }
    return;
  }
  if (HANDLE console = ParentConsole()) WriteConsoleText(console, text);
}

}  // namespace kumoza
