#include "platform/odb/console.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Console, LinesFromManyThreadsNeverMix)
{
  std::string const path = TestFolder::make("console") + "/log.txt";
  FILE* log = fopen(path.c_str(), "ab");
  ASSERT_NE(log, nullptr);
  console::use_log_file(log, true);
  std::string const filler(300, 'x');
  std::vector<std::thread> writers;
  for (int writer = 0; writer < 8; ++writer)
    writers.emplace_back([writer, &filler] {
      for (int line = 0; line < 100; ++line)
        console::to_log("[%s] writer %d line %d %s end\n", "time", writer, line, filler.c_str());
    });
  for (std::thread& each : writers)
    each.join();
  console::use_log_file(nullptr, true);

  std::istringstream lines(TestFolder::readFile(path));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    int writer = -1;
    int number = -1;
    ASSERT_EQ(sscanf(line.c_str(), "[time] writer %d line %d", &writer, &number), 2) << line;
    EXPECT_EQ(line.substr(line.size() - 4), " end") << line;
    EXPECT_NE(line.find(filler), std::string::npos);
  }
  EXPECT_EQ(count, 800);
}

TEST(Console, WritesToStandardErrorWithoutALogFile)
{
  console::use_log_file(nullptr, true);
  testing::internal::CaptureStderr();
  console::to_log("[%s] %s\n", "2004-03-18,14:05:09", "abc");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[2004-03-18,14:05:09] abc\n");
}

TEST(Console, AnOwnedFileIsClosedWhenReplaced)
{
  std::string const folder = TestFolder::make("console");
  FILE* first = fopen((folder + "/first.txt").c_str(), "ab");
  ASSERT_NE(first, nullptr);
  console::use_log_file(first, true);
  console::to_log("one\n");
  console::use_log_file(nullptr, true);
  // Written and closed: the file holds the line, and the console no longer writes to it.
  testing::internal::CaptureStderr();
  console::to_log("two\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "two\n");
  EXPECT_EQ(TestFolder::readFile(folder + "/first.txt"), "one\n");
}

} // namespace
