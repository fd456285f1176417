#include "network/CallBacks.h"
#include "network/HTTPexception.h"
#include "network/Log.h"
#include "network/PConnection.h"
#include "tests/support/TestFolder.h"
#include "utility/SpawnSetup.h"
#include "utility/XProcess.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> calls;

void first(void const* argument)
{
  calls.push_back(std::string("first:") + (argument ? static_cast<char const*>(argument) : "null"));
}

void second(void const* argument)
{
  calls.push_back(std::string("second:") + (argument ? static_cast<char const*>(argument) : "null"));
}

class Padding
{
public:
  virtual ~Padding() = default;
  int filler = 7;
};

// XObject is not the first base, so the callbacks must find it by conversion.
class Subscriber : public Padding, public XObject
{
public:
  void note(void const* argument) { seen.push_back(argument ? static_cast<char const*>(argument) : "null"); }
  std::vector<std::string> seen;
};

CallBack::Method const kNote = static_cast<CallBack::Method>(&Subscriber::note);

class CallBacksTest : public testing::Test
{
protected:
  void SetUp() override { calls.clear(); }
};

TEST_F(CallBacksTest, RunsInOrderAndSharedArgumentIsClearedAfterwards)
{
  CallBacks list;
  CallBack* a = list.add(first, "own-a");
  CallBack* b = list.add(second, "own-b");
  list.execute();
  list.execute("shared");
  EXPECT_THAT(calls, testing::ElementsAre("first:own-a", "second:own-b", "first:shared", "second:shared"));
  EXPECT_EQ(a->getArgument(), nullptr);
  EXPECT_EQ(b->getArgument(), nullptr);
}

TEST_F(CallBacksTest, RemovalsMatchObjectMethodAndArgumentAsAsked)
{
  Subscriber subscriber;
  CallBacks list;
  list.add(&subscriber, kNote, "x");
  list.add(&subscriber, kNote, "y");
  EXPECT_FALSE(list.remove(&subscriber, kNote, "z"));
  EXPECT_TRUE(list.remove(&subscriber, kNote));
  list.execute();
  EXPECT_THAT(subscriber.seen, testing::ElementsAre("y"));

  list.add(&subscriber, kNote, "z");
  EXPECT_EQ(list.removeFor(&subscriber), 2);
  EXPECT_EQ(list.getLength(), 0u);
}

TEST_F(CallBacksTest, PlainFunctionIsRemovedOnlyWhenItsArgumentIsNull)
{
  CallBacks list;
  list.add(first, "set");
  EXPECT_FALSE(list.remove(first));
  list.add(first, nullptr);
  EXPECT_TRUE(list.remove(first));
  EXPECT_EQ(list.getLength(), 1u);
  EXPECT_NE(list.find(first, "set"), nullptr);
  EXPECT_EQ(list.find(first, nullptr), nullptr);
}

TEST_F(CallBacksTest, CopyRunsTheSameCallbacksAndIgnoresLaterChanges)
{
  Subscriber subscriber;
  CallBacks list;
  list.add(first, "a");
  list.add(&subscriber, kNote, "b");
  CallBacks copy(list);
  list.add(second, "late");
  list.removeFor(&subscriber);
  copy.execute();
  EXPECT_THAT(calls, testing::ElementsAre("first:a"));
  EXPECT_THAT(subscriber.seen, testing::ElementsAre("b"));
}

TEST_F(CallBacksTest, ThrowingCallbackLeavesTheLockAndSkipsTheRest)
{
  CallBacks list;
  list.add([](void const*) { throw XException("stop"); }, nullptr);
  list.add(first, nullptr);
  EXPECT_THROW(list.execute("arg"), XException);
  EXPECT_TRUE(calls.empty());
  // The lock was released: another thread can still use the list.
  std::thread([&list] { list.add(second, nullptr); }).join();
  EXPECT_EQ(list.getLength(), 3u);
}

TEST(HTTPexceptionTest, DefaultIsNotFoundWithEmptyMessageAndAppends)
{
  HTTPexception error;
  EXPECT_EQ(error.getHTTPerrorCode(), PConnection::k404notFound);
  EXPECT_STREQ(error.what(), "");
  error << "page " << int32_t(7);
  EXPECT_STREQ(error.what(), "page 7");

  HTTPexception copy(error);
  copy.setHTTPerrorCode(PConnection::k401unauthorized);
  EXPECT_STREQ(copy.what(), "page 7");
  EXPECT_EQ(error.getHTTPerrorCode(), PConnection::k404notFound);
  EXPECT_STREQ(HTTPexception(nullptr, nullptr).what(), "");
}

TEST(LogTest, WritesOneTimeStampedLinePerFlushAndNothingWhenEmpty)
{
  std::string const path = TestFolder::make("log") + "/vesk.log";
  Log::SetLogFile(path.c_str());
  { Log empty; }
  {
    Log line;
    line << "abc " << uint16_t(5) << ' ' << int32_t(-3) << ' ' << uint64_t(1) << 40u;
  }
  Log twice;
  twice << "one";
  twice.flush();
  twice << "two";
  twice.flush();
  EXPECT_THAT(TestFolder::readFile(path),
              testing::MatchesRegex("\\[[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2}\\] abc 5 -3 140\n"
                                    "\\[[^]]+\\] one\n\\[[^]]+\\] two\n"));
}

// A program started holds of ours only its input from /dev/null and the log as its output and
// errors, whichever way it is started: not the log's own descriptor, nor another one left open.
TEST(LogTest, AProgramStartedPrintsToTheLogAndHoldsNoOtherDescriptorOfOurs)
{
  std::string const folder = TestFolder::make("started");
  std::string const log = folder + "/vesk.log";
  Log::SetLogFile(log.c_str());
  int const leftOpen = ::open((folder + "/left-open").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(leftOpen, 0);
  QProcess watched;
  struct Case
  {
    char const* name;
    std::function<pid_t()> start;
  };
  Case const cases[] = {
    {"XProcess::Start", [] { return pid_t(XProcess::Start(XStringList("sleep", "60"))); }},
    {"QProcess with the child set-up",
     [&] {
       watched.setProgram("sleep");
       watched.setArguments({"60"});
       watched.setStandardInputFile(QProcess::nullDevice());
       watched.setProcessChannelMode(QProcess::ForwardedChannels);
       watched.setChildProcessModifier(&SpawnSetup::PrepareForkedChild);
       watched.start();
       return watched.waitForStarted() ? pid_t(watched.processId()) : pid_t(-1);
     }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    pid_t const child = c.start();
    ASSERT_GT(child, 0);
    std::string const logFile = std::filesystem::canonical(log).string();
    std::map<std::string, std::string> const expected{{"0", "/dev/null"}, {"1", logFile}, {"2", logFile}};
    // What the child holds for good: until it runs the program it still closes what it must not
    // keep, and the program opens files of its own for a moment as it starts (its locale).
    std::map<std::string, std::string> held;
    for (int looked = 0; looked < 1000 && held != expected; ++looked) {
      if (looked > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      held.clear();
      std::error_code gone;
      for (auto const& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/fd", gone)) {
        std::filesystem::path const target = std::filesystem::read_symlink(entry.path(), gone);
        if (!gone)
          held[entry.path().filename().string()] = target.string();
      }
    }
    ::kill(child, SIGKILL);
    EXPECT_EQ(held, expected);
  }
  watched.waitForFinished();
  ::close(leftOpen);
}

TEST(LogTest, UnopenableLogFileIsRefusedWithItsName)
{
  try {
    Log::SetLogFile("/nonexistent-folder/vesk.log");
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), "Could not open log file \"/nonexistent-folder/vesk.log\".");
  }
}

} // namespace
