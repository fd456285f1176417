#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "objects/model/SmartValue.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

xcptref<SmartObject> childOf(xcptref<SmartObject> const& parent, char const* path)
{
  return parent->getChildWithName(path);
}

void add(xcptref<SmartObject> const& parent, char const* name, xcptref<SmartObject> const& child)
{
  modify(parent)->addChild(name, child);
}

} // namespace

TEST(CloningTest, CloneCopiesTheMembersAloneAndDeepClonesTheirObjects)
{
  xcptref<SmartObject> const original(new TestRecord());
  xcptref<SmartObject> const linked = made();
  add(linked, "inner", made());
  {
    xcptref<SmartObject>::WriteAccess record(original);
    record->setValue("U32", uint32_t(5));
    record->setValue("Note", "remember");
    static_cast<TestRecord*>(record.get())->link = linked;
    record->addChild("child", made());
  }
  xcptref<SmartObject> const parent = parentWith({});
  add(parent, "record", original);

  xcptref<SmartObject> const copy = original->clone();
  EXPECT_STREQ(copy->getType(), "TestRecord");
  EXPECT_EQ(copy->getUint32("U32"), 5u);
  EXPECT_STREQ(copy->getXString("Note"), "remember");
  EXPECT_TRUE(copy->getFirstAbstractChild(nullptr).isNull());
  EXPECT_STREQ(nameOf(copy), "");
  EXPECT_TRUE(copy->getParent(1).isNull());
  xcptref<SmartObject> const copiedLink = childOf(copy, "Link");
  ASSERT_FALSE(copiedLink.isNull());
  EXPECT_NE(copiedLink, linked);
  EXPECT_EQ(abstractNames(copiedLink), (std::vector<std::string>{"inner"}));
}

TEST(CloningTest, DeepCloneClonesOwnedChildrenAndLinksOrClonesTheOthersByTheFlag)
{
  xcptref<SmartObject> const node = parentWith({"a"});
  add(childOf(node, "a"), "below", made());
  xcptref<SmartObject> const elsewhere = parentWith({"b"});
  xcptref<SmartObject> const b = childOf(elsewhere, "b");
  add(node, "b", b);

  xcptref<SmartObject> const shallow = node->deepClone(false);
  EXPECT_EQ(abstractNames(shallow), (std::vector<std::string>{"a", "b"}));
  EXPECT_NE(childOf(shallow, "a"), childOf(node, "a"));
  EXPECT_EQ(childOf(shallow, "a")->getParent(1), shallow);
  EXPECT_NE(childOf(shallow, "a~below"), childOf(node, "a~below"));
  EXPECT_EQ(childOf(shallow, "b"), b);
  EXPECT_EQ(b->getParent(1), elsewhere);

  xcptref<SmartObject> const deep = node->deepClone(true);
  EXPECT_NE(childOf(deep, "a"), childOf(node, "a"));
  EXPECT_NE(childOf(deep, "b"), b);
  EXPECT_EQ(childOf(deep, "b")->getParent(1), deep);
  EXPECT_TRUE(deep->getParent(1).isNull());
}

TEST(CloningTest, ADeepCloneOfABranchLinkedBelowItselfEndsAndLinksTheCloneAgain)
{
  xcptref<SmartObject> const top = parentWith({"a"});
  xcptref<SmartObject> const a = childOf(top, "a");
  add(a, "back", top);

  xcptref<SmartObject> const copy = top->deepClone(true);
  EXPECT_EQ(childOf(copy, "a~back"), copy);
  EXPECT_TRUE(copy->getParent(1).isNull());
  EXPECT_EQ(childOf(copy, "a")->getParent(1), copy);
  EXPECT_EQ(copy->getRootParent(), copy);
  // The links close cycles of objects in memory, which only their removal frees.
  EXPECT_TRUE(modify(a)->deleteChild(top));
  EXPECT_TRUE(modify(childOf(copy, "a"))->deleteChild(copy));
}

TEST(CloningTest, CopyingChildrenTwiceAddsEachTwiceAndDeepCopyReplacesThem)
{
  xcptref<SmartObject> const source = parentWith({"x", "y"});
  xcptref<SmartObject> const target = made();
  modify(target)->copyChildrenOf(source, false);
  modify(target)->copyChildrenOf(source, false);
  EXPECT_EQ(abstractNames(target), (std::vector<std::string>{"x", "x", "y", "y"}));

  xcptref<SmartObject> const record(new TestRecord());
  modify(record)->setValue("U32", uint32_t(9));
  add(record, "old", made());
  xcptref<SmartObject> const replacement(new TestRecord());
  modify(replacement)->setValue("U32", uint32_t(3));
  add(replacement, "new", made());
  modify(record)->deepCopyFrom(replacement);
  EXPECT_EQ(record->getUint32("U32"), 3u);
  EXPECT_EQ(abstractNames(record), (std::vector<std::string>{"new"}));
  EXPECT_NE(childOf(record, "new"), childOf(replacement, "new"));

  // Copying onto itself keeps what it has.
  modify(record)->deepCopyFrom(record);
  EXPECT_EQ(abstractNames(record), (std::vector<std::string>{"new"}));
}

TEST(CloningTest, CloneChildOfReplacesTheChildOrOnlyRemovesItWhenTheSourceLacksIt)
{
  xcptref<SmartObject> const source = parentWith({"x"});
  add(childOf(source, "x"), "inside", made());
  xcptref<SmartObject> const target = parentWith({"x", "y"});
  xcptref<SmartObject> const formerX = childOf(target, "x");

  modify(target)->cloneChildOf("x", source);
  xcptref<SmartObject> const cloned = childOf(target, "x");
  EXPECT_NE(cloned, formerX);
  EXPECT_NE(cloned, childOf(source, "x"));
  EXPECT_EQ(cloned->getParent(1), target);
  EXPECT_EQ(abstractNames(cloned), (std::vector<std::string>{"inside"}));

  modify(target)->cloneChildOf("y", source);
  EXPECT_EQ(abstractNames(target), (std::vector<std::string>{"x"}));
}

TEST(CloningTest, MergingIntoANameThatIsFreeAdoptsTheOtherNode)
{
  xcptref<SmartObject> const owner = parentWith({"other"});
  xcptref<SmartObject> const other = childOf(owner, "other");
  xcptref<SmartObject> const target = parentWith({});
  modify(target)->mergeWith(other, "x", false);
  EXPECT_EQ(childOf(target, "x"), other);
  EXPECT_EQ(other->getParent(1), target);
  EXPECT_STREQ(nameOf(other), "x");
}

TEST(CloningTest, MergingKeepsTheExistingNodeAndFoldsTheOthersChildrenIntoIt)
{
  xcptref<SmartObject> const target = parentWith({"x"});
  xcptref<SmartObject> const x = childOf(target, "x");
  add(x, "d", made());
  add(childOf(x, "d"), "kept", made());
  xcptref<SmartObject> const other = parentWith({"c", "d"});
  xcptref<SmartObject> const c = childOf(other, "c");
  xcptref<SmartObject> const otherD = childOf(other, "d");
  add(otherD, "e", made());

  modify(target)->mergeWith(other, "x", false);
  EXPECT_EQ(childOf(target, "x"), x);
  EXPECT_EQ(abstractNames(x), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(childOf(x, "c"), c);
  EXPECT_EQ(c->getParent(1), x);
  EXPECT_EQ(abstractNames(childOf(x, "d")), (std::vector<std::string>{"e", "kept"}));
  EXPECT_TRUE(abstractNames(other).empty());
  EXPECT_TRUE(abstractNames(otherD).empty());

  // A node merged into itself stays whole.
  modify(target)->mergeWith(x, "x", false);
  modify(target)->mergeWith(x, "x", true);
  EXPECT_EQ(abstractNames(x), (std::vector<std::string>{"c", "d"}));
}

TEST(CloningTest, MergingWithReplacePutsTheOtherNodeInPlaceWithTheFormerChildren)
{
  xcptref<SmartObject> const target = parentWith({"x"});
  xcptref<SmartObject> const formerX = childOf(target, "x");
  add(formerX, "only", made());
  add(formerX, "both", made());
  add(childOf(formerX, "both"), "inner", made());
  xcptref<SmartObject> const other = parentWith({"both"});
  xcptref<SmartObject> const otherBoth = childOf(other, "both");

  modify(target)->mergeWith(other, "x", true);
  EXPECT_EQ(childOf(target, "x"), other);
  EXPECT_EQ(other->getParent(1), target);
  EXPECT_EQ(abstractNames(other), (std::vector<std::string>{"both", "only"}));
  EXPECT_EQ(childOf(other, "both"), otherBoth);
  EXPECT_EQ(abstractNames(otherBoth), (std::vector<std::string>{"inner"}));
  EXPECT_EQ(childOf(other, "only")->getParent(1), other);
  EXPECT_TRUE(abstractNames(formerX).empty());
  EXPECT_TRUE(formerX->getParent(1).isNull());
  EXPECT_EQ(abstractNames(target), (std::vector<std::string>{"x"}));
}

TEST(CloningTest, MergingWithReplaceOverANodeWithoutParentMakesThisObjectTheParent)
{
  xcptref<SmartObject> const target = parentWith({});
  xcptref<SmartObject> const orphan = made();
  add(target, "x", orphan);
  modify(orphan)->makeOrphan();
  xcptref<SmartObject> const other = made();
  modify(target)->mergeWith(other, "x", true);
  EXPECT_EQ(childOf(target, "x"), other);
  EXPECT_EQ(other->getParent(1), target);
}

TEST(CloningTest, ReplaceChildAddsTheNodeAndTellsWhetherOneWasRemoved)
{
  xcptref<SmartObject> const parent = parentWith({"x"});
  xcptref<SmartObject> const first = made();
  EXPECT_TRUE(modify(parent)->replaceChild("x", first));
  EXPECT_EQ(childOf(parent, "x"), first);
  EXPECT_FALSE(modify(parent)->replaceChild("y", made()));
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"x", "y"}));

  // A missing node is refused before the child it was to replace goes.
  EXPECT_STREQ(caught([&] { modify(parent)->replaceChild("x", nullptr); }).what(),
               "NULL SmartRef read dereference");
  EXPECT_EQ(childOf(parent, "x"), first);

  add(parent, "a", made());
  xcptref<SmartObject> const deeper = made();
  EXPECT_TRUE(modify(parent)->replaceBranch("a~b", deeper) == false);
  EXPECT_EQ(childOf(parent, "a~b"), deeper);
  xcptref<SmartObject> const deepest = made();
  EXPECT_TRUE(modify(parent)->replaceBranch("a~b", deepest));
  EXPECT_EQ(childOf(parent, "a~b"), deepest);
}

TEST(CloningTest, GivingTakingAndMovingChildrenBetweenParents)
{
  xcptref<SmartObject> const from = parentWith({"x", "y"});
  xcptref<SmartObject> const x = childOf(from, "x");
  xcptref<SmartObject> const to = parentWith({"x"});

  modify(from)->moveChild("x", to, nullptr);
  EXPECT_EQ(abstractNames(to), (std::vector<std::string>{"x"}));
  EXPECT_EQ(childOf(to, "x"), x);
  EXPECT_EQ(x->getParent(1), to);
  EXPECT_EQ(abstractNames(from), (std::vector<std::string>{"y"}));

  SmartException const missing = caught([&] { modify(from)->moveChild("none", to, nullptr); });
  EXPECT_EQ(missing.getErrorID(), 7u);
  EXPECT_STREQ(missing.what(), "The specified path \"none\" does not exist.");
  EXPECT_FALSE(modify(from)->giveChild("none", to, nullptr));
  EXPECT_FALSE(modify(to)->takeChild("none", from, nullptr));

  EXPECT_TRUE(modify(to)->takeChild("y", from, "renamed"));
  EXPECT_EQ(abstractNames(to), (std::vector<std::string>{"renamed", "x"}));
  EXPECT_TRUE(abstractNames(from).empty());

  // A linked child keeps its parent and becomes linked in the new one.
  xcptref<SmartObject> const linker = parentWith({});
  add(linker, "link", x);
  EXPECT_TRUE(modify(linker)->giveChild("link", from, nullptr));
  EXPECT_EQ(childOf(from, "link"), x);
  EXPECT_EQ(x->getParent(1), to);
}

TEST(CloningTest, AHandOverThatTheNewParentRefusesLeavesTheChildWhereItWas)
{
  xcptref<SmartObject> const from = parentWith({"x"});
  xcptref<SmartObject> const x = childOf(from, "x");
  EXPECT_NE(caught([&] { modify(from)->giveChild("x", nullptr, nullptr); }).what(), std::string());
  EXPECT_EQ(childOf(from, "x"), x);
  EXPECT_EQ(x->getParent(1), from);

  xcptref<SmartObject> const to = parentWith({});
  caught([&] { modify(from)->moveChild("x", to, "a~b"); });
  add(x, "deep", made());
  EXPECT_EQ(caught([&] { modify(from)->giveChild("x~deep", to, nullptr); }).getErrorID(), 6u);
  EXPECT_FALSE(childOf(from, "x~deep").isNull());
  EXPECT_EQ(childOf(from, "x"), x);
  EXPECT_EQ(x->getParent(1), from);
  EXPECT_TRUE(abstractNames(to).empty());
}

// An owned child handed to itself or to an object below it would become its own ancestor: the
// branch would hang from nothing above it, and a walk up its parents would never end.
TEST(CloningTest, AChildIsNotHandedToItselfOrBelowItself)
{
  xcptref<SmartObject> const from = parentWith({"x"});
  xcptref<SmartObject> const x = childOf(from, "x");
  add(x, "sub", made());
  xcptref<SmartObject> const sub = childOf(x, "sub");

  EXPECT_EQ(caught([&] { modify(from)->moveChild("x", sub, nullptr); }).getErrorID(), 6u);
  EXPECT_EQ(caught([&] { modify(from)->giveChild("x", x, "again"); }).getErrorID(), 6u);
  EXPECT_EQ(caught([&] { modify(sub)->takeChild("x", from, nullptr); }).getErrorID(), 6u);
  EXPECT_EQ(childOf(from, "x"), x);
  EXPECT_EQ(x->getParent(1), from);
  EXPECT_EQ(abstractNames(x), (std::vector<std::string>{"sub"}));
  EXPECT_TRUE(abstractNames(sub).empty());

  // A child only linked here keeps its parent elsewhere, so it may be linked below itself.
  xcptref<SmartObject> const linker = parentWith({});
  add(linker, "link", x);
  EXPECT_TRUE(modify(linker)->giveChild("link", sub, nullptr));
  EXPECT_EQ(childOf(sub, "link"), x);
  EXPECT_EQ(x->getParent(1), from);
  EXPECT_TRUE(modify(sub)->deleteChild(x));
}

TEST(CloningTest, ADeepCloneExportsAsTheOriginalDoesOnceItBearsTheSameName)
{
  xcptref<SmartObject> const original(new SmartUint32Value());
  {
    xcptref<SmartObject>::WriteAccess record(original);
    record->setName("rec");
    record->setValue(nullptr, uint32_t(7));
    record->addChild("child", made());
    record->setValue("count", uint32_t(2));
  }
  EXPECT_TRUE(original->isDeepClone(original));
  EXPECT_FALSE(original->isDeepClone(nullptr));

  xcptref<SmartObject> const copy = original->deepClone(true);
  EXPECT_FALSE(original->isDeepClone(copy)) << "a clone has no name";
  modify(copy)->setName("rec");
  EXPECT_TRUE(original->isDeepClone(copy));
  modify(copy)->setValue(nullptr, uint32_t(8));
  EXPECT_FALSE(original->isDeepClone(copy));
  modify(copy)->setValue(nullptr, uint32_t(7));
  modify(copy)->setValue("count", uint32_t(3));
  EXPECT_FALSE(original->isDeepClone(copy));
  modify(copy)->setValue("count", uint32_t(2));
  modify(childOf(copy, "child"))->addChild("extra", made());
  EXPECT_FALSE(original->isDeepClone(copy));
}

namespace {

std::vector<std::string> entriesOf(SmartStringList const& list)
{
  std::vector<std::string> entries;
  list.iterateChildren(
      [](SmartString text, void const* out) {
        Buffer bytes;
        text.copyTo(bytes);
        static_cast<std::vector<std::string>*>(const_cast<void*>(out))->emplace_back(bytes.getConst());
      },
      &entries);
  return entries;
}

} // namespace

// A string list is copied with its object: the same entries, in texts of the copy's own.
TEST(CloningTest, ClonesAndCopiesTakeStringListsAlong)
{
  xcptref<TestRecord> const record(new TestRecord());
  {
    xcptref<TestRecord>::WriteAccess writing(record);
    writing->list.insert("b", SmartString("second"));
    writing->list.insert("a", SmartString("first"));
  }
  xcptref<TestRecord> const copy(record->clone());
  EXPECT_EQ(entriesOf(copy->list), (std::vector<std::string>{"first", "second"}));
  xcptref<TestRecord> const copied(new TestRecord());
  modify(copied)->copyFrom(record);
  EXPECT_EQ(entriesOf(copied->list), (std::vector<std::string>{"first", "second"}));

  // Changing the original's texts leaves the copies alone.
  record->list.iterateChildren([](SmartString text, void const*) { text.set("changed"); }, nullptr);
  EXPECT_EQ(entriesOf(copy->list), (std::vector<std::string>{"first", "second"}));
  // An empty list copies as an empty list over one that had entries.
  modify(copy)->copyFrom(xcptref<SmartObject>(new TestRecord()));
  EXPECT_EQ(copy->list.getCount(), 0u);
}
