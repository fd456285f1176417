#include "platform/odb/osfile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(OsFile, OpeningAMissingFileGivesItsErrorStatus)
{
  os_file file((TestFolder::make("osfile") + "/missing").c_str());
  os_file::iop_status const status = file.open(os_file::fa_read, os_file::fo_shared);
  EXPECT_EQ(status, ENOENT);
  EXPECT_FALSE(file.is_opened());
  char text[64];
  os_file::get_error_text(status, text, sizeof text);
  EXPECT_GT(strlen(text), 0u);
}

TEST(OsFile, WritesAndReadsAtThePositionAndAtOffsets)
{
  std::string const path = TestFolder::make("osfile") + "/data";
  os_file file(path.c_str());
  ASSERT_EQ(file.open(os_file::fa_readwrite, os_file::fo_create | os_file::fo_truncate), os_file::ok);
  ASSERT_EQ(file.write("hello world", 11), os_file::ok);
  ASSERT_EQ(file.write(6, "WORLD", 5), os_file::ok);
  os_file::fposi_t size = 0;
  ASSERT_EQ(file.get_size(size), os_file::ok);
  EXPECT_EQ(size, 11);

  char buffer[32] = {};
  ASSERT_EQ(file.set_position(0), os_file::ok);
  ASSERT_EQ(file.read(buffer, 11), os_file::ok);
  EXPECT_STREQ(buffer, "hello WORLD");
  EXPECT_EQ(file.read(buffer, 1), os_file::end_of_file);
  EXPECT_EQ(file.read(3, buffer, 20), os_file::end_of_file);

  ASSERT_EQ(file.set_size(5), os_file::ok);
  ASSERT_EQ(file.get_size(size), os_file::ok);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(file.close(), os_file::ok);
  EXPECT_EQ(TestFolder::readFile(path), "hello");

  // Read access with the shared flag is how callers test that a file can be opened.
  EXPECT_EQ(file.open(os_file::fa_read, os_file::fo_shared), os_file::ok);
  EXPECT_EQ(file.write("x", 1), EBADF);
}

TEST(OsFile, ExclusiveCreationFailsForAnExistingFile)
{
  std::string const path = TestFolder::make("osfile") + "/data";
  TestFolder::writeFile(path, "kept");
  os_file file(path.c_str());
  EXPECT_EQ(file.open(os_file::fa_write, os_file::fo_create | os_file::fo_exclusive), EEXIST);
  EXPECT_EQ(TestFolder::readFile(path), "kept");
}

TEST(OsFile, MovesAndRemovesTheNamedFile)
{
  std::string const folder = TestFolder::make("osfile");
  TestFolder::writeFile(folder + "/a", "content");
  os_file file((folder + "/a").c_str());
  ASSERT_EQ(file.move_to((folder + "/b").c_str()), os_file::ok);
  EXPECT_EQ(std::string(file.get_name()), folder + "/b");
  EXPECT_EQ(TestFolder::readFile(folder + "/b"), "content");
  EXPECT_EQ(file.remove(), os_file::ok);
  EXPECT_EQ(file.open(os_file::fa_read), ENOENT);
  EXPECT_EQ(file.read(nullptr, 0), os_file::not_opened);
}

} // namespace
