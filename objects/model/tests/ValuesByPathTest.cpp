/*
 * Checks reading and writing of values by "~" paths in a SmartObject tree kept by a database
 * server. The fixture opens the database and takes its root as top. Most tests write inside a
 * pessimistic transaction, call reopen() to drop the tree and load it again, and then check what
 * was really stored. TestValueHolder supplies named members to set against ordinary children, and
 * WrittenObjects stands in as the task's cache to show which objects a setter wrote.
 */
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartString.h"
#include "objects/model/SmartValue.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/database.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// A class with members of several kinds, to read and write by name and walk as children.
class TestValueHolder : public SmartObject
{
  SMART_CLASS(TestValueHolder, SmartObject)

public:
  uint32_t count = 0;
  // By name the elements are Rates_0 and Rates_1, counted from zero like the array.
  double rates[2] = {};
  SmartString label;
  // Stays null in these tests, yet the walk over the children still hands out a plain SmartObject
  // for it.
  xcptref<SmartObject> link;
};

// The names given here are the ones that paths use, so count is reached as "Count". Their order is
// the order in which the members are listed as children, and the chain stops at the first write
// that fails.
bool TestValueHolder::write(char const*, GOODSinOut& out)
{
  return out.write("Count", count) && out.write("Rates", rates) && out.write("Label", label) &&
         out.write("Link", link);
}

SMART_REGISTER_CLASS(TestValueHolder)

namespace {

// A task cache that notes every object that the task writes through a reference.
class WrittenObjects : public SmartTaskCache
{
public:
  // Takes the place of the task's cache until destruction. Calls are not passed on to the previous
  // cache, and nested instances must end in reverse order on the same task, or the wrong cache is
  // put back.
  WrittenObjects() : previous(task_internals::tlsIndex) { task_internals::tlsIndex = this; }
  ~WrittenObjects() override { task_internals::tlsIndex = previous; }

  void add(object_handle* handle) override { written.push_back(handle); }
  // Compares handles, so a reference of any type to the same object matches. An object written
  // several times is simply listed several times.
  bool wrote(xcptref<SmartObject> const& object) const
  {
    return std::find(written.begin(), written.end(), object.getHandle()) != written.end();
  }

private:
  cache_manager* previous;
  // These pointers hold no count on the objects; they are only compared, not followed.
  std::vector<object_handle*> written;
};

// A storage served by a real Marlobase2 whose root is a plain SmartObject.
class ValuesByPathTest : public testing::Test
{
protected:
  void SetUp() override { open(); }

  void open()
  {
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    top = rootOf(db);
  }

  // Commits what the test did, and loads the tree again from the server.
  void reopen()
  {
    // The root reference goes before the close, so that top does not hold on to an object of the
    // closed database.
    top = nullptr;
    db.close();
    open();
  }

  // Members are destroyed in reverse order: top first, then db, and the server last, so it is
  // still there while the database goes.
  OdbServer server;
  database db;
  xcptref<SmartObject> top;
};

} // namespace

TEST_F(ValuesByPathTest, ValuesSetByPathCreateTheMissingBranches)
{
  pessimistic_scheme.begin_transaction();
  // Neither a nor b exists yet, so both are made as plain SmartObjects. The type of the last node
  // follows the argument: uint32_t gives a SmartUint32Value.
  modify(top)->setValue("a~b~c", uint32_t(7));
  // The branch a is already there and is used again, so c and d end up under the same node.
  modify(top)->setValue("a~d", "text");
  pessimistic_scheme.end_transaction();
  reopen();

  EXPECT_TRUE(top->getChildWithName("a")->isOfType("SmartObject"));
  EXPECT_TRUE(top->getChildWithName("a~b")->isOfType("SmartObject"));
  EXPECT_STREQ(top->getChildWithName("a~b~c")->getType(), "SmartUint32Value");
  EXPECT_STREQ(top->getXString("a~b~c"), "7");
  EXPECT_STREQ(top->getXString("a~d"), "text");
  // A plain node has no value; the pseudo-value Name is the object's own name.
  SmartData value;
  EXPECT_FALSE(top->get("a~b", value));
  EXPECT_FALSE(top->get("", value));
  EXPECT_FALSE(top->get(nullptr, value));
  // The last step is no child of b, so it falls to the pseudo-value.
  EXPECT_STREQ(top->getXString("a~b~Name"), "b");
  // A child named Name stands before the pseudo-value.
  modify(top->getChildWithName("a"))->setValue("Name", "not a");
  EXPECT_STREQ(top->getXString("a~Name"), "not a");
}

TEST_F(ValuesByPathTest, TypedGettersWithAndWithoutDefaults)
{
  pessimistic_scheme.begin_transaction();
  // The C++ type of each argument selects the stored type, which is why the small integers are
  // cast. 2.5 and 0.25 are exact in binary, so they can be compared for equality after the reload.
  modify(top)->setValue("v~flag", true);
  modify(top)->setValue("v~real", 2.5);
  modify(top)->setValue("v~single", 0.25f);
  modify(top)->setValue("v~s8", int8_t(-8));
  modify(top)->setValue("v~s16", int16_t(-16));
  modify(top)->setValue("v~s32", int32_t(-32));
  modify(top)->setValue("v~s64", int64_t(-64));
  modify(top)->setValue("v~u8", uint8_t(8));
  modify(top)->setValue("v~u16", uint16_t(16));
  modify(top)->setValue("v~u32", uint32_t(32));
  modify(top)->setValue("v~u64", uint64_t(64));
  pessimistic_scheme.end_transaction();
  reopen();

  EXPECT_TRUE(top->getBoolean("v~flag"));
  EXPECT_EQ(top->getDouble("v~real"), 2.5);
  EXPECT_EQ(top->getFloat("v~single"), 0.25f);
  EXPECT_EQ(top->getSint8("v~s8"), -8);
  EXPECT_EQ(top->getSint16("v~s16"), -16);
  EXPECT_EQ(top->getSint32("v~s32"), -32);
  EXPECT_EQ(top->getSint64("v~s64"), -64);
  EXPECT_EQ(top->getUint8("v~u8"), 8);
  EXPECT_EQ(top->getUint16("v~u16"), 16);
  EXPECT_EQ(top->getUint32("v~u32"), 32u);
  EXPECT_EQ(top->getUint64("v~u64"), 64u);
  // Read in another type, a value converts.
  EXPECT_EQ(top->getSint32("v~real"), 2);
  EXPECT_STREQ(top->getXString("v~s64"), "-64");

  // With a default, nothing throws for a missing value.
  EXPECT_FALSE(top->getBoolean("v~none", false));
  EXPECT_EQ(top->getDouble("v~none", 1.5), 1.5);
  // A missing branch counts the same as a missing last step.
  EXPECT_EQ(top->getSint64("missing~path", -5), -5);
  EXPECT_EQ(top->getUint32("v~none", 5u), 5u);
  // The default gives way to a value that exists: 32, not 5.
  EXPECT_EQ(top->getUint32("v~u32", 5u), 32u);
  EXPECT_STREQ(top->getXString("v~none", ""), "");
  EXPECT_STREQ(top->getXString("v~none", "fallback"), "fallback");
  SmartData value;
  // The result says whether the path had a value, so it is false even though value has been filled
  // with the default, type included.
  EXPECT_FALSE(top->get("v~none", value, SmartData(uint16_t(3))));
  EXPECT_EQ(value.getType(), SmartData::Uint16);
  EXPECT_EQ(value.getUint16(), 3);

  SmartException const missingValue = caught([&] { top->getUint32("v~none"); });
  EXPECT_EQ(missingValue.getErrorID(), 7u);
  EXPECT_STREQ(missingValue.what(), "No value exists at the specified path \"v~none\".");
  // The error number is the same as for the numeric getter, but getXString() speaks of the path
  // and not of the value.
  SmartException const missingPath = caught([&] { top->getXString("v~none"); });
  EXPECT_EQ(missingPath.getErrorID(), 7u);
  EXPECT_STREQ(missingPath.what(), "The specified path \"v~none\" does not exist.");
}

TEST_F(ValuesByPathTest, AValueNodeIsReplacedOnAChangeOfType)
{
  pessimistic_scheme.begin_transaction();
  modify(top)->setValue("x", int32_t(1));
  // Kept to tell an update in place from a replacement: the same handle later means the same node.
  xcptref<SmartObject> const first = top->getChildWithName("x");
  modify(top)->setValue("x", int32_t(2));
  EXPECT_TRUE(top->getChildWithName("x") == first); // updated in place
  // A null path reads the node's own value.
  EXPECT_EQ(first->getSint32(nullptr), 2);
  // Value nodes can have children as well; this one shows where they go when the node is replaced.
  modify(first)->addChild("kid", new SmartObject());

  // An int32_t node cannot hold a text, so a SmartStringValue takes its place under the same name.
  // The child kid moves over and gets the new node as its parent, while the old node loses both
  // its parent and its child.
  modify(top)->setValue("x", "now a text");
  xcptref<SmartObject> const second = top->getChildWithName("x");
  EXPECT_FALSE(second == first);
  EXPECT_STREQ(second->getType(), "SmartStringValue");
  EXPECT_TRUE(second->hasChild("kid"));
  EXPECT_TRUE(second->getChildWithName("kid")->getParent(1) == second);
  EXPECT_FALSE(first->hasChild("kid"));
  EXPECT_FALSE(first->hasParent());
  EXPECT_EQ(first->getSint32(nullptr), 2); // the old node is left as it was

  // An empty datum on a plain node changes nothing; on a value node it makes a plain node.
  modify(top)->setValue("plain~y", 1.0);
  xcptref<SmartObject> const plain = top->getChildWithName("plain");
  modify(top)->setValue("plain", SmartData());
  EXPECT_TRUE(top->getChildWithName("plain") == plain);
  // The second replacement, from text node to plain node, must carry kid along again.
  modify(top)->setValue("x", SmartData());
  EXPECT_TRUE(top->getChildWithName("x")->isOfType("SmartObject"));
  EXPECT_TRUE(top->hasChild("x~kid"));
  pessimistic_scheme.end_transaction();
  reopen();

  EXPECT_TRUE(top->getChildWithName("x")->isOfType("SmartObject"));
  EXPECT_TRUE(top->hasChild("x~kid"));
  EXPECT_EQ(top->getDouble("plain~y"), 1.0);
}

TEST_F(ValuesByPathTest, MembersComeBeforeChildrenOfTheSameName)
{
  xcptref<SmartObject> const holder(new TestValueHolder());
  pessimistic_scheme.begin_transaction();
  modify(top)->addChild("holder", holder);
  // Count is a member, so this sets the field and adds no child. The name extra below matches no
  // member and becomes a child with a value of its own.
  modify(top)->setValue("holder~Count", uint32_t(3));
  modify(top)->setValue("holder~Rates_1", 2.5);
  modify(top)->setValue("holder~Label", "labelled");
  modify(top)->setValue("holder~extra", int16_t(4));
  // The two lists run in parallel: Rates_0 gets "0.5" and other~x gets "1". The texts are
  // converted on the way, so the member reads back as the double 0.5.
  SmartMember::SetValues(holder, XStringList("Rates_0", "other~x"), XStringList("0.5", "1"));
  pessimistic_scheme.end_transaction();
  reopen();

  // The typed reference is what lets the checks below look at the fields themselves, not at reads
  // by name.
  xcptref<TestValueHolder> const stored = top->getChildWithName("holder");
  EXPECT_EQ(stored->count, 3u);
  EXPECT_EQ(stored->rates[0], 0.5);
  EXPECT_EQ(stored->rates[1], 2.5);
  EXPECT_EQ(stored->label.compare("labelled", true), 0);
  // Members are no children; the other names are.
  EXPECT_FALSE(stored->getChildWithName("Count"));
  EXPECT_EQ(stored->getDouble("Rates_1"), 2.5);
  EXPECT_EQ(stored->getSint16("extra"), 4);
  EXPECT_EQ(stored->getUint32("other~x"), 1u);

  // Members as children: declaration order first, then the children by name.
  XStringList names;
  stored->getChildNames(names);
  std::vector<std::string> listed;
  // The loop has no step of its own because getNext() both returns the text and moves the iterator
  // on.
  for (MeatIter at = names.getFirstHook(); !at.isNull();)
    listed.emplace_back(names.getNext(at));
  EXPECT_EQ(listed, (std::vector<std::string>{"Count", "Rates_0", "Rates_1", "Label", "Link",
                                              "extra", "other"}));
  struct Seen
  {
    std::vector<std::string> types;
    std::vector<std::string> values;
  } seen;
  stored->iterateChildren(
      [](char const*, xcptref<SmartObject> child, void const* data) {
        // The walk passes its data as const void*. Casting that away is allowed here because seen
        // itself is not const.
        auto* into = static_cast<Seen*>(const_cast<void*>(data));
        into->types.emplace_back(child->getType());
        SmartData value;
        // The result is ignored so that a node without a value adds an entry too, which keeps
        // types and values at the same index.
        child->get(nullptr, value);
        into->values.emplace_back(value.getString());
      },
      &seen);
  EXPECT_EQ(seen.types,
            (std::vector<std::string>{"SmartUint32Value", "SmartDoubleValue", "SmartDoubleValue",
                                      "SmartStringValue", "SmartObject", "SmartSint16Value",
                                      "SmartObject"}));
  EXPECT_EQ(seen.values[0], "3");
  // Index 2 is Rates_1. A double turns into text with six decimals, so 2.5 reads "2.500000".
  EXPECT_EQ(seen.values[2], "2.500000");
  EXPECT_EQ(seen.values[3], "labelled");
}

TEST_F(ValuesByPathTest, NodesTakeOverTheChildrenOfTheNodesTheyReplace)
{
  pessimistic_scheme.begin_transaction();
  modify(top)->setValue("a~kid", 1.0);
  xcptref<SmartObject> const former = top->getChildWithName("a");
  xcptref<SmartObject> const node(new TestValueHolder());
  // Replacing a node hands its children to the new one, even when the new one is of another class.
  modify(top)->setNode("a", node);
  EXPECT_TRUE(top->getChildWithName("a") == node);
  EXPECT_FALSE(former->hasParent());
  EXPECT_FALSE(former->hasChild("kid"));
  // Put again in its own place, a node keeps its children.
  modify(top)->setNode("a", node);
  // Like setValue(), setNode() makes the missing branches m and n.
  modify(top)->setNode("m~n~o", made());
  pessimistic_scheme.end_transaction();
  reopen();

  EXPECT_STREQ(top->getChildWithName("a")->getType(), "TestValueHolder");
  EXPECT_EQ(top->getDouble("a~kid"), 1.0);
  EXPECT_TRUE(top->getChildWithName("a~kid")->getParent(1) == top->getChildWithName("a"));
  EXPECT_TRUE(top->hasChild("m~n~o"));
}

TEST_F(ValuesByPathTest, SettersRefuseWhatTheyCannotDo)
{
  SmartException const noValue = caught([&] { modify(top)->setValue("", SmartData("v")); });
  EXPECT_EQ(noValue.getErrorID(), 11u);
  EXPECT_STREQ(noValue.what(),
               "Cannot store value \"v\" because SmartObject instances do not have values.");
  // With no path the target is the object itself, and an object cannot turn into one of another
  // class; that exchange belongs to its parent.
  SmartException const noNode =
      caught([&] { modify(top)->setNode(nullptr, xcptref<SmartObject>(new TestValueHolder())); });
  EXPECT_EQ(noNode.getErrorID(), 11u);
  EXPECT_STREQ(noNode.what(), "Cannot mutate this object into the specified object of type "
                              "\"TestValueHolder\"; the parent should have made this mutation.");

  struct Case
  {
    char const* path;
    bool node;
    char const* text;
  };
  // set() refuses whatever would change top itself. For "x" that is the new child, for "none~x" it
  // is the missing first branch, and the advice in the message depends on whether a value or a
  // node was given.
  Case const cases[] = {
      {"x", false, "Programmer error: set() cannot create the value for \"x\"; use setValue() instead."},
      {"x", true, "Programmer error: set() cannot set a node as an immediate descendant for \"x\"; "
                  "use setNode() instead."},
      {"none~x", false,
       "Programmer error: set() cannot create the childBranch for \"none~x\"; use setValue() instead."},
      {"none~x", true,
       "Programmer error: set() cannot create the childBranch for \"none~x\"; use setNode() instead."},
  };
  for (Case const& c : cases) {
    SmartException const refused = caught([&] {
      if (c.node)
        top->set(c.path, made());
      else
        top->set(c.path, int32_t(1));
    });
    EXPECT_EQ(refused.getErrorID(), 9u);
    EXPECT_STREQ(refused.what(), c.text);
  }
  // A refused call leaves no half-made branch behind.
  EXPECT_FALSE(top->hasChild("none"));

  EXPECT_TRUE(top->willSetModify(""));
  EXPECT_TRUE(top->willSetModify("x"));
  EXPECT_TRUE(top->willSetModify("none~x"));
  modify(top)->addChild("a", new SmartObject());
  // Now that a exists, the new x would go into a, and top would stay as it is. Before, each of
  // these paths needed a change in top.
  EXPECT_FALSE(top->willSetModify("a~x"));
}

TEST_F(ValuesByPathTest, ConstSettersWriteOnlyTheObjectThatChanges)
{
  pessimistic_scheme.begin_transaction();
  modify(top)->setValue("a~b~old", 1.0);
  pessimistic_scheme.end_transaction();
  // Taken before the caches are installed, so the handles can be compared with what the setters
  // write.
  xcptref<SmartObject> const a = top->getChildWithName("a");
  xcptref<SmartObject> const b = top->getChildWithName("a~b");

  {
    WrittenObjects written;
    pessimistic_scheme.begin_transaction();
    top->set("a~b~x", int32_t(5));
    top->set("a~b~old", 2.0);
    pessimistic_scheme.end_transaction();
    // x is a new child of b, so b is written. Its ancestors were only passed through and must not
    // show up as written.
    EXPECT_TRUE(written.wrote(b));
    EXPECT_FALSE(written.wrote(a));
    EXPECT_FALSE(written.wrote(top));
  }
  {
    WrittenObjects written;
    pessimistic_scheme.begin_transaction();
    top->set("a~y", "why");
    // c is missing but its parent a exists, so set() may create it; only a missing first branch
    // would need top.
    top->set("a~c~node", made());
    pessimistic_scheme.end_transaction();
    EXPECT_TRUE(written.wrote(a));
    EXPECT_FALSE(written.wrote(top));
  }
  reopen();
  EXPECT_EQ(top->getSint32("a~b~x"), 5);
  EXPECT_EQ(top->getDouble("a~b~old"), 2.0);
  EXPECT_STREQ(top->getXString("a~y"), "why");
  EXPECT_TRUE(top->hasChild("a~c~node"));

  // copyValue reads another object's value (or the default) and sets it here.
  xcptref<SmartObject> const copy(new SmartObject());
  modify(copy)->copyValue(top, "a~b~x", SmartData(int32_t(0)));
  // The source has no such path, so the default is stored, and its type decides the class of the
  // new node.
  modify(copy)->copyValue(top, "a~missing", SmartData(uint8_t(9)));
  EXPECT_EQ(copy->getSint32("a~b~x"), 5);
  EXPECT_STREQ(copy->getChildWithName("a~missing")->getType(), "SmartUint8Value");
}
