#include "platform/odb/builtin_fields.h"
#include "platform/odb/database.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/storage.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void fillItem(ref<TestItem> const& item, int i)
{
  write_guard<TestItem> w = modify(item);
  w->big = 0xFEDCBA9876543210ull + static_cast<uint64_t>(i);
  w->ratio = i + 0.25;
  w->small[0] = static_cast<int16_t>(-i);
  w->small[2] = 7;
  w->text = String::create(("text of " + std::to_string(i)).c_str());
}

void expectItem(ref<TestItem> const& item, char const* name, int i)
{
  ASSERT_TRUE(item) << name;
  read_guard<TestItem> r(item.get_handle());
  EXPECT_EQ(r->number, i);
  EXPECT_STREQ(r->name, name);
  EXPECT_EQ(r->big, 0xFEDCBA9876543210ull + static_cast<uint64_t>(i));
  EXPECT_DOUBLE_EQ(r->ratio, i + 0.25);
  EXPECT_EQ(r->small[0], -i);
  EXPECT_EQ(r->small[1], 0);
  EXPECT_EQ(r->small[2], 7);
  ASSERT_TRUE(r->text);
  EXPECT_STREQ(r->text->get_text(), ("text of " + std::to_string(i)).c_str());
}

// Three items: b links to a, c to itself.
void storeTree(database& db)
{
  beginTransaction();
  ref<TestItem> a = addItem(db, "a", 1);
  ref<TestItem> b = addItem(db, "b", 2);
  ref<TestItem> c = addItem(db, "c", 3);
  fillItem(a, 1);
  fillItem(b, 2);
  fillItem(c, 3);
  modify(b)->link = a;
  modify(c)->link = c;
  endTransaction();
}

void expectTree(database& db)
{
  ref<TestItem> a = findItem(db, "a");
  ref<TestItem> b = findItem(db, "b");
  ref<TestItem> c = findItem(db, "c");
  expectItem(a, "a", 1);
  expectItem(b, "b", 2);
  expectItem(c, "c", 3);
  EXPECT_TRUE(b->link == a);
  EXPECT_TRUE(c->link == c);
  EXPECT_EQ(testRoot(db)->children->get_number_of_members(), 3u);
}

} // namespace

TEST(DatabaseTest, OpensOnlyWhenEveryStorageAnswers)
{
  OdbServer server(2);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  EXPECT_EQ(db.get_number_of_storages(), 2);
  EXPECT_GT(db.get_storage(1)->get_used_size(), 0u);
  EXPECT_EQ(db.get_storage(2), nullptr);
  db.close();
  EXPECT_FALSE(db.is_open());

  // A configuration that names a port nobody serves.
  std::string const other = TestFolder::make("lonely") + "/db.cfg";
  TestFolder::writeFile(other, "1\n0:localhost:" + std::to_string(freeLoopbackPort()) + "\n");
  EXPECT_EQ(db.open(other.c_str()), 0);
  EXPECT_EQ(db.open((server.folder() + "/missing.cfg").c_str()), 0);
  EXPECT_FALSE(db.is_open());
}

TEST(DatabaseTest, ObjectsCommittedUnderTheRootReadBackInANewSession)
{
  OdbServer server;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    storeTree(db);
    expectTree(db);
  }
  database again;
  ASSERT_NE(again.open(server.configPath().c_str()), 0);
  expectTree(again);
  EXPECT_GT(again.get_num_bytes_from_db(), 0u);
  EXPECT_GT(again.get_num_bytes_to_db(), 0u);
  again.clear_num_bytes_in_out();
  EXPECT_EQ(again.get_num_bytes_from_db(), 0u);
}

// The server receives a large commit in parts and keeps the parts' buffers for the commits
// after it: commits of many parts, of fewer and of one, one after another in one session, are
// each stored whole.
TEST(DatabaseTest, CommitsOfManyPartsAndOfFewInARowAreEachStoredWhole)
{
  struct Round
  {
    char const* prefix;
    int count;
  };
  Round const rounds[] = {{"many", 6000}, {"few", 1500}, {"one", 2}, {"again", 3000}};
  OdbServer server;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    for (Round const& round : rounds) {
      beginTransaction();
      for (int i = 0; i < round.count; ++i) {
        std::string const name = round.prefix + std::to_string(i);
        fillItem(addItem(db, name.c_str(), i), i);
      }
      endTransaction();
    }
  }
  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  size_t stored = 0;
  for (Round const& round : rounds) {
    stored += static_cast<size_t>(round.count);
    auto const expectStored = [&](int i) {
      std::string const name = round.prefix + std::to_string(i);
      expectItem(findItem(fresh, name.c_str()), name.c_str(), i);
    };
    for (int i = 0; i < round.count; i += 49)
      expectStored(i);
    expectStored(round.count - 1);
  }
  EXPECT_EQ(testRoot(fresh)->children->get_number_of_members(), stored);
}

// Run only by ObjectsSurviveARestartAndReadBackInAnotherProcess, in a process of its own.
TEST(DatabaseSecondProcess, DISABLED_ReadsTheStoredTree)
{
  char const* config = std::getenv("ODB_TEST_CONFIG");
  ASSERT_NE(config, nullptr);
  database db;
  ASSERT_NE(db.open(config), 0);
  expectTree(db);
  // And this process writes too: the first one checks it.
  addItem(db, "from the second process", 42);
}

TEST(DatabaseTest, ObjectsSurviveARestartAndReadBackInAnotherProcess)
{
  OdbServer server;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    storeTree(db);
  }
  EXPECT_EQ(server.stop(), 0);
  server.start();
  EXPECT_EQ(server.runTestInOtherProcess("DatabaseSecondProcess.DISABLED_ReadsTheStoredTree"), 0);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> other = findItem(db, "from the second process");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->number, 42);
}

TEST(DatabaseTest, NestedTransactionsCommitAtTheOutermostEnd)
{
  OdbServer server;
  database writer;
  database reader;
  ASSERT_NE(writer.open(server.configPath().c_str()), 0);
  ASSERT_NE(reader.open(server.configPath().c_str()), 0);
  testRoot(writer);

  beginTransaction();
  beginTransaction();
  ref<TestItem> inner = addItem(writer, "inner", 5);
  endTransaction();
  // Nothing was stored yet: the new item has no identity in the storage. (Another session
  // cannot look: the open transaction holds the root's write lock.)
  EXPECT_FALSE(inner.get_handle()->is_persistent());
  endTransaction();
  EXPECT_TRUE(inner.get_handle()->is_persistent());
  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  ref<TestItem> stored = findItem(fresh, "inner");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->number, 5);
}

TEST(DatabaseTest, IdentityIsStorageTimesTwoToThe32PlusIndex)
{
  OdbServer server(2);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  testRoot(db);

  beginTransaction();
  ref<TestItem> near = addItem(db, "near", 1);
  ref<TestItem> far(new TestItem());
  modify(far)->attach_to_storage(&db, 1);
  modify(near)->link = far;
  EXPECT_EQ(far->get_database(), nullptr);
  endTransaction();

  EXPECT_EQ(near->get_database(), &db);
  object_handle* h = far.get_handle();
  ASSERT_TRUE(h->is_persistent());
  EXPECT_EQ(h->storage->get_id(), 1);
  EXPECT_GE(h->opid, first_object_index);
  EXPECT_GE(near.get_handle()->opid, first_object_index);

  database other;
  ASSERT_NE(other.open(server.configPath().c_str()), 0);
  ref<object> loaded;
  other.get_object(loaded, h->opid, 1);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(findItem(other, "near")->link == loaded);
  other.get_object(loaded, h->opid + 100000, 1);
  EXPECT_FALSE(loaded);
  other.get_object(loaded, 5, 0);
  EXPECT_FALSE(loaded);
  EXPECT_THROW(other.get_object(loaded, h->opid, 2), odb_error);
}

TEST(DatabaseTest, BecomeKeepsTheIdentity)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "grows", 1);
  beginTransaction();
  modify(item)->text = String::create("short");
  endTransaction();
  ref<String> text = item->text;
  uint32_t const index = text.get_handle()->opid;
  ASSERT_NE(index, 0u);

  // Grow the string the way a text member does: a larger String takes over the identity.
  char const* longer = "a text that no longer fits in the room of the first one";
  beginTransaction();
  {
    write_guard<String> old = modify(text);
    ref<String> larger = String::create(longer, 2 * old->capacity() + 64);
    larger.get_handle()->obj->mop = old->mop;
    old->become(larger.get_handle()->obj);
  }
  endTransaction();
  EXPECT_STREQ(text->get_text(), longer);
  EXPECT_STREQ(item->text->get_text(), longer);
  EXPECT_EQ(text.get_handle()->opid, index);

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  ref<TestItem> loaded = findItem(fresh, "grows");
  EXPECT_STREQ(loaded->text->get_text(), longer);
  EXPECT_EQ(loaded->text.get_handle()->opid, index);
}

// A new String holds its text and zeros in the rest of its room, in its image and as stored;
// a large text comes back byte for byte, also when the commit sends it from the image (from
// record_codec::borrowed_run bytes), several of them in one part among copied records.
TEST(DatabaseTest, ANewStringsRoomHoldsItsTextAndZerosAndIsStoredSo)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  std::string large(5u << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<char>('!' + (i * 31 + i / 997) % 90);
  struct Case
  {
    char const* name;
    std::string text;
    size_t capacity;
  };
  Case const cases[] = {
    {"empty", "", 0},
    {"roomy", "short", 300},
    {"exact", "a text of its own size", 0},
    {"large", large, large.size() + 20000},
    {"just copied", large.substr(0, record_codec::borrowed_run - 2), 0},
    {"just borrowed", large.substr(1, record_codec::borrowed_run - 1), 0},
    {"after small", "small", 0},
    {"large again", large.substr(3000), 0},
  };
  auto expectRoom = [](ref<String> const& string, Case const& c) {
    size_t const needed = c.text.size() + 1;
    size_t const capacity = std::max(c.capacity, needed);
    ASSERT_EQ(string->capacity(), capacity) << c.name;
    EXPECT_EQ(string->length(), needed) << c.name;
    EXPECT_TRUE(std::string_view(string->get_text()) == c.text) << c.name;
    std::string_view const rest(string->body() + needed, capacity - needed);
    EXPECT_EQ(rest.find_first_not_of('\0'), std::string_view::npos) << c.name;
  };
  beginTransaction();
  for (Case const& c : cases) {
    ref<TestItem> const item = addItem(db, c.name, 1);
    modify(item)->text = String::create(c.text.c_str(), c.capacity);
    expectRoom(item->text, c);
  }
  endTransaction();

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  for (Case const& c : cases)
    expectRoom(findItem(fresh, c.name)->text, c);
}

TEST(DatabaseTest, TransientObjectsGoWithTheirLastReference)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  int const before = TestItem::destroyed;
  {
    ref<TestItem> lonely(new TestItem());
    ref<TestItem> second = lonely;
    modify(lonely)->link = ref<TestItem>(new TestItem());
  }
  EXPECT_EQ(TestItem::destroyed - before, 2);
}

// A commit leaves its new objects read-locked by the session that stored them: reading them
// again asks the server nothing, and another session that writes one takes that lock away, so
// the first reads the change.
TEST(DatabaseTest, NewObjectsStayReadLockedUntilAnotherSessionWritesThem)
{
  OdbServer server;
  database first;
  database second;
  ASSERT_NE(first.open(server.configPath().c_str()), 0);
  ASSERT_NE(second.open(server.configPath().c_str()), 0);
  testRoot(first);
  beginTransaction();
  ref<TestItem> const made = addItem(first, "made", 5);
  endTransaction();

  first.clear_num_bytes_in_out();
  beginTransaction();
  EXPECT_EQ(made->number, 5);
  endTransaction();
  EXPECT_EQ(first.get_num_bytes_to_db(), 0u);

  beginTransaction();
  ref<TestItem> const seen = findItem(second, "made");
  ASSERT_TRUE(seen);
  modify(seen)->number = 9;
  endTransaction();

  beginTransaction();
  EXPECT_EQ(made->number, 9);
  endTransaction();
}

TEST(DatabaseTest, DroppedImagesLoadAgain)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  storeTree(db);
  ref<TestItem> a = findItem(db, "a");
  db.set_cache_limit(0);
  EXPECT_FALSE(a.get_handle()->is_resident());
  EXPECT_EQ(db.get_cache().resident_objects(), 0u);
  db.clear_num_bytes_in_out();
  expectTree(db);
  EXPECT_GT(db.get_num_bytes_from_db(), 0u);
}

// Eviction at a limit between nothing and everything: what stays is within the limit, handles
// and their index entries counted, and what went loads again; a limit that holds it all keeps
// every image, so a second read asks the server for nothing.
TEST(DatabaseTest, CacheKeepsWithinItsLimitAndHoldsWhatFits)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  int const items = 600;
  beginTransaction();
  for (int i = 0; i < items; ++i)
    fillItem(addItem(db, ("item" + std::to_string(i)).c_str(), i), i);
  endTransaction();
  object_cache const& cache = db.get_cache();
  size_t const everything = cache.resident_bytes();
  size_t const objects = cache.resident_objects();
  ASSERT_GT(objects, size_t(2 * items));
  EXPECT_GE(everything, objects * object_cache::bookkeeping_per_object);

  auto const readAll = [&] {
    beginTransaction();
    for (int i = 0; i < items; ++i) {
      std::string const name = "item" + std::to_string(i);
      expectItem(findItem(db, name.c_str()), name.c_str(), i);
    }
    endTransaction();
  };
  size_t const limit = everything / 3;
  db.set_cache_limit(limit);
  EXPECT_LE(cache.resident_bytes(), limit);
  EXPECT_GT(cache.resident_objects(), 0u);
  db.clear_num_bytes_in_out();
  readAll();
  EXPECT_GT(db.get_num_bytes_from_db(), 0u);
  EXPECT_LE(cache.resident_bytes(), limit);

  db.set_cache_limit(everything * 2);
  readAll();
  db.clear_num_bytes_in_out();
  readAll();
  EXPECT_EQ(db.get_num_bytes_from_db(), 0u);
  EXPECT_EQ(cache.resident_objects(), objects);
}

// An image read since it last came to the front of the cache outlasts a trim that drops the
// images loaded after it that were not read again.
TEST(DatabaseTest, CacheTrimKeepsAnImageReadAgain)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  int const count = 200;
  std::vector<ref<TestItem>> items;
  beginTransaction();
  for (int i = 0; i < count; ++i)
    items.push_back(addItem(db, ("item" + std::to_string(i)).c_str(), i));
  endTransaction();
  object_cache const& cache = db.get_cache();
  db.set_cache_limit(0);
  db.set_cache_limit(object_cache::default_limit());
  for (ref<TestItem> const& item : items)
    EXPECT_GE(item->number, 0);
  db.set_cache_limit(cache.resident_bytes() / 2);
  // The oldest image still resident, and the next one.
  size_t first = 0;
  while (first < items.size() && !items[first].get_handle()->is_resident())
    ++first;
  ASSERT_LT(first + 1, items.size());
  ASSERT_TRUE(items[first + 1].get_handle()->is_resident());
  EXPECT_EQ(items[first]->number, static_cast<int32_t>(first));
  db.set_cache_limit(cache.resident_bytes() / 2);
  EXPECT_TRUE(items[first].get_handle()->is_resident());
  EXPECT_FALSE(items[first + 1].get_handle()->is_resident());
}

// A commit that unlinks an object lets its image go at once, with the images that only it held
// (its text, through the set member that named it); what something else still holds stays.
TEST(DatabaseTest, ACommitDropsTheImagesOfWhatItUnlinkedAlone)
{
  struct Case
  {
    char const* what;
    bool callerHolds;    // a reference of the caller's outlasts the commit
    bool keptLinks;      // another stored item links to the unlinked one
    bool keptSharesText; // another stored item holds the unlinked one's text
    bool partner;        // it links to an item that only it holds and that links back to it
    bool itemStays;
    bool textStays;
  };
  Case const cases[] = {
    {"held by nothing", false, false, false, false, false, false},
    {"held by the caller", true, false, false, false, true, true},
    {"linked from a kept item", false, true, false, false, true, true},
    {"its text shared with a kept item", false, false, true, false, false, true},
    {"held only by its own partner", false, false, false, true, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    OdbServer server;
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    weak_ref<TestItem> item;
    weak_ref<String> text;
    ref<TestItem> held;
    {
      beginTransaction();
      ref<TestItem> const gone = addItem(db, "gone", 1);
      ref<TestItem> const kept = addItem(db, "kept", 2);
      modify(gone)->text = String::create(std::string(100000, 'x').c_str());
      if (c.keptLinks)
        modify(kept)->link = gone;
      if (c.keptSharesText)
        modify(kept)->text = gone->text;
      if (c.partner) {
        ref<TestItem> const partner(new TestItem());
        modify(partner)->link = gone;
        modify(gone)->link = partner;
      }
      endTransaction();
      item = gone;
      text = gone->text;
      if (c.callerHolds)
        held = gone;
    }
    size_t const before = db.get_cache().resident_bytes();
    beginTransaction();
    ref<TestRoot> const root = testRoot(db);
    modify(root->children)->remove(root->children->find("gone"));
    endTransaction();

    EXPECT_EQ(item.get_handle()->is_resident(), c.itemStays);
    EXPECT_EQ(text.get_handle()->is_resident(), c.textStays);
    if (!c.textStays)
      EXPECT_LT(db.get_cache().resident_bytes() + 100000, before);
    EXPECT_TRUE(findItem(db, "kept").get_handle()->is_resident());
    EXPECT_FALSE(findItem(db, "gone"));
  }
}

TEST(DatabaseTest, WritersOnSeveralThreadsAndSessionsKeepEveryCommit)
{
  OdbServer server;
  int const threads = 4;
  int const commits = 20;
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    for (int t = 0; t < threads; ++t)
      addItem(setup, ("home" + std::to_string(t)).c_str(), t);
  }

  // Two sessions of this process, two threads each; each thread commits items into a set of
  // its own, hung below its home item.
  database first;
  database second;
  ASSERT_NE(first.open(server.configPath().c_str()), 0);
  ASSERT_NE(second.open(server.configPath().c_str()), 0);
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    writers.emplace_back([&, t] {
      database& db = t % 2 ? second : first;
      db.attach();
      ref<TestItem> home = findItem(db, ("home" + std::to_string(t)).c_str());
      for (int i = 0; i < commits; ++i) {
        beginTransaction();
        if (!home->link)
          modify(home)->link = B_tree::create(nullptr, 4);
        ref<TestItem> item(new TestItem());
        modify(item)->number = t * 100 + i;
        ref<B_tree> set(home->link);
        modify(set)->insert(std::to_string(i).c_str(), item);
        endTransaction();
      }
      db.detach();
    });
  }
  for (std::thread& w : writers)
    w.join();

  database check;
  ASSERT_NE(check.open(server.configPath().c_str()), 0);
  for (int t = 0; t < threads; ++t) {
    ref<TestItem> home = findItem(check, ("home" + std::to_string(t)).c_str());
    ref<B_tree> set(home->link);
    ASSERT_EQ(set->get_number_of_members(), static_cast<size_t>(commits));
    for (int i = 0; i < commits; ++i) {
      ref<TestItem> item(set->find(std::to_string(i).c_str())->obj);
      EXPECT_EQ(item->number, t * 100 + i);
    }
  }
}

TEST(DatabaseTest, ACommitThatFailsHalfwayLeavesNothingBehind)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = addItem(db, "holder", 1);

  // A class that cannot be stored, met at the end of a commit whose first parts (thousands of
  // items) have gone to the server already.
  class_descriptor odd("Odd", sizeof(TestItem), &pessimistic_scheme, &TestItem::loader,
                       add_field(nullptr, "wide", 3, 1, 8, fld_signed_integer),
                       &object::self_class, 0);
  beginTransaction();
  modify(holder)->number = 2;
  ref<TestItem> previous = holder;
  for (int i = 0; i < 20000; ++i) {
    ref<TestItem> next(new TestItem());
    modify(next)->number = i;
    modify(previous)->link = next;
    previous = next;
  }
  object* unstorable = new object(odd);
  modify(previous)->link = ref<object>(unstorable);
  EXPECT_THROW(endTransaction(), odb_error);

  // The failed transaction's changes are gone from this session too.
  EXPECT_EQ(holder->number, 1);
  EXPECT_FALSE(holder->link);
  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(fresh, "holder")->number, 1);
  EXPECT_FALSE(findItem(fresh, "holder")->link);
  // The connection goes on serving.
  addItem(db, "after", 3);
  database third;
  ASSERT_NE(third.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(third, "after")->number, 3);
}

// An image let go of ahead of the cache's trimming takes along the images that only it held (an
// item's text), not those that others hold too (the item its link names); an image that a
// transaction holds stays until a later call; what went loads again with its values.
TEST(DatabaseTest, DropWithDependentsTakesWhatOnlyTheObjectHeld)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  storeTree(db);
  ref<TestItem> const a = findItem(db, "a");
  ref<TestItem> const b = findItem(db, "b");
  beginTransaction();
  expectItem(a, "a", 1);
  expectItem(b, "b", 2);
  bool const textResident = read_guard<TestItem>(b.get_handle())->text.get_handle()->is_resident();
  endTransaction();
  ASSERT_TRUE(textResident);
  auto const dropB = [&] {
    monitor_section const locked(object_monitor::global_cs);
    db.get_cache().drop_with_dependents(b.get_handle());
  };

  beginTransaction();
  expectItem(b, "b", 2);
  uint64_t const before = object_cache::departures();
  dropB();
  EXPECT_TRUE(b.get_handle()->is_resident());
  EXPECT_EQ(object_cache::departures(), before);
  endTransaction();

  dropB();
  EXPECT_FALSE(b.get_handle()->is_resident());
  EXPECT_EQ(object_cache::departures(), before + 2);
  EXPECT_TRUE(a.get_handle()->is_resident());
  db.clear_num_bytes_in_out();
  expectTree(db);
  EXPECT_GT(db.get_num_bytes_from_db(), 0u);
}
