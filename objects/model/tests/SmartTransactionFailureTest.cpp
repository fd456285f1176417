// A SmartTransaction that an exception leaves stores nothing of what it did before the failure.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/tests/OdbServer.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

// A transfer whose second half times out waiting for a lock: the first half is not stored.
TEST(SmartTransactionFailureTest, ATransferThatTimesOutHalfWayStoresNeitherHalf)
{
  OdbServer server;
  SmartManager bank;
  bank.connect(server.configPath().c_str(), false, nullptr);
  bank.set("accounts~a~balance", int32_t(1000));
  bank.set("accounts~b~balance", int32_t(1000));

  // Another session holds account b for the length of its transaction.
  std::promise<void> holding;
  std::promise<void> done;
  std::thread holder([&] {
    SmartManager other;
    other.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction locking(other, false, "accounts~b");
    holding.set_value();
    done.get_future().wait();
  });
  holding.get_future().wait();
  {
    ScopedSetting<uint32_t> limit(pessimistic_metaobject::lock_timeout_ms, 200);
    try {
      SmartTransaction transfer(bank);
      bank.set("accounts~a~balance", bank.getSint32("accounts~a~balance") - 10);
      bank.set("accounts~b~balance", bank.getSint32("accounts~b~balance") + 10);
      ADD_FAILURE() << "account b was not held";
    } catch (odb_lock_error const&) {
    }
  }
  done.set_value();
  holder.join();

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(reader.getSint32("accounts~a~balance"), 1000);
  EXPECT_EQ(reader.getSint32("accounts~b~balance"), 1000);
  EXPECT_EQ(bank.getSint32("accounts~a~balance"), 1000);
}
