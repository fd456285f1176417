#pragma once
// What the resource cache's tests share: the member jo's outbox (offline, so that the standing
// watch stays queued) and dispatcher against the stand-in post office, whose resource centre
// answers "getResourceCache" with the tree the test chooses; a delivered GetResourcesMessage; a
// count of the cache's changed callbacks; and the small office the queries are asked about.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "tests/support/ResourceCentreStandIn.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <string>

// Counts the runs of the changed callbacks.
struct CacheChanges : public XObject
{
  void changed(void const*) { ++runs; }
  std::atomic<int> runs{0};
};

class ResourceCacheTest : public PostOfficeTest, protected ResourceCentreTrees
{
protected:
  void SetUp() override
  {
    PostOfficeTest::SetUp();
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    Outbox::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    ResourceCache::DestroyPrimary();
    Dispatcher::Destroy();
    Outbox::Destroy();
    PostOfficeTest::TearDown();
  }

  // The cache of jo, with the changes counted, and jo's dispatcher running.
  ResourceCache& startCache()
  {
    ResourceCache::InitializePrimary(session, "jo");
    ResourceCache& cache = ResourceCache::Get();
    cache.addChangedCallBack(&changes, static_cast<CallBack::Method>(&CacheChanges::changed), nullptr);
    startDispatcher();
    return cache;
  }

  // What "getResourceCache" answers from now on.
  void answer(std::string const& text, std::string const& answerStatus = "200 OK")
  {
    resourceCentre.answer(text, answerStatus);
  }

  size_t fetches() { return resourceCentre.fetches(); }

  // A GetResourcesMessage to jo delivered by the post office; waits until the dispatcher has
  // fetched the tree for it and handled it.
  void deliverWatch()
  {
    size_t const before = fetches();
    xcptref<Message> const message(new GetResourcesMessage());
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    postOffice.queue("jo", text.getConst());
    ASSERT_TRUE(eventually([&] { return fetches() > before; }));
    ASSERT_TRUE(eventually([&] {
      return postOffice.queued("jo").empty() && Dispatcher::Get().getMessagesToDispatch()->getNumChildren() == 0;
    }));
  }

  // The office: the departments Tax (manager jo) and Estates (manager c9, a key without a
  // contact), the office-wide groups Everyone and Partners. bob and bob2 share the display
  // name "Lee, Bob"; cal is a member of both departments; c9 has no contact.
  //   Tax       Resources c1 jo, c2 bob, c3 bob2, c4 cal, c9; Groups Audit {c2, c9}, Filing {c1}
  //   Estates   Resources c3 bob2, c4 cal; Groups Probate {c3}
  //   Everyone  {c1, c9}; Partners {c4}
  static std::string office(char const* taxManager = "c1")
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", contact("Jo", "Smith", "jo", "Smith & Co"));
    write->setNode("Contacts~c2", contact("Bob", "Lee", "bob"));
    write->setNode("Contacts~c3", contact("Bob", "Lee", "bob2"));
    write->setNode("Contacts~c4", contact("Cal", "Moss", "cal"));
    write->setValue("Your Departments~Tax", taxManager);
    write->setValue("Your Departments~Estates", "c9");
    return officeExport(write, {"Tax~Resources~c1", "Tax~Resources~c2", "Tax~Resources~c3", "Tax~Resources~c4",
                                "Tax~Resources~c9", "Tax~Groups~Audit~c2", "Tax~Groups~Audit~c9",
                                "Tax~Groups~Filing~c1", "Estates~Resources~c3", "Estates~Resources~c4",
                                "Estates~Groups~Probate~c3"},
                        {"Everyone~c1", "Everyone~c9", "Partners~c4"});
  }

  CacheChanges changes;
  ResourceCentreStandIn resourceCentre{postOffice};
};
