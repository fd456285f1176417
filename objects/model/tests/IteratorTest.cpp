/*
 * Checks how iterators walk an object's named children and what clone() and deepClone() copy. A
 * holder that refers to parts gives the clones something to copy, and the write() methods give
 * each member the name by which textOf() reads it back as text. The count of parts made shows how
 * many a clone created; it runs on across tests, so it is compared with an earlier reading.
 */
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartString.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object referred to by members; it counts the objects made of its class.
class IteratorTestPart : public SmartObject
{
  SMART_CLASS_MEMBERS(IteratorTestPart, SmartObject)

public:
  // Raised by the default constructor alone; the two constructors that take a descriptor leave it
  // as it is.
  static inline int made = 0;
  IteratorTestPart() : SmartObject(self_class) { ++made; }
  explicit IteratorTestPart(class_descriptor& descriptor) : SmartObject(descriptor) {}
  IteratorTestPart(object_handle* handle, class_descriptor& descriptor, size_t n)
    : SmartObject(handle, descriptor, n)
  {
  }

  int32_t weight = 0;
};

// An array of three references beside a number and a text.
class IteratorTestHolder : public SmartObject
{
  SMART_CLASS(IteratorTestHolder, SmartObject)

public:
  xcptref<IteratorTestPart> parts[3];
  int32_t number = 0;
  SmartString text;
};

bool IteratorTestPart::write(char const*, GOODSinOut& out)
{
  return out.write("Weight", weight);
}

bool IteratorTestHolder::write(char const*, GOODSinOut& out)
{
  // The chain stops at the first write that returns false, so the members after it are not
  // written. An array goes out under one name and its elements are read by index: parts[2] is
  // "Parts_2".
  return out.write("Parts", parts) && out.write("Number", number) && out.write("Text", text);
}

SMART_REGISTER_CLASS(IteratorTestPart)
SMART_REGISTER_CLASS(IteratorTestHolder)

namespace {

// The path can name a member, as "Number", or lead through children to one, as "a~g~Weight"; a
// number comes back as its digits, 7 as "7".
std::string textOf(xcptref<SmartObject> const& object, char const* path)
{
  SmartData value;
  object->get(path, value);
  return value.getString();
}

} // namespace

TEST(IteratorTest, WalksForwardsAndBackwardsInNameOrder)
{
  // The names go in out of order, so the walks below show sorting by name and not the order of
  // adding.
  xcptref<SmartObject> const parent = parentWith({"c", "a", "b"});
  std::vector<std::string> forwards;
  // The loop header has no step: next() returns the child the iterator stands on, then moves on,
  // and the iterator is null after the last one.
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    EXPECT_TRUE(parent->getChildWithName(name) == child);
    forwards.emplace_back(name);
  }
  EXPECT_EQ(forwards, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> backwards;
  for (SmartIterator it = parent->getIterToLastAbstractChild(); !it.isNull();) {
    XString name;
    it.back(&name);
    backwards.emplace_back(name);
  }
  EXPECT_EQ(backwards, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(IteratorTest, EndsCopiesAndNullIterators)
{
  xcptref<SmartObject> const parent = parentWith({"a", "b"});
  SmartIterator last = parent->getIterToLastAbstractChild();
  EXPECT_TRUE(last.isAtBottom());
  EXPECT_FALSE(last.isAtTop());
  XString name;
  // next() on the last child still yields "b" and its name; only the move after it leaves the
  // iterator null.
  EXPECT_TRUE(last.next(&name) == parent->getChildWithName("b"));
  EXPECT_STREQ(name, "b");
  EXPECT_TRUE(last.isNull());
  EXPECT_TRUE(parent->getIterToFirstAbstractChild().isAtTop());

  SmartIterator empty;
  // Filled beforehand, so a call that wrote a name despite having no child would show.
  XString untouched("kept");
  EXPECT_TRUE(empty.get(&untouched).isNull());
  EXPECT_TRUE(empty.next(&untouched).isNull());
  EXPECT_TRUE(empty.back(&untouched).isNull());
  empty.copyName(untouched);
  EXPECT_STREQ(untouched, "kept");
  EXPECT_TRUE(empty.isAtBottom());
  EXPECT_TRUE(empty.isAtTop());
  EXPECT_TRUE(empty == SmartIterator());

  SmartIterator first = parent->getIterToFirstAbstractChild();
  SmartIterator copy(first);
  EXPECT_TRUE(copy == first);
  EXPECT_TRUE(copy.get(nullptr) == first.get(nullptr));
  // Moves the copy from "a" to "b" while first stays on "a", which shows that a copy keeps its own
  // position.
  copy.next(nullptr);
  EXPECT_TRUE(copy != first);
  SmartIterator assigned;
  assigned = copy;
  EXPECT_TRUE(assigned == copy);
  assigned.nullify();
  EXPECT_TRUE(assigned.isNull());
  EXPECT_FALSE(copy.isNull());
}

TEST(IteratorTest, ClonesCopyMembersAndCloneReferencedObjectsOnce)
{
  xcptref<IteratorTestHolder> const holder(new IteratorTestHolder());
  xcptref<IteratorTestPart> const first(new IteratorTestPart());
  xcptref<IteratorTestPart> const third(new IteratorTestPart());
  modify(first)->weight = 1;
  modify(third)->weight = 3;
  {
    xcptref<IteratorTestHolder>::WriteAccess writing(holder);
    writing->parts[0] = first;
    writing->parts[2] = third;
    writing->number = 7;
    writing->text.set("words");
    writing->setName("holder");
    writing->addChild("child", made());
  }
  // Read after first and third were made, so a rise of 2 counts their two copies alone; the empty
  // parts[1] adds none.
  int const madeBefore = IteratorTestPart::made;

  xcptref<SmartObject> const copy = holder->clone();
  EXPECT_EQ(IteratorTestPart::made, madeBefore + 2);
  EXPECT_STREQ(copy->getType(), "IteratorTestHolder");
  EXPECT_EQ(textOf(copy, "Number"), "7");
  EXPECT_EQ(textOf(copy, "Text"), "words");
  xcptref<SmartObject> const copiedFirst = copy->getChildWithName("Parts_0");
  ASSERT_FALSE(copiedFirst.isNull());
  EXPECT_FALSE(copiedFirst == first);
  EXPECT_EQ(textOf(copiedFirst, "Weight"), "1");
  EXPECT_TRUE(copy->getChildWithName("Parts_1").isNull());
  EXPECT_EQ(textOf(copy->getChildWithName("Parts_2"), "Weight"), "3");
  // No children, no name, no parent; and the text is the clone's own.
  EXPECT_TRUE(copy->getFirstAbstractChild(nullptr).isNull());
  EXPECT_EQ(textOf(copy, "Name"), "");
  modify(holder)->text.set("changed");
  EXPECT_EQ(textOf(copy, "Text"), "words");

  // The members of the bases are copied too, each once.
  xcptref<TestSubRecord> const sub(new TestSubRecord());
  {
    xcptref<TestSubRecord>::WriteAccess writing(sub);
    writing->s32 = -5;
    writing->scores[2] = 9;
    writing->extra = 11;
    writing->status = 3;
  }
  // Its enumerations State and Phase hold numbers without a label (0).
  xcptref<SmartObject> const subCopy = sub->clone();
  EXPECT_EQ(textOf(subCopy, "S32"), "-5");
  EXPECT_EQ(textOf(subCopy, "Scores_2"), "9");
  EXPECT_EQ(textOf(subCopy, "Extra"), "11");
  // A labelled enumeration value reads as its number and then the label that TestRecord::write()
  // gives it.
  EXPECT_EQ(textOf(subCopy, "Status"), "3 (Closed)");
}

TEST(IteratorTest, DeepClonesCloneOwnedChildrenAndLinkOrCloneTheOthers)
{
  xcptref<SmartObject> const node = made();
  xcptref<SmartObject> const elsewhere = made();
  xcptref<SmartObject> const owned = made();
  xcptref<SmartObject> const linked = made();
  xcptref<IteratorTestPart> const grandchild(new IteratorTestPart());
  modify(grandchild)->weight = 4;
  modify(owned)->addChild("g", grandchild);
  modify(node)->addChild("a", owned);
  // This must come before node adds linked: the first parent to add it owns it, and the later
  // addChild() only makes a link, which the shallow clone keeps as a link.
  modify(elsewhere)->addChild("b", linked);
  modify(node)->addChild("b", linked);

  xcptref<SmartObject> const shallow = node->deepClone(false);
  xcptref<SmartObject> const a = shallow->getChildWithName("a");
  ASSERT_FALSE(a.isNull());
  EXPECT_FALSE(a == owned);
  EXPECT_TRUE(a->getParent(1) == shallow);
  EXPECT_EQ(textOf(shallow, "a~g~Weight"), "4");
  EXPECT_FALSE(shallow->getChildWithName("a~g") == grandchild);
  EXPECT_TRUE(shallow->getChildWithName("b") == linked);
  EXPECT_TRUE(linked->getParent(1) == elsewhere);

  // With true the linked object is cloned as well, and that copy belongs to the new tree, not to
  // elsewhere.
  xcptref<SmartObject> const deep = node->deepClone(true);
  EXPECT_FALSE(deep->getChildWithName("a") == owned);
  xcptref<SmartObject> const b = deep->getChildWithName("b");
  EXPECT_FALSE(b == linked);
  EXPECT_TRUE(b->getParent(1) == deep);

  // The source is left as it was.
  EXPECT_TRUE(node->getChildWithName("a") == owned);
  EXPECT_EQ(node->getNumChildren(), 2u);
}
