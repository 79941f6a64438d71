/* What a person sees of the windows on a Windows desktop, for the installer's
 * run under Wine: the texts of every visible window and of the controls in
 * it, one a line in UTF-8 ("class<TAB>text", line breaks in a text shown as
 * spaces); or a click on the visible, enabled button with a given text.
 *
 *   window-texts.exe              lists the texts
 *   window-texts.exe click TEXT   clicks the button TEXT; exit status 1 when
 *                                 there is none
 */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

enum { Longest = 65536 };
static wchar_t text[Longest];
static const wchar_t* wanted;
static HWND found;

static void Put(const wchar_t* wide) {
  static char utf8[Longest * 3];
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, NULL, NULL);
  if (size > 0) fwrite(utf8, 1, (size_t)size - 1, stdout);
}

/* The text of a window of another program: WM_GETTEXT, as GetWindowText
 * gives only captions across programs. */
static void TextOf(HWND window) {
  DWORD_PTR length = 0;
  text[0] = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, Longest, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &length)) text[0] = 0;
  text[Longest - 1] = 0;
  for (wchar_t* c = text; *c; ++c) {
    if (*c == L'\r' || *c == L'\n' || *c == L'\t') *c = L' ';
  }
}

static BOOL CALLBACK Visit(HWND window, LPARAM children) {
  if (!IsWindowVisible(window)) return TRUE;
  TextOf(window);
  if (wanted) {
    wchar_t kind[64];
    GetClassNameW(window, kind, 64);
    if (!found && _wcsicmp(kind, L"Button") == 0 && IsWindowEnabled(window) && wcscmp(text, wanted) == 0) found = window;
  } else {
    wchar_t kind[64];
    GetClassNameW(window, kind, 64);
    Put(kind);
    Put(L"\t");
    Put(text);
    Put(L"\n");
  }
  if (!children) EnumChildWindows(window, Visit, 1);
  return TRUE;
}

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && wcscmp(argv[1], L"click") == 0) wanted = argv[2];
  else if (argc != 1) return 2;
  EnumWindows(Visit, 0);
  if (!wanted) return 0;
  if (!found) return 1;
  PostMessageW(found, BM_CLICK, 0, 0);
  return 0;
}
