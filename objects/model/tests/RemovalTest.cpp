#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartString.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/console.h"
#include "platform/odb/database.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/Buffer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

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
    EXPECT_EQ(childrenOf(b), 0u);
    // a was top's own child: it is an orphan now; b stays, empty, where it belongs.
    EXPECT_FALSE(a->hasParent());
    EXPECT_TRUE(home->getChildWithName("b") == b);
    EXPECT_TRUE(b->getParent(1) == home);
  }
};

// The process log, written to a file of the test while it lives.
class CapturedLog
{
public:
  CapturedLog() : file(std::tmpfile()) { console::use_log_file(file, false); }
  ~CapturedLog()
  {
    console::use_log_file(nullptr, false);
    std::fclose(file);
  }
  std::string text() const
  {
    std::fflush(file);
    std::rewind(file);
    std::string all;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, file))
      all.append(chunk, n);
    return all;
  }

private:
  FILE* file;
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
  xcptref<RemovalTestHolder> const holder(new RemovalTestHolder());
  xcptref<SmartObject> const part = made();
  modify(part)->addChild("x", made());
  {
    xcptref<RemovalTestHolder>::WriteAccess writing(holder);
    writing->part = part;
    writing->note.set("kept elsewhere");
  }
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
