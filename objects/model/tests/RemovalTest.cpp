#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartCacheManager.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartString.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/console.h"
#include "platform/odb/database.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/CapturedLog.h"
#include "utility/Buffer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An object with a reference member and a text member.
class RemovalTestHolder : public SmartObject
{
  SMART_CLASS(RemovalTestHolder, SmartObject)

public:
  xcptref<SmartObject> part;
  SmartString note;
};

bool RemovalTestHolder::write(char const*, GOODSinOut& out)
{
  return out.write("Part", part) && out.write("Note", note);
}

SMART_REGISTER_CLASS(RemovalTestHolder)

namespace {

uint32_t childrenOf(xcptref<SmartObject> const& object)
{
  return object->getNumChildrenOfType("SmartObject");
}

// A tree: top owns a (which owns g) and links b, which home owns.
struct Tree
{
  xcptref<SmartObject> top = made();
  xcptref<SmartObject> a = made();
  xcptref<SmartObject> g = made();
  xcptref<SmartObject> b = made();
  xcptref<SmartObject> home = made();

  Tree()
  {
    modify(a)->addChild("g", g);
    modify(top)->addChild("a", a);
    modify(home)->addChild("b", b);
    modify(top)->addChild("b", b);
    modify(b)->addChild("c", made());
  }

  void expectShattered() const
  {
    EXPECT_EQ(childrenOf(top), 0u);
    EXPECT_EQ(childrenOf(a), 0u);
    // a was top's own child: it is an orphan now. b, which home owns, is only unlinked from
    // top and stays whole where it belongs.
    EXPECT_FALSE(a->hasParent());
    EXPECT_EQ(childrenOf(b), 1u);
    EXPECT_TRUE(home->getChildWithName("b") == b);
    EXPECT_TRUE(b->getParent(1) == home);
  }
};

// A holder whose member Part refers to a new object with the one child x, and whose Note is note.
struct Holding
{
  xcptref<RemovalTestHolder> holder{new RemovalTestHolder()};
  xcptref<SmartObject> part = made();

  explicit Holding(char const* note)
  {
    modify(part)->addChild("x", made());
    xcptref<RemovalTestHolder>::WriteAccess writing(holder);
    writing->part = part;
    writing->note.set(note);
  }
};

// Holds the write lock of an object in a transaction of another thread while it lives.
class LockHolder
{
public:
  explicit LockHolder(xcptref<SmartObject> const& object)
    : holder([this, object] {
        pessimistic_scheme.begin_transaction();
        modify(object)->touch();
        std::unique_lock<std::mutex> locked(lock);
        held = true;
        changed.notify_all();
        changed.wait(locked, [this] { return released; });
        locked.unlock();
        pessimistic_scheme.end_transaction();
      })
  {
    std::unique_lock<std::mutex> locked(lock);
    changed.wait(locked, [this] { return held; });
  }
  ~LockHolder()
  {
    {
      std::lock_guard<std::mutex> locked(lock);
      released = true;
    }
    changed.notify_all();
    holder.join();
  }

private:
  std::mutex lock;
  std::condition_variable changed;
  bool held = false;
  bool released = false;
  std::thread holder;
};

// Lock waits end after a short time while it lives.
class ShortLockWaits
{
public:
  ShortLockWaits() : previous(pessimistic_metaobject::lock_timeout_ms.exchange(100)) {}
  ~ShortLockWaits() { pessimistic_metaobject::lock_timeout_ms = previous; }

private:
  uint32_t previous;
};

SmartHammer* handedOver = nullptr;

void keepHammer(void* hammer)
{
  handedOver = static_cast<SmartHammer*>(hammer);
}

} // namespace

TEST(RemovalTest, ShatterBreaksTheBranchApart)
{
  Tree tree;
  modify(tree.top)->setName("top"); // a name in no set: no parent, so the link goes
  modify(tree.top)->shatter();
  tree.expectShattered();
  EXPECT_STREQ(nameOf(tree.top), "");
  EXPECT_EQ(childrenOf(tree.g), 0u);

  // A shattered object that has a parent stays there, named and empty.
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject> const child = made();
  modify(child)->addChild("x", made());
  modify(parent)->addChild("child", child);
  modify(child)->shatter();
  EXPECT_TRUE(parent->getChildWithName("child") == child);
  EXPECT_STREQ(nameOf(child), "child");
  EXPECT_EQ(childrenOf(child), 0u);
}

TEST(RemovalTest, ShatterEmptiesReferencedObjectsAndLetsStringsGo)
{
  Holding const held("kept elsewhere");
  xcptref<RemovalTestHolder> const& holder = held.holder;
  xcptref<SmartObject> const& part = held.part;
  SmartString const shared = holder->note; // shares the persistent string
  modify(holder)->shatter();
  EXPECT_TRUE(holder->part.isNull());
  EXPECT_TRUE(holder->note.isNull());
  EXPECT_EQ(childrenOf(part), 0u);
  Buffer text;
  shared.copyTo(text);
  EXPECT_STREQ(text.getConst(), "kept elsewhere");
}

// An object may be linked under any other, its own descendants included; the walk does not
// enter an object that it is already breaking up.
TEST(RemovalTest, ShatterEndsOnLinksBackUpTheTree)
{
  xcptref<SmartObject> const top = made();
  xcptref<SmartObject> const a = made();
  modify(top)->addChild("a", a);
  modify(a)->addChild("up", top);
  modify(top)->shatter();
  EXPECT_EQ(childrenOf(top), 0u);
  EXPECT_EQ(childrenOf(a), 0u);
}

namespace {

// Shatters its tree when the storage of its task is torn down, as an outbox emptied at the end of
// the process does.
struct ShatterAtTaskEnd
{
  ~ShatterAtTaskEnd()
  {
    if (tree)
      modify(tree)->shatter();
  }
  xcptref<SmartObject> tree;
};

} // namespace

// The task's other storage goes first when it was made after the object that shatters.
TEST(RemovalTest, AShatterWhileTheStorageOfItsTaskGoesStillEndsOnLinksBack)
{
  xcptref<SmartObject> const top = made();
  xcptref<SmartObject> const a = made();
  modify(top)->addChild("a", a);
  modify(a)->addChild("up", top);
  std::thread([&top] {
    thread_local ShatterAtTaskEnd atEnd;
    atEnd.tree = top;
    modify(made())->shatter();
  }).join();
  EXPECT_EQ(childrenOf(top), 0u);
  EXPECT_EQ(childrenOf(a), 0u);
}

TEST(RemovalTest, HammersShatterTheirTargetWhenDestroyed)
{
  Tree tree;
  { SmartHammer const unarmed; }
  {
    SmartHammer disarmed(tree.top);
    disarmed.setTarget(nullptr);
  }
  EXPECT_EQ(childrenOf(tree.top), 2u);
  {
    SmartHammer hammer(tree.a);
    hammer.setTarget(tree.top);
  }
  tree.expectShattered();
}

TEST(RemovalTest, AnInstantShattererTakesTheHammerOver)
{
  Tree tree;
  SmartHammer::OverrideInstantShatterer(&keepHammer);
  SmartHammer::ShatterInstantly(tree.top);
  SmartHammer::OverrideInstantShatterer(nullptr);
  ASSERT_NE(handedOver, nullptr);
  EXPECT_TRUE(SmartHammer::WaitForBackgroundRemovals(0)); // no task was started
  EXPECT_EQ(childrenOf(tree.top), 2u);
  delete handedOver;
  tree.expectShattered();
}

TEST(RemovalTest, BackgroundRemovalsRunOnTheirOwnTaskAndAreStored)
{
  OdbServer server;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    xcptref<SmartObject> const top = rootOf(db);
    xcptref<SmartObject> const branch = made();
    pessimistic_scheme.begin_transaction();
    {
      xcptref<SmartObject>::WriteAccess adding(branch);
      for (char const* name : {"a", "b", "c"})
        adding->addChild(name, made());
    }
    modify(branch->getChildWithName("b"))->addChild("deeper", made());
    modify(top)->addChild("branch", branch);
    pessimistic_scheme.end_transaction();

    SmartHammer::ShatterInstantly(branch);
    ASSERT_TRUE(SmartHammer::WaitForBackgroundRemovals(30000));
    EXPECT_EQ(childrenOf(branch), 0u);
  }
  database again;
  ASSERT_NE(again.open(server.configPath().c_str()), 0);
  xcptref<SmartObject> const top = rootOf(again);
  xcptref<SmartObject> const branch = top->getChildWithName("branch");
  ASSERT_FALSE(branch.isNull());
  EXPECT_EQ(childrenOf(branch), 0u);
}

TEST(RemovalTest, FailedRemovalsAreLoggedAndNeverEscape)
{
  CapturedLog const log;
  ShortLockWaits const shortWaits;
  Tree tree;
  {
    LockHolder const locked(tree.g);
    SmartHammer::ShatterInstantly(tree.top);
    ASSERT_TRUE(SmartHammer::WaitForBackgroundRemovals(30000));
    EXPECT_NE(log.text().find("The removal of a branch failed: Lock wait timed out"),
              std::string::npos)
        << log.text();

    // The same failure on the caller's own task ends in the log, not in the caller.
    std::string const before = log.text();
    EXPECT_NO_THROW({ SmartHammer const hammer(tree.a); });
    EXPECT_GT(log.text().size(), before.size());
  }
  // Once the lock is free, the branch can be removed.
  modify(tree.top)->shatter();
  tree.expectShattered();
}

namespace {

// The children of parent in name order, each as its name.
std::vector<std::string> listed(XStringList const& list)
{
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    texts.emplace_back(list.getAtIndex(i));
  return texts;
}

int selectAll(xcptref<SmartObject>, void const*)
{
  return 0;
}

int selectNone(xcptref<SmartObject>, void const*)
{
  return 1;
}

// Selects the children whose value "Status" is the text that data points to.
class StatusJudge : public SmartObject
{
public:
  int hasStatus(xcptref<SmartObject> child, void const* status)
  {
    return child->getXString("Status", "").compare(static_cast<char const*>(status));
  }
};

xcptref<SmartObject> withStatus(char const* status)
{
  xcptref<SmartObject> const record = made();
  modify(record)->setValue("Status", status);
  return record;
}

} // namespace

TEST(RemovalTest, DeleteChildRemovesTheFirstOfItsNameAndOrphansOnlyItsOwnChild)
{
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject> const first = made();
  xcptref<SmartObject> const second = made();
  xcptref<SmartObject> const linked = made();
  xcptref<SmartObject> const home = made();
  modify(home)->addChild("linked", linked);
  {
    xcptref<SmartObject>::WriteAccess adding(parent);
    adding->addChild("x", first);
    adding->addChild("x", second);
    adding->addChild("linked", linked);
  }
  EXPECT_FALSE(modify(parent)->deleteChild("nothing"));
  EXPECT_TRUE(modify(parent)->deleteChild("x"));
  EXPECT_TRUE(parent->getChildWithName("x") == second);
  EXPECT_FALSE(first->hasParent());
  EXPECT_STREQ(nameOf(first), "");
  EXPECT_TRUE(modify(parent)->deleteChild("x"));
  EXPECT_FALSE(parent->hasChild("x"));

  EXPECT_TRUE(modify(parent)->deleteChild("linked"));
  EXPECT_TRUE(linked->getParent(1) == home);
  EXPECT_STREQ(nameOf(linked), "linked");
  EXPECT_FALSE(modify(made())->deleteChild("x")) << "no child set at all";
}

TEST(RemovalTest, PathsAndSingleNamesInTheWrongPlaceAreRefused)
{
  xcptref<SmartObject> const top = made();
  xcptref<SmartObject> const a = made();
  modify(a)->addChild("b", made());
  modify(top)->addChild("a", a);

  SmartException const path = caught([&] { modify(top)->deleteChild("a~b"); });
  EXPECT_EQ(path.getErrorID(), 6u);
  EXPECT_STREQ(path.what(), "An internal program occurred: deleteChild(\"a~b\") called.  Record this "
                            "error and report this to your program vendor.");
  SmartException const single = caught([&] { top->deleteBranch("a"); });
  EXPECT_EQ(single.getErrorID(), 6u);
  EXPECT_STREQ(single.what(), "An internal program occurred: deleteBranch(\"a\") called.  Record this "
                              "error and report this to your program vendor.");
  EXPECT_TRUE(a->hasChild("b"));
}

TEST(RemovalTest, DeleteBranchRemovesTheNodeAtTheEndOfThePath)
{
  xcptref<SmartObject> const top = made();
  xcptref<SmartObject> const a = made();
  xcptref<SmartObject> const b = made();
  modify(b)->addChild("c", made());
  modify(a)->addChild("b", b);
  modify(top)->addChild("a", a);

  EXPECT_FALSE(top->deleteBranch("missing~b"));
  EXPECT_FALSE(top->deleteBranch("a~missing"));
  EXPECT_FALSE(made()->deleteBranch("a~b"));
  EXPECT_TRUE(top->deleteBranch("a~b~c"));
  EXPECT_FALSE(b->hasChild("c"));
  EXPECT_TRUE(top->deleteBranch("a~b"));
  EXPECT_FALSE(a->hasChild("b"));
  EXPECT_FALSE(b->hasParent());
}

// Removing a given object goes by the object, not by the first child that bears its name.
TEST(RemovalTest, DeletingAnObjectRemovesThatVeryObject)
{
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject> const namesake = made();
  xcptref<SmartObject> const target = made();
  xcptref<SmartObject> const elsewhere = made();
  modify(elsewhere)->addChild("x", target); // its own name is x
  {
    xcptref<SmartObject>::WriteAccess adding(parent);
    adding->addChild("x", namesake);
    adding->addChild("y", target); // linked here as y
    adding->addChild("x", target);
  }
  EXPECT_TRUE(modify(parent)->deleteChild(target));
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(parent->getChildWithName("x") == namesake);
  EXPECT_TRUE(modify(parent)->deleteChild(target));
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(modify(parent)->deleteChild(target)) << "no longer a child";
  EXPECT_TRUE(target->getParent(1) == elsewhere);

  EXPECT_STREQ(caught([&] { modify(parent)->deleteChild(xcptref<SmartObject>()); }).what(),
               "NULL SmartRef read dereference");

  // findAndDeleteChild walks from the first member and compares by reference.
  modify(parent)->addChild("x", target);
  EXPECT_TRUE(modify(parent)->findAndDeleteChild(target));
  EXPECT_TRUE(parent->getChildWithName("x") == namesake);
  EXPECT_FALSE(modify(parent)->findAndDeleteChild(target));
}

TEST(RemovalTest, DeleteLinkToChildMovesOnAndLeavesOtherSetsAlone)
{
  xcptref<SmartObject> const parent = parentWith({"a", "b", "c"});
  SmartIterator none;
  EXPECT_FALSE(modify(parent)->deleteLinkToChild(none));

  SmartIterator it = parent->getIterTo("b");
  EXPECT_TRUE(modify(parent)->deleteLinkToChild(it));
  XString name;
  it.copyName(name);
  EXPECT_STREQ(name, "c");
  EXPECT_TRUE(modify(parent)->deleteLinkToChild(it));
  EXPECT_TRUE(it.isNull());
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"a"}));

  // A member of another object's set is not this object's to remove.
  xcptref<SmartObject> const other = parentWith({"a"});
  SmartIterator foreign = other->getIterTo("a");
  EXPECT_FALSE(modify(parent)->deleteLinkToChild(foreign));
  EXPECT_EQ(abstractNames(other), (std::vector<std::string>{"a"}));
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"a"}));
}

TEST(RemovalTest, DeleteChildrenWithNamesRemovesOnePerName)
{
  xcptref<SmartObject> const parent = parentWith({"a", "b", "b", "c"});
  XStringList names("b", "c", "missing");
  modify(parent)->deleteChildrenWithNames(names);
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"a", "b"}));
  XStringList whole("a~b");
  EXPECT_EQ(caught([&] { modify(parent)->deleteChildrenWithNames(whole); }).getErrorID(), 6u);
}

TEST(RemovalTest, DeleteChildrenOfTypeTakesTheExactClassOnly)
{
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject> const plain = made();
  {
    xcptref<SmartObject>::WriteAccess adding(parent);
    adding->addChild("r", xcptref<SmartObject>(new TestRecord()));
    adding->addChild("s", xcptref<SmartObject>(new TestSubRecord()));
    // A plain child that sorts first under the record's name stays.
    adding->addChild("t", plain);
    adding->addChild("t", xcptref<SmartObject>(new TestRecord()));
  }
  modify(parent)->deleteChildrenOfType("TestRecord");
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"s", "t"}));
  EXPECT_TRUE(parent->getChildWithName("t") == plain);
  EXPECT_TRUE(parent->getChildWithName("s")->isOfType("TestSubRecord"));
}

TEST(RemovalTest, DeleteChildrenIfRemovesAndShattersWhatTheTestSelects)
{
  Tree none;
  modify(none.top)->deleteChildrenIf(&selectNone, nullptr);
  EXPECT_EQ(childrenOf(none.top), 2u);

  Tree tree;
  modify(tree.top)->deleteChildrenIf(&selectAll, nullptr);
  EXPECT_EQ(childrenOf(tree.top), 0u);
  // a was top's own: it is removed and broken up. b belongs to home: unlinked, left whole.
  EXPECT_FALSE(tree.a->hasParent());
  EXPECT_FALSE(tree.a->hasChild("g"));
  EXPECT_TRUE(tree.b->getParent(1) == tree.home);
  EXPECT_TRUE(tree.b->hasChild("c"));

  modify(made())->deleteChildrenIf(&selectAll, nullptr); // no child set: nothing to do
}

// Members are compared too, but only abstract children go: a member keeps its value, and the
// object of a reference member stays whole.
TEST(RemovalTest, DeleteChildrenIfKeepsMembersAndCallsAMethod)
{
  Holding const held("kept");
  xcptref<RemovalTestHolder> const& holder = held.holder;
  xcptref<SmartObject> const& part = held.part;
  modify(holder)->addChild("done", withStatus("done"));
  modify(holder)->addChild("open", withStatus("open"));
  auto* const judge = new StatusJudge();
  xcptref<SmartObject> const judgeHeld(judge);
  auto const hasStatus = static_cast<int (SmartObject::*)(xcptref<SmartObject>, void const*)>(
      &StatusJudge::hasStatus);
  modify(holder)->deleteChildrenIf(judge, hasStatus, "done");
  EXPECT_EQ(abstractNames(holder), (std::vector<std::string>{"open"}));

  modify(holder)->deleteChildrenIf(&selectAll, nullptr);
  EXPECT_EQ(abstractNames(holder), (std::vector<std::string>{}));
  EXPECT_STREQ(holder->getXString("Note", ""), "kept");
  EXPECT_TRUE(holder->part == part);
  EXPECT_TRUE(part->hasChild("x"));
}

// Two children share a name; only the one whose value matches goes, whatever the order.
TEST(RemovalTest, DeleteChildrenWithValueRemovesExactlyTheMatchingChildren)
{
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject> const keep = withStatus("open");
  xcptref<SmartObject> const drop = withStatus("done");
  {
    xcptref<SmartObject>::WriteAccess adding(parent);
    adding->addChild("job", keep);
    adding->addChild("job", drop);
    adding->addChild("other", withStatus("done"));
    adding->addChild("later", withStatus("DONE"));
  }
  modify(parent)->deleteChildrenWithValue("Status", "done");
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"job", "later"}));
  EXPECT_TRUE(parent->getChildWithName("job") == keep);
  EXPECT_STREQ(keep->getXString("Status", ""), "open");
  EXPECT_FALSE(drop->hasChild("Status")) << "the removed child is broken up";

  SmartData upper("DONE");
  modify(parent)->deleteChildrenWithValue("Status", &upper);
  EXPECT_EQ(abstractNames(parent), (std::vector<std::string>{"job"}));
}

TEST(RemovalTest, ShatterLeavesObjectsThatAnotherParentHolds)
{
  Holding const held("");
  xcptref<RemovalTestHolder> const& holder = held.holder;
  xcptref<SmartObject> const& part = held.part;
  xcptref<SmartObject> const owner = made();
  modify(owner)->addChild("part", part);
  modify(holder)->shatter();
  EXPECT_TRUE(holder->part.isNull());
  EXPECT_TRUE(part->hasChild("x"));
  EXPECT_TRUE(owner->getChildWithName("part") == part);
}

TEST(RemovalTest, TouchSortsThePathsAndWritesEachObjectInThatOrder)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  {
    SmartTransaction adding(session);
    xcptref<SmartObject> const root = session.getRoot();
    modify(root)->addChild("a", made());
    modify(root)->addChild("b", made());
  }
  SmartCacheManager::EnableTransactionChecking(true);
  XStringList paths("b", "missing", "a");
  {
    SmartTransaction touching(session);
    xcptref<SmartObject>(session.getRoot())->touch(paths);
    auto* cache = static_cast<SmartCacheManager*>(task_internals::tlsIndex);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(listed(cache->getLockedPaths()), (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_EQ(listed(paths), (std::vector<std::string>{"a", "b", "missing"}));

  XStringList more("c", "a");
  {
    SmartTransaction touching(session);
    modify(xcptref<SmartObject>(session.getRoot()))->touchNoFail(more);
    auto* cache = static_cast<SmartCacheManager*>(task_internals::tlsIndex);
    // The new object has no path in the database until the transaction stores it.
    EXPECT_EQ(listed(cache->getLockedPaths()), (std::vector<std::string>{"a"}));
  }
  SmartCacheManager::EnableTransactionChecking(false);
  XStringList deep("a", "x~y");
  {
    SmartTransaction touching(session);
    xcptref<SmartObject> const root = session.getRoot();
    EXPECT_EQ(caught([&] { modify(root)->touchNoFail(deep); }).getErrorID(), 0u);
  }
  session.detach();

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_FALSE(reader.getObject("c").isNull()) << "the missing object was added and stored";
  EXPECT_TRUE(reader.getObject("x").isNull());
}

// A session that closes waits for the removals of its own database only.
TEST(RemovalTest, BackgroundRemovalsCountForTheDatabaseOfTheirBranch)
{
  OdbServer server;
  SmartManager busy;
  busy.connect(server.configPath().c_str(), false, nullptr);
  SmartManager idle;
  idle.connect(server.configPath().c_str(), false, nullptr);
  {
    SmartTransaction adding(busy);
    busy.set("branch~a", made());
  }
  xcptref<SmartObject> const branch = busy.getObject("branch");
  database const* const busyDatabase = branch->get_database();
  database const* const idleDatabase = idle.getRoot()->get_database();
  ASSERT_NE(busyDatabase, idleDatabase);
  {
    // The removal waits for the branch's lock on its own task meanwhile.
    LockHolder const locked(branch);
    SmartHammer::ShatterInstantly(branch);
    EXPECT_FALSE(SmartHammer::WaitForBackgroundRemovals(busyDatabase, 0));
    EXPECT_TRUE(SmartHammer::WaitForBackgroundRemovals(idleDatabase, 0));
    EXPECT_FALSE(SmartHammer::WaitForBackgroundRemovals(0));
  }
  EXPECT_TRUE(SmartHammer::WaitForBackgroundRemovals(busyDatabase, 30000));
  EXPECT_EQ(childrenOf(branch), 0u);
}
