#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartManagerPool.h"
#include "objects/model/SmartMeister.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace
{

char const kNeverCheckedOut[] = "Error: a SmartManager instance was returned to the pool, but it was "
                                "never checked out or not even part of this pool.";
char const kInUse[] = "Cannot shut down pool while a SmartManager instance is in use.";

// The text of the XException that call throws; empty when it throws none.
template <typename Call>
std::string refusal(Call call)
{
  try {
    call();
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

std::string missingConfig()
{
  return TestFolder::make("pool") + "/missing.cfg";
}

// Ends the process-wide pool that a test made, whatever the test's outcome.
struct ProcessPool
{
  ProcessPool(uint32_t count, std::string const& config)
  {
    SmartMeister::InitializePool(count, config.c_str(), false, nullptr);
  }
  ~ProcessPool() { SmartMeister::DestroyPool(); }
  SmartManagerPool* operator->() const { return SmartMeister::MdbPool; }
};

} // namespace

TEST(SessionPoolTest, LendsTheLongestIdleSessionFirst)
{
  OdbServer server;
  SmartManagerPool pool;
  EXPECT_EQ(pool.getNumAvailable(), 0u);
  pool.initialize(3, server.configPath().c_str(), false, nullptr, true);
  EXPECT_EQ(pool.getNumAvailable(), 3u);

  SmartManager* const a = pool.checkOut();
  SmartManager* const b = pool.checkOut();
  SmartManager* const c = pool.checkOut();
  EXPECT_EQ(pool.getNumAvailable(), 0u);
  for (SmartManager* session : {a, b, c}) {
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getDBconfigFilePath(), server.configPath());
    EXPECT_TRUE(session->supportsDependencies());
    EXPECT_TRUE(session->getRoot()->isOfType("SmartRoot"));
  }
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);

  pool.checkIn(b);
  pool.checkIn(a);
  EXPECT_EQ(pool.getNumAvailable(), 2u);
  EXPECT_EQ(pool.checkOut(), b);
  EXPECT_EQ(pool.checkOut(), a);
  for (SmartManager* session : {a, b, c})
    pool.checkIn(session);
}

TEST(SessionPoolTest, CheckOutWaitsUntilAnotherThreadChecksIn)
{
  OdbServer server;
  SmartManagerPool pool;
  pool.initialize(2, server.configPath().c_str(), false, nullptr, false);
  SmartManager* const a = pool.checkOut();
  SmartManager* const b = pool.checkOut();

  std::atomic<SmartManager*> third{nullptr};
  std::thread waiter([&] { third = pool.checkOut(); });
  // Nothing is available, so the third check-out cannot have returned yet.
  EXPECT_EQ(third.load(), nullptr);
  pool.checkIn(b);
  waiter.join();
  EXPECT_EQ(third.load(), b);
  EXPECT_EQ(pool.getNumAvailable(), 0u);
  pool.checkIn(a);
  pool.checkIn(b);
}

TEST(SessionPoolTest, ATaskWaitingOnAnEmptyPoolGetsASessionThatInitializeMakes)
{
  OdbServer server;
  SmartManagerPool pool;
  std::atomic<SmartManager*> taken{nullptr};
  std::thread waiter([&] { taken = pool.checkOut(); });
  pool.initialize(1, server.configPath().c_str(), false, nullptr, false);
  waiter.join();
  ASSERT_NE(taken.load(), nullptr);
  EXPECT_EQ(pool.getNumAvailable(), 0u);
  pool.checkIn(taken);
}

TEST(SessionPoolTest, CheckInRefusesASessionThatIsNotLentAndChangesNothing)
{
  OdbServer server;
  SmartManagerPool pool;
  pool.initialize(2, server.configPath().c_str(), false, nullptr, false);
  SmartManager foreign;
  EXPECT_EQ(refusal([&] { pool.checkIn(&foreign); }), kNeverCheckedOut);
  EXPECT_EQ(refusal([&] { pool.checkIn(nullptr); }), kNeverCheckedOut);
  EXPECT_EQ(pool.getNumAvailable(), 2u);

  SmartManager* const lent = pool.checkOut();
  pool.checkIn(lent);
  EXPECT_EQ(refusal([&] { pool.checkIn(lent); }), kNeverCheckedOut);
  EXPECT_EQ(pool.getNumAvailable(), 2u);
}

TEST(SessionPoolTest, ShutdownRefusesWhileASessionIsLentAndDeletesOnceAllAreBack)
{
  OdbServer server;
  SmartManagerPool pool;
  pool.initialize(2, server.configPath().c_str(), false, nullptr, false);
  SmartManager* const lent = pool.checkOut();
  EXPECT_EQ(refusal([&] { pool.shutdown(); }), kInUse);
  // Nothing was deleted: both sessions still work.
  EXPECT_EQ(pool.getNumAvailable(), 1u);
  EXPECT_TRUE(lent->getRoot()->isOfType("SmartRoot"));
  SmartManager* const other = pool.checkOut();
  EXPECT_TRUE(other->getRoot()->isOfType("SmartRoot"));
  pool.checkIn(other);
  pool.checkIn(lent);

  EXPECT_EQ(refusal([&] { pool.shutdown(); }), "");
  EXPECT_EQ(pool.getNumAvailable(), 0u);
  EXPECT_EQ(refusal([&] { pool.shutdown(); }), "");
}

TEST(SessionPoolTest, APoolDestroyedWhileASessionIsLentLeavesItToItsBorrower)
{
  OdbServer server;
  auto pool = std::make_unique<SmartManagerPool>();
  pool->initialize(2, server.configPath().c_str(), false, nullptr, false);
  std::unique_ptr<SmartManager> const borrowed(pool->checkOut());
  EXPECT_NO_THROW(pool.reset());
  EXPECT_TRUE(borrowed->getRoot()->isOfType("SmartRoot"));
}

TEST(SessionPoolTest, InitializeKeepsTheSessionsMadeBeforeAFailingConnectAndTheFailedOne)
{
  OdbServer server;
  SmartManagerPool pool;
  pool.initialize(1, server.configPath().c_str(), false, nullptr, false);
  SmartException const failed =
    caught([&] { pool.initialize(2, missingConfig().c_str(), false, nullptr, false); });
  EXPECT_EQ(failed.getErrorID(), 5u);
  EXPECT_EQ(pool.getNumAvailable(), 2u);
  SmartManager* const connected = pool.checkOut();
  SmartManager* const unconnected = pool.checkOut();
  EXPECT_TRUE(connected->getRoot()->isOfType("SmartRoot"));
  EXPECT_EQ(caught([&] { unconnected->getRoot(); }).getErrorID(), 4u);
  pool.checkIn(connected);
  pool.checkIn(unconnected);
}

TEST(SessionPoolTest, APooledSessionWithoutAPoolRefusesWithError4)
{
  SmartMeister meister;
  EXPECT_EQ(caught([&] { meister.getRoot(); }).getErrorID(), 4u);
  EXPECT_EQ(caught([&] { meister.attach(); }).getErrorID(), 4u);
  EXPECT_EQ(caught([&] { meister.getNumBytesFromDatabase(); }).getErrorID(), 4u);
  EXPECT_FALSE(meister.hasDBfromPool());
  EXPECT_STREQ(meister.getDBconfigFilePath(), "");
  meister.returnDBtoPool();
}

TEST(SessionPoolTest, InitializePoolMakesOnePoolAndIgnoresLaterArguments)
{
  OdbServer server;
  ProcessPool pool(1, server.configPath());
  SmartManagerPool* const first = SmartMeister::MdbPool;
  ASSERT_NE(first, nullptr);
  SmartMeister::InitializePool(3, missingConfig().c_str(), false, nullptr);
  EXPECT_EQ(SmartMeister::MdbPool, first);
  EXPECT_EQ(pool->getNumAvailable(), 1u);
  SmartManager* const session = pool->checkOut();
  EXPECT_TRUE(session->supportsDependencies());
  pool->checkIn(session);
  SmartMeister::DestroyPool();
  EXPECT_EQ(SmartMeister::MdbPool, nullptr);
}

TEST(SessionPoolTest, APooledSessionBorrowsOnFirstUseAndGoesBackToTheEndOfTheList)
{
  OdbServer server;
  ProcessPool pool(2, server.configPath());
  SmartMeister meister;
  EXPECT_FALSE(meister.hasDBfromPool());
  EXPECT_EQ(pool->getNumAvailable(), 2u);
  {
    SmartTransaction writing(meister);
    meister.set("count", uint32_t(7));
  }
  EXPECT_TRUE(meister.hasDBfromPool());
  EXPECT_EQ(pool->getNumAvailable(), 1u);
  EXPECT_EQ(meister.getDBconfigFilePath(), server.configPath());
  EXPECT_NE(task_internals::tlsIndex, nullptr);
  // Each session keeps its own path text, so its address tells which session was lent.
  char const* const lentPath = meister.getDBconfigFilePath();

  meister.returnDBtoPool();
  EXPECT_FALSE(meister.hasDBfromPool());
  EXPECT_EQ(task_internals::tlsIndex, nullptr);
  EXPECT_EQ(pool->getNumAvailable(), 2u);
  SmartManager* const idleLonger = pool->checkOut();
  SmartManager* const returned = pool->checkOut();
  EXPECT_NE(idleLonger->getDBconfigFilePath(), lentPath);
  EXPECT_EQ(returned->getDBconfigFilePath(), lentPath);
  pool->checkIn(idleLonger);
  pool->checkIn(returned);

  SmartMeister reader;
  EXPECT_EQ(reader.getUint32("count", 0), 7u);
  reader.returnDBtoPool();
}

TEST(SessionPoolTest, EachBorrowingStartsTheByteCountersAnew)
{
  OdbServer server;
  ProcessPool pool(1, server.configPath());
  SmartMeister meister;
  EXPECT_TRUE(meister.getRoot()->isOfType("SmartRoot"));
  EXPECT_GT(meister.getNumBytesFromDatabase(), 0u);
  meister.returnDBtoPool();

  // Unborrowed, the session keeps its counts.
  SmartManager* const session = pool->checkOut();
  EXPECT_GT(session->getNumBytesFromDatabase(), 0u);
  pool->checkIn(session);
  EXPECT_EQ(meister.getNumBytesFromDatabase(), 0u);
  EXPECT_TRUE(meister.hasDBfromPool());
}

TEST(SessionPoolTest, APooledSessionGivesItsSessionBackWhenDestroyed)
{
  OdbServer server;
  ProcessPool pool(1, server.configPath());
  {
    SmartMeister meister;
    meister.getRoot();
    EXPECT_EQ(pool->getNumAvailable(), 0u);
  }
  EXPECT_EQ(pool->getNumAvailable(), 1u);
  EXPECT_EQ(task_internals::tlsIndex, nullptr);
}

TEST(SessionPoolTest, ASessionOutlivingItsPoolIsDeletedOnReturnNotCheckedIntoALaterPool)
{
  OdbServer server;
  SmartMeister meister;
  SmartMeister::InitializePool(1, server.configPath().c_str(), false, nullptr);
  meister.getRoot();
  EXPECT_NO_THROW(SmartMeister::DestroyPool());
  EXPECT_TRUE(meister.hasDBfromPool());
  EXPECT_NO_THROW(meister.returnDBtoPool());
  EXPECT_FALSE(meister.hasDBfromPool());

  SmartMeister::InitializePool(1, server.configPath().c_str(), false, nullptr);
  meister.getRoot();
  SmartMeister::DestroyPool();
  ProcessPool later(1, server.configPath());
  EXPECT_NO_THROW(meister.returnDBtoPool());
  EXPECT_FALSE(meister.hasDBfromPool());
  EXPECT_EQ(later->getNumAvailable(), 1u);
}
