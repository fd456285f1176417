#include "utility/KeeperLock.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string refusalAt(std::string const& path)
{
  std::unique_ptr<KeeperLock> second;
  std::string holder;
  EXPECT_EQ(KeeperLock::Take(path, "the second", second, holder), KeeperLock::Outcome::heldElsewhere);
  EXPECT_FALSE(second);
  return holder;
}

TEST(KeeperLockTest, ASecondKeeperIsRefusedWithTheFirstsLatestDescriptionUntilTheFirstGoes)
{
  std::string const path = TestFolder::make("keeper") + "/new folder/state.lock";
  std::unique_ptr<KeeperLock> first;
  std::string holder;
  ASSERT_EQ(KeeperLock::Take(path, std::string(), first, holder), KeeperLock::Outcome::taken);
  ASSERT_TRUE(first);
  EXPECT_TRUE(holder.empty());
  EXPECT_EQ(refusalAt(path), KeeperLock::ThisProcess());
  // A shorter description after a longer one is read alone.
  first->describe(KeeperLock::ThisProcess() + ", port 65535");
  first->describe(KeeperLock::ThisProcess() + ", port 7");
  EXPECT_EQ(refusalAt(path), KeeperLock::ThisProcess() + ", port 7");

  first.reset();
  std::unique_ptr<KeeperLock> second;
  ASSERT_EQ(KeeperLock::Take(path, "process 1, port 2", second, holder), KeeperLock::Outcome::taken);
  ASSERT_TRUE(second);
  EXPECT_EQ(refusalAt(path), "process 1, port 2");
}

// A keeper that ended without a word (killed) left its lock file and description: the next one
// takes it and says who it is.
TEST(KeeperLockTest, TheLockFileOfAKeeperThatEndedIsTakenAndDescribedAnew)
{
  std::string const path = TestFolder::make("keeper-ended") + "/state.lock";
  TestFolder::writeFile(path, "process 999999, port 1\nand more of a longer line");
  std::unique_ptr<KeeperLock> lock;
  std::string holder;
  ASSERT_EQ(KeeperLock::Take(path, std::string(), lock, holder), KeeperLock::Outcome::taken);
  ASSERT_TRUE(lock);
  EXPECT_EQ(TestFolder::readFile(path), KeeperLock::ThisProcess() + "\n");
}

} // namespace
