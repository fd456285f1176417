#include "objects/model/SmartCollection.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XString.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

xcptref<SmartObject> collectionOf(xcptref<SmartObject> const& old)
{
  return xcptref<SmartObject>(new SmartCollection(old));
}

void addChildren(xcptref<SmartObject> const& parent, uint32_t count)
{
  xcptref<SmartObject>::WriteAccess adding(parent);
  for (uint32_t i = 0; i < count; ++i)
    adding->addChild(XString(i, false), made());
}

uint32_t heightOf(xcptref<SmartObject> const& collection)
{
  return xcptref<SmartCollection>(collection)->getHeight();
}

uint32_t optimalHeightOf(xcptref<SmartObject> const& collection)
{
  return xcptref<SmartCollection>(collection)->getOptimalHeight();
}

} // namespace

TEST(CollectionTest, IsAValueClassOfItsOwnWithWidePages)
{
  xcptref<SmartObject> const collection = SmartObject::CreateOfType("SmartCollection");
  ASSERT_FALSE(collection.isNull());
  EXPECT_STREQ(collection->getType(), "SmartCollection");
  EXPECT_TRUE(collection->isOfType("SmartCollection"));
  EXPECT_FALSE(collection->isOfType("SmartUint32Value"));
  EXPECT_TRUE(collection->isDerivedFrom("SmartUint32Value"));
  EXPECT_TRUE(collection->isDerivedFrom("SmartObject"));
  EXPECT_FALSE(collection->isDerivedFrom("smartcollection"));
  EXPECT_EQ(collection->getPageN(), 146);
  EXPECT_FALSE(collection->hasChild("Old"));
}

TEST(CollectionTest, LookupsRemovalsAndCountsFallThroughToOld)
{
  xcptref<SmartObject> const old = parentWith({"x"});
  xcptref<SmartObject> const x = old->getChildWithName("x");
  xcptref<SmartObject> const collection = collectionOf(old);
  modify(collection)->addChild("y", made());

  EXPECT_EQ(collection->getChildWithName("Old"), old);
  EXPECT_EQ(collection->getChildWithName("x"), x);
  EXPECT_FALSE(collection->getChildWithName("y").isNull());
  EXPECT_TRUE(collection->getChildWithName("z").isNull());
  EXPECT_EQ(collection->getNumChildren(), 2u);

  EXPECT_TRUE(modify(collection)->deleteChild("x"));
  EXPECT_TRUE(abstractNames(old).empty());
  EXPECT_FALSE(modify(collection)->deleteChild("x"));
  EXPECT_TRUE(modify(collection)->deleteChild("y"));
  EXPECT_EQ(collection->getNumChildren(), 0u);

  modify(old)->addChild("w", made());
  EXPECT_EQ(collection->getNumChildren(), 1u);
  modify(xcptref<SmartCollection>(collection))->discardOld();
  EXPECT_TRUE(collection->getChildWithName("w").isNull());
  EXPECT_EQ(collection->getNumChildren(), 0u);
  EXPECT_FALSE(old->getChildWithName("w").isNull()) << "the old object itself stays";
}

TEST(CollectionTest, HeightsOfTheChildSet)
{
  xcptref<SmartObject> const collection(new SmartCollection());
  EXPECT_EQ(heightOf(collection), 0u);
  EXPECT_EQ(optimalHeightOf(collection), 0u);
  addChildren(collection, 1);
  EXPECT_EQ(heightOf(collection), 1u);
  addChildren(collection, 291);
  EXPECT_EQ(optimalHeightOf(collection), 1u);
  addChildren(collection, 1);
  EXPECT_EQ(optimalHeightOf(collection), 2u);
  EXPECT_EQ(heightOf(collection), 2u);

  // The children still left in "Old" count as well; its own set is not the collection's.
  xcptref<SmartObject> const plain = made();
  addChildren(plain, 293);
  xcptref<SmartObject> const filling = collectionOf(plain);
  EXPECT_EQ(optimalHeightOf(filling), 2u);
  EXPECT_EQ(heightOf(filling), 0u);
}

namespace {

class CollectionBalanceTest : public ::testing::Test
{
protected:
  void SetUp() override { session.connect(server.configPath().c_str(), false, nullptr); }

  // A plain object at path with children of the given names (a name may repeat).
  xcptref<SmartObject> makeNode(char const* path, std::vector<char const*> const& names)
  {
    SmartTransaction adding(session);
    xcptref<SmartObject> const node = made();
    session.set(path, node);
    for (char const* name : names)
      modify(node)->addChild(name, made());
    return node;
  }

  void balance(char const* parentPath, char const* name, xcptref<SmartObject> lock = nullptr)
  {
    SmartCollection::Balance(session, session.getObject(parentPath), name, lock);
  }

  // The stored state, as another session reads it.
  xcptref<SmartObject> stored(SmartManager& reader, char const* path)
  {
    reader.connect(server.configPath().c_str(), false, nullptr);
    return reader.getObject(path);
  }

  OdbServer server;
  SmartManager session;
};

} // namespace

TEST_F(CollectionBalanceTest, RebuildsAnObjectIntoACollectionWithTheSameChildren)
{
  xcptref<SmartObject> const old = makeNode("queues~tasks", {"a", "b", "c", "b"});
  xcptref<SmartObject> const b = old->getChildWithName("b");
  makeNode("lock", {});
  balance("queues", "tasks", session.getObject("lock"));

  SmartManager reader;
  xcptref<SmartObject> const rebuilt = stored(reader, "queues~tasks");
  ASSERT_FALSE(rebuilt.isNull());
  EXPECT_STREQ(rebuilt->getType(), "SmartCollection");
  EXPECT_EQ(abstractNames(rebuilt), (std::vector<std::string>{"a", "b", "b", "c"}));
  EXPECT_FALSE(rebuilt->hasChild("Old"));
  EXPECT_EQ(rebuilt->getChildWithName("a")->getParent(1), rebuilt);
  EXPECT_TRUE(abstractNames(old).empty());
  EXPECT_EQ(session.getObject("queues~tasks~b"), b);

  // A name that the parent does not have changes nothing.
  balance("queues", "none");
  EXPECT_TRUE(session.getObject("queues~none").isNull());
}

TEST_F(CollectionBalanceTest, BalancingASettledCollectionRebuildsItAgain)
{
  makeNode("q", {"a", "b"});
  balance("", "q");
  xcptref<SmartObject> const first = session.getObject("q");
  balance("", "q");
  xcptref<SmartObject> const second = session.getObject("q");
  EXPECT_NE(second, first);
  EXPECT_STREQ(second->getType(), "SmartCollection");
  EXPECT_EQ(abstractNames(second), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(abstractNames(first).empty());
}

TEST_F(CollectionBalanceTest, AStoppedRebuildIsFinishedByTheNextBalance)
{
  // The state that a rebuild leaves when it stops after its first moves.
  xcptref<SmartObject> const old = makeNode("source", {"x", "y"});
  xcptref<SmartObject> const target = collectionOf(old);
  {
    SmartTransaction stopped(session);
    modify(target)->addChild("z", made());
    session.set("q", target);
    session.deleteBranch("source");
  }
  EXPECT_EQ(session.getNumChildren("q"), 3u);
  EXPECT_FALSE(session.getObject("q~x").isNull());

  balance("", "q");
  SmartManager reader;
  xcptref<SmartObject> const finished = stored(reader, "q");
  EXPECT_EQ(SmartObject::GetObjectID(finished), SmartObject::GetObjectID(target));
  EXPECT_EQ(abstractNames(finished), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_FALSE(finished->hasChild("Old"));
  EXPECT_TRUE(abstractNames(old).empty());
}

// A reader that holds the collection's read lock makes a move wait until the lock wait gives
// up. The move must fail before it takes the child out of the object being emptied: a failed
// transaction still stores what it did, and the child would then be in neither object.
TEST_F(CollectionBalanceTest, AMoveThatCannotLockTheCollectionLosesNoChild)
{
  xcptref<SmartObject> const old = makeNode("source", {"x"});
  xcptref<SmartObject> const target = collectionOf(old);
  {
    SmartTransaction placing(session);
    session.set("q", target);
    session.deleteBranch("source");
  }

  uint32_t const savedWait = pessimistic_metaobject::lock_timeout_ms.exchange(100);
  event held;
  event released;
  std::thread reader([&] {
    SmartTransaction reading(session);
    EXPECT_STREQ(session.getObject("q")->getType(), "SmartCollection");
    held.signal();
    released.wait();
  });
  held.wait();
  EXPECT_ANY_THROW(balance("", "q"));
  released.signal();
  reader.join();
  pessimistic_metaobject::lock_timeout_ms = savedWait;

  EXPECT_FALSE(session.getObject("q~x").isNull());
  balance("", "q");
  EXPECT_EQ(abstractNames(session.getObject("q")), (std::vector<std::string>{"x"}));
}
