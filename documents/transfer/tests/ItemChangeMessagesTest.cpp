#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/ItemChangeMessages.h"
#include "officedata/documents/DigitalFilePaths.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
class ItemChangeMessagesTest : public TransferTest
{
protected:
  void SetUp() override
  {
    TransferTest::SetUp();
    store.putItem("c1", "Audit Files~a&b.doc", itemText("ab"));
    store.putItem("c1", "Audit Files~c.doc", itemText("c"));
    store.putItem("c2", "Inbox~x.doc", itemText("x"));
  }

  template <typename Message>
  xcptref<Message> request(QObject* target, int eventNumber, std::function<void(Message&)> const& fill)
  {
    SmartTransaction making(session);
    xcptref<Message> const made(new Message(target, eventNumber));
    fill(*modify(made));
    return made;
  }

  DigitalFilePath const ab{"c1", "Audit Files", "a&b.doc"};
  DigitalFilePath const c{"c1", "Audit Files", "c.doc"};
};

using ChangeFill = std::function<void(ChangeItemMessage&)>;
} // namespace

TEST_F(ItemChangeMessagesTest, EachChangeSendsItsExactQueryAndPostsItsEvent)
{
  struct Case
  {
    char const* name;
    ChangeFill fill;
    std::vector<std::string> queries;
    std::string error;  // empty: success
  };
  DigitalFilePath const inbox("c2", "Inbox", "");
  std::vector<Case> const cases = {
    {"abort", [&](ChangeItemMessage& m) { m.abortItemLock(ab); },
     {"&function=abortItemLock&path=c1%3AAudit+Files%7Ea%26b.doc"}, ""},
    {"copy", [&](ChangeItemMessage& m) { m.copyItem(ab, inbox); },
     {"&function=copyDigitalItem&srcContactID=c1&srcPath=Audit+Files%7Ea%26b.doc&destContactID=c2&destPath=Inbox%7E"}, ""},
    {"move onto itself", [&](ChangeItemMessage& m) { m.moveItem(c, c); }, {}, ""},
    {"move", [&](ChangeItemMessage& m) { m.moveItem(c, DigitalFilePath("c1", "Audit Files", "d e.doc")); },
     {"&function=renameDigitalItem&oldContactID=c1&oldPath=Audit+Files%7Ec.doc&newContactID=c1&newPath=Audit+Files%7Ed+e.doc"},
     ""},
    {"share", [&](ChangeItemMessage& m) { m.shareItem(DigitalFilePath("c2", "Inbox", "x.doc"), DigitalFilePath("c1", "", "")); },
     {"&function=shareDigitalObject&oldContactID=c2&oldPath=Inbox%7Ex.doc&newContactID=c1&newPath=%7E"}, ""},
    {"abort of a missing item", [&](ChangeItemMessage& m) { m.abortItemLock(DigitalFilePath("c1", "Audit Files", "none")); },
     {"&function=abortItemLock&path=c1%3AAudit+Files%7Enone"}, "404 Not Found"},
    {"nothing to do", [](ChangeItemMessage&) {}, {}, ""},
  };
  start();
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    service.clearRequests();
    ChainWindow window(session);
    ASSERT_TRUE(runRequest(window, request<ChangeItemMessage>(&window, 1003, test.fill)));
    EXPECT_EQ(storeQueries(), test.queries);
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, test.error.empty() ? 1003 : 1000);
    EXPECT_THAT(window.events[0].error, testing::HasSubstr(test.error));
    EXPECT_FALSE(window.events[0].object);
    EXPECT_TRUE(window.events[0].values.empty());
  }
  EXPECT_FALSE(store.item("c2", "Inbox~a&b.doc").empty()) << "copied";
  EXPECT_FALSE(store.item("c1", "Audit Files~d e.doc").empty()) << "moved";
  EXPECT_TRUE(store.item("c1", "Audit Files~c.doc").empty());
}

TEST_F(ItemChangeMessagesTest, TheStoredModeReadsAsItsName)
{
  SmartTransaction making(session);
  xcptref<ChangeItemMessage> const message(new ChangeItemMessage(nullptr, 1003));
  modify(message)->shareItem(ab, c);
  std::string const text = services::exportText(message);
  EXPECT_THAT(text, testing::HasSubstr("kShareItem"));
  EXPECT_THAT(text, testing::HasSubstr("c1:Audit Files~a&b.doc"));
  modify(message)->shatter();
}

TEST_F(ItemChangeMessagesTest, UnlockingSendsThePathsAsOneStringValue)
{
  start();
  ChainWindow locking(session);
  xcptref<GetDigitalItemMessage> const fetch = fetchRequest(&locking, ab);
  ASSERT_TRUE(runChain(locking, fetch));
  ASSERT_EQ(store.lockOwner("c1", "Audit Files~a&b.doc"), "jo");

  struct Case
  {
    char const* name;
    std::vector<DigitalFilePath> items;
    std::string value;
    std::string error;
  };
  std::vector<Case> const cases = {
    {"two", {ab, c}, "c1:Audit Files~a&b.doc\nc1:Audit Files~c.doc\n", ""},
    {"none", {}, "", ""},
    {"a missing one", {DigitalFilePath("c1", "", "gone.doc")}, "c1:gone.doc\n", "404 Not Found"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    service.clearRequests();
    ChainWindow window(session);
    DigitalFilePaths paths;
    for (DigitalFilePath const& item : test.items)
      paths.addLast(item);
    ASSERT_TRUE(runRequest(window, request<ChangeItemsMessage>(&window, 1001, [&](ChangeItemsMessage& m) {
      m.unlockItems(paths);
    })));
    std::vector<Request> const requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    Request const& sent = requests[0];
    EXPECT_EQ(functionQuery(sent), "&function=unlockDigitalItems");
    EXPECT_EQ(sent.method, "PUT");
    SmartTransaction reading(session);
    xcptref<SmartObject> const body = services::importText(sent.body);
    ASSERT_TRUE(body && body->isOfType("SmartStringValue")) << sent.body;
    EXPECT_EQ(std::string(body->getXString("", "").getConst()), test.value);
    modify(body)->shatter();
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, test.error.empty() ? 1001 : 1000);
    EXPECT_THAT(window.events[0].error, testing::HasSubstr(test.error));
  }
  EXPECT_EQ(store.lockOwner("c1", "Audit Files~a&b.doc"), "");
}

TEST_F(ItemChangeMessagesTest, DeleteSendsTheContactAndThePath)
{
  start();
  struct Case
  {
    DigitalFilePath path;
    std::string query;
    int type;
  };
  std::vector<Case> const cases = {
    {ab, "&function=deleteDigitalObject&contactID=c1&path=Audit+Files%7Ea%26b.doc", 1004},
    {DigitalFilePath("c2", "Inbox", ""), "&function=deleteDigitalObject&contactID=c2&path=Inbox%7E", 1004},
    {DigitalFilePath("c2", "Nowhere", ""), "&function=deleteDigitalObject&contactID=c2&path=Nowhere%7E", 1000},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.query);
    service.clearRequests();
    ChainWindow window(session);
    ASSERT_TRUE(runRequest(window, request<DeleteDigitalObjectMessage>(&window, 1004, [&](DeleteDigitalObjectMessage& m) {
      m.setDigitalPath(test.path);
      EXPECT_EQ(m.getDigitalPath(), test.path);
    })));
    EXPECT_EQ(storeQueries(), std::vector<std::string>{test.query});
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, test.type);
  }
  EXPECT_TRUE(store.item("c1", "Audit Files~a&b.doc").empty());
  EXPECT_TRUE(store.item("c2", "Inbox~x.doc").empty());
}

TEST_F(ItemChangeMessagesTest, PropertiesArriveAsTheAnsweredObject)
{
  start();
  struct Case
  {
    char const* name;
    DigitalFilePath path;
    std::string answer;  // replaces the store's when set
    std::string query;
    std::string error;
  };
  std::vector<Case> const cases = {
    {"item", ab, "", "&function=getProperties&path=c1%3AAudit+Files%7Ea%26b.doc", ""},
    {"folder", DigitalFilePath("c1", "Audit Files", ""), "", "&function=getProperties&path=c1%3AAudit+Files%7E", ""},
    {"empty answer", c, " ", "&function=getProperties&path=c1%3AAudit+Files%7Ec.doc",
     "Received no content from the server."},
    {"no export", c, "500 Property store offline", "&function=getProperties&path=c1%3AAudit+Files%7Ec.doc",
     "500 Property store offline"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    service.clearRequests();
    if (!test.answer.empty()) {
      std::string const body = test.answer == " " ? std::string() : test.answer;
      store.answer("getProperties", [body](Request const&) { return Answer::text(body); });
    }
    ChainWindow window(session);
    ASSERT_TRUE(runRequest(window, request<GetPropertiesMessage>(&window, 1001, [&](GetPropertiesMessage& m) {
      m.setPath(test.path);
    })));
    EXPECT_EQ(storeQueries(), std::vector<std::string>{test.query});
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, test.error.empty() ? 1001 : 1000);
    EXPECT_EQ(window.events[0].error, test.error);
    EXPECT_EQ(bool(window.events[0].object), test.error.empty());
  }
}
