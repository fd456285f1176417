#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/LoadItemsMessage.h"
#include "documents/transfer/SummarizeDigitalItemMessage.h"
#include "documents/transfer/UpdateCustomDataMessage.h"
#include "network/HTTPexception.h"
#include "network/ServerComm.h"

#include <gmock/gmock.h>

namespace
{
class ListingAndSummaryMessagesTest : public TransferTest
{
protected:
  void SetUp() override
  {
    TransferTest::SetUp();
    store.putItem("c1", "Audit~a.txt", itemText("alpha"));
    store.putItem("c1", "Audit~2025~q1.txt", itemText("quarter"));
  }

  xcptref<LoadItemsMessage> listRequest(QObject* target, char const* contact, char const* folder, bool subFolders)
  {
    SmartTransaction making(session);
    xcptref<LoadItemsMessage> const request(new LoadItemsMessage(target, 1008));
    modify(request)->setContactID(contact);
    modify(request)->setFolderPath(folder);
    modify(request)->setNeedSubFolders(subFolders);
    return request;
  }
};
} // namespace

TEST_F(ListingAndSummaryMessagesTest, AListingArrivesAsOneObject)
{
  start();
  struct Case
  {
    bool subFolders;
    std::vector<std::string> queries;
  };
  std::vector<Case> const cases = {
    {false, {"&function=summarizeDigitalFoldersItems&contactID=c1&path=Audit"}},
    {true,
     {"&function=getDigitalFileSubFolders&contactID=c1&node=Audit",
      "&function=summarizeDigitalFoldersItems&contactID=c1&path=Audit"}},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.subFolders);
    service.clearRequests();
    ChainWindow window(session);
    ASSERT_TRUE(runRequest(window, listRequest(&window, "c1", "Audit", test.subFolders)));
    EXPECT_EQ(storeQueries(), test.queries);
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, 1008) << window.events[0].error;
    xcptref<SmartObject> const answer = window.events[0].object;
    ASSERT_TRUE(answer);
    SmartTransaction reading(session);
    EXPECT_TRUE(answer->getChildWithName("Items~DigitalFile~a.txt"));
    EXPECT_EQ(bool(answer->getChildWithName(LoadItemsMessage::kSubFolders)), test.subFolders);
    if (test.subFolders) {
      EXPECT_TRUE(answer->getChildWithName("SubFolders~Folders~2025")) << "the tree outlives the fetched root";
    }
    EXPECT_STREQ(answer->getXString(LoadItemsMessage::kContactID, "").getConst(), "c1");
    EXPECT_STREQ(answer->getXString(LoadItemsMessage::kFolderPath, "").getConst(), "Audit");
    EXPECT_EQ(answer->getUint32(LoadItemsMessage::kCustomSort, 9), 0u);
    EXPECT_EQ(answer->getUint32(LoadItemsMessage::kNeedSubFolders, 9), test.subFolders ? 1u : 0u);
  }
}

TEST_F(ListingAndSummaryMessagesTest, TheMembersOwnFileIsNeverListedWhole)
{
  start();
  ChainWindow window(session);
  ASSERT_TRUE(runRequest(window, listRequest(&window, "DefaultContact", "", true)));
  EXPECT_TRUE(storeQueries().empty());
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_EQ(window.events[0].type, 1000);
  EXPECT_EQ(window.events[0].error, DigitalFileAPI::kIllegalSubFoldersCall);
  EXPECT_FALSE(window.events[0].object);
}

TEST_F(ListingAndSummaryMessagesTest, ASummaryCarriesItsContactAndPath)
{
  start();
  struct Case
  {
    DigitalFilePath path;
    std::string query;
    std::string error;
  };
  std::vector<Case> const cases = {
    {DigitalFilePath("c1", "Audit", "a.txt"), "&function=summarizeItem&path=c1%3AAudit%7Ea.txt", ""},
    {DigitalFilePath("c1", "Audit", "none.txt"), "&function=summarizeItem&path=c1%3AAudit%7Enone.txt", "404 Not Found"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.query);
    service.clearRequests();
    ChainWindow window(session);
    xcptref<SummarizeDigitalItemMessage> request;
    {
      SmartTransaction making(session);
      request = new SummarizeDigitalItemMessage(&window, 1001);
      modify(request)->setDigitalPath(test.path);
      EXPECT_EQ(request->getContactID(), "c1");
      EXPECT_EQ(request->getDigitalItemName(), test.path.getItemName());
    }
    ASSERT_TRUE(runRequest(window, request));
    EXPECT_EQ(storeQueries(), std::vector<std::string>{test.query});
    ASSERT_EQ(window.events.size(), 1u);
    ChainEvent const& got = window.events[0];
    if (test.error.empty()) {
      EXPECT_EQ(got.type, 1001) << got.error;
      EXPECT_TRUE(got.object);
      EXPECT_EQ(got.values, (Values{{"ContactID", "c1"}, {"DigitalPath", test.path.getDigitalPath(false).getConst()}}));
    } else {
      EXPECT_EQ(got.type, 1000);
      EXPECT_THAT(got.error, testing::HasSubstr(test.error));
    }
  }
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.txt"), "") << "a summary takes no lock";
  EXPECT_TRUE(store.accessLog("c1", "Audit~a.txt").empty()) << "nor logs a view";
}

TEST_F(ListingAndSummaryMessagesTest, CustomDataGoesToTheItemOrTheContact)
{
  std::vector<Request> stored;
  std::mutex storing;
  service.on("Vevoruv", "updateCustomData", [&](Request const& request) {
    std::lock_guard<std::mutex> const guard(storing);
    stored.push_back(request);
    return Answer::text(request.param("revision") == "13" ? "409 Revision outdated" : "200 OK");
  });
  struct Case
  {
    char const* name;
    Values values;  // the request's children besides "Data"
    bool withData;
    std::string query;  // from "&function=" on; empty: nothing sent
    std::string error;
  };
  std::vector<Case> const cases = {
    {"item, contact ignored",
     {{"Path", "c1:Audit Files~a&b.doc"}, {"ContactID", "c9"}, {"SubBranch", "Ignored"}},
     true,
     "&function=updateCustomData&revision=0&digitalFilePath=c1%3AAudit+Files%7Ea%26b.doc",
     ""},
    {"contact", {{"ContactID", "c9"}}, true,
     "&function=updateCustomData&revision=0&path=ContactCentre%7EContacts%7Ec9%7ECustomData", ""},
    {"contact below a branch", {{"ContactID", "c9"}, {"SubBranch", "Tax~2025"}, {"Revision", "7"}}, true,
     "&function=updateCustomData&revision=7&path=ContactCentre%7EContacts%7Ec9%7ECustomData%7ETax%7E2025", ""},
    {"outdated", {{"ContactID", "c9"}, {"Revision", "13"}}, true,
     "&function=updateCustomData&revision=13&path=ContactCentre%7EContacts%7Ec9%7ECustomData", "409 Revision outdated"},
    {"no data", {{"ContactID", "c9"}}, false, "", ""},
  };
  start();
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    stored.clear();
    ChainWindow window(session);
    xcptref<UpdateCustomDataMessage> request;
    {
      SmartTransaction making(session);
      request = new UpdateCustomDataMessage(&window, 1004);
      for (auto const& [key, value] : test.values) {
        if (key == "Revision")
          modify(request)->setValue(key.c_str(), uint32_t(std::stoul(value)));
        else
          modify(request)->setValue(key.c_str(), value.c_str());
      }
      if (test.withData) {
        xcptref<SmartObject> const data(new SmartObject());
        modify(data)->setValue("Filing", "annual");
        modify(request)->addChild(UpdateCustomDataMessage::kData, data);
      }
    }
    ASSERT_TRUE(runRequest(window, request));
    ASSERT_EQ(window.events.size(), 1u);
    ChainEvent const& got = window.events[0];
    std::lock_guard<std::mutex> const guard(storing);
    if (test.query.empty()) {
      EXPECT_TRUE(stored.empty());
      EXPECT_EQ(got.type, 1000);
      EXPECT_FALSE(got.error.empty());
      continue;
    }
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(functionQuery(stored[0]), test.query);
    EXPECT_EQ(stored[0].method, "PUT");
    EXPECT_EQ(stored[0].param("vendor"), "Tormix");
    EXPECT_THAT(stored[0].body, testing::HasSubstr("annual"));
    EXPECT_EQ(got.type, test.error.empty() ? 1004 : 1000);
    EXPECT_THAT(got.error, testing::HasSubstr(test.error));
  }
}

// Another member's edit lock is his until he lets it go: opening the item for editing is refused
// ("423 Locked"), by the fetch and by the summary alike, and every summary names him as its editor,
// so that the program can say who edits it.
TEST_F(ListingAndSummaryMessagesTest, AnotherMembersLockIsRefusedAndNamedAsTheEditor)
{
  start();
  auto const raw = [](std::string const& query) {
    XString answer;
    try {
      ServerComm::RetrieveContent(ServerComm::BuildURL(query.c_str(), "DigitalFile", "Tormix", ServerComm::kFlashSession),
                                  answer, true);
    } catch (HTTPexception const& error) {
      return std::string(error.what());
    }
    return std::string(answer.getConst());
  };
  raw("&function=getDigitalItem&contactID=c1&path=Audit%7Ea.txt&lock=TRUE&login=ann");
  ASSERT_EQ(store.lockOwner("c1", "Audit~a.txt"), "ann");

  EXPECT_THAT(raw("&function=getDigitalItem&contactID=c1&path=Audit%7Ea.txt&lock=TRUE&login=jo"), testing::HasSubstr("423"));
  EXPECT_THAT(raw("&function=summarizeItem&path=c1%3AAudit%7Ea.txt&lockForEdit=1&login=jo"), testing::HasSubstr("423"));
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.txt"), "ann");
  for (std::string const& query : {std::string("&function=summarizeItem&path=c1%3AAudit%7Ea.txt&login=jo"),
                                   std::string("&function=getDigitalItem&contactID=c1&path=Audit%7Ea.txt&login=jo")}) {
    SmartTransaction reading(session);
    xcptref<SmartObject> const answered = session.importFrom(XString(raw(query).c_str()), nullptr, nullptr);
    ASSERT_TRUE(answered && answered->isDerivedFrom(DigitalItem::GetType())) << query;
    EXPECT_EQ(xcptref<DigitalItem>(answered)->getEditor(), "ann") << query;
    modify(answered)->shatter();
  }
  // Listed with the others: the folder's list names the editor too.
  std::string const listed = raw("&function=summarizeDigitalFoldersItems&contactID=c1&path=Audit%7E&login=jo");
  EXPECT_THAT(listed, testing::HasSubstr("ann")) << listed;

  // His own lock names nobody to him.
  raw("&function=unlockDigitalItem&contactID=c1&path=Audit%7Ea.txt&login=ann");
  EXPECT_THAT(raw("&function=getDigitalItem&contactID=c1&path=Audit%7Ea.txt&lock=TRUE&login=jo"), testing::Not(testing::HasSubstr("423")));
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.txt"), "jo");
  EXPECT_THAT(raw("&function=summarizeItem&path=c1%3AAudit%7Ea.txt&login=jo"), testing::Not(testing::HasSubstr("Editor")));
}
