#include "core/system/ProcessTree.h"

#include <windows.h>

namespace kumoza {
namespace {

HANDLE Job(std::intptr_t tree) { return reinterpret_cast<HANDLE>(tree); }

// Closing the last handle of the job ends whatever still runs in it.
void LetGo(std::intptr_t tree) {
  if (tree != 0) ::CloseHandle(Job(tree));
}

}  // namespace

ProcessTree::~ProcessTree() { LetGo(tree); }

// Windows has nothing to do in the child: it is put in the job from outside.
void ProcessTree::PrepareChild() {}

void ProcessTree::TakeIn(std::int64_t pid) {
  LetGo(tree);
  tree = 0;
  if (pid <= 0) return;
  HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  if (!job) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  HANDLE child = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
  const bool taken = child && ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
                     ::AssignProcessToJobObject(job, child);
  if (child) ::CloseHandle(child);
  if (!taken) {
    ::CloseHandle(job);
    return;
  }
  tree = reinterpret_cast<std::intptr_t>(job);
}

void ProcessTree::End() {
  if (tree != 0) ::TerminateJobObject(Job(tree), 1);
  LetGo(tree);
  tree = 0;
}

}  // namespace kumoza
