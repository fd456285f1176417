// The contact windows' requests through jo's real outbox and worker to the stand-in contact centre:
// each request exactly as the stand-in recorded it and the event its window receives, on success
// and on failure; a message cancelled in the outbox or whose window is gone posts nothing.
#include "contacts/ContactRequestMessages.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"
#include "skillsdk/tests/RequestMessageTestSupport.h"

#include "network/Log.h"
#include "objects/model/SmartTransaction.h"
#include "tests/support/CapturedLog.h"

#include <functional>
#include <string>

class ContactRequestMessagesTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    // Contact 404 keeps custom data: a value of its own and the branch Plans~Gold.
    xcptref<Contact> const contact = sampleContact("404");
    xcptref<SmartObject> const data(new SmartObject());
    modify(data)->setValue("Tier", "B");
    // The tildes make this one value three levels deep. A request for the branch Plans~Gold later
    // finds it under the short name Price.
    modify(data)->setValue("Plans~Gold~Price", "12");
    modify(contact)->addChild("CustomData", data);
    centre.putContact("404", exported(xcptref<SmartObject>(contact)));
  }

  // The fetched objects go before the database session.
  void TearDown() override
  {
    window.objects.clear();
    ContactListTest::TearDown();
  }

  // A request for the window, addressed to jo and filled; queued, and its outbox name returned.
  template <class Request>
  std::string queue(Request* made, std::function<void(Request&)> const& fill = {})
  {
    // The raw pointer is wrapped at once, so callers can pass a plain new expression and need not
    // keep or delete it. Without a fill function the message is queued with its contact unset,
    // which the tests of missing identifiers rely on.
    SmartTransaction making(session);
    xcptref<Request> const message(made);
    {
      // The write access lasts just for this block and has ended when the message is handed to the
      // outbox.
      typename xcptref<Request>::WriteAccess const write(message);
      write->addressToSelf();
      if (fill)
        fill(*write);
    }
    return Outbox::Get().saveMessageToOutbox(xcptref<Message>(message)).getConst();
  }

  // Waits until the worker handled everything and the posted answers have arrived.
  static void drain() { ASSERT_TRUE(eventually([] { return outboxIsEmpty(); })); }

  // As a member of the fixture the window outlives TearDown(), so it is still there for any event
  // posted while a test runs.
  ObjectKeepingWindow window;
};

TEST_F(ContactRequestMessagesTest, TheAccessLogIsWrittenWithItsTypeAndAnswersNothing)
{
  // The lambda is wrapped in std::function by hand because Request is also deduced from that
  // parameter, and a bare lambda would make the deduction fail.
  queue(new ContactAccessMessage(&window, 1001), std::function<void(ContactAccessMessage&)>([](auto& m) {
          m.setContactID("101");
          m.setTabName("General Tab");
        }));
  queue(new ContactAccessMessage(&window, 1001), std::function<void(ContactAccessMessage&)>([](auto& m) {
          m.setContactID("a&b=c");
          m.setTabName("Notes");
          m.setAccessType(AccessLogEntry::kAccessUpdated);
        }));
  // An assertion that fails inside drain() ends only that helper, not the test, so the number of
  // requests is asserted before any of them is indexed.
  drain();
  auto const sent = centre.requestsFor("addAccessEntry");
  ASSERT_EQ(sent.size(), 2u);
  // The first message never sets an access type, so the 4 is the default. The space in the tab
  // name travels as a plus sign.
  EXPECT_EQ(functionPart(sent[0]), "&function=addAccessEntry&contactID=101&tabName=General+Tab&accessType=4");
  EXPECT_EQ(sent[1].param("contactID"), "a&b=c");
  EXPECT_EQ(sent[1].param("accessType"), "2");
  EXPECT_TRUE(window.received.empty());

  // A refusal goes to the outbox worker: the window still hears nothing.
  centre.answer("addAccessEntry", [](Request const&) { return Answer::text("<html><body>denied</body></html>"); });
  queue(new ContactAccessMessage(&window, 1001),
        std::function<void(ContactAccessMessage&)>([](auto& m) { m.setContactID("101"); }));
  drain();
  // The count rises from 2 to 3, which proves that the refused request did go out and that the
  // silence of the window is not due to a message that was never sent.
  EXPECT_EQ(centre.requestsFor("addAccessEntry").size(), 3u);
  EXPECT_TRUE(window.received.empty());
}

TEST_F(ContactRequestMessagesTest, TheStoredFieldsAreTheClassesOwnWithTheAccessTypeNamed)
{
  // Nothing is queued here; the messages are built and read directly. The access type is stored as
  // its number followed by its name in brackets, and the setter must replace both parts.
  SmartTransaction making(session);
  xcptref<ContactAccessMessage> const access(new ContactAccessMessage(&window, 1001));
  EXPECT_EQ(std::string(access->getXString(ContactAccessMessage::kAccessType, "")), "4 (kAccessViewed)");
  modify(access)->setAccessType(AccessLogEntry::kAccessUpdated);
  EXPECT_EQ(std::string(access->getXString(ContactAccessMessage::kAccessType, "")), "2 (kAccessUpdated)");
  // This class takes the contact in its constructor, where the other requests have it set
  // afterwards.
  xcptref<ResetPCSpasswordMessage> const reset(new ResetPCSpasswordMessage("101", &window, 1001));
  EXPECT_EQ(std::string(reset->getContactID()), "101");
  // Creation by name works only for classes known to the object factory, so a class that is not
  // registered shows up here as a null reference, with its name in the failure text.
  for (char const* type : {"ContactAccessMessage", "GetAccountExecutiveMessage", "GetContactMessage",
                           "GetCustomDataMessage", "ResetPCSpasswordMessage"}) {
    xcptref<SmartObject> const made = SmartObject::CreateOfType(type);
    ASSERT_FALSE(made.isNull()) << type;
    EXPECT_TRUE(made->isOfType(type));
    EXPECT_TRUE(made->isDerivedFrom("QtRequestMessage"));
  }
}

TEST_F(ContactRequestMessagesTest, TheExecutiveAndTheContactArriveAsObjectsOfTheirEvents)
{
  // Contact 101 is asked about and 202 is its executive, so an event that carried the contact
  // itself would be noticed by its name.
  centre.setAccountExecutiveOf("101", "202");
  queue(new GetAccountExecutiveMessage(&window, 1003),
        std::function<void(GetAccountExecutiveMessage&)>([](auto& m) { m.setContactID("101"); }));
  queue(new GetContactMessage(&window, 1001),
        std::function<void(GetContactMessage&)>([](auto& m) { m.setContactID("303"); }));
  drain();
  // The events arrive in the order in which the messages were queued: the executive under 1003
  // first, then the contact under 1001.
  ASSERT_EQ(window.received.size(), 2u);
  EXPECT_EQ(functionPart(centre.requestsFor("getAccountExecutive").at(0)), "&function=getAccountExecutive&id=101");
  EXPECT_EQ(window.received[0].type, 1003);
  EXPECT_TRUE(window.received[0].hasObject);
  EXPECT_EQ(window.received[0].objectName, "202");
  EXPECT_EQ(functionPart(centre.requestsFor("getContact").at(0)), "&function=getContact&id=303");
  EXPECT_EQ(window.received[1].type, 1001);
  EXPECT_EQ(window.received[1].objectName, "303");
}

TEST_F(ContactRequestMessagesTest, AFailedExecutiveIsLoggedWithTheContactAndTheWindowHearsNothing)
{
  // The capture has to exist before the messages run, or the first failure would be logged without
  // being seen.
  CapturedLog log;
  // No executive: "404 Not Found"; then an export of the wrong class.
  queue(new GetAccountExecutiveMessage(&window, 1003),
        std::function<void(GetAccountExecutiveMessage&)>([](auto& m) { m.setContactID("101"); }));
  drain();
  centre.answer("getAccountExecutive", [this](Request const&) { return Answer::text(centre.contact("202")); });
  queue(new GetAccountExecutiveMessage(&window, 1003),
        std::function<void(GetAccountExecutiveMessage&)>([](auto& m) { m.setContactID("303"); }));
  drain();
  EXPECT_TRUE(window.received.empty());
  std::string const written = log.text();
  EXPECT_NE(written.find("Could not fetch the account executive of the contact 101: 404 Not Found"), std::string::npos)
    << written;
  EXPECT_NE(written.find("Could not fetch the account executive of the contact 303: The contact centre answered a "
                         "Contact"),
            std::string::npos)
    << written;
}

TEST_F(ContactRequestMessagesTest, BadAnswersToAContactReachTheWindowAsErrorsWithReadableTexts)
{
  struct Case
  {
    char const* what;
    ServiceStandIn::Handler answer;
    // An empty text means that the wording is left open and just some error text is required.
    char const* error;
  };
  Case const cases[] = {
    {"unknown", nullptr, "404 Not Found"},
    {"empty", [](Request const&) { return Answer::text(""); }, "Received no content from the server."},
    {"no export", [](Request const&) { return Answer::text("Sorry, no."); }, "Sorry, no."},
    {"another class", [](Request const&) { return Answer::text(exported(xcptref<SmartObject>(new SmartObject()))); },
     "The contact centre sent no contact for the identifier 999."},
    {"dropped", [](Request const&) { return ServiceStandIn::NoAnswer(); }, ""},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    // Without this the events of earlier rows would add up and the size check below would fail
    // from the second row on.
    window.received.clear();
    if (each.answer)
      centre.answer("getContact", each.answer);
    queue(new GetContactMessage(&window, 1001),
          std::function<void(GetContactMessage&)>([](auto& m) { m.setContactID("999"); }));
    drain();
    ASSERT_EQ(window.received.size(), 1u);
    // The message was created with 1001 for success; a failure arrives under 1000 instead, with
    // its text in the error field.
    EXPECT_EQ(window.received[0].type, 1000);
    EXPECT_EQ(window.received[0].title, "");
    if (*each.error)
      EXPECT_NE(window.received[0].error.find(each.error), std::string::npos) << window.received[0].error;
    else
      EXPECT_FALSE(window.received[0].error.empty());
  }
}

TEST_F(ContactRequestMessagesTest, CustomDataIsAskedByPathOfTheContactAndItsSubBranch)
{
  // The two numbers differ on purpose: 1002 for the whole custom data and 1001 for the branch show
  // that each answer comes back under the number of its own message.
  queue(new GetCustomDataMessage(&window, 1002),
        std::function<void(GetCustomDataMessage&)>([](auto& m) { m.setValue(GetCustomDataMessage::kContactID, "404"); }));
  queue(new GetCustomDataMessage(&window, 1001), std::function<void(GetCustomDataMessage&)>([](auto& m) {
          m.setValue(GetCustomDataMessage::kContactID, "404");
          m.setValue(GetCustomDataMessage::kSubBranch, "Plans~Gold");
        }));
  // Without an identifier, or with an empty one, nothing is sent.
  queue(new GetCustomDataMessage(&window, 1001));
  queue(new GetCustomDataMessage(&window, 1001), std::function<void(GetCustomDataMessage&)>(
                                                   [](auto& m) { m.setValue(GetCustomDataMessage::kContactID, ""); }));
  // A contact without custom data.
  queue(new GetCustomDataMessage(&window, 1001),
        std::function<void(GetCustomDataMessage&)>([](auto& m) { m.setValue(GetCustomDataMessage::kContactID, "101"); }));
  drain();

  // Five messages are queued but three requests are recorded, because the two without a usable
  // identifier fail before anything is sent.
  auto const sent = centre.service().requestsFor("getCustomData");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].param("expert"), "Vevoruv");
  // On the wire each tilde is escaped as %7E; param() gives the decoded path, which is why the two
  // checks below are written with plain tildes.
  EXPECT_EQ(functionPart(sent[0]), "&function=getCustomData&path=ContactCentre%7EContacts%7E404%7ECustomData");
  EXPECT_EQ(sent[1].param("path"), "ContactCentre~Contacts~404~CustomData~Plans~Gold");
  EXPECT_EQ(sent[2].param("path"), "ContactCentre~Contacts~101~CustomData");

  ASSERT_EQ(window.received.size(), 5u);
  EXPECT_EQ(window.received[0].type, 1002);
  EXPECT_TRUE(window.received[0].hasObject);
  // Failures add no object, so the indexes of the two lists drift apart: received 0, 1 and 4
  // belong to objects 0, 1 and 2.
  ASSERT_EQ(window.objects.size(), 3u);
  EXPECT_EQ(std::string(window.objects[0]->getXString("Tier", "")), "B");
  EXPECT_EQ(window.received[1].type, 1001);
  // The answer is the branch itself, so Price is read directly below it and not by the full path.
  EXPECT_EQ(std::string(window.objects[1]->getXString("Price", "")), "12");
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(window.received[i].type, 1000) << i;
    EXPECT_FALSE(window.received[i].error.empty()) << i;
  }
  // The service's 404 for a contact without custom data is no failure: an empty record.
  EXPECT_EQ(window.received[4].type, 1001);
  EXPECT_TRUE(window.received[4].hasObject);
  EXPECT_EQ(window.objects[2]->getNumChildren(), 0u);
}

TEST_F(ContactRequestMessagesTest, APasswordResetAnswersItsOwnNumberOrTheRefusalWithoutHeader)
{
  queue(new ResetPCSpasswordMessage("a b", &window, 1001));
  drain();
  EXPECT_EQ(functionPart(centre.requestsFor("resetPCSpassword").at(0)), "&function=resetPCSpassword&contactID=a+b");
  // A successful reset is a bare event: its number is all the window gets, with neither an object
  // nor values.
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0].type, 1001);
  EXPECT_FALSE(window.received[0].hasObject);
  EXPECT_TRUE(window.received[0].values.empty());

  window.received.clear();
  // The tags are left open in this answer, and the window must still get the text without any
  // markup.
  centre.answer("resetPCSpassword", [](Request const&) {
    return Answer::text("<b><font color=red>403 No Private Client Site for this contact");
  });
  queue(new ResetPCSpasswordMessage("101", &window, 1001));
  drain();
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, "403 No Private Client Site for this contact");
}

TEST_F(ContactRequestMessagesTest, ACancelledMessageOrAClosedWindowGetsNothingOnSuccessOrError)
{
  // The message is cancelled while the stand-in holds the answer.
  std::string name;
  // The handler below captures both strings by reference and reads them when the request comes in,
  // so each pass of the loop can change them without setting a new handler.
  std::string answer;
  centre.answer("getContact", [&](Request const&) {
    Outbox::Get().cancelMessage(name.c_str());
    return Answer::text(answer);
  });
  for (std::string const& text : {centre.contact("101"), std::string("404 Not Found")}) {
    answer = text;
    // The connection is off while the message is queued, so the handler cannot run before its name
    // has been assigned. Otherwise it could cancel with a name that is still empty or from the
    // previous pass.
    Outbox::Get().setInternetConnection(false);
    name = queue(new GetContactMessage(&window, 1001),
                 std::function<void(GetContactMessage&)>([](auto& m) { m.setContactID("101"); }));
    Outbox::Get().setInternetConnection(true);
    drain();
  }
  // Both requests did reach the centre, one answered with a contact and one with an error. The
  // cancellation came after sending, so what is held back is the event.
  EXPECT_EQ(centre.requestsFor("getContact").size(), 2u);
  EXPECT_TRUE(window.received.empty());

  // The window closes before the worker runs.
  auto closing = std::make_unique<RecordingWindow>();
  // The worker must not start while the window is still alive, so the connection stays off until
  // closing has been destroyed.
  Outbox::Get().setInternetConnection(false);
  queue(new ResetPCSpasswordMessage("101", closing.get(), 1001));
  // Without a contact this message fails before sending, so the pair covers a success and an error
  // for a window that is gone.
  queue(new GetCustomDataMessage(closing.get(), 1001));
  closing.reset();
  Outbox::Get().setInternetConnection(true);
  drain();
  // A closed window does not stop the request itself; the reset is still carried out once.
  EXPECT_EQ(centre.requestsFor("resetPCSpassword").size(), 1u);
}
