#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartString.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A class with two plain members and a reference member, which also appear as its children.
class ChildrenTestCard : public SmartObject
{
  SMART_CLASS(ChildrenTestCard, SmartObject)

public:
  using SmartObject::bequeathChildren;

  int32_t count = 0;
  SmartString label;
  xcptref<SmartObject> owner;
};

bool ChildrenTestCard::write(char const*, GOODSinOut& out)
{
  return out.write("Count", count) && out.write("Label", label) && out.write("Owner", owner);
}

SMART_REGISTER_CLASS(ChildrenTestCard)

namespace {

std::vector<std::string> namesOf(xcptref<SmartObject> const& object)
{
  XStringList list;
  object->getChildNames(list);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    names.emplace_back(list.getAtIndex(i));
  return names;
}

} // namespace

TEST(ChildrenTest, AddChildRefusesEmptyNamesAndSeparators)
{
  xcptref<SmartObject> const parent = parentWith({});
  SmartException const separator = caught([&] { modify(parent)->addChild("a~b", made()); });
  EXPECT_STREQ(separator.what(), "The name \"a~b\" cannot contain the character ~");
  EXPECT_EQ(separator.getErrorID(), 0u);
  SmartException const empty = caught([&] { modify(parent)->addChild("", made()); });
  EXPECT_STREQ(empty.what(),
               "Cannot add a SmartObject to \"top\" because no child name was specified.");
  EXPECT_EQ(empty.getErrorID(), 0u);
  EXPECT_STREQ(caught([&] { modify(parent)->addChild(nullptr, made()); }).what(), empty.what());
  // An unnamed object has no path to name in the message: the path fails first.
  EXPECT_EQ(caught([&] { modify(made())->addChild("", made()); }).getErrorID(), 8u);
  EXPECT_EQ(parent->getNumChildren(), 0u);
  EXPECT_TRUE(parent->getIterToFirstAbstractChild().isNull());
}

TEST(ChildrenTest, ChildrenAddedTogetherKeepOrderLinksAndRefusals)
{
  xcptref<SmartObject> const parent = parentWith({"b"});
  xcptref<SmartObject> const twice = made();
  xcptref<SmartObject> const second = made();
  std::vector<SmartObject::NamedChild> const children = {
      {"a", twice}, {"b", second}, {"b", twice}, {"c", made()}};
  modify(parent)->addChildren(children);
  EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"a", "b", "b", "b", "c"}));
  // Equal names follow the ones already there, in the order given; the first membership of a
  // child added twice is its parent link.
  std::vector<xcptref<SmartObject>> underB;
  for (SmartIterator it = parent->getIterTo("b"); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (std::string(name) == "b")
      underB.push_back(child);
  }
  ASSERT_EQ(underB.size(), 3u);
  EXPECT_TRUE(underB[1] == second);
  EXPECT_TRUE(underB[2] == twice);
  XString ownName;
  twice->getName(ownName);
  EXPECT_STREQ(ownName, "a");

  // A refused child is refused after those before it were added; none after it is.
  xcptref<SmartObject> const target = parentWith({});
  std::vector<SmartObject::NamedChild> const refused = {{"x", made()}, {"y~z", made()}, {"w", made()}};
  SmartException const separator = caught([&] { modify(target)->addChildren(refused); });
  EXPECT_STREQ(separator.what(), "The name \"y~z\" cannot contain the character ~");
  EXPECT_EQ(namesOf(target), std::vector<std::string>{"x"});

  // Enough children to split pages, given out of order: they stand in name order.
  std::vector<SmartObject::NamedChild> many;
  std::vector<std::string> expected;
  for (int i = 0; i < 700; ++i) {
    std::string const key = "n" + std::to_string(1000 + (i * 379) % 700);
    many.push_back({key.c_str(), made()});
    expected.push_back(key);
  }
  std::sort(expected.begin(), expected.end());
  xcptref<SmartObject> const filled = parentWith({});
  modify(filled)->addChildren(many);
  EXPECT_EQ(namesOf(filled), expected);
  EXPECT_TRUE(many[5].child->getParent(1) == filled);
}

TEST(ChildrenTest, UniqueNamesTakeTheFirstFreeNumberOrFollowTheLargest)
{
  struct Case
  {
    char const* name;
    std::vector<char const*> existing;
    char const* unique;
  };
  std::vector<Case> const cases = {
      {"Doc", {}, "Doc"},
      {"Doc", {"Doc"}, "Doc_0"},
      {"Doc", {"Doc", "Doc_0"}, "Doc_1"},
      {"Doc", {"Doc", "Doc_1", "Doc_2"}, "Doc_3"},
      {"Doc", {"Doc", "Doc_1", "Doc_3"}, "Doc_2"},
      {"Doc", {"Doc", "Doc_0", "Doc_1", "Doc_2", "Doc_3", "Doc_4", "Doc_5"}, "Doc_6"},
      // Long names: one walk over the names that begin with name and "_"; holes stay.
      {"Document", {"Document"}, "Document_0"},
      {"Document", {"Document", "Document_3", "Document_7", "Documents"}, "Document_8"},
  };
  for (Case const& c : cases) {
    xcptref<SmartObject> const parent = parentWith(c.existing);
    EXPECT_STREQ(parent->getUniqueChildName(c.name), c.unique) << c.name << " " << c.existing.size();
  }

  xcptref<SmartObject> const parent = parentWith({"Doc"});
  xcptref<SmartObject> const added = made();
  EXPECT_STREQ(modify(parent)->addUniqueChild("Doc", added), "Doc_0");
  EXPECT_TRUE(parent->getChildWithName("Doc_0") == added);
  // A long name whose numbered sibling has no number after its "_".
  xcptref<SmartObject> const odd = parentWith({"Document", "Document_x"});
  EXPECT_THROW(odd->getUniqueChildName("Document"), XException);
  // A reference member counts as taken, and so does its element name Owner_0.
  xcptref<ChildrenTestCard> const card(new ChildrenTestCard());
  modify(card)->owner = made();
  EXPECT_STREQ(card->getUniqueChildName("Owner"), "Owner_1");
}

TEST(ChildrenTest, ChildrenAreFoundByPathAndReferenceMembersByName)
{
  xcptref<ChildrenTestCard> const card(new ChildrenTestCard());
  xcptref<SmartObject> const referenced = made();
  xcptref<SmartObject> const a = made();
  xcptref<SmartObject> const b = made();
  {
    xcptref<ChildrenTestCard>::WriteAccess writing(card);
    writing->owner = referenced;
    writing->label.set("text");
    writing->addChild("a", a);
    writing->addChild("Label", made()); // a child with a member's name
  }
  modify(a)->addChild("b", b);
  modify(referenced)->addChild("b", made());

  EXPECT_TRUE(card->getChildWithName("").isNull());
  EXPECT_TRUE(card->getChildWithName(nullptr).isNull());
  EXPECT_TRUE(card->getChildWithName("a~b") == b);
  EXPECT_TRUE(card->getChildWithName("a~b~c").isNull());
  EXPECT_TRUE(card->getChildWithName("Owner") == referenced);
  // Below the first level only children count.
  EXPECT_TRUE(card->getChildWithName("Owner~b").isNull());
  // A string member is not an object; a plain member is looked up among the children.
  EXPECT_TRUE(card->getChildWithName("Label").isNull());
  EXPECT_TRUE(card->getChildWithName("Count").isNull());
  EXPECT_TRUE(card->hasChild("a"));
  EXPECT_FALSE(card->hasChild("z"));

  xcptref<TestRecord> const record(new TestRecord());
  xcptref<TestRecord> const second(new TestRecord());
  modify(record)->pair[1] = second;
  EXPECT_TRUE(record->getChildWithName("Pair_1") == second);
  EXPECT_TRUE(record->getChildWithName("Pair_0").isNull());
  EXPECT_TRUE(record->getChildWithName("Pair_2").isNull());
}

TEST(ChildrenTest, MembersComeFirstAsChildrenThenTheChildrenByName)
{
  xcptref<ChildrenTestCard> const card(new ChildrenTestCard());
  xcptref<SmartObject> const referenced = made();
  {
    xcptref<ChildrenTestCard>::WriteAccess writing(card);
    writing->count = 42;
    writing->label.set("text");
    writing->owner = referenced;
    writing->addChild("b", made());
    writing->addChild("a", made());
  }
  std::vector<std::string> const expected = {"Count", "Label", "Owner", "a", "b"};
  EXPECT_EQ(namesOf(card), expected);
  EXPECT_EQ(card->getNumChildren(), 5u);
  EXPECT_STREQ(card->getChildName(0), "Count");
  EXPECT_STREQ(card->getChildName(4), "b");
  SmartException const past = caught([&] { card->getChildName(5); });
  EXPECT_STREQ(past.what(), "The specified path \"5\" does not exist.");
  EXPECT_EQ(past.getErrorID(), 7u);

  // A text member of any length is one child, counted and named once.
  xcptref<TestRecord> const record(new TestRecord());
  {
    xcptref<TestRecord>::WriteAccess labelled(record);
    labelled->state = 70000;
    labelled->phase = 2;
    labelled->status = 1;
  }
  XStringList walked;
  record->getChildNames(walked);
  EXPECT_EQ(record->getNumChildren(), walked.getLength());
  for (uint32_t i = 0; i < record->getNumChildren(); ++i)
    EXPECT_STREQ(record->getChildName(i), walked.getAtIndex(i)) << i;

  // The plain members are value nodes that live for the call; the reference is the object.
  struct Seen
  {
    std::string name;
    xcptref<SmartObject> child;
    std::string type;
    std::string value;
    std::string nameDuringCall;
  };
  std::vector<Seen> seen;
  card->iterateMembersAsChildren(
      [](char const* name, xcptref<SmartObject> child, void const* out) {
        SmartData value;
        child->get(nullptr, value);
        XString own;
        child->getName(own);
        static_cast<std::vector<Seen>*>(const_cast<void*>(out))
            ->push_back({name, child, child->getType(), value.getString(), own.getConst()});
      },
      &seen);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, "SmartSint32Value");
  EXPECT_EQ(seen[0].value, "42");
  EXPECT_EQ(seen[0].nameDuringCall, "Count");
  EXPECT_EQ(seen[1].type, "SmartStringValue");
  EXPECT_EQ(seen[1].value, "text");
  EXPECT_TRUE(seen[2].child == referenced);
  // Once passed, a value node has lost its name.
  EXPECT_STREQ(nameOf(seen[0].child), "");
  EXPECT_STREQ(nameOf(seen[1].child), "");

  // A null reference member is an empty value node.
  modify(card)->owner = nullptr;
  std::vector<std::string> types;
  card->iterateChildren(
      [](char const*, xcptref<SmartObject> child, void const* out) {
        static_cast<std::vector<std::string>*>(const_cast<void*>(out))->push_back(child->getType());
      },
      &types);
  std::vector<std::string> const expectedTypes = {"SmartSint32Value", "SmartStringValue",
                                                  "SmartObject", "SmartObject", "SmartObject"};
  EXPECT_EQ(types, expectedTypes);
}

TEST(ChildrenTest, CountsAndTypesOfAbstractChildren)
{
  xcptref<SmartObject> const parent = parentWith({"x", "y"});
  modify(parent)->addChild("r", xcptref<SmartObject>(new TestSubRecord()));
  EXPECT_EQ(parent->getNumChildren(), 3u);
  EXPECT_EQ(parent->getNumChildrenOfType("TestRecord"), 1u);
  EXPECT_EQ(parent->getNumChildrenOfType("SmartObject"), 3u);
  EXPECT_TRUE(parent->getChildOfType("TestRecord").isNull());
  EXPECT_STREQ(parent->getChildOfType("TestSubRecord")->getType(), "TestSubRecord");
  xcptref<SmartObjects> const out(new SmartObjects(nullptr, 2));
  EXPECT_EQ(parent->getChildrenOfType("SmartObject", out), 2u);
  EXPECT_EQ(made()->getNumChildren(), 0u);
  EXPECT_EQ(made()->getNumChildrenOfType("SmartObject"), 0u);
  EXPECT_EQ(made()->getChildrenOfType("SmartObject", out), 0u);
  // The members of a class count as children as well, array items one by one.
  xcptref<SmartObject> const record(new TestRecord());
  EXPECT_EQ(record->getNumChildren(),
            static_cast<SmartClassDescriptor const*>(record->cls)->getNumDataMembers());
}

TEST(ChildrenTest, FirstLastAndPositionedIterators)
{
  xcptref<SmartObject> const parent = parentWith({"b", "d", "a", "d"});
  XString name("unchanged");
  EXPECT_TRUE(made()->getFirstAbstractChild(&name).isNull());
  EXPECT_STREQ(name, "unchanged");
  EXPECT_TRUE(made()->getIterTo("a").isNull());

  EXPECT_FALSE(parent->getFirstAbstractChild(&name).isNull());
  EXPECT_STREQ(name, "a");
  EXPECT_FALSE(parent->getLastAbstractChild(&name).isNull());
  EXPECT_STREQ(name, "d");
  EXPECT_TRUE(parent->getIterTo("c").isNull());
  parent->getIterToOrAfter("c").copyName(name);
  EXPECT_STREQ(name, "d");
  EXPECT_TRUE(parent->getIterToOrAfter("e").isNull());
  SmartIterator it = parent->getIterTo("d");
  EXPECT_TRUE(it.next(nullptr) == parent->getChildWithName("d"));
  it.copyName(name);
  EXPECT_STREQ(name, "d"); // the second child d
  EXPECT_TRUE(it.isAtBottom());
}

TEST(ChildrenTest, LinksAdoptionAndBequests)
{
  xcptref<SmartObject> const home = parentWith({});
  xcptref<SmartObject> const owned = made();
  modify(home)->addChild("owned", owned);
  xcptref<SmartObject> const orphan = made();
  xcptref<SmartObject> const source = parentWith({});
  modify(source)->addChild("owned", owned);
  modify(source)->addChild("orphan", orphan);
  modify(orphan)->makeOrphan();
  EXPECT_FALSE(orphan->hasParent());

  // Linking elsewhere moves no parent, except the orphan's.
  xcptref<SmartObject> const target = parentWith({});
  source->addChildrenTo(target);
  EXPECT_TRUE(owned->getParent(1) == home);
  EXPECT_TRUE(orphan->getParent(1) == target);
  EXPECT_TRUE(target->getChildWithName("owned") == owned);

  // The first member of the name is made the child's link.
  source->becomeParentOf("owned");
  EXPECT_TRUE(owned->getParent(1) == source);
  source->becomeParentOf("missing");
  made()->becomeParentOf("owned");

  // A bequest hands the whole set over: the heir's own children are let go.
  xcptref<ChildrenTestCard> const card(new ChildrenTestCard());
  xcptref<SmartObject> heir(new ChildrenTestCard());
  modify(heir)->addChild("former", made());
  modify(card)->addChild("x", made());
  xcptref<SmartObject> const x = card->getChildWithName("x");
  modify(card)->bequeathChildren(heir);
  EXPECT_EQ(card->getNumChildren(), 3u); // its members only
  EXPECT_TRUE(card->getFirstAbstractChild(nullptr).isNull());
  EXPECT_TRUE(heir->getChildWithName("former").isNull());
  EXPECT_TRUE(heir->getChildWithName("x") == x);
  EXPECT_TRUE(x->getParent(1) == heir);
}

TEST(ChildrenTest, AParentCollectsItsChildrenWithTheirNamesAndTellsWhichItIsTheParentOf)
{
  xcptref<SmartObject> const home = parentWith({});
  xcptref<SmartObject> const source = parentWith({});
  xcptref<SmartObject> const owned = made();
  xcptref<SmartObject> const orphan = made();
  xcptref<SmartObject> const twin = made();
  modify(home)->addChild("owned", owned);
  modify(source)->addChild("owned", owned);
  modify(source)->addChild("orphan", orphan);
  modify(source)->addChild("b", twin);
  modify(source)->addChild("b", made());
  modify(orphan)->makeOrphan();
  xcptref<SmartObject> heir(new ChildrenTestCard());
  source->addChildrenTo(heir); // links only, but the orphan's
  xcptref<SmartObject> const childless = made();

  std::vector<SmartObject::NamedChild> collected{SmartObject::NamedChild{XString("kept"), home}};
  source->collectAbstractChildren(collected);
  childless->collectAbstractChildren(collected);
  std::vector<std::string> names;
  for (SmartObject::NamedChild const& named : collected)
    names.emplace_back(named.name);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "b", "b", "orphan", "owned"}));
  EXPECT_TRUE(collected[1].child == twin);
  EXPECT_TRUE(collected[3].child == orphan);
  EXPECT_TRUE(collected[4].child == owned);
  // One not collected from a set names no member.
  EXPECT_FALSE(source->isParentOf(collected[0]));

  // Each answer is the parent that the child's link names.
  for (xcptref<SmartObject> const& parent : {home, source, heir, childless}) {
    std::vector<SmartObject::NamedChild> children;
    parent->collectAbstractChildren(children);
    for (SmartObject::NamedChild const& child : children)
      EXPECT_EQ(parent->isParentOf(child), child.child->getParent(1) == parent) << static_cast<char const*>(child.name);
  }
  std::vector<SmartObject::NamedChild> ofHome;
  home->collectAbstractChildren(ofHome);
  ASSERT_EQ(ofHome.size(), 1u);
  EXPECT_TRUE(home->isParentOf(ofHome[0]));
  std::vector<SmartObject::NamedChild> ofHeir;
  heir->collectAbstractChildren(ofHeir);
  ASSERT_EQ(ofHeir.size(), 4u);
  EXPECT_FALSE(heir->isParentOf(ofHeir[0])); // a link to source's twin
  EXPECT_TRUE(heir->isParentOf(ofHeir[2])); // the orphan, adopted
}

TEST(ChildrenTest, AnObjectLinkedIntoSeveralParentsGetsANameFreeInAll)
{
  xcptref<SmartObject> const first = parentWith({"Doc"});
  xcptref<SmartObject> const second = parentWith({"Doc_0"});
  xcptref<SmartObject> const parents = parentWith({});
  modify(parents)->addChild("1", first);
  modify(parents)->addChild("2", second);
  xcptref<SmartObject> const shared = made();

  XString const name = modify(shared)->addUniqueToParents("Doc", parents, second);
  EXPECT_STREQ(name, "Doc_1");
  EXPECT_TRUE(first->getChildWithName("Doc_1") == shared);
  EXPECT_TRUE(second->getChildWithName("Doc_1") == shared);
  EXPECT_TRUE(shared->getParent(1) == second);
  // The children of the parents were only borrowed for the test of the name.
  EXPECT_TRUE(first->getChildWithName("Doc")->getParent(1) == first);
  EXPECT_TRUE(second->getChildWithName("Doc_0")->getParent(1) == second);

  // Without a primary, the first parent owns it.
  xcptref<SmartObject> const another = made();
  EXPECT_STREQ(modify(another)->addUniqueToParents("Doc", parents, nullptr), "Doc_2");
  EXPECT_TRUE(another->getParent(1) == first);
  // No parents and no primary: nothing is linked.
  SmartException const none =
      caught([&] { modify(made())->addUniqueToParents("x", parentWith({}), nullptr); });
  EXPECT_STREQ(none.what(), "NULL SmartRef write dereference");
}

TEST(ChildrenTest, CollectionsAndChildrenMadeOnDemand)
{
  xcptref<SmartObject> const collection =
      SmartObject::CreateCollectionFrom(XStringList("one", "two", "one"));
  EXPECT_EQ(namesOf(collection), (std::vector<std::string>{"one", "one", "two"}));
  EXPECT_EQ(SmartObject::CreateCollectionFrom(XStringList())->getNumChildren(), 0u);

  xcptref<SmartObject> const parent = parentWith({"here"});
  xcptref<SmartObject> const here = parent->getChildWithName("here");
  EXPECT_TRUE(modify(parent)->getChildWithNameNoFail("here", "TestRecord") == here);
  xcptref<SmartObject> const made1 = modify(parent)->getChildWithNameNoFail("new", "TestRecord");
  EXPECT_STREQ(made1->getType(), "TestRecord");
  EXPECT_TRUE(made1->getParent(1) == parent);
  EXPECT_STREQ(modify(parent)->getChildWithNameNoFail("plain", nullptr)->getType(), "SmartObject");
  SmartException const unknown =
      caught([&] { modify(parent)->getChildWithNameNoFail("odd", "NoSuchClass"); });
  EXPECT_STREQ(unknown.what(), "NULL SmartRef read dereference");
  EXPECT_FALSE(parent->hasChild("odd"));
}
