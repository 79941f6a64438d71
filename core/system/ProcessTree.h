#pragma once

#include <cstdint>

namespace kumoza {

// A program the typesetting starts, with everything it starts in turn, as one
// tree that can be stopped whole. Each system has its own half
// (PosixProcessTree.cpp, WindowsProcessTree.cpp).

// Called in the new child before it runs its program: the child becomes the
// head of a tree of its own, apart from this program's.
void BecomeProcessTreeHead();

// Stops the tree headed by the process `head` at once, the head included.
void EndProcessTree(std::int64_t head);

}  // namespace kumoza
