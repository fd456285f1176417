#include "workflow/requests/IPaddressMessages.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class IPaddressMessagesTest : public WorkflowRequestTest
{
protected:
  xcptref<SmartObject> collectionOf(std::initializer_list<char const*> masks)
  {
    // The transaction ends as the helper returns, so the caller can put the reference into a
    // message and queue it afterwards.
    SmartTransaction making(session);
    return SmartObject::CreateCollectionFrom(listOf(masks));
  }

  std::string addressesExport(std::initializer_list<char const*> masks)
  {
    return exportOf([&] { return SmartObject::CreateCollectionFrom(listOf(masks)); });
  }

  xcptref<Message> update(QObject* window, xcptref<SmartObject> const& collection)
  {
    return make<UpdateIPaddressesMessage>(window, 1002,
                                          [&](UpdateIPaddressesMessage& m) { m.setAddresses(collection); });
  }

  // Whether the collection still holds its masks in the local database.
  bool keepsItsMasks(xcptref<SmartObject> const& collection)
  {
    // The test's reference outlives the request, so removal is read from the number of children. A
    // collection made from no masks gives false from the start; only a round with masks says
    // anything about removal.
    SmartTransaction reading(session);
    return collection->getNumChildren() > 0;
  }
};
} // namespace

TEST_F(IPaddressMessagesTest, TheFetchAnswersTheCollectionEvenWithoutMasks)
{
  for (std::vector<std::string> masks : {std::vector<std::string>{"10.0.0.0/8", "0.0.0.0/0"}, std::vector<std::string>{}}) {
    SCOPED_TRACE(masks.size());
    // Requests pile up across rounds; without this the second round would find two queries where
    // one is expected.
    centre.service().clearRequests();
    XStringList names;
    for (std::string const& mask : masks)
      names.addLast(mask.c_str());
    centre.answerObjects("getAuthorizedIPs",
                         exportOf([&] { return SmartObject::CreateCollectionFrom(names); }));
    ObjectKeepingWindow window;
    carryOut({make<GetIPaddressesMessage>(&window, 1001)});
    ASSERT_TRUE(runEventsUntil([&] { return !window.objects.empty(); }));
    EXPECT_THAT(centreQueries(), ElementsAre("&function=getAuthorizedIPs"));
    EXPECT_EQ(window.received[0].type, 1001);
    SmartTransaction reading(session);
    ASSERT_TRUE(window.objects[0]);
    EXPECT_EQ(window.objects[0]->getNumChildren(), masks.size());
    for (std::string const& mask : masks)
      EXPECT_TRUE(window.objects[0]->getChildWithName(mask.c_str())) << mask;
  }
}

TEST_F(IPaddressMessagesTest, AFetchForAWindowThatCancelledStillAsksButPostsNothing)
{
  centre.answerObjects("getAuthorizedIPs", addressesExport({"0.0.0.0/0"}));
  RecordingWindow gone;
  RecordingWindow marker;
  // The fetch is kept in a variable so that it can be cancelled before it is queued.
  xcptref<Message> const fetch = make<GetIPaddressesMessage>(&gone, 1001);
  {
    SmartTransaction cancelling(session);
    modify(xcptref<QtRequestMessage>(fetch))->cancelRequestsFor(&gone);
  }
  // The marker's fetch stands behind the cancelled one. Once its answer has arrived the first has
  // had its turn, so an empty list for the gone window means nothing was posted, not that it is
  // still to come.
  carryOut({fetch, make<GetIPaddressesMessage>(&marker, 1001)});
  ASSERT_TRUE(runEventsUntil([&] { return !marker.received.empty(); }));
  deliverPosted();
  EXPECT_EQ(centreQueries().size(), 2u);
  EXPECT_THAT(gone.received, IsEmpty());
}

TEST_F(IPaddressMessagesTest, AnUpdateSendsTheMasksInOrderAndRemovesItsCollection)
{
  for (std::vector<char const*> masks : {std::vector<char const*>{"192.168.1.0/24", "10.0.0.0/8"}, std::vector<char const*>{}}) {
    SCOPED_TRACE(masks.size());
    XStringList names;
    for (char const* mask : masks)
      names.addLast(mask);
    xcptref<SmartObject> collection;
    {
      SmartTransaction making(session);
      collection = SmartObject::CreateCollectionFrom(names);
    }
    std::string const sent = exportOf([&] { return SmartObject::CreateCollectionFrom(names); });
    RecordingWindow window;
    carryOut({update(&window, collection)});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    ASSERT_FALSE(centre.putsFor("updateAuthorizedIPs").empty());
    // Puts of the earlier round are still listed, hence the last one is compared.
    EXPECT_EQ(centre.putsFor("updateAuthorizedIPs").back().body, sent);
    EXPECT_EQ(window.received[0].type, 1002);
    EXPECT_TRUE(window.received[0].values.empty());
    EXPECT_FALSE(keepsItsMasks(collection));
  }
}

TEST_F(IPaddressMessagesTest, FailuresPostOnlyTheErrorAndLeaveNoCollectionBehind)
{
  centre.refuse("updateAuthorizedIPs", "Only the administrator may change the addresses");
  centre.refuse("getAuthorizedIPs", "Only the administrator may see the addresses");
  xcptref<SmartObject> const collection = collectionOf({"0.0.0.0/0"});
  RecordingWindow updating;
  RecordingWindow fetching;
  carryOut({update(&updating, collection), make<GetIPaddressesMessage>(&fetching, 1001)});
  ASSERT_TRUE(runEventsUntil([&] { return !updating.received.empty() && !fetching.received.empty(); }));
  // The wait ends at the first event of each window; delivering the rest lets the size checks
  // catch a success event posted after the error.
  deliverPosted();
  ASSERT_EQ(updating.received.size(), 1u);
  EXPECT_EQ(updating.received[0].type, 1000);
  EXPECT_EQ(updating.received[0].error, "Only the administrator may change the addresses");
  EXPECT_FALSE(keepsItsMasks(collection)) << "a refused update leaves no collection in the local database";
  ASSERT_EQ(fetching.received.size(), 1u);
  EXPECT_EQ(fetching.received[0].type, 1000);
  EXPECT_EQ(fetching.received[0].error, "Only the administrator may see the addresses");
}
