#include "network/Log.h"
#include "network/TMPcleaner.h"
#include "tests/support/TestFolder.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Gives the tests the cleaner's steps.
class Cleaner : public TMPcleaner
{
public:
  using TMPcleaner::CleanOnce;
  using TMPcleaner::RemoveOldFile;
  using TMPcleaner::SecondsUntilCleaning;
};

class TMPcleanerTest : public testing::Test
{
protected:
  void SetUp() override
  {
    setenv("TZ", "UTC", 1);
    tzset();
    now.setDateTime(20240610, 120000);
    PTime::SetClockOverride(now.getUTC());
  }
  void TearDown() override { PTime::ClearClockOverride(); }

  // A file of the temporary folder last accessed that many days before now.
  std::string oldFile(char const* name, int days)
  {
    std::string const path = std::string(FileFP::GetTempDirName().getConst()) + name;
    TestFolder::writeFile(path, "x");
    FileFP::SetAccessTime(path.c_str(), now.getUTC() - days * int64_t(86400));
    return path;
  }

  PTime now;
};

TEST_F(TMPcleanerTest, FilesUnusedForMoreThanThirtyDaysAreDeleted)
{
  std::string const stale = oldFile("stale", 31);
  std::string const recent = oldFile("recent", 29);
  Cleaner::CleanOnce();
  EXPECT_FALSE(FileFP::DoesFileExist(stale.c_str()));
  EXPECT_TRUE(FileFP::DoesFileExist(recent.c_str()));
}

TEST_F(TMPcleanerTest, FileThatCannotBeExaminedIsLoggedAndTheWalkGoesOn)
{
  std::string const folder = FileFP::GetTempDirName().getConst();
  // A link to nothing: its access time cannot be read.
  ASSERT_EQ(symlink((folder + "nowhere").c_str(), (folder + "broken").c_str()), 0);
  std::string const stale = oldFile("stale", 40);

  std::string const logFile = TestFolder::make("cleaner-log") + "/vesk.log";
  Log::SetLogFile(logFile.c_str());
  Cleaner::CleanOnce();
  std::string const log = TestFolder::readFile(logFile);

  EXPECT_FALSE(FileFP::DoesFileExist(stale.c_str()));
  EXPECT_THAT(log, testing::StartsWith("[2024-06-10,12:00:00] TMPcleaner::RemoveOldFile(): "));
  EXPECT_THAT(log, testing::HasSubstr("broken"));
}

TEST_F(TMPcleanerTest, CleaningIsAtElevenAtNight)
{
  EXPECT_EQ(Cleaner::SecondsUntilCleaning(now, false), 11 * 3600);
  EXPECT_EQ(Cleaner::SecondsUntilCleaning(now, true), 35 * 3600);
  PTime late;
  late.setDateTime(20240610, 233000);
  EXPECT_EQ(Cleaner::SecondsUntilCleaning(late, false), 0);
  EXPECT_EQ(Cleaner::SecondsUntilCleaning(late, true), 23 * 3600 + 1800);
}

} // namespace
