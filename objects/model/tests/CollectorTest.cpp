#include "objects/model/SmartCollector.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The names of the children of object, in the order of its child walk.
Names namesIn(xcptref<SmartObject> const& object)
{
  XStringList list;
  object->getChildNames(list);
  Names names;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    names.emplace_back(list.getAtIndex(i));
  return names;
}

Names namesIn(ref<SmartCollector> const& collector)
{
  return namesIn(xcptref<SmartObject>(collector.get_handle()));
}

int matchAll(xcptref<SmartObject>, void const*)
{
  return 0;
}

// A parent with one child per pair of name and status; a null status leaves the child without.
xcptref<SmartObject> recordsWith(std::vector<std::pair<char const*, char const*>> const& records)
{
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject>::WriteAccess adding(parent);
  for (auto const& [name, status] : records) {
    xcptref<SmartObject> const record = made();
    if (status)
      modify(record)->setValue("Status", status);
    adding->addChild(name, record);
  }
  return parent;
}

} // namespace

TEST(CollectorTest, NamesCompareAsElementNames)
{
  xcptref<SmartObject> const parent = parentWith({"Body_10", "Body_1", "Attachment_0", "Body_0"});
  using Collect = ref<SmartCollector> (*)(xcptref<SmartObject>, char const*);
  struct Case
  {
    Collect collect;
    char const* name;
    Names names;
  } const cases[] = {
      {SmartCollector::CollectChildrenIfEqual, "Body_1", {"Body_1"}},
      {SmartCollector::CollectChildrenIfGreater, "Body_1", {"Body_10"}},
      {SmartCollector::CollectChildrenIfGreaterOrEqual, "Body_1", {"Body_1", "Body_10"}},
      {SmartCollector::CollectChildrenIfLess, "Body_0", {"Attachment_0"}},
      {SmartCollector::CollectChildrenIfLessOrEqual, "Body_0", {"Attachment_0", "Body_0"}},
      {SmartCollector::CollectChildrenIfNotEqual, "Body_1", {"Attachment_0", "Body_0", "Body_10"}},
      {SmartCollector::CollectChildrenWithBaseName, "Body", {"Body_0", "Body_1", "Body_10"}},
  };
  for (Case const& c : cases)
    EXPECT_EQ(namesIn(c.collect(parent, c.name)), c.names) << c.name;

  // A name with "_" and no number after it cannot be placed among element names.
  modify(parent)->addChild("first_name", made());
  for (Case const& c : cases)
    EXPECT_THROW(c.collect(parent, c.name), XException) << c.name;

  EXPECT_STREQ(caught([] { SmartCollector::CollectChildrenIfEqual(nullptr, "x"); }).what(),
               "NULL SmartRef read dereference");
}

TEST(CollectorTest, CollectingByValueTakesTheMatchingChildren)
{
  xcptref<SmartObject> const parent =
      recordsWith({{"a", "done"}, {"b", "open"}, {"c", "done"}, {"d", nullptr}, {"e", "Done"}});
  ref<SmartCollector> const done = SmartCollector::CollectChildrenWithValue(parent, "Status", "done");
  EXPECT_EQ(namesIn(done), (Names{"a", "c"}));
  // Its comparator is gone: collecting again is refused instead of reaching it.
  EXPECT_EQ(caught([&] { modify(done)->collectChildrenIfEqual(parent); }).getErrorID(), 0u);
  EXPECT_EQ(namesIn(done), (Names{"a", "c"}));

  SmartData open("open");
  EXPECT_EQ(namesIn(SmartCollector::CollectChildrenWithValue(parent, "Status", &open)), (Names{"b"}));
}

// (The method form is used by the removal of children by a test.)
TEST(CollectorTest, AComparisonSelectsAndChildrenAccumulate)
{
  xcptref<SmartObject> const parent = parentWith({"x", "y"});
  ref<SmartCollector> const all(new SmartCollector(matchAll, nullptr));
  modify(all)->collectChildrenIfNotEqual(parent);
  EXPECT_EQ(namesIn(all), (Names{}));
  modify(all)->collectChildrenIfEqual(parent);
  modify(all)->collectChildrenIfLessOrEqual(parent);
  EXPECT_EQ(namesIn(all), (Names{"x", "x", "y", "y"}));
  // The collector only links what it collects; the children keep their parent.
  EXPECT_TRUE(parent->getChildWithName("x")->getParent(1) == parent);
}

TEST(CollectorTest, DeleteFromRemovesTheCollectedNamesThatTheTargetHas)
{
  xcptref<SmartObject> const parent = parentWith({"a", "b", "c"});
  ref<SmartCollector> const all(new SmartCollector(matchAll, nullptr));
  modify(all)->collectChildrenIfEqual(parent);

  xcptref<SmartObject> const target = parentWith({"b", "z"});
  all->deleteFrom(target);
  EXPECT_EQ(namesIn(target), (Names{"z"}));

  // The collected object itself goes, not a namesake that sorts before it.
  xcptref<SmartObject> const namesake = made();
  xcptref<SmartObject> const kept = parentWith({});
  modify(kept)->addChild("a", namesake);
  modify(kept)->addChild("a", parent->getChildWithName("a"));
  {
    xcptref<SmartObject>::WriteAccess deleting(kept);
    all->deleteFrom(*deleting);
  }
  EXPECT_EQ(namesIn(kept), (Names{"a"}));
  EXPECT_TRUE(kept->getChildWithName("a") == namesake);

  EXPECT_STREQ(caught([&] { all->deleteFrom(xcptref<SmartObject>()); }).what(),
               "NULL SmartRef write dereference");
}

TEST(CollectorTest, IsAPersistentClassOfItsOwn)
{
  xcptref<SmartObject> const byName = SmartObject::CreateOfType("SmartCollector");
  ASSERT_FALSE(byName.isNull());
  EXPECT_STREQ(byName->getType(), "SmartCollector");
  EXPECT_TRUE(byName->isOfType("SmartCollector"));
  EXPECT_FALSE(byName->isOfType("SmartObject"));
  EXPECT_TRUE(byName->isDerivedFrom("SmartObject"));
  EXPECT_EQ(byName->getNumChildren(), 0u) << "it declares no member";
  // Made without a comparison, it refuses to collect.
  xcptref<SmartCollector> const collector(byName);
  EXPECT_EQ(caught([&] { modify(collector)->collectChildrenIfEqual(parentWith({"a"})); }).getErrorID(),
            0u);
}
// A stored child that has no parent (its owner deleted it, another object still links it) is
// only linked by the collector: it must not take the collector's member as its parent link,
// or the database would store the collector with it.
TEST(CollectorTest, AStoredChildWithoutParentIsNotAdoptedByTheCollector)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  {
    SmartTransaction adding(session);
    xcptref<SmartObject> const root = session.getRoot();
    xcptref<SmartObject> const x = made();
    modify(root)->addChild("owner", made());
    modify(root)->addChild("index", made());
    modify(root->getChildWithName("owner"))->addChild("x", x);
    modify(root->getChildWithName("index"))->addChild("x", x);
  }
  {
    SmartTransaction removing(session);
    modify(session.getObject("owner"))->deleteChild("x");
  }
  {
    SmartTransaction collecting(session);
    ref<SmartCollector> const all(new SmartCollector(matchAll, nullptr));
    modify(all)->collectChildrenIfEqual(session.getObject("index"));
    EXPECT_EQ(namesIn(all), (Names{"x"}));
    EXPECT_FALSE(session.getObject("index~x")->hasParent());
  }
  session.detach();

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const x = reader.getObject("index~x");
  ASSERT_FALSE(x.isNull());
  EXPECT_FALSE(x->hasParent());
  EXPECT_TRUE(x->getParent(1).isNull());
  EXPECT_EQ(nameOf(x), "");
}
