#include "objects/model/SmartException.h"
#include "objects/model/SmartPath.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The error 8 text of a call that must fail, or "" when it did not fail.
template <typename Call>
std::string branchError(Call call)
{
  try {
    call();
  } catch (SmartException const& e) {
    EXPECT_EQ(e.getErrorID(), 8u);
    return e.what();
  }
  return "";
}

} // namespace

TEST(SmartPathTest, EmptyPathsHoldNoStorage)
{
  SmartPath const paths[] = {SmartPath(), SmartPath(""), SmartPath(static_cast<char const*>(nullptr))};
  for (SmartPath const& empty : paths) {
    EXPECT_EQ(empty.getDepth(), 0);
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_EQ(empty.getCapacity(), 0u);
    EXPECT_STREQ(static_cast<char const*>(empty), "");
    EXPECT_EQ(empty.compare(nullptr), 0);
    EXPECT_EQ(empty.compare(""), 0);
    EXPECT_EQ(empty.compare("a"), -1);
    EXPECT_TRUE(empty.isAncestorOf(nullptr));
    EXPECT_FALSE(empty.isAncestorOf("a"));
  }
  SmartPath assigned("a~b");
  assigned = "";
  EXPECT_EQ(assigned.getCapacity(), 0u);
  EXPECT_FALSE(SmartPath("a").isAncestorOf(nullptr));
}

TEST(SmartPathTest, BranchesAreCountedAndPickedFromEitherEnd)
{
  SmartPath path("a");
  path << "b" << "c";
  EXPECT_STREQ(path, "a~b~c");
  EXPECT_EQ(path.getDepth(), 3);
  EXPECT_EQ(path.getLength(), 5);
  EXPECT_EQ(path.getCapacity(), 6u);
  EXPECT_STREQ(path.getBranch(0), "a");
  EXPECT_STREQ(path.getBranch(-1), "c");
  EXPECT_STREQ(path.getBranch(-2), "b");
  EXPECT_EQ(path.getBranch(3).getCapacity(), 0u);
  EXPECT_EQ(path.getBranch(-4).getCapacity(), 0u);
  EXPECT_EQ(path.getBranchNameLen(1), 1);
  EXPECT_EQ(path.getBranchNameLen(3), 0);
  EXPECT_EQ(SmartPath("ab~").getBranchNameLen(1), 0);
  EXPECT_EQ(SmartPath("Profiler~Entities").getBranchNameLen(1), 8);

  SmartPath first;
  SmartPath last;
  path.getFirstBranch(first);
  path.getLastBranch(last);
  EXPECT_STREQ(first, "a");
  EXPECT_EQ(first.getCapacity(), 2u);
  EXPECT_STREQ(last, "c");
  SmartPath().getLastBranch(last);
  EXPECT_EQ(last.getCapacity(), 0u);

  SmartPath const built("Vendor", "Profiler", "Entities", nullptr, "ignored");
  EXPECT_STREQ(built, "Vendor~Profiler~Entities~ignored");
  EXPECT_STREQ(SmartPath("", "x"), "x");
}

TEST(SmartPathTest, BadBranchNamesThrowErrorEightAndChangeNothing)
{
  SmartPath path("a~b");
  EXPECT_EQ(branchError([&] { path.addBranch(""); }),
            "An empty branch name cannot be added to a path \"a~b\".");
  EXPECT_EQ(branchError([&] { path.addBranch(nullptr); }),
            "An empty branch name cannot be added to a path \"a~b\".");
  EXPECT_EQ(branchError([&] { path << "x~y"; }),
            "The string \"x~y\" is not allowed to contain the character \"~\".");
  EXPECT_STREQ(path, "a~b");
  EXPECT_EQ(branchError([] { SmartPath("a", nullptr); }),
            "An empty branch name cannot be added to a path \"a\".");
  EXPECT_EQ(branchError([&] { path.prependBranch("q~r"); }),
            "The string \"q~r\" is not allowed to contain the character \"~\".");
  EXPECT_EQ(branchError([&] { (void)path.subBranch(""); }),
            "An empty branch name cannot be added to a path \"a~b\".");
  EXPECT_STREQ(path, "a~b");

  // A whole path is taken as it stands.
  path = "x~y";
  EXPECT_EQ(path.getDepth(), 2);
  // A list element that fails the check leaves the path as it was.
  SmartPath gap("a~~b~c");
  EXPECT_NE(branchError([&] { gap.removeBranchAt(2); }), "");
  EXPECT_STREQ(gap, "a~~b~c");
}

TEST(SmartPathTest, OrderPutsDescendantsRightAfterTheirAncestor)
{
  struct Case
  {
    char const* path;
    char const* text;
    int expected;
  };
  Case const cases[] = {
      {"A", "A~B", -1},  {"A~B", "AB", -1}, {"A~B", "A", 1},  {"A~B~C", "A~B", 1},
      {"a", "b", -1},    {"a~b", "a~b", 0}, {"A~C", "AB", -1}, {"a", nullptr, 1},
      {"a", "", 1},      {"\x80", "a", -1}, {"b", "a", 1},    {"A~B", "A~C", -1},
  };
  for (Case const& c : cases)
    EXPECT_EQ(SmartPath(c.path).compare(c.text), c.expected) << c.path << " vs " << (c.text ? c.text : "null");

  SmartPath const a("a");
  EXPECT_TRUE(a < "a~b");
  EXPECT_TRUE(a <= "a");
  EXPECT_TRUE(a >= "a");
  EXPECT_TRUE(a == "a");
  EXPECT_TRUE(a != "A");
  EXPECT_TRUE(SmartPath("ab") > "a~z");

  // Sorting a list with this order.
  XStringList list;
  for (char const* p : {"AB", "A~C", "A", "A~B"})
    list.addLast(p);
  list.sort([](XString const** x, XString const** y) { return SmartPath(**x).compare(**y); });
  EXPECT_STREQ(list.getAtIndex(0), "A");
  EXPECT_STREQ(list.getAtIndex(1), "A~B");
  EXPECT_STREQ(list.getAtIndex(2), "A~C");
  EXPECT_STREQ(list.getAtIndex(3), "AB");
}

TEST(SmartPathTest, FirstBranchesAndAncestors)
{
  EXPECT_FALSE(SmartPath("Forms").hasFirstBranch("Forms"));
  EXPECT_TRUE(SmartPath("Forms~invoice.pdf").hasFirstBranch("Forms"));
  EXPECT_TRUE(SmartPath("a~b~c").hasFirstBranch("a~b"));
  EXPECT_FALSE(SmartPath("a~b").hasFirstBranch(""));
  EXPECT_FALSE(SmartPath("a~b").hasFirstBranch(nullptr));
  EXPECT_FALSE(SmartPath().hasFirstBranch("a"));
  EXPECT_FALSE(SmartPath("ab~c").hasFirstBranch("a"));

  EXPECT_TRUE(SmartPath("a").isAncestorOf("a~b"));
  EXPECT_TRUE(SmartPath("a").isAncestorOf("a~b~c"));
  EXPECT_FALSE(SmartPath("a~b").isAncestorOf("a~b"));
  EXPECT_FALSE(SmartPath("a").isAncestorOf("ab"));
  EXPECT_FALSE(SmartPath("a").isAncestorOf("a"));
}

TEST(SmartPathTest, ChangingBranches)
{
  SmartPath path("a~b~c");
  path.replaceFirstBranch("z");
  EXPECT_STREQ(path, "z~b~c");
  path.replaceLastBranch("y");
  EXPECT_STREQ(path, "z~b~y");
  path.replaceFirstBranch("");
  EXPECT_STREQ(path, "b~y");

  SmartPath empty;
  empty.replaceFirstBranch("z");
  EXPECT_STREQ(empty, "z");
  SmartPath other;
  other.replaceLastBranch("z");
  EXPECT_STREQ(other, "z");

  SmartPath three("a~b~c");
  three.removeBranchAt(1);
  EXPECT_STREQ(three, "a~c");
  three.removeBranchAt(5);
  EXPECT_STREQ(three, "a~c");
  SmartPath single("a");
  single.removeBranchAt(0);
  EXPECT_EQ(single.getCapacity(), 0u);

  SmartPath removed;
  SmartPath one("only");
  one.removeFirstBranch(&removed);
  EXPECT_STREQ(removed, "only");
  EXPECT_EQ(one.getCapacity(), 0u);
  one.removeFirstBranch(&removed);
  EXPECT_EQ(removed.getCapacity(), 0u);
  SmartPath lone("only");
  lone.removeLastBranch(nullptr);
  EXPECT_EQ(lone.getCapacity(), 0u);
  lone.removeLastBranch(&removed);
  EXPECT_EQ(removed.getCapacity(), 0u);

  SmartPath longer("a~b~c~d");
  longer.removeLastBranch(&removed);
  EXPECT_STREQ(longer, "a~b~c");
  EXPECT_STREQ(removed, "d");
  longer.removeFirstBranch(&removed);
  EXPECT_STREQ(longer, "b~c");
  EXPECT_STREQ(removed, "a");

  SmartPath many("a~b~c~d~e");
  many.removeBranches(2);
  EXPECT_STREQ(many, "c~d~e");
  many.removeBranches(-2);
  EXPECT_STREQ(many, "c");
  many.removeBranches(-7);
  EXPECT_EQ(many.getCapacity(), 0u);

  SmartPath joined("a");
  joined += SmartPath("b~c");
  EXPECT_STREQ(joined, "a~b~c");
  joined += SmartPath();
  EXPECT_STREQ(joined, "a~b~c");
  SmartPath start;
  start.appendPath(SmartPath("x~y"));
  EXPECT_STREQ(start, "x~y");

  SmartPath tail("b~c");
  tail.prependBranch("a");
  EXPECT_STREQ(tail, "a~b~c");
  SmartPath nothing;
  nothing.prependBranch("a");
  EXPECT_STREQ(nothing, "a");

  SmartPath base("a");
  SmartPath const sub = base.subBranch("b");
  EXPECT_STREQ(sub, "a~b");
  EXPECT_STREQ(base, "a");

  XStringList names;
  names.addLast("p");
  names.addLast("q");
  SmartPath listed("root");
  listed.buildPathFromList(names);
  EXPECT_STREQ(listed, "root~p~q");
}
