#include "platform/odb/btree.h"
#include "platform/odb/storage.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Enough for three page levels (64 members a leaf, 64 children an inner page).
constexpr int total = 16000;
constexpr int distinct = 8000; // every key is inserted twice

std::string keyOf(int i)
{
  char key[16];
  std::snprintf(key, sizeof key, "k%05d", static_cast<int>((static_cast<long>(i) * 7919) % distinct));
  return key;
}

struct Visit
{
  std::string key;
  int32_t number;
};

void collect(ref<set_member> const& member, void const* argument)
{
  auto* visits = static_cast<std::vector<Visit>*>(const_cast<void*>(argument));
  read_guard<set_member> m(member.get_handle());
  visits->push_back(Visit{std::string(m->key_bytes(), m->key_length()),
                          ref<TestItem>(m->obj)->number});
}

std::string keyAt(ref<set_member> const& member)
{
  if (!member)
    return "(none)";
  read_guard<set_member> m(member.get_handle());
  return std::string(m->key_bytes(), m->key_length());
}

int32_t numberAt(ref<set_member> const& member)
{
  return ref<TestItem>(member->obj)->number;
}

// A tree of `total` members below a new root item "big"; each member refers to an item numbered in
// the order of insertion.
void addBigTree(database& db)
{
  ref<TestItem> holder = addItem(db, "big", 0);
  beginTransaction();
  ref<B_tree> tree = B_tree::create(nullptr, 146);
  modify(holder)->link = tree;
  for (int i = 0; i < total; ++i) {
    ref<TestItem> item(new TestItem());
    modify(item)->number = i;
    modify(tree)->insert(keyOf(i).c_str(), item);
  }
  endTransaction();
}

ref<B_tree> bigTree(database& db)
{
  return ref<B_tree>(findItem(db, "big")->link);
}

class BTreeTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    server = new OdbServer();
    database db;
    ASSERT_NE(db.open(server->configPath().c_str()), 0);
    addBigTree(db);
  }

  static void TearDownTestSuite()
  {
    delete server;
    server = nullptr;
  }

  static OdbServer* server;
};

OdbServer* BTreeTest::server = nullptr;

} // namespace

TEST_F(BTreeTest, IteratesInKeyOrderWithEqualKeysInInsertionOrder)
{
  database db;
  ASSERT_NE(db.open(server->configPath().c_str()), 0);
  ref<B_tree> tree = bigTree(db);
  EXPECT_EQ(tree->get_number_of_members(), static_cast<size_t>(total));
  EXPECT_GE(tree->get_height(), 3u);

  std::vector<Visit> visits;
  tree->iterate(&collect, &visits);
  ASSERT_EQ(visits.size(), static_cast<size_t>(total));
  for (size_t i = 1; i < visits.size(); ++i) {
    ASSERT_LE(visits[i - 1].key, visits[i].key) << i;
    if (visits[i - 1].key == visits[i].key) {
      ASSERT_LT(visits[i - 1].number, visits[i].number) << visits[i].key;
    }
  }
  EXPECT_EQ(visits.front().key, "k00000");
  EXPECT_EQ(visits.back().key, "k07999");

  // The member chain holds the same order.
  ref<set_member> first = tree->first;
  EXPECT_EQ(keyAt(first), "k00000");
  EXPECT_EQ(keyAt(first->next.lock()), "k00000");
  EXPECT_EQ(keyAt(first->next.lock()->next.lock()), "k00001");
  EXPECT_EQ(keyAt(tree->last), "k07999");
}

TEST_F(BTreeTest, FindsWithoutLoadingTheWholeSet)
{
  database db;
  ASSERT_NE(db.open(server->configPath().c_str()), 0);
  ref<B_tree> tree = bigTree(db);
  db.clear_num_bytes_in_out();

  // Key k00010 is that of two items (7919 x i mod 8000 = 10 twice below 16000).
  ref<set_member> found = tree->find("k00010");
  ASSERT_TRUE(found);
  EXPECT_EQ(keyAt(found), "k00010");
  int32_t const firstNumber = numberAt(found);
  EXPECT_EQ(keyOf(firstNumber), "k00010");
  ref<set_member> twin = found->next.lock();
  EXPECT_EQ(keyAt(twin), "k00010");
  EXPECT_LT(firstNumber, numberAt(twin));

  uint64_t const used = db.get_storage(0)->get_used_size();
  EXPECT_LT(db.get_num_bytes_from_db() * 50, used);
  EXPECT_LT(db.get_cache().resident_objects(), 1000u);

  EXPECT_EQ(keyAt(tree->findGE("k000105")), "k00011");
  EXPECT_EQ(keyAt(tree->findGE("")), "k00000");
  EXPECT_EQ(keyAt(tree->findGE("k07999")), "k07999");
  EXPECT_FALSE(tree->findGE("k5"));
  EXPECT_FALSE(tree->find("k000105"));
  EXPECT_FALSE(tree->find("zzz"));
}

// On a server of its own: the tests above share their tree and count its members.
TEST(BTreeRemovalTest, RemovesOneMemberOfAKeyAndKeepsTheChain)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  addBigTree(db);
  ref<B_tree> tree = bigTree(db);
  beginTransaction();
  for (int k = 100; k < 1100; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "k%05d", k);
    ref<set_member> first = tree->find(key);
    ASSERT_TRUE(first);
    modify(tree)->remove(first);
    EXPECT_FALSE(first->owner);
    EXPECT_FALSE(first->next);
  }
  endTransaction();

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  ref<B_tree> reloaded = bigTree(fresh);
  EXPECT_EQ(reloaded->get_number_of_members(), static_cast<size_t>(total - 1000));
  ref<set_member> left = reloaded->find("k00500");
  ASSERT_TRUE(left);
  EXPECT_EQ(keyAt(left->next.lock()), "k00501");
  EXPECT_EQ(keyAt(left->prev.lock()), "k00499");
  std::vector<Visit> visits;
  reloaded->iterate(&collect, &visits);
  EXPECT_EQ(visits.size(), static_cast<size_t>(total - 1000));
}

TEST(BTreeSmallTest, EmptyAndTinyTrees)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = addItem(db, "small", 0);
  beginTransaction();
  ref<B_tree> tree = B_tree::create(holder, 2);
  modify(holder)->link = tree;
  EXPECT_EQ(tree->get_height(), 0u);
  EXPECT_FALSE(tree->find("x"));
  EXPECT_FALSE(tree->findGE(""));
  ref<set_member> only = modify(tree)->insert("x", holder);
  EXPECT_TRUE(only->owner == tree);
  EXPECT_TRUE(tree->obj == holder);
  ref<set_member> lower = modify(tree)->insert_unique("a", holder);
  EXPECT_TRUE(lower);
  EXPECT_FALSE(modify(tree)->insert_unique("x", holder));
  EXPECT_THROW(modify(tree)->insert(only), odb_error);
  endTransaction();

  ASSERT_EQ(tree->get_number_of_members(), 2u);
  EXPECT_TRUE(tree->first == lower);
  EXPECT_TRUE(lower->next == only);
  EXPECT_TRUE(only->prev == lower);
  char buffer[4] = {};
  EXPECT_EQ(only->copyKeyTo(buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "x");
  EXPECT_LT(lower->compare("b"), 0);
  EXPECT_EQ(lower->compareIgnoreCase("A"), 0);

  beginTransaction();
  modify(tree)->remove(only);
  modify(tree)->remove(lower);
  endTransaction();
  EXPECT_EQ(tree->get_number_of_members(), 0u);
  EXPECT_FALSE(tree->first);
  EXPECT_FALSE(tree->findGE(""));
}

// Children are mostly added in key order: such members go straight down the last entries of
// each page. A smaller key now and then, equal keys and keys that extend the last one must still
// land in key order, after the members of an equal key, in the stored tree as in the chain.
TEST(BTreeOrderedTest, MembersAddedInKeyOrderKeepTheOrderAndTheChain)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = addItem(db, "ordered", 0);
  std::vector<std::string> added;
  beginTransaction();
  ref<B_tree> tree = B_tree::create(nullptr, 4);
  modify(holder)->link = tree;
  auto add = [&](std::string const& key) {
    ref<TestItem> item(new TestItem());
    modify(item)->number = static_cast<int32_t>(added.size());
    modify(tree)->insert(key.c_str(), item);
    added.push_back(key);
  };
  for (int i = 0; i < 3000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%05d", i);
    add(key);
    add(key);                     // an equal key: after the first
    if (i % 500 == 0)
      add(std::string("a") + key); // smaller than every key so far
    if (i % 700 == 0)
      add(std::string(key) + "x"); // extends the last key, before the next one
  }
  endTransaction();

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  ref<B_tree> stored(findItem(fresh, "ordered")->link);
  ASSERT_EQ(stored->get_number_of_members(), added.size());
  EXPECT_GE(stored->get_height(), 3u);
  std::vector<Visit> visits;
  stored->iterate(&collect, &visits);
  ASSERT_EQ(visits.size(), added.size());
  for (size_t i = 1; i < visits.size(); ++i) {
    ASSERT_LE(visits[i - 1].key, visits[i].key) << i;
    if (visits[i - 1].key == visits[i].key) {
      ASSERT_LT(visits[i - 1].number, visits[i].number) << visits[i].key;
    }
  }
  for (Visit const& visit : visits)
    ASSERT_EQ(added[static_cast<size_t>(visit.number)], visit.key);
  EXPECT_EQ(keyAt(stored->first), "ak00000");
  EXPECT_EQ(keyAt(stored->last), "k02999");
  ref<set_member> extended = stored->find("k00700x");
  ASSERT_TRUE(extended);
  EXPECT_EQ(keyAt(extended->prev.lock()), "k00700");
  EXPECT_EQ(keyAt(extended->next.lock()), "k00701");
  ref<set_member> twin = stored->find("k01234");
  ASSERT_TRUE(twin);
  EXPECT_LT(numberAt(twin), numberAt(twin->next.lock()));
}
