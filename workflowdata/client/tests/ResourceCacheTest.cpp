// The resource cache: its singleton and standing watch, the refresh through the dispatcher with
// two generations and an equal tree discarded, and every query over a small office.
#include "profiles/tests/ProfileTestSupport.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

std::vector<std::string> keysOf(xcptref<SmartObject> const& node)
{
  XStringList names;
  if (!node.isNull())
    node->getChildNames(names);
  return namesOf(names);
}

TEST_F(ResourceCacheTest, TheStandingWatchReachesTheServiceAndFillsTheCacheThroughTheDispatcher)
{
  EXPECT_FALSE(ResourceCache::IsInitialized());
  EXPECT_THROW(
      {
        try {
          ResourceCache::Get();
        } catch (XException const& e) {
          EXPECT_STREQ(e.what(), "The ResourceCache was not initialized properly.");
          throw;
        }
      },
      XException);
  answer(office());
  ResourceCache& cache = startCache();
  // A second cache for another member is not made.
  ResourceCache::InitializePrimary(session, "bob");
  EXPECT_EQ(&ResourceCache::Get(), &cache);
  EXPECT_FALSE(cache.hasData());

  // The watch goes out as a message of the member to himself and comes back through his
  // dispatcher, which fetches the tree over its own session.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([&] { return changes.runs > 0; }));
  std::vector<ServiceStandIn::Request> const put = postOffice.service().requestsFor("putMessage");
  ASSERT_FALSE(put.empty());
  EXPECT_EQ(put[0].param("to"), "jo");
  EXPECT_THAT(put[0].body, testing::HasSubstr("GetResourcesMessage"));
  ServiceStandIn::Request const fetch = postOffice.service().requestsFor("getResourceCache").at(0);
  EXPECT_EQ(fetch.path, "/dispatcher");
  EXPECT_EQ(fetch.param("sessionID"), postOffice.sessionOf("jo"));
  EXPECT_EQ(fetch.param("vendor"), "Tormix");
  EXPECT_EQ(fetch.param("expert"), ResourceCentreAPI::kServerSystem);
  EXPECT_TRUE(cache.hasData());
  EXPECT_EQ(cache.getContactFor("c1")->getMember(), "jo");
}

TEST_F(ResourceCacheTest, WithoutAnOutboxNoCacheIsMadeAndTheErrorSaysSo)
{
  Outbox::Destroy();
  try {
    ResourceCache::InitializePrimary(session, "jo");
    ADD_FAILURE() << "no error";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "The ResourceCache was not initialized properly.");
  }
  EXPECT_FALSE(ResourceCache::IsInitialized());

  // Once the outbox is there the cache starts with its watch.
  Outbox::InitializePrimary(session, "jo", "s3cret");
  ResourceCache::InitializePrimary(session, "jo");
  EXPECT_TRUE(ResourceCache::IsInitialized());
  xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
  ASSERT_EQ(outbox->getNumChildren(), 1u);
  EXPECT_TRUE(outbox->getChildWithName(outbox->getChildName(0))->isDerivedFrom(GetResourcesMessage::GetType()));
}

TEST_F(ResourceCacheTest, AnEqualTreeIsDiscardedAndAChangeKeepsOneGenerationBack)
{
  answer(office());
  ResourceCache& cache = startCache();
  deliverWatch();
  ASSERT_EQ(changes.runs, 1);
  xcptref<SmartObject> const first = cache.getYourDepartments();

  // The same tree again: nothing changes, no callback runs.
  deliverWatch();
  EXPECT_EQ(changes.runs, 1);
  EXPECT_EQ(cache.getYourDepartments(), first);

  // A changed tree replaces it; what was handed out stays readable through this change ...
  answer(office("c4"));
  deliverWatch();
  EXPECT_EQ(changes.runs, 2);
  EXPECT_NE(cache.getYourDepartments(), first);
  EXPECT_EQ(first->getXString("Tax", ""), "c1");
  EXPECT_EQ(keysOf(first), (std::vector<std::string>{"Estates", "Tax"}));
  EXPECT_EQ(cache.getYourDepartments()->getXString("Tax", ""), "c4");

  // ... and is emptied by the next one. An answer without an object clears the data.
  answer("Version 20060406\nNumLines 000000002\n");
  deliverWatch();
  EXPECT_EQ(changes.runs, 3);
  EXPECT_TRUE(keysOf(first).empty());
  EXPECT_FALSE(cache.hasData());
  EXPECT_TRUE(cache.isEmpty());
}

TEST_F(ResourceCacheTest, AFailedFetchLeavesTheDataAndTheCallbacksAlone)
{
  answer(office());
  ResourceCache& cache = startCache();
  deliverWatch();
  ASSERT_EQ(changes.runs, 1);

  answer("Resource centre down", "500 Internal Server Error");
  size_t const before = fetches();
  xcptref<Message> const message(new GetResourcesMessage());
  XString text;
  message->exportTo(text);
  postOffice.queue("jo", text.getConst());
  // The dispatcher tries a few times, then moves the message aside.
  SmartPath failed;
  Dispatcher::Get().getFailedToDispatchPath(failed);
  ASSERT_TRUE(eventually([&] { return session.getNumChildren(failed) == 1; }));
  EXPECT_GT(fetches(), before);
  EXPECT_EQ(changes.runs, 1);
  EXPECT_EQ(cache.getContactFor("c1")->getMember(), "jo");
}

TEST_F(ResourceCacheTest, AfterDestroyPrimaryAResourcesMessageDoesNothing)
{
  answer(office());
  startCache();
  deliverWatch();
  ASSERT_EQ(changes.runs, 1);
  ResourceCache::DestroyPrimary();
  EXPECT_FALSE(ResourceCache::IsInitialized());
  EXPECT_TRUE(GetResourcesMessage::MgetResourcesCB.isNull());

  size_t const before = fetches();
  xcptref<Message> const message(new GetResourcesMessage());
  XString text;
  message->exportTo(text);
  postOffice.queue("jo", text.getConst());
  ASSERT_TRUE(eventually([&] {
    return postOffice.queued("jo").empty() && Dispatcher::Get().getMessagesToDispatch()->getNumChildren() == 0;
  }));
  EXPECT_EQ(fetches(), before);
  EXPECT_EQ(changes.runs, 1);
}

TEST_F(ResourceCacheTest, WithoutDataEveryQueryAnswersAsForAnEmptyTree)
{
  ResourceCache& cache = startCache();
  EXPECT_FALSE(cache.hasData());
  EXPECT_TRUE(cache.isEmpty());
  EXPECT_TRUE(cache.getContactFor("c1").isNull());
  EXPECT_EQ(cache.getContactIDfor("jo"), "");
  EXPECT_EQ(cache.getContactNameFor("c1"), "");
  EXPECT_TRUE(cache.getYourDepartments().isNull());
  EXPECT_TRUE(cache.getOfficeWideGroups().isNull());
  XStringList list("stays");
  cache.getDepartments(list);
  cache.getOfficeWideGroups(list);
  cache.getGroupsFor("Tax", list);
  EXPECT_THAT(namesOf(list), ElementsAre("stays"));
  cache.getDepartmentsResources(list, "Tax");
  EXPECT_TRUE(list.isEmpty());
  XStringList ids("c1", "c2");
  cache.contactIDs2memberNames(ids);
  EXPECT_TRUE(ids.isEmpty());
  xcptref<SmartObject> const both = cache.getDepartmentsAndOWGs();
  EXPECT_THAT(keysOf(both), ElementsAre("Departments", "Groups"));
  EXPECT_TRUE(keysOf(both->getChildWithName("Departments")).empty());
  EXPECT_FALSE(cache.isResourceShared("c1", "Tax"));
  EXPECT_FALSE(cache.isManager());
  EXPECT_EQ(cache.getDeptFor("jo"), "");
  EXPECT_FALSE(cache.isInOWG("jo"));
  EXPECT_TRUE(cache.getContactSummariesIn(cache.getYourDepartments()).isNull());

  // The search settings of a member the cache does not know use an empty company.
  XString searchBy;
  XString searchFor;
  EXPECT_FALSE(VedureraZeraruv::GetSearchQuerySettings(session, "Contacts", searchBy, searchFor, "", ""));
  EXPECT_EQ(searchBy, "Company Name");
  EXPECT_EQ(searchFor, "");
}

class ResourceQueriesTest : public ResourceCacheTest
{
protected:
  void SetUp() override
  {
    ResourceCacheTest::SetUp();
    answer(office());
    startCache();
    deliverWatch();
  }
  ResourceCache& cache() { return ResourceCache::Get(); }
};

TEST_F(ResourceQueriesTest, MembersAndContactsAreFoundByKeyAndByName)
{
  EXPECT_EQ(cache().getContactFor("c4")->getMember(), "cal");
  EXPECT_TRUE(cache().getContactFor("c9").isNull());
  EXPECT_TRUE(cache().getContactFor("Tax~Resources").isNull());
  EXPECT_EQ(cache().getContactIDfor("bob2"), "c3");
  EXPECT_EQ(cache().getContactIDfor("nobody"), "");
  EXPECT_EQ(cache().getContactNameFor("c1"), "Smith, Jo");
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#FirstName# #LastName#"));
  EXPECT_EQ(cache().getContactNameFor("c1"), "Jo Smith");

  // A key without a contact is skipped, not a failure for the whole list.
  XStringList ids("c1", "c9", "c4");
  cache().contactIDs2memberNames(ids);
  EXPECT_THAT(namesOf(ids), ElementsAre("jo", "cal"));
  XStringList list;
  cache().getDepartmentsResources(list, "Tax");
  EXPECT_THAT(namesOf(list), ElementsAre("jo", "bob", "bob2", "cal"));
  cache().getGroupsResources(list, "Audit", "Tax");
  EXPECT_THAT(namesOf(list), ElementsAre("bob"));
  cache().getGroupsResources(list, "Everyone", nullptr);
  EXPECT_THAT(namesOf(list), ElementsAre("jo"));
  cache().getGroupsResources(list, "Nowhere", nullptr);
  EXPECT_TRUE(list.isEmpty());
  cache().getDepartmentalResources(list);
  EXPECT_THAT(namesOf(list), UnorderedElementsAre("jo", "bob", "bob2", "cal"));

  // The member manages Tax; the manager of Estates has no contact and is passed over.
  EXPECT_TRUE(cache().isManager());
  answer(office("c2"));
  deliverWatch();
  EXPECT_FALSE(cache().isManager());
}

TEST_F(ResourceQueriesTest, DepartmentsGroupsAndSharingFollowTheTree)
{
  XStringList list;
  cache().getDepartments(list);
  cache().getOfficeWideGroups(list);
  EXPECT_THAT(namesOf(list), ElementsAre("Estates", "Tax", "Everyone", "Partners"));
  list.clear();
  cache().getGroupsFor("Tax", list);
  EXPECT_THAT(namesOf(list), ElementsAre("Audit", "Filing"));
  xcptref<SmartObject> const both = cache().getDepartmentsAndOWGs();
  EXPECT_THAT(keysOf(both->getChildWithName(VedureraZeraruv::kDepartments)), ElementsAre("Estates", "Tax"));
  EXPECT_THAT(keysOf(both->getChildWithName(VedureraZeraruv::kGroups)), ElementsAre("Everyone", "Partners"));
  EXPECT_THAT(keysOf(cache().getDepartmentsResources("Estates")), ElementsAre("c3", "c4"));
  EXPECT_TRUE(cache().getDepartmentsResources("Nowhere").isNull());

  list.clear();
  cache().getResourcesGroups("bob", list, "Tax");
  cache().getResourcesGroups("jo", list, nullptr);
  cache().getResourcesGroups("nobody", list, nullptr);
  EXPECT_THAT(namesOf(list), ElementsAre("Audit", "Everyone"));

  // cal is in no group of Estates but in the office-wide Partners.
  EXPECT_TRUE(cache().isResourceShared("c4", "Estates"));
  EXPECT_TRUE(cache().isResourceShared("c2", "Tax"));
  EXPECT_FALSE(cache().isResourceShared("c2", "Estates"));
  EXPECT_FALSE(cache().isResourceInGroups("c1", nullptr));
  EXPECT_EQ(cache().getDeptFor("cal"), "Estates");
  EXPECT_EQ(cache().getDeptFor("jo"), "Tax");
  EXPECT_EQ(cache().getDeptFor("nobody"), "");
  EXPECT_TRUE(cache().isInOWG("cal"));
  EXPECT_FALSE(cache().isInOWG("bob"));
  XString text("kept");
  cache().getStickyTextFor("jo", text);
  EXPECT_EQ(text, "kept");
}

TEST_F(ResourceQueriesTest, DisplayNamesMapToTheMemberMetLater)
{
  XString2XStringMap map;
  cache().getResourcesFor("Tax", true, map, "#LastName#, #FirstName#");
  EXPECT_EQ(map.getCount(), 3u);
  EXPECT_STREQ(map.lookup("Lee, Bob"), "bob2");
  EXPECT_STREQ(map.lookup("Smith, Jo"), "jo");
  XStringList list;
  cache().getResourcesFor("Partners", false, list, "#Member#");
  EXPECT_THAT(namesOf(list), ElementsAre("cal"));
  cache().getResourcesInAnyOWG(list, "#FirstName#");
  EXPECT_THAT(namesOf(list), ElementsAre("Cal", "Jo"));

  XStringList names("Aaron, Zed");
  XString2XStringMap all;
  all.setAt("stale", "x");
  XStringList departments("Estates", "Tax");
  cache().getAllResources(names, all, departments);
  EXPECT_THAT(namesOf(names), ElementsAre("Aaron, Zed", "Lee, Bob", "Moss, Cal", "Smith, Jo"));
  EXPECT_EQ(all.getCount(), 3u);
  EXPECT_FALSE(all.hasKey("stale"));
  EXPECT_STREQ(all.lookup("Lee, Bob"), "bob2");
  EXPECT_STREQ(all.lookup("Moss, Cal"), "cal");
}

TEST_F(ResourceQueriesTest, ContactSummariesGatherTheMembersUnderANode)
{
  xcptref<SmartObject> const groups = cache().getContactSummariesIn(cache().getOfficeWideGroups());
  EXPECT_THAT(keysOf(groups), ElementsAre("c1", "c4"));
  EXPECT_TRUE(groups->getChildWithName("c4")->isOfType("ContactSummary"));
  EXPECT_EQ(groups->getXString("c4~LastName", ""), "Moss");
  EXPECT_THAT(keysOf(cache().getContactSummariesIn(cache().getYourDepartments())),
              ElementsAre("c1", "c2", "c3", "c4"));
  xcptref<SmartObject> const estates = cache().getYourDepartments()->getChildWithName("Estates");
  EXPECT_THAT(keysOf(cache().getContactSummariesIn(estates)), ElementsAre("c3", "c4"));
  EXPECT_THAT(keysOf(cache().getContactSummariesIn(estates->getChildWithName("Groups~Probate"))), ElementsAre("c3"));
  EXPECT_TRUE(cache().getContactSummariesIn(nullptr).isNull());
  EXPECT_TRUE(cache().getContactSummariesInCollection(nullptr).isNull());
}

TEST_F(ResourceQueriesTest, SearchSettingsDefaultToTheCompanyOfTheMembersContact)
{
  XString searchBy;
  XString searchFor;
  EXPECT_FALSE(VedureraZeraruv::GetSearchQuerySettings(session, "Home", searchBy, searchFor, "", ""));
  EXPECT_EQ(searchBy, "Company Name");
  EXPECT_EQ(searchFor, "Smith & Co");

  VedureraZeraruv::SetSearchQuerySettings(session, "Home", "Last Name", "Lee");
  EXPECT_EQ(session.getXString(VedureraZeraruv::GetOptionPath("jo", "HomeSearchContactsBy", nullptr), ""), "Last Name");
  searchBy = "by:";
  searchFor = "for:";
  EXPECT_TRUE(VedureraZeraruv::GetSearchQuerySettings(session, "Home", searchBy, searchFor, "City", "Boston"));
  EXPECT_EQ(searchBy, "by:Last Name");
  EXPECT_EQ(searchFor, "for:Lee");
}

} // namespace
