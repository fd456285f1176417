#include "objects/model/SmartCacheManager.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartDatabase.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

std::vector<std::string> listed(XStringList const& list)
{
  std::vector<std::string> texts;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    texts.emplace_back(list.getNext(it));
  return texts;
}

// Transaction checking on, with the given lockers, for one scope.
class Checking
{
public:
  explicit Checking(std::vector<char const*> const& lockers)
  {
    SmartCacheManager::EnableTransactionChecking(true);
    for (char const* locker : lockers)
      SmartCacheManager::MhierarchicalLockers.addLast(locker);
  }
  ~Checking()
  {
    SmartCacheManager::EnableTransactionChecking(false);
    SmartCacheManager::MhierarchicalLockers.clear();
  }
};

void record(SmartCacheManager& cache, std::vector<char const*> const& paths)
{
  for (char const* text : paths) {
    SmartPath path(text);
    cache.addObjectToTransaction(path);
  }
}

// A connected session whose root holds the named children, made in one transaction.
void addChildren(SmartManager& session, std::vector<char const*> const& paths)
{
  SmartTransaction adding(session);
  for (char const* text : paths) {
    SmartPath path(text);
    SmartPath leaf;
    path.removeLastBranch(&leaf);
    modify(session.getObject(path))->addChild(leaf, xcptref<SmartObject>(new SmartObject()));
  }
}

} // namespace

TEST(SmartTransactionTest, HierarchicalLockersNameTheChildOnTheWay)
{
  Checking on({"a"});
  struct Case {
    char const* path;
    char const* locker;
  } const cases[] = {{"a~x~y", "a~x"}, {"a~x", "a~x"}, {"a~x~y~z", "a~x"}, {"b~x", ""}, {"a", ""}};
  for (Case const& c : cases)
    EXPECT_STREQ(static_cast<char const*>(SmartCacheManager::GetHierarchicalLocker(c.path)), c.locker) << c.path;
}

TEST(SmartTransactionTest, TheOrderCheckAcceptsAscendingPathsAndRecordsNothingWhenOff)
{
  {
    SmartCacheManager cache;
    record(cache, {"b", "a"});
    EXPECT_TRUE(cache.getLockedPaths().isEmpty());
  }
  Checking on({"a"});
  SmartCacheManager cache;
  SmartPath moved("a~b");
  cache.addObjectToTransaction(moved);
  EXPECT_STREQ(static_cast<char const*>(moved), "") << "the recorded text moves into the list";
  record(cache, {"a~c", "a~c"});
  EXPECT_EQ(listed(cache.getLockedPaths()), (std::vector<std::string>{"a~b", "a~c"}));

  // Below a locker, the first object of a transaction needs nothing locked before it.
  SmartCacheManager first;
  record(first, {"a~x~y", "b"});
  EXPECT_EQ(listed(first.getLockedPaths()), (std::vector<std::string>{"a~x~y", "b"}));
  SmartCacheManager through;
  record(through, {"a~x", "a~x~y", "a~x~b"});
  EXPECT_EQ(listed(through.getLockedPaths()), (std::vector<std::string>{"a~x", "a~x~y", "a~x~b"}));
}

TEST(SmartTransactionDeathTest, LockingOutOfOrderEndsTheProcess)
{
  EXPECT_DEATH(
    {
      Checking on({});
      SmartCacheManager cache;
      record(cache, {"a~c", "a~b"});
    },
    "Trying to lock:\n  a~b\n  but it must be locked before object:\n  a~c");
  EXPECT_DEATH(
    {
      Checking on({"a"});
      SmartCacheManager cache;
      record(cache, {"b", "a~x~y"});
    },
    "Trying to lock:\n  a~x~y\n  but you must first lock its hierarchical parent:\n  a~x\n  \\(hierarchical lock must "
    "be obtained because the transaction \n  involves more than one object\n  b");
}

TEST(SmartTransactionTest, LockTakesThePathsInOrderAndTheTransactionEndEmptiesTheRecord)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  addChildren(session, {"a", "a~c", "b", "l"});
  {
    // "l" also reached as a link under b: its physical path is the one through its parent.
    SmartTransaction linking(session);
    modify(session.getObject("b"))->addChild("link", session.getObject("l"));
  }

  XStringList missing("b~link", "nothing", "a");
  EXPECT_EQ(SmartTransaction::ToPhysical(session, missing), 1u);
  EXPECT_EQ(listed(missing), (std::vector<std::string>{"l", "a"}));

  SmartCacheManager::EnableTransactionChecking(true);
  XStringList paths("b", "a~c", "a", "gone");
  {
    SmartTransaction locking(session, false, paths);
    EXPECT_EQ(listed(paths), (std::vector<std::string>{"a", "a~c", "b", "gone"}));
    auto* cache = static_cast<SmartCacheManager*>(task_internals::tlsIndex);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(listed(cache->getLockedPaths()), (std::vector<std::string>{"a", "a~c", "b"}));
  }
  SmartCacheManager::EnableTransactionChecking(false);
  auto* cache = static_cast<SmartCacheManager*>(task_internals::tlsIndex);
  EXPECT_TRUE(cache->getLockedPaths().isEmpty());
  session.detach();
  EXPECT_EQ(task_internals::tlsIndex, nullptr);
}

TEST(SmartTransactionTest, TwoSessionsLockingOverlappingPathsTakeTurns)
{
  OdbServer server;
  SmartManager sessions[2];
  for (SmartManager& session : sessions)
    session.connect(server.configPath().c_str(), false, nullptr);
  addChildren(sessions[0], {"a", "b"});

  constexpr uint32_t kRounds = 20;
  auto const work = [&](SmartManager& session, char const* first, char const* second) {
    for (uint32_t i = 0; i < kRounds; ++i) {
      // Named in opposite orders, locked in the same one.
      SmartTransaction counting(session, true, first, second);
      xcptref<SmartObject> const counter = session.getObject("a");
      uint32_t const count = counter->getUint32("count", 0);
      modify(counter)->setValue("count", SmartData(count + 1));
    }
    session.detach();
  };
  std::thread one(work, std::ref(sessions[0]), "a", "b");
  std::thread two(work, std::ref(sessions[1]), "b", "a");
  one.join();
  two.join();
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(reader.getObject("a")->getUint32("count", 0), 2 * kRounds);
}

TEST(SmartTransactionTest, LockTakesTheLockersChildFirst)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  addChildren(session, {"a", "a~x", "a~x~y", "b"});
  SmartCacheManager::MhierarchicalLockers.addLast("a");
  XStringList paths("b", "a~x~y");
  {
    SmartTransaction locking(session, true, paths);
    EXPECT_EQ(listed(paths), (std::vector<std::string>{"a~x", "a~x~y", "b"}));
  }
  SmartCacheManager::MhierarchicalLockers.clear();
  session.detach();
}

TEST(SmartTransactionTest, EveryAttachedTaskSharesTheSessionsCacheManager)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  session.attach();
  cache_manager* const mine = task_internals::tlsIndex;
  ASSERT_NE(dynamic_cast<SmartCacheManager*>(mine), nullptr);
  cache_manager* theirs = nullptr;
  cache_manager* afterDetach = mine;
  std::thread other([&] {
    session.attach();
    theirs = task_internals::tlsIndex;
    session.detach();
    afterDetach = task_internals::tlsIndex;
  });
  other.join();
  EXPECT_EQ(theirs, mine);
  EXPECT_EQ(afterDetach, nullptr);
  EXPECT_EQ(task_internals::tlsIndex, mine);
  session.detach();
}

// A copy would end the transaction of the original a second time.
static_assert(!std::is_copy_constructible_v<SmartTransaction> && !std::is_copy_assignable_v<SmartTransaction>);

TEST(SmartTransactionTest, CheckingAcceptsOrdinaryWritesAndRecordsTheirPaths)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  addChildren(session, {"a", "b"});
  Checking on({});
  {
    SmartTransaction writing(session);
    // Read first, then written: the read lock is promoted, as in every ordinary update.
    xcptref<SmartObject> const a = session.getObject("a");
    uint32_t const count = a->getUint32("count", 0);
    modify(a)->setValue("count", SmartData(count + 1));
    modify(session.getObject("b"))->setValue("count", SmartData(uint32_t(1)));
    auto* cache = static_cast<SmartCacheManager*>(task_internals::tlsIndex);
    EXPECT_EQ(listed(cache->getLockedPaths()), (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_EQ(session.getObject("a")->getUint32("count", 0), 1u);
  session.detach();
}

// A task keeps the session's manager in its slot after its transaction: when the session then
// connects again or goes, the task's next write and transaction end must not reach a freed
// manager.
TEST(SmartTransactionTest, ATaskOutlivingItsSessionWritesAndEndsTransactionsSafely)
{
  OdbServer server;
  auto session = std::make_unique<SmartManager>();
  session->connect(server.configPath().c_str(), false, nullptr);
  std::promise<void> attached;
  std::promise<void> closed;
  std::thread task([&] {
    {
      SmartTransaction adding(*session);
      modify(session->getRoot())->setValue("mark", SmartData(uint32_t(1)));
    }
    attached.set_value();
    closed.get_future().wait();
    xcptref<SmartObject> const local = made();
    modify(local)->setValue("a", SmartData(uint32_t(2)));
    {
      SmartTransaction alone;
      modify(local)->setValue("b", SmartData(uint32_t(3)));
    }
    EXPECT_EQ(local->getUint32("b", 0), 3u);
  });
  attached.get_future().wait();
  session->connect(server.configPath().c_str(), false, nullptr);
  session.reset();
  closed.set_value();
  task.join();
}
