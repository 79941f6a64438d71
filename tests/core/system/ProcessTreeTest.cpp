#include "core/system/ProcessTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/Files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kumoza {
namespace {

// The child program, built beside this test program.
std::filesystem::path ChildProgram() {
#ifdef _WIN32
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path() / "kumoza_process_tree_child.exe";
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kumoza_process_tree_child";
#endif
}

// The grandchild's process id once the child has written it, 0 after ten seconds without.
std::int64_t GrandchildOf(const std::string& file) {
  for (int k = 0; k < 1000; ++k) {
    std::int64_t pid = 0;
    if (std::ifstream(test::NativePath(file)) >> pid) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

#ifdef _WIN32

TEST(ProcessTree, EndsTheChildAndWhatItStarted) {
  test::TempFolder folder;
  const std::string file = folder / "grandchild.txt";
  const std::filesystem::path child = ChildProgram();
  std::wstring command = L"\"" + child.wstring() + L"\" \"" + test::NativePath(file).wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // Held until it is in the tree, so that nothing it starts can be left out.
  ASSERT_TRUE(::CreateProcessW(child.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &started));
  ProcessTree tree;
  tree.TakeIn(started.dwProcessId);
  ::ResumeThread(started.hThread);
  ::CloseHandle(started.hThread);

  const std::int64_t grandchildId = GrandchildOf(file);
  HANDLE grandchild = grandchildId > 0 ? ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(grandchildId)) : nullptr;
  tree.End();
  EXPECT_EQ(::WaitForSingleObject(started.hProcess, 10000), WAIT_OBJECT_0);
  ::CloseHandle(started.hProcess);
  ASSERT_NE(grandchild, nullptr) << "the child started no grandchild";
  EXPECT_EQ(::WaitForSingleObject(grandchild, 10000), WAIT_OBJECT_0) << "the grandchild still runs";
  ::CloseHandle(grandchild);
}

#else

// True when `pid`, a child of this process, was ended by SIGKILL.
bool Killed(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(ProcessTree, EndsTheChildAndWhatItStarted) {
  test::TempFolder folder;
  const std::string file = folder / "grandchild.txt";
  const std::string child = ChildProgram().string();
  // Orphans come to this process, so that the grandchild can be waited for.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ProcessTree::PrepareChild();
    ::execl(child.c_str(), child.c_str(), file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  ProcessTree tree;
  tree.TakeIn(pid);

  const pid_t grandchild = static_cast<pid_t>(GrandchildOf(file));
  const pid_t grandchildGroup = grandchild > 0 ? ::getpgid(grandchild) : -1;
  tree.End();
  EXPECT_TRUE(Killed(pid));
  ASSERT_GT(grandchild, 0) << "the child started no grandchild";
  EXPECT_EQ(grandchildGroup, pid);
  EXPECT_TRUE(Killed(grandchild));
  errno = 0;
  EXPECT_EQ(::kill(-pid, 0), -1);  // nothing of the group is left
  EXPECT_EQ(errno, ESRCH);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

#endif

}  // namespace
}  // namespace kumoza
