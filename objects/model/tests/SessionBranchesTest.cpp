#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <exception>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> namesAt(SmartManager& session, char const* path)
{
  XStringList list;
  session.getChildNames(path, list);
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

// A session on a fresh server holding plain objects at each path (parents made on the way).
class SessionBranchesTest : public ::testing::Test
{
protected:
  void SetUp() override { session.connect(server.configPath().c_str(), false, nullptr); }

  void makeNodes(std::vector<char const*> const& paths)
  {
    SmartTransaction adding(session);
    for (char const* path : paths)
      session.set(path, made());
  }

  // What another session reads after the commits.
  std::vector<std::string> storedNamesAt(char const* path)
  {
    SmartManager reader;
    reader.connect(server.configPath().c_str(), false, nullptr);
    return namesAt(reader, path);
  }

  OdbServer server;
  SmartManager session;
};

} // namespace

TEST_F(SessionBranchesTest, MovingABranchMakesTheMissingParentsAndStoresTheMove)
{
  makeNodes({"a~x", "a~x~inner", "b~y"});
  xcptref<SmartObject> const x = session.getObject("a~x");
  {
    SmartTransaction moving(session);
    session.moveBranch("a~x", "new~place~x2");
    session.moveBranch("b", "a~y");
  }
  EXPECT_EQ(session.getObject("new~place~x2"), x);
  EXPECT_EQ(x->getParent(1), session.getObject("new~place"));
  EXPECT_EQ(storedNamesAt("a"), (std::vector<std::string>{"y"}));
  EXPECT_EQ(storedNamesAt("new~place~x2"), (std::vector<std::string>{"inner"}));
  EXPECT_EQ(storedNamesAt("a~y"), (std::vector<std::string>{"y"}));
  EXPECT_TRUE(session.getObject("b").isNull());

  // Within one parent a move renames.
  {
    SmartTransaction renaming(session);
    session.moveBranch("a~y", "a~w");
  }
  EXPECT_EQ(storedNamesAt("a"), (std::vector<std::string>{"w"}));
}

TEST_F(SessionBranchesTest, MovingRefusesMissingSourcesAndAPlaceInsideTheBranch)
{
  makeNodes({"a~x"});
  SmartTransaction moving(session);
  SmartException const noParent = caught([&] { session.moveBranch("none~x", "a~z"); });
  EXPECT_EQ(noParent.getErrorID(), 7u);
  EXPECT_STREQ(noParent.what(), "The specified path \"none~x\" does not exist.");
  SmartException const noChild = caught([&] { session.moveBranch("a~none", "a~z"); });
  EXPECT_EQ(noChild.getErrorID(), 7u);
  EXPECT_STREQ(noChild.what(), "The specified path \"none\" does not exist.");

  SmartException const inside = caught([&] { session.moveBranch("a", "a~x~a"); });
  EXPECT_EQ(inside.getErrorID(), 6u);
  EXPECT_EQ(namesAt(session, "a"), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(session.getObject("a").isNull());
}

TEST_F(SessionBranchesTest, MergingByPathFoldsTheBranchInAndDeletesItsSource)
{
  makeNodes({"src~c", "src~d~e", "dst~x~d~kept", "only~z"});
  {
    SmartTransaction merging(session);
    session.mergeBranch("src", "dst~x", false);
    // A destination whose parent is missing gets the source itself.
    session.mergeBranch("only", "fresh~parent~only", false);
  }
  EXPECT_EQ(storedNamesAt("dst~x"), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(storedNamesAt("dst~x~d"), (std::vector<std::string>{"e", "kept"}));
  EXPECT_EQ(storedNamesAt("fresh~parent~only"), (std::vector<std::string>{"z"}));
  EXPECT_EQ(session.getObject("fresh~parent~only")->getParent(1), session.getObject("fresh~parent"));
  EXPECT_TRUE(session.getObject("src").isNull());
  EXPECT_TRUE(session.getObject("only").isNull());

  SmartTransaction merging(session);
  EXPECT_EQ(caught([&] { session.mergeBranch("none", "dst", false); }).getErrorID(), 7u);
  EXPECT_EQ(caught([&] { session.mergeBranch("dst", "dst", false); }).getErrorID(), 6u);
  EXPECT_FALSE(session.getObject("dst~x").isNull());
}

// The destination holds the source: the merge would fold the branch into itself and then delete
// its former place with what had been folded there.
TEST_F(SessionBranchesTest, MergingABranchIntoOneThatHoldsItIsRefused)
{
  makeNodes({"a~x~k", "a~x~x~deep", "a~y"});
  SmartTransaction merging(session);
  for (bool const replace : {false, true}) {
    SmartException const holder = caught([&] { session.mergeBranch("a~x", "a", replace); });
    EXPECT_EQ(holder.getErrorID(), 6u);
    EXPECT_STREQ(holder.what(), "Cannot merge the branch \"a~x\" into \"a\", which holds it.");
    EXPECT_EQ(caught([&] { session.mergeBranch("a~x~x", "a", replace); }).getErrorID(), 6u);
    // The root holds every branch.
    EXPECT_EQ(caught([&] { session.mergeBranch("", "z", replace); }).getErrorID(), 6u);
  }
  EXPECT_EQ(namesAt(session, "a"), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(namesAt(session, "a~x"), (std::vector<std::string>{"k", "x"}));
  EXPECT_EQ(namesAt(session, "a~x~x"), (std::vector<std::string>{"deep"}));
  EXPECT_TRUE(session.getObject("z").isNull());
}

TEST_F(SessionBranchesTest, MergingAnObjectWithReplaceTakesTheFormerChildren)
{
  makeNodes({"dst~x~old"});
  xcptref<SmartObject> const incoming = made();
  modify(incoming)->addChild("new", made());
  {
    SmartTransaction merging(session);
    session.mergeBranch(incoming, "dst~x", true);
  }
  EXPECT_EQ(session.getObject("dst~x"), incoming);
  EXPECT_EQ(storedNamesAt("dst~x"), (std::vector<std::string>{"new", "old"}));
}

TEST_F(SessionBranchesTest, DeletingByPathRemovesTheLastBranchAndTellsWhetherItWasThere)
{
  makeNodes({"a~b~c", "top"});
  SmartTransaction deleting(session);
  EXPECT_TRUE(session.deleteBranch("a~b~c"));
  EXPECT_FALSE(session.deleteBranch("a~b~c"));
  EXPECT_FALSE(session.deleteBranch("none~b"));
  EXPECT_TRUE(session.deleteBranch("top"));
  EXPECT_FALSE(session.deleteBranch("top"));
  EXPECT_EQ(namesAt(session, "a~b"), std::vector<std::string>{});
  EXPECT_TRUE(session.getObject("top").isNull());
}

TEST_F(SessionBranchesTest, ACopiedBranchKeepsItsStringLists)
{
  {
    SmartTransaction adding(session);
    xcptref<TestRecord> const record(new TestRecord());
    modify(record)->list.insert("k", SmartString("listed"));
    session.set("from", xcptref<SmartObject>(record));
  }
  {
    SmartTransaction copying(session);
    session.copyBranch("from", "to");
  }
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<TestRecord> const copy(reader.getObject("to"));
  ASSERT_FALSE(copy.isNull());
  ASSERT_EQ(copy->list.getCount(), 1u);
  copy->list.iterateChildren(
      [](SmartString text, void const*) { EXPECT_EQ(text.compare("listed", true), 0); }, nullptr);
}

TEST(SessionBranchesUnconnectedTest, EveryBranchOperationNeedsAConnection)
{
  SmartManager session;
  EXPECT_EQ(caught([&] { session.moveBranch("a", "b"); }).getErrorID(), 4u);
  EXPECT_EQ(caught([&] { session.mergeBranch("a", "b", false); }).getErrorID(), 4u);
  EXPECT_EQ(caught([&] { session.mergeBranch(made(), "b", false); }).getErrorID(), 4u);
  EXPECT_EQ(caught([&] { session.deleteBranch("a"); }).getErrorID(), 4u);
}

// Two tasks that each add a child below one node at once, one by a value whose parents are made
// on the way and one by merging a branch into a place still missing, in transactions of their
// own: each reads the node and its children, finds its child missing and must write them. Neither
// may be refused (as a deadlock, two read locks that both wait to become the write lock); the
// first makes the node's child and the second waits for it.
TEST_F(SessionBranchesTest, TasksAddingChildrenBelowOneNodeAtOnceBothSucceed)
{
  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  struct Case
  {
    char const* sessions;
    SmartManager& second;
  } const cases[] = {{"one session", session}, {"two sessions", other}};
  constexpr int kRounds = 30;
  for (Case const& each : cases) {
    for (int round = 0; round < kRounds; ++round) {
      std::string const node = std::string("n") + std::to_string(round);
      makeNodes({node.c_str(), (node + "~kept").c_str()});
      std::latch start(2);
      std::string failures[2];
      auto const adding = [&](int task) {
        try {
          SmartManager& mine = task == 0 ? session : each.second;
          start.arrive_and_wait();
          SmartTransaction adding(mine);
          if (task == 0) {
            mine.set((node + "~values~count").c_str(), SmartData(uint32_t(1)));
          } else {
            xcptref<SmartObject> const folder = made();
            modify(folder)->addChild("first", made());
            mine.mergeBranch(folder, (node + "~folders~inbox").c_str(), false);
          }
        } catch (std::exception const& error) {
          failures[task] = error.what();
        }
        (task == 0 ? session : each.second).detach();
      };
      std::thread first(adding, 0);
      std::thread second(adding, 1);
      first.join();
      second.join();
      ASSERT_EQ(failures[0] + failures[1], "") << each.sessions << ", round " << round;
      EXPECT_EQ(storedNamesAt(node.c_str()), (std::vector<std::string>{"folders", "kept", "values"}));
      EXPECT_EQ(storedNamesAt((node + "~folders~inbox").c_str()), std::vector<std::string>{"first"});
    }
    SmartTransaction clearing(session);
    for (int round = 0; round < kRounds; ++round)
      session.deleteBranch((std::string("n") + std::to_string(round)).c_str());
  }
}
