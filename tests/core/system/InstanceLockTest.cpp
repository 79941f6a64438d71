// The single-instance lock as each system makes it: a flock on Linux, a named
// mutex on Windows. A second holder in the same process stands in for a second
// program (both kinds of lock refuse a second holder within one process too).
#include <gtest/gtest.h>

#include "support/Files.h"
#include "core/system/InstanceLock.h"

namespace kumoza {
namespace {

TEST(InstanceLock, OneHolderPerExecutableUntilReleased) {
  test::TempFolder folder;
  const std::string program = folder / "kumoza";
  const std::string other = folder / "kumoza-copy";
  test::WriteFile(program, "");
  test::WriteFile(other, "");

  InstanceLock first = AcquireInstanceLock(program);
  ASSERT_EQ(first.result, InstanceLockResult::Acquired);
  EXPECT_EQ(AcquireInstanceLock(program).result, InstanceLockResult::AlreadyRunning);
  // The same executable reached by another spelling of its path.
  EXPECT_EQ(AcquireInstanceLock(folder.Path() + "/./kumoza").result, InstanceLockResult::AlreadyRunning);

  // Another executable has a lock of its own.
  InstanceLock copy = AcquireInstanceLock(other);
  EXPECT_EQ(copy.result, InstanceLockResult::Acquired);
  EXPECT_NE(InstanceLockPath(program), InstanceLockPath(other));

  ReleaseInstanceLock(first.handle);
  InstanceLock again = AcquireInstanceLock(program);
  EXPECT_EQ(again.result, InstanceLockResult::Acquired);
  ReleaseInstanceLock(again.handle);
  ReleaseInstanceLock(copy.handle);
}

}  // namespace
}  // namespace kumoza
