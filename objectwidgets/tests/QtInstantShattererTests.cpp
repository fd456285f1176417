// Background removals on Qt threads, against a real database.
#include "objectwidgets/QtInstantShatterer.h"
#include "objectwidgets/tests/ObjectWidgetTestSupport.h"
#include "objects/model/SmartHammer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{

// A removal that waits for the test to let it go before it removes anything.
class Gate
{
public:
  void open()
  {
    std::lock_guard<std::mutex> locked(lock);
    opened = true;
    changed.notify_all();
  }
  void pass()
  {
    std::unique_lock<std::mutex> locked(lock);
    changed.wait(locked, [this] { return opened; });
  }

private:
  std::mutex lock;
  std::condition_variable changed;
  bool opened = false;
};

class GatedHammer : public SmartHammer
{
public:
  GatedHammer(xcptref<SmartObject> target, Gate& gate, std::atomic<bool>& done)
    : SmartHammer(std::move(target)), gate(gate), done(done)
  {
  }
  ~GatedHammer() override
  {
    gate.pass();
    done = true;
  }

private:
  Gate& gate;
  std::atomic<bool>& done;
};

class QtInstantShattererTest : public WithDatabase
{
protected:
  QtInstantShattererTest() { SmartHammer::OverrideInstantShatterer(&QtInstantShatterer::ShatterInstantly); }
  ~QtInstantShattererTest() override
  {
    QtInstantShatterer::MwaitMs = 60000;
    EXPECT_TRUE(QtInstantShatterer::DeleteAllShatterers());
    SmartHammer::OverrideInstantShatterer(nullptr);
  }

  // Deletes the finished threads until no more than `left` are kept; false when that takes more
  // than 20 seconds.
  static bool deleteDoneUntil(uint32_t left = 0)
  {
    for (int i = 0; i < 2000 && QtInstantShatterer::GetNumShatterers() > left; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      QtInstantShatterer::DeleteDoneShatterers();
    }
    return QtInstantShatterer::GetNumShatterers() <= left;
  }
};

} // namespace

TEST_F(QtInstantShattererTest, RemovalsRunOnThreadsOfTheirOwnAndAreStored)
{
  xcptref<SmartObject> const branch = add(base, "branch");
  for (char const* name : {"a", "b", "c"})
    add(branch, name);
  add(branch->getChildWithName("b"), "deeper");
  EXPECT_TRUE(QtInstantShatterer::DeleteAllShatterers()) << "nothing to do";

  SmartHammer::ShatterInstantly(branch);
  EXPECT_TRUE(QtInstantShatterer::DeleteAllShatterers());
  EXPECT_EQ(QtInstantShatterer::GetNumShatterers(), 0u);
  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(abstractNames(other.getObject(nameOf(base).c_str())->getChildWithName("branch")),
            std::vector<std::string>{});

  // A hammer without target only goes.
  QtInstantShatterer::ShatterInstantly(new SmartHammer());
  EXPECT_TRUE(deleteDoneUntil());
}

TEST_F(QtInstantShattererTest, FinishedThreadsGoAtTheNextRemovalAndRunningOnesStay)
{
  Gate gate;
  std::atomic<bool> removed{false};
  xcptref<SmartObject> const branch = add(base, "branch");
  add(branch, "leaf");
  QtInstantShatterer::ShatterInstantly(new GatedHammer(branch, gate, removed));
  QtInstantShatterer::ShatterInstantly(new SmartHammer());
  EXPECT_GE(QtInstantShatterer::GetNumShatterers(), 1u);
  QtInstantShatterer::DeleteDoneShatterers();
  EXPECT_GE(QtInstantShatterer::GetNumShatterers(), 1u) << "the running removal stays";
  EXPECT_FALSE(removed);
  EXPECT_TRUE(deleteDoneUntil(1)) << "the removal without target ends by itself, the held one cannot";
  EXPECT_EQ(QtInstantShatterer::GetNumShatterers(), 1u);

  // A wait that runs out leaves the removal running, never cut off.
  QtInstantShatterer::MwaitMs = 50;
  EXPECT_FALSE(QtInstantShatterer::DeleteAllShatterers());
  EXPECT_EQ(QtInstantShatterer::GetNumShatterers(), 1u);

  std::thread opener([&gate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate.open();
  });
  QtInstantShatterer::MwaitMs = 60000;
  EXPECT_TRUE(QtInstantShatterer::DeleteAllShatterers()) << "waited for";
  opener.join();
  EXPECT_TRUE(removed);
  EXPECT_EQ(QtInstantShatterer::GetNumShatterers(), 0u);
  EXPECT_EQ(abstractNames(branch), std::vector<std::string>{});

  QtInstantShatterer::ShatterInstantly(new SmartHammer());
  EXPECT_TRUE(deleteDoneUntil()) << "a later call deletes the finished thread";
}
