#pragma once

#include <cstdint>

namespace kumoza {

// A program this one starts, with every program it starts in turn, as one
// tree that can be ended whole. POSIX: a process group the child leads
// (PosixProcessTree.cpp). Windows: a Job Object the child is put in, which
// also ends what is left of the tree when it is let go (WindowsProcessTree.cpp).
class ProcessTree {
 public:
  ProcessTree() = default;
  ~ProcessTree();
  ProcessTree(const ProcessTree&) = delete;
  ProcessTree& operator=(const ProcessTree&) = delete;

  // Called in the new child before it runs its program (between fork and
  // exec, so it only makes system calls): the child leads a tree of its own.
  static void PrepareChild();
  // Takes the just started child `pid` in as the tree's head, in place of the
  // tree before. On Windows a program the child started before this call
  // stays outside: call it right after the start.
  void TakeIn(std::int64_t pid);
  // Ends the head and everything it started, at once.
  void End();

 private:
  // The process group (POSIX) or the Job Object's handle (Windows); 0 when none.
  std::intptr_t tree = 0;
};

}  // namespace kumoza
