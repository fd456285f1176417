#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/OpenDigitalItemMessage.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/documents/DigitalMessage.h"
#include "tests/support/ContactCentreStandIn.h"

#include "skillsdk/SkillSetManager.h"

#include <QMainWindow>

#include <gmock/gmock.h>

namespace
{
class OpenDigitalItemMessageTest : public TransferTest
{
protected:
  void SetUp() override
  {
    // The base class goes first: the store, session and service used below belong to it.
    TransferTest::SetUp();
    store.putItem("c1", "Mail~Inbox~m 1.msg", itemText("message"));
    store.putItem("c1", "Notes~n&1", itemText("note"));
    store.putItem("c1", "Docs~d.txt", itemText("document"));
    SmartTransaction making(session);
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setName("c1");
    modify(contact)->setFirstName("Ann");
    contacts.putContact("c1", services::exportText(contact));
    modify(contact)->shatter();
  }

  // Rows are filled by position, so the order of these fields matters to the tables below. A row
  // that stops early keeps the defaults, such as an empty linkPath.
  struct Entry
  {
    char const* contact = "c1";
    char const* smartPath = "";
    char const* itemName = "";
    char const* mimeType = "";
    bool form = false;
    char const* linkPath = "";
  };

  // Builds the request inside its own transaction, which ends on return, before the request is
  // run. An answer carrying an item arrives as event type 1001, the number given here; a failure
  // arrives as 1000.
  xcptref<OpenDigitalItemMessage> openRequest(QObject* target, Entry const& entry)
  {
    SmartTransaction making(session);
    xcptref<OpenDigitalItemMessage> const request(new OpenDigitalItemMessage(target, 1001));
    modify(request)->setContactID(entry.contact);
    modify(request)->setDigitalItemSmartPath(entry.smartPath);
    modify(request)->setDigitalItemName(entry.itemName);
    modify(request)->setMIMEtype(entry.mimeType);
    modify(request)->setForm(entry.form);
    modify(request)->setLinkPath(entry.linkPath);
    modify(request)->setProjectID("P7");
    return request;
  }

  ContactCentreStandIn contacts{service};
};
} // namespace

TEST_F(OpenDigitalItemMessageTest, TheMIMEtypeChoosesBeforeTheFormFlag)
{
  struct Case
  {
    char const* name;
    Entry entry;
    // Expected queries in encoded form: "~" becomes %7E, a space "+", and "&" %26, so "Notes~n&1"
    // is sent as Notes%7En%261.
    std::vector<std::string> queries;
    std::string content;  // of the item that arrives; empty: none
    bool withContact;
    char const* formURL;  // null: no form address
  };
  // In the first row the item name replaces the last part of the path: "Mail~Inbox~placeholder"
  // with "m 1.msg" asks for "Mail~Inbox~m 1.msg". Its form flag is set, yet the item is fetched as
  // a message. The two form rows lack a contact or a path: they still send the unlock and end with
  // an empty address.
  std::vector<Case> const cases = {
    {"a filed message under its item name, even as a form",
     {"c1", "Mail~Inbox~placeholder", "m 1.msg", DigitalMessage::kMIMEdigitalMessage, true},
     {"&function=getDigitalItem&contactID=c1&path=Mail%7EInbox%7Em+1.msg"},
     "message",
     false,
     nullptr},
    {"a note with its contact",
     {"c1", "Notes~n&1", "", ContactNote::kMIMEcontactNote, false},
     {"&function=getDigitalItem&contactID=c1&path=Notes%7En%261&lock=TRUE"},
     "note",
     true,
     nullptr},
    {"a form without contact", {"", "Projects~P~Forms~f.htmlf", "", "text/html", true},
     {"&function=unlockDigitalItem&contactID=&path=Projects%7EP%7EForms%7Ef.htmlf"}, "", false, ""},
    {"a form without path", {"c1", "", "", "text/html", true},
     {"&function=unlockDigitalItem&contactID=c1&path="}, "", false, ""},
    {"a document", {"c1", "Docs~d.txt", "", "text/plain", false},
     {"&function=getDigitalItem&contactID=c1&path=Docs%7Ed.txt&lock=TRUE"}, "document", false, nullptr},
  };
  start();
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    // Drops the requests of the row before, so that storeQueries compares this row's alone.
    service.clearRequests();
    ChainWindow window(session);
    TransferWanted::Set(&window);
    ASSERT_TRUE(runRequest(window, openRequest(&window, test.entry)));
    EXPECT_EQ(storeQueries(), test.queries);
    ASSERT_EQ(window.events.size(), 1u);
    ChainEvent const& got = window.events[0];
    EXPECT_EQ(got.type, 1001) << got.error;
    ASSERT_TRUE(got.object);
    if (!test.content.empty()) {
      EXPECT_EQ(contentOf(got.object), test.content);
    }
    SmartTransaction reading(session);
    EXPECT_EQ(bool(got.object->getChildWithName(ContactNote::kContact)), test.withContact);
    if (test.formURL) {
      // The default "?" tells a missing address from an empty one: a row expecting "" fails if the
      // value was not set at all.
      EXPECT_EQ(std::string(got.object->getXString(OpenDigitalItemMessage::kFormURL, "?").getConst()), test.formURL);
    }
  }
  // The message was asked for without lock=TRUE and stays unlocked; the note and the document were
  // asked for with it and remain locked for jo.
  EXPECT_EQ(store.lockOwner("c1", "Mail~Inbox~m 1.msg"), "");
  EXPECT_EQ(store.lockOwner("c1", "Notes~n&1"), "jo");
  EXPECT_EQ(store.lockOwner("c1", "Docs~d.txt"), "jo");
}

TEST_F(OpenDigitalItemMessageTest, AFormsAddressComesFromItsLinkOrElseItsPath)
{
  std::string address;
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setName("FormURL");
    // The address is filed under the contact's ID, the same "c1" the request carries.
    modify(answer)->setValue("c1", "https://forms.example/f?c=c1");
    address = services::exportText(answer);
    modify(answer)->shatter();
  }
  service.on("DadavediVurara", "getFormURL", [address](Request const&) { return Answer::text(address); });
  service.on("DadavediVurara", "COM_GET_PAGE", [](Request const&) { return Answer::text("200 OK SessionID=S-9 "); });
  struct Case
  {
    Entry entry;
    std::string formPath;
  };
  // The first two parts of the path are dropped: "Projects~P7~Forms~f.htmlf" is asked for as
  // "Forms~f.htmlf". With a link path, that one is shortened instead, giving "Forms~g.htmlf".
  std::vector<Case> const cases = {
    {{"c1", "Projects~P7~Forms~f.htmlf", "", "text/html", true, ""}, "Forms~f.htmlf"},
    {{"c1", "Projects~P7~Forms~f.htmlf", "", "text/html", true, "Links~Shared~Forms~g.htmlf"}, "Forms~g.htmlf"},
  };
  start();
  for (Case const& test : cases) {
    SCOPED_TRACE(test.formPath);
    service.clearRequests();
    ChainWindow window(session);
    TransferWanted::Set(&window);
    ASSERT_TRUE(runRequest(window, openRequest(&window, test.entry)));
    std::vector<Request> const asked = service.requestsFor("getFormURL");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].param("formPath"), test.formPath);
    EXPECT_EQ(asked[0].param("contactID"), "c1");
    EXPECT_EQ(asked[0].param("projectID"), "P7");
    // The unlock names the item's own path in both rows, even where the form's address came from
    // the link.
    EXPECT_EQ(storeQueries(),
              std::vector<std::string>{"&function=unlockDigitalItem&contactID=c1&path=Projects%7EP7%7EForms%7Ef.htmlf"});
    ASSERT_EQ(window.events.size(), 1u);
    ASSERT_TRUE(window.events[0].object) << window.events[0].error;
    SmartTransaction reading(session);
    // The session ID is taken from the page answer "200 OK SessionID=S-9 " and joined with "&", as
    // the address already has a query.
    EXPECT_STREQ(window.events[0].object->getXString(OpenDigitalItemMessage::kFormURL, "").getConst(),
                 "https://forms.example/f?c=c1&sessionID=S-9");
  }
}

TEST_F(OpenDigitalItemMessageTest, FailuresPostOneErrorAndAnUnwantedOpenNothing)
{
  // The main window hears "opening" once for the open that runs, whatever its outcome.
  QMainWindow mainWindow;
  StatusNoteCatcher catcher;
  mainWindow.installEventFilter(&catcher);
  SkillSetManager::MagentDlg = &mainWindow;

  start();
  ChainWindow window(session);
  TransferWanted::Set(&window);
  // The run itself succeeds although the item does not exist; the failure shows only in the posted
  // event.
  ASSERT_TRUE(runRequest(window, openRequest(&window, {"c1", "Docs~gone.txt", "", "text/plain", false})));
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_EQ(window.events[0].type, 1000);
  EXPECT_THAT(window.events[0].error, testing::HasSubstr("404 Not Found"));

  service.clearRequests();
  // From here the window no longer wants the transfer, so the same kind of request sends nothing,
  // takes no lock and leaves the event count at the one from before.
  TransferWanted::Clear(&window);
  ASSERT_TRUE(runSilentRequest(openRequest(&window, {"c1", "Docs~d.txt", "", "text/plain", false})));
  EXPECT_EQ(window.events.size(), 1u);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(store.lockOwner("c1", "Docs~d.txt"), "");

  // Delivers the notes still queued for the main window, so the catcher has them before they are
  // compared. Two opens were run, but the unwanted one adds no note.
  QApplication::sendPostedEvents(&mainWindow);
  SkillSetManager::MagentDlg = nullptr;
  EXPECT_EQ(catcher.notes, std::vector<std::string>{"opening digital item(s)..."});
}
