// The child of the process-tree test. Given a file path, it starts itself
// again with "grandchild", writes the grandchild's process id into the file
// and sleeps; the grandchild only sleeps. Neither sleeps past a minute.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <unistd.h>
extern char** environ;
#endif

namespace {

long long StartGrandchild(const char* self) {
#ifdef _WIN32
  (void)self;
  wchar_t path[MAX_PATH];
  if (!::GetModuleFileNameW(nullptr, path, MAX_PATH)) return 0;
  std::wstring command = L"\"" + std::wstring(path) + L"\" grandchild";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return 0;
  }
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return started.dwProcessId;
#else
  char grandchild[] = "grandchild";
  char* arguments[] = {const_cast<char*>(self), grandchild, nullptr};
  pid_t pid = 0;
  return ::posix_spawn(&pid, self, nullptr, nullptr, arguments, environ) == 0 ? pid : 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string argument = argv[1];
  if (argument != "grandchild") {
    const long long grandchild = StartGrandchild(argv[0]);
    if (grandchild <= 0) return 1;
    // Written beside, then renamed: the test reads the number whole.
    const std::filesystem::path file = argument;
    std::filesystem::path part = file;
    part += ".part";
    { std::ofstream(part) << grandchild; }
    std::filesystem::rename(part, file);
  }
  std::this_thread::sleep_for(std::chrono::seconds(60));
  return 0;
}
