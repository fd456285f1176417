#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A new set that belongs to owner (null: to nobody).
xcptref<SmartObjects> setOf(xcptref<SmartObject> const& owner)
{
  if (owner.isNull())
    return xcptref<SmartObjects>(new SmartObjects(nullptr, 2));
  xcptref<SmartObject>::WriteAccess writing(owner);
  return xcptref<SmartObjects>(new SmartObjects(writing.get(), 2));
}

// The names and children of a set, in its order.
std::vector<std::pair<std::string, object_handle*>> membersOf(xcptref<SmartObjects> const& set)
{
  std::vector<std::pair<std::string, object_handle*>> members;
  set->iterateChildren(
      [](char const* name, xcptref<SmartObject> child, void const* out) {
        static_cast<std::vector<std::pair<std::string, object_handle*>>*>(const_cast<void*>(out))
            ->emplace_back(name, child.getHandle());
      },
      &members);
  return members;
}

} // namespace

TEST(SmartObjectsTest, ChildrenOfOneNameAreAllKeptAndEachAdoptsItsMember)
{
  xcptref<SmartObject> const owner = made();
  xcptref<SmartObjects> const set = setOf(owner);
  xcptref<SmartObject> const first = made();
  xcptref<SmartObject> const second = made();
  xcptref<SmartObject> const other = made();
  modify(set)->insert("twin", first);
  modify(set)->insert("alone", other);
  modify(set)->insert("twin", second);

  EXPECT_TRUE(set->getParent() == owner);
  for (auto const& child : {first, second}) {
    EXPECT_TRUE(child->getParent(1) == owner);
    EXPECT_STREQ(nameOf(child), "twin");
  }
  EXPECT_TRUE(set->getWithName("twin") == first);
  EXPECT_TRUE(set->getWithName("none").isNull());
  EXPECT_EQ(set->getNumWithName("twin"), 2u);
  EXPECT_EQ(set->getNumWithName("alone"), 1u);
  EXPECT_EQ(set->getNumWithName("none"), 0u);

  xcptref<SmartObjects> const out = setOf(nullptr);
  EXPECT_EQ(set->getWithName("twin", out), 2u);
  auto const collected = membersOf(out);
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(collected[0].second, first.getHandle());
  EXPECT_EQ(collected[1].second, second.getHandle());
  EXPECT_EQ(set->getWithName("none", xcptref<SmartObjects>()), 0u); // out is never touched
  EXPECT_THROW(set->getWithName("alone", xcptref<SmartObjects>()), SmartException);

  auto const all = membersOf(set);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "alone");
  EXPECT_EQ(all[1].second, first.getHandle());
  EXPECT_EQ(all[2].second, second.getHandle());
}

TEST(SmartObjectsTest, AChildThatHasAParentIsOnlyLinked)
{
  xcptref<SmartObject> const owner = made();
  xcptref<SmartObject> const elsewhere = made();
  xcptref<SmartObject> const child = made();
  xcptref<SmartObjects> const mine = setOf(owner);
  modify(mine)->insert("mine", child);
  xcptref<SmartObjects> const second = setOf(elsewhere);
  modify(second)->insert("linked", child);

  EXPECT_TRUE(second->getWithName("linked") == child);
  EXPECT_STREQ(nameOf(child), "mine");
  EXPECT_TRUE(child->getParent(1) == owner);
  // A null child fails in the reference layer, and nothing is inserted.
  EXPECT_THROW(modify(second)->insert("null", nullptr), SmartException);
  EXPECT_EQ(second->get_number_of_members(), 1u);
}

TEST(SmartObjectsTest, DeleteChildRemovesOnlyThatMembershipUnderThatName)
{
  xcptref<SmartObject> const owner = made();
  xcptref<SmartObjects> const set = setOf(owner);
  xcptref<SmartObject> const a = made();
  xcptref<SmartObject> const b = made();
  xcptref<SmartObject> const stranger = made();
  modify(set)->insert("x", a);
  modify(set)->insert("x", b);
  modify(set)->insert("y", a); // a second membership of a

  modify(set)->deleteChild("none", a);   // no member has the name
  modify(set)->deleteChild("x", stranger); // not a member
  // Only the members of the name are searched: a's membership under y stays.
  modify(set)->deleteChild("z", a);
  EXPECT_EQ(set->get_number_of_members(), 3u);

  modify(set)->deleteChild("x", b);
  EXPECT_EQ(set->getNumWithName("x"), 1u);
  EXPECT_TRUE(set->getWithName("x") == a);
  // The removed child is not touched: its link still names the member, which is in no set.
  EXPECT_STREQ(nameOf(b), "x");
  EXPECT_FALSE(b->hasParent());

  modify(set)->deleteChild("x", a);
  EXPECT_TRUE(set->getWithName("y") == a);
  EXPECT_EQ(set->get_number_of_members(), 1u);
}

TEST(SmartObjectsTest, DeleteChildrenOrphansOnlyTheChildrenItLinked)
{
  xcptref<SmartObject> const owner = made();
  xcptref<SmartObjects> const set = setOf(owner);
  modify(set)->deleteChildren(); // empty: nothing to do

  xcptref<SmartObject> const own = made();
  xcptref<SmartObject> const foreign = made();
  xcptref<SmartObject> const home = made();
  xcptref<SmartObjects> const homeSet = setOf(home);
  modify(homeSet)->insert("home", foreign);
  modify(set)->insert("own", own);
  modify(set)->insert("foreign", foreign);
  modify(set)->deleteChildren();

  EXPECT_EQ(set->get_number_of_members(), 0u);
  EXPECT_TRUE(set->getWithName("own").isNull());
  EXPECT_FALSE(own->hasParent());
  EXPECT_STREQ(nameOf(own), "");
  EXPECT_TRUE(foreign->getParent(1) == home);
  EXPECT_STREQ(nameOf(foreign), "home");
}

TEST(SmartObjectsTest, TypesAreExactForFindingAndInheritedForCounting)
{
  xcptref<SmartObject> const owner = made();
  xcptref<SmartObjects> const set = setOf(owner);
  xcptref<SmartObject> const sub(new TestSubRecord());
  modify(set)->insert("b", sub);
  modify(set)->insert("a", made());
  xcptref<SmartObjects> const out = setOf(nullptr);

  EXPECT_TRUE(set->getOfType("TestRecord").isNull());
  EXPECT_EQ(set->getOfType("TestRecord", out), 0u);
  EXPECT_EQ(set->getNumOfType("TestRecord"), 1u);
  EXPECT_EQ(set->getNumOfType("SmartObject"), 2u);
  EXPECT_TRUE(set->getOfType("TestSubRecord") == sub);
  EXPECT_EQ(set->getOfType("TestSubRecord", out), 1u);
  // Collected under the child's own name.
  auto const collected = membersOf(out);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].first, "b");
}

// A large child set is stored in pages: a child is found through the tree, loading a few pages,
// while a walk over all children loads them all.
TEST(SmartObjectsTest, StoredChildrenAreFoundThroughTheTree)
{
  OdbServer server;
  int const count = 600;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    xcptref<SmartObject> const root = rootOf(db);
    pessimistic_scheme.begin_transaction();
    {
      xcptref<SmartObject>::WriteAccess top(root);
      for (int i = count - 1; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "n%03d", i);
        top->addChild(name, made());
      }
      top->addChild("n300", xcptref<SmartObject>(new TestRecord()));
    }
    pessimistic_scheme.end_transaction();
  }

  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  xcptref<SmartObject> const root = rootOf(db);
  SmartIterator const first = root->getIterToFirstAbstractChild();
  ref<set_owner> const set = first.getMember()->owner.lock();
  EXPECT_GT(ref<B_tree>(set)->get_height(), 1u);

  db.clear_num_bytes_in_out();
  xcptref<SmartObject> const found = root->getChildWithName("n300");
  ASSERT_FALSE(found.isNull());
  EXPECT_STREQ(found->getType(), "SmartObject");
  XString name;
  found->getName(name);
  EXPECT_STREQ(name, "n300");
  uint64_t const lookup = db.get_num_bytes_from_db();

  db.clear_num_bytes_in_out();
  EXPECT_EQ(root->getNumChildrenOfType("SmartObject"), uint32_t(count + 1));
  uint64_t const walk = db.get_num_bytes_from_db();
  EXPECT_LT(lookup * 5, walk) << lookup << " bytes for one lookup, " << walk << " for the walk";

  EXPECT_EQ(root->getNumChildren(), uint32_t(count + 1));
  EXPECT_STREQ(root->getChildOfType("TestRecord")->getType(), "TestRecord");
  XStringList names;
  root->getChildNames(names);
  ASSERT_EQ(names.getLength(), uint32_t(count + 1));
  EXPECT_STREQ(names.getAtIndex(0), "n000");
  EXPECT_STREQ(names.getAtIndex(300), "n300");
  EXPECT_STREQ(names.getAtIndex(301), "n300");
  EXPECT_STREQ(names.getLast(), "n599");
}

// A child made in memory goes to the storage of the parent that it is added to.
TEST(SmartObjectsTest, NewChildrenAreStoredBesideTheirParent)
{
  OdbServer server(2);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  xcptref<SmartObject> const root = rootOf(db);
  xcptref<SmartObject> const parent = made();
  pessimistic_scheme.begin_transaction();
  modify(root)->addChild("parent", parent);
  modify(parent)->attach_to_storage(&db, 1);
  pessimistic_scheme.end_transaction();
  ASSERT_EQ(SmartObject::GetStorageID(parent), 1u);

  xcptref<SmartObject> const child = made();
  modify(parent)->addChild("child", child);
  EXPECT_EQ(SmartObject::GetStorageID(child), 1u);
  EXPECT_NE(SmartObject::GetStorageIndex(child), 0u);
}
