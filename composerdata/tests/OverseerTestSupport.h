#pragma once
// What the report overseer's tests share: the member jo's profile in the test's own database,
// jo's outbox (offline unless a test sends), trees whose removal shows, and a record of the
// overseer's callbacks.
#include "composerdata/MetaGraph.h"
#include "composerdata/Overseer.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "session/MemberProfile.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "utility/XObject.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Counts the callbacks it hears and runs a probe in each, on the calling thread.
struct OverseerListener : public XObject
{
  OverseerListener() {}
  void heard(void const*)
  {
    ++count;
    if (probe)
      probe();
  }
  CallBack::Method method() const { return static_cast<CallBack::Method>(&OverseerListener::heard); }

  std::atomic<int> count{0};
  std::function<void()> probe;
};

// A tree with one child, so that its removal (which drops the children) shows.
inline xcptref<SmartObject> reportTree(SmartManager& db, char const* child = "x")
{
  SmartTransaction building(db);
  xcptref<SmartObject> const tree(new SmartObject());
  modify(tree)->addChild(child, xcptref<SmartObject>(new SmartObject()));
  return tree;
}

inline bool removedTree(xcptref<SmartObject> const& tree)
{
  return tree->getNumChildrenOfType(SmartObject::GetType()) == 0;
}

// A meta tree whose root graphs are named by names, each titled by its name.
inline xcptref<SmartObject> metaTree(SmartManager& db, std::vector<char const*> const& names)
{
  SmartTransaction building(db);
  xcptref<MetaGraph> const tree = graphTitled("Performance");
  for (char const* name : names)
    modify(tree)->addChild(name, graphTitled(name));
  return tree;
}

inline std::string nameOf(xcptref<SmartObject> const& object)
{
  if (!object)
    return "(null)";
  XString name;
  object->getName(name);
  return name.getConst();
}

class OverseerTestBase : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
  }

  void TearDown() override
  {
    Overseer::Destroy();
    Outbox::Destroy();
    ServerSessionTest::TearDown();
  }

  // The messages waiting in the outbox, in name order.
  std::vector<xcptref<Message>> waiting()
  {
    std::vector<xcptref<Message>> found;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    XStringList names;
    outbox->getChildNames(names);
    for (std::string const& name : namesOf(names))
      found.emplace_back(outbox->getChildWithName(name.c_str()));
    return found;
  }
};
