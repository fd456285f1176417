// The workflow inbox's available-task refresh over the member's groups in the resource cache.
#include "objects/model/SmartIterator.h"
#include "workflowdata/client/UpdateAvailableBundleMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class InboxGroupsTest : public ResourceCacheTest
{
protected:
  void TearDown() override
  {
    VedureraZeraruvInbox::Destroy();
    ResourceCacheTest::TearDown();
  }

  // jo (c1) in the Tax groups Audit, Filing and Review and the office-wide groups Everyone and
  // Partners; bob (c2) only in Tax's Audit; cal (c3) in Tax and in no group.
  static std::string groupsOffice()
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", contact("Jo", "Smith", "jo"));
    write->setNode("Contacts~c2", contact("Bob", "Lee", "bob"));
    write->setNode("Contacts~c3", contact("Cal", "Moss", "cal"));
    write->setValue("Your Departments~Tax", "c1");
    return officeExport(write, {"Tax~Resources~c1", "Tax~Resources~c2", "Tax~Resources~c3", "Tax~Groups~Audit~c1",
                                "Tax~Groups~Audit~c2", "Tax~Groups~Filing~c1", "Tax~Groups~Review~c1"},
                        {"Everyone~c1", "Partners~c1"});
  }

  // "department/group" of each available-bundle request waiting in the outbox.
  std::vector<std::string> queuedAvailableBundles()
  {
    std::vector<std::string> requests;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const message = it.next(nullptr);
      if (message->isOfType(UpdateAvailableBundleMessage::GetType()))
        requests.push_back(std::string(message->getXString(UpdateAvailableBundleMessage::kDepartment, "-").getConst()) +
                           "/" + message->getXString(UpdateAvailableBundleMessage::kGroup).getConst());
    }
    return requests;
  }
};

TEST_F(InboxGroupsTest, TheMembersDepartmentGroupsThenOfficeWideGroupsAreEachAskedFor)
{
  VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  CacheChanges direct;
  VedureraZeraruvInbox::Get().addAvailableTasksUpdateCB(&direct, static_cast<CallBack::Method>(&CacheChanges::changed),
                                                        nullptr);
  // No cache data yet: nothing is asked for and nothing runs.
  VedureraZeraruvInbox::Get().invalidateAvailableTaskBundles(nullptr);
  EXPECT_TRUE(queuedAvailableBundles().empty());

  answer(groupsOffice());
  startCache();
  deliverWatch();
  ASSERT_TRUE(ResourceCache::Get().hasData());
  VedureraZeraruvInbox::Get().invalidateAvailableTaskBundles(nullptr);
  EXPECT_THAT(queuedAvailableBundles(),
              ElementsAre("Tax/Audit", "Tax/Filing", "Tax/Review", "-/Everyone", "-/Partners"));
  EXPECT_EQ(direct.runs, 0);

  // bob asks for his one group; cal, in no group, tells the subscribers at once.
  for (char const* member : {"bob", "cal"}) {
    VedureraZeraruvInbox::Destroy();
    VedureraZeraruvInbox::InitializePrimary(session, member, "x");
    VedureraZeraruvInbox::Get().addAvailableTasksUpdateCB(
        &direct, static_cast<CallBack::Method>(&CacheChanges::changed), nullptr);
    VedureraZeraruvInbox::Get().invalidateAvailableTaskBundles(nullptr);
  }
  EXPECT_EQ(queuedAvailableBundles().size(), 6u);
  EXPECT_EQ(direct.runs, 1);
}

} // namespace
