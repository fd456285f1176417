#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartData.h"
#include "objects/model/tests/SmartObjectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// "A" twice (a value "first", then a node), "Ab", "B" with a value "inner" below it, "Size", and
// filler children up to count members.
xcptref<SmartObject> itemWith(int count)
{
  xcptref<SmartObject> const item = parentWith({});
  xcptref<SmartObject>::WriteAccess const adding(item);
  adding->setValue("A", "first");
  adding->addChild("A", made());
  adding->setValue("Ab", "prefix");
  adding->setValue("B~Inner", "inner");
  adding->setValue("Size", uint64_t(4096));
  for (int i = 5; i < count; ++i)
    adding->setValue(("Filler" + std::to_string(i)).c_str(), "x");
  return item;
}

// What the object's readers by name answer for name, in one line.
std::string readOut(xcptref<SmartObject> const& item, char const* name)
{
  xcptref<SmartObject> const child = item->getChildWithName(name);
  return std::to_string(SmartObject::GetObjectID(child)) + (child ? "+" : "-") +
         (item->hasChild(name) ? "has " : "lacks ") + item->getXString(name, "(none)").getConst() + " " +
         std::to_string(item->getUint64(name, 7));
}

char const* const kNames[] = {"A", "Ab", "B", "B~Inner", "Size", "Name", "Missing", "", "Filler40"};

} // namespace

TEST(ChildLookupTest, AnswersAsTheChildSetDoes)
{
  // Below and above the number of members that a lookup reads in one pass.
  for (int count : {5, int(SmartChildLookup::kMostMembers) + 10}) {
    xcptref<SmartObject> const item = itemWith(count);
    std::vector<std::string> expected;
    for (char const* name : kNames)
      expected.push_back(readOut(item, name));
    xcptref<SmartObject>::ReadAccess const reading(item);
    SmartChildLookup const lookup(reading);
    for (size_t i = 0; i < std::size(kNames); ++i)
      EXPECT_EQ(readOut(item, kNames[i]), expected[i]) << count << " members, " << kNames[i];
  }
}

TEST(ChildLookupTest, SeesTheChangesOfTheSetMadeMeanwhile)
{
  struct Case
  {
    char const* what;
    std::function<void(xcptref<SmartObject> const&)> change;
    char const* name;
    char const* value;
  };
  Case const cases[] = {
    {"a new value", [](auto const& item) { modify(item)->setValue("New", "made"); }, "New", "made"},
    {"the first of a name removed", [](auto const& item) { modify(item)->deleteChild("Ab"); }, "Ab", "(none)"},
    {"a value replaced by a node", [](auto const& item) { modify(item)->replaceChild("Size", made()); }, "Size",
     "(none)"},
    {"every child removed", [](auto const& item) { modify(item)->deleteChildren(); }, "A", "(none)"},
  };
  for (Case const& c : cases) {
    xcptref<SmartObject> const item = itemWith(5);
    xcptref<SmartObject>::ReadAccess const reading(item);
    SmartChildLookup const lookup(reading);
    c.change(item);
    EXPECT_STREQ(item->getXString(c.name, "(none)").getConst(), c.value) << c.what;
  }
}

TEST(ChildLookupTest, AnInnerLookupLeavesTheOuterOneItsObject)
{
  xcptref<SmartObject> const outer = itemWith(5);
  xcptref<SmartObject> const inner = parentWith({"Other"});
  xcptref<SmartObject>::ReadAccess const readingOuter(outer);
  SmartChildLookup const outerLookup(readingOuter);
  {
    xcptref<SmartObject>::ReadAccess const readingInner(inner);
    SmartChildLookup const innerLookup(readingInner);
    EXPECT_STREQ(outer->getXString("A", "").getConst(), "first");
    EXPECT_TRUE(inner->hasChild("Other"));
    EXPECT_FALSE(inner->hasChild("A"));
  }
  EXPECT_EQ(outer->getUint64("Size", 0), 4096u);
}
