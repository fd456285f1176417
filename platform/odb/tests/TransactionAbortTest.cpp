// abort_transaction: a transaction that failed part of the way stores nothing, and its locks go.
#include "platform/odb/database.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

TEST(TransactionAbortTest, AnAbandonedTransactionStoresNothingAndGivesUpItsLocks)
{
  OdbServer server;
  database db;
  database other;
  ASSERT_TRUE(openAll(server, {&db, &other}));
  ref<TestItem> a = addItem(db, "a", 1000);
  ref<TestItem> b = addItem(db, "b", 1000);

  beginTransaction();
  modify(a)->number = a->number - 10;
  ref<TestItem> fresh(new TestItem());
  modify(a)->link = fresh;
  pessimistic_scheme.abort_transaction();
  // The written image loads again as it is stored; the other session may write it at once.
  EXPECT_EQ(a->number, 1000);
  EXPECT_FALSE(a->link);
  EXPECT_FALSE(fresh.get_handle()->is_persistent());
  EXPECT_EQ(storedNumber(server, "a"), 1000);
  modify(findItem(other, "a"))->number = 5;
  EXPECT_EQ(a->number, 5);

  // An abort at an inner level abandons the whole transaction; its outer end says so.
  beginTransaction();
  modify(a)->number = 1;
  beginTransaction();
  modify(b)->number = 2;
  pessimistic_scheme.abort_transaction();
  modify(b)->number = 3;
  EXPECT_THROW(endTransaction(), odb_error);
  EXPECT_EQ(storedNumber(server, "a"), 5);
  EXPECT_EQ(storedNumber(server, "b"), 1000);
  EXPECT_EQ(b->number, 1000);
  // The next transaction commits as usual.
  modify(b)->number = 4;
  EXPECT_EQ(storedNumber(server, "b"), 4);
}
