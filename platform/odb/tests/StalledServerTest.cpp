// A storage server that stops answering, as a hung one does: the other tasks of the process go
// on meanwhile, and the wait ends in a clear error after the answer time-out.
#include "platform/odb/database.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/storage.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Whether a connection to the port holds bytes that the server has not read: the request of a
// client that waits for its answer. Read from the kernel's table of TCP connections.
bool serverHasUnreadRequest(int port)
{
  for (char const* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line); // the heading
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues;
      fields >> slot >> local >> remote >> state >> queues;
      size_t const colon = local.rfind(':');
      size_t const split = queues.find(':');
      if (colon == std::string::npos || split == std::string::npos || state != "01")
        continue;
      if (std::stoi(local.substr(colon + 1), nullptr, 16) == port &&
          std::stoul(queues.substr(split + 1), nullptr, 16) > 0)
        return true;
    }
  }
  return false;
}

// Polls until the condition holds; false after 20 seconds (a failure, never a margin).
template<class Condition>
bool eventually(Condition condition)
{
  auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

} // namespace

TEST(StalledServerTest, OtherTasksGoOnWhileOneWaitsAndTheWaitEndsInAClearError)
{
  OdbServer server;
  database setup;
  ASSERT_NE(setup.open(server.configPath().c_str()), 0);
  addItem(setup, "stored", 7);

  database waiting;
  ASSERT_NE(waiting.open(server.configPath().c_str()), 0);
  server.pause();
  std::promise<int> found;
  std::thread reader([&] {
    try {
      found.set_value(findItem(waiting, "stored")->number);
    } catch (...) {
      found.set_exception(std::current_exception());
    }
  });
  ASSERT_TRUE(eventually([&] { return serverHasUnreadRequest(server.port(0)); }));
  // While that task waits for the server, another one works with objects in memory.
  auto other = std::async(std::launch::async, [&] {
    ref<TestItem> fresh(new TestItem());
    modify(fresh)->number = 3;
    ref<TestItem> next(new TestItem());
    modify(fresh)->link = next;
    modify(next)->number = 7;
    return fresh->number + ref<TestItem>(fresh->link)->number;
  });
  bool const wentOn = other.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  server.resume();
  reader.join();
  ASSERT_TRUE(wentOn) << "a task waited for the object lock while another waited for the server";
  EXPECT_EQ(other.get(), 10);
  EXPECT_EQ(found.get_future().get(), 7);

  // With a short time-out, a request to a stopped server fails and ends its session.
  ScopedSetting<uint32_t> limit(obj_storage::answer_timeout_ms, 300);
  database impatient;
  ASSERT_NE(impatient.open(server.configPath().c_str()), 0);
  server.pause();
  try {
    findItem(impatient, "stored");
    ADD_FAILURE() << "a stopped server answered";
  } catch (odb_error const& e) {
    EXPECT_NE(std::string(e.what()).find("did not answer within 300 ms"), std::string::npos)
      << e.what();
  }
  server.resume();
  EXPECT_THROW(findItem(impatient, "stored"), odb_error);
  EXPECT_EQ(findItem(waiting, "stored")->number, 7);
}
