// The program's one data folder, and the move of what an earlier version kept under the other
// spelling, on real folders below the test's own XDG_DATA_HOME.
#include "windows/DesktopFolders.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

class DataFolderTest : public testing::Test
{
protected:
  void SetUp() override
  {
    fs::remove_all(earlier);
    fs::remove_all(folder);
  }
  void TearDown() override
  {
    fs::remove_all(earlier);
    fs::remove_all(folder);
  }

  static void write(std::string const& path, std::string const& text)
  {
    fs::create_directories(fs::path(path).parent_path());
    TestFolder::writeFile(path, text);
  }

  std::string const earlier = DesktopFolders::dataHome() + "/vesk";
  std::string const folder = DesktopFolders::vendorData();
};
} // namespace

TEST_F(DataFolderTest, TheDataFolderIsTheVendorsFolderInTheDataHome)
{
  EXPECT_EQ(folder, DesktopFolders::dataHome() + "/Vesk");
  std::string error;
  // Nothing earlier: nothing to do, nothing made.
  EXPECT_TRUE(DesktopFolders::adoptEarlierDataFolder(error)) << error;
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DataFolderTest, AnEarlierFolderAloneBecomesTheDataFolder)
{
  write(earlier + "/demo/PDF Binder/in/a.pdf", "pdf");
  write(earlier + "/print-spool/job", "job");
  std::string error;
  ASSERT_TRUE(DesktopFolders::adoptEarlierDataFolder(error)) << error;
  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(TestFolder::readFile(folder + "/demo/PDF Binder/in/a.pdf"), "pdf");
  EXPECT_EQ(TestFolder::readFile(folder + "/print-spool/job"), "job");
  // Done once: a second start finds nothing to move.
  EXPECT_TRUE(DesktopFolders::adoptEarlierDataFolder(error)) << error;
  EXPECT_EQ(TestFolder::readFile(folder + "/print-spool/job"), "job");
}

TEST_F(DataFolderTest, BothFoldersAreMergedAndAFileHeldByBothKeepsBoth)
{
  write(folder + "/Marlobase2.cfg", "1\n0:localhost:7000\n");
  write(folder + "/demo/service-state.db", "new state");
  write(earlier + "/demo/service-state.db", "earlier state");
  write(earlier + "/demo/service-state.db.earlier", "older still");
  write(earlier + "/demo/Practice/practice.db", "practice");
  write(earlier + "/print-spool/job", "job");
  std::string error;
  ASSERT_TRUE(DesktopFolders::adoptEarlierDataFolder(error)) << error;

  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(TestFolder::readFile(folder + "/Marlobase2.cfg"), "1\n0:localhost:7000\n");
  EXPECT_EQ(TestFolder::readFile(folder + "/demo/Practice/practice.db"), "practice");
  EXPECT_EQ(TestFolder::readFile(folder + "/print-spool/job"), "job");
  EXPECT_EQ(TestFolder::readFile(folder + "/demo/service-state.db"), "new state");
  // The file held by both moves in beside its namesake; the one whose name that takes moves on in
  // turn.
  EXPECT_EQ(TestFolder::readFile(folder + "/demo/service-state.db.earlier"), "earlier state");
  EXPECT_EQ(TestFolder::readFile(folder + "/demo/service-state.db.earlier.earlier"), "older still");
}

TEST_F(DataFolderTest, WhatCannotBeMovedStaysAndIsReported)
{
  write(folder, "a file where the folder should be");
  write(earlier + "/print-spool/job", "job");
  std::string error;
  EXPECT_FALSE(DesktopFolders::adoptEarlierDataFolder(error));
  EXPECT_NE(error.find(folder), std::string::npos) << error;
  EXPECT_EQ(TestFolder::readFile(earlier + "/print-spool/job"), "job");
}
