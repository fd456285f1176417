// The contact centre's requests as the service receives them (query, method, body) and what the
// client makes of the answers, against the stand-in contact centre; then its answers gone wrong.
#include "messengerdata/Outbox.h"
#include "messengerdata/SendObjectsMessage.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartValue.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/tests/ContactCentreTestSupport.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace {

// The name is read through a Buffer that getName fills, then copied out as the function returns,
// since the Buffer ends with the call. obj must not be null; described checks that first.
std::string nameOfObject(xcptref<SmartObject> const& obj)
{
  Buffer name;
  obj->getName(name);
  return name.getConst();
}

// The object's type, name and child names, as one text: "Contact c42 [...]".
std::string described(xcptref<SmartObject> const& obj)
{
  // A null reference becomes a word of its own, so a missing object shows up as a readable
  // mismatch instead of a crash in getType.
  if (obj.isNull())
    return "null";
  // An object without a name leaves its place empty between two spaces, which is why unnamed
  // collections are expected as "SmartObject  [c42,c99]" with a double space.
  std::string text = std::string(obj->getType()) + " " + nameOfObject(obj) + " [";
  XStringList names;
  // The names are joined in the order getChildNames gives them, so the expected texts depend on
  // that order too.
  obj->getChildNames(names);
  for (uint32_t i = 0; i < names.getLength(); ++i)
    text += std::string(i ? "," : "") + names.getAtIndex(i);
  return text + "]";
}

// A contact to send, not yet at the centre: no name, a member name, a shared mobile number.
xcptref<Contact> newContact()
{
  // The empty name lets a test see whether addContact gave the contact an identifier: it becomes
  // "c1001" after a good answer and stays "" after a refused one.
  xcptref<Contact> const contact = sampleContact("");
  modify(contact)->shareMobilePhone("555-0111");
  return contact;
}

// Turns the outcome of a call into text that one EXPECT_EQ can compare. The code is written only
// for an HTTPexception; after another outcome the caller's string still holds its earlier value.
// Exceptions of other types pass through to the test.
std::string failure(std::function<void()> const& call, std::string* code = nullptr)
{
  try {
    // Handlers are tried in order, so the HTTP one stands before the general one: it is the one
    // that also copies the error code.
    call();
  } catch (HTTPexception const& e) {
    // A std::string must not be built from a null pointer, so an exception without a code gives
    // "".
    if (code)
      *code = e.getHTTPerrorCode() ? e.getHTTPerrorCode() : "";
    return e.what();
  } catch (XException const& e) {
    return e.what();
  }
  // A call that wrongly succeeds returns this text, which matches no expected error, so the check
  // fails instead of passing unnoticed.
  return "no exception";
}

} // namespace

class ContactCentreRequestTest : public ContactCentreTest
{
protected:
  // Every test starts with two contacts, c42 and c7, and with c7 as c42's account executive.
  // Expected identifiers and search results below count on exactly these.
  void SetUp() override
  {
    ContactCentreTest::SetUp();
    centre.putContact("c42", exported(xcptref<SmartObject>(sampleContact("c42"))));
    xcptref<Contact> const executive = sampleContact("c7");
    // The executive gets names and a member name of her own so that results can tell her from c42.
    // With the last name Exec she stays out of the "Sm*" search, while the search by company finds
    // both.
    modify(executive)->setFirstName("Eve");
    modify(executive)->setLastName("Exec");
    modify(executive)->setMember("eexec");
    centre.putContact("c7", exported(xcptref<SmartObject>(executive)));
    centre.setAccountExecutiveOf("c42", "c7");
  }
};

TEST_F(ContactCentreRequestTest, EveryRequestIsSentAsTheCentreExpectsAndItsAnswerTaken)
{
  xcptref<Contact> const added = newContact();
  // Exported before the call, because addContact names the contact c1001 from the answer and a
  // later export would no longer equal the body that was sent.
  std::string const addedExport = exported(xcptref<SmartObject>(added));
  xcptref<Contact> const changed = sampleContact("c42");
  modify(changed)->setFirstName("Annie");
  // Taken before the call for the same reason: changeContact writes the new version into this
  // object.
  std::string const changedExport = exported(xcptref<SmartObject>(changed));
  // c42 is known to the centre and c99 is not, so the getContactSummariesFor row can show that
  // unknown identifiers are dropped from the answer.
  xcptref<SmartObject> collection = SmartObject::CreateCollectionFrom([] {
    XStringList ids;
    ids.addLast("c42");
    ids.addLast("c99");
    return ids;
  }());
  std::string const collectionExport = exported(collection);

  struct Row
  {
    char const* function;
    std::function<std::string()> call;
    std::string query;  // from "&function=" on, without the member's identity
    std::string method;
    std::string body;
    std::string result;
  };
  // The lambdas capture the contacts and the collection by reference and send nothing until the
  // loop calls them, so those objects must outlive the table.
  Row const rows[] = {
      {"getContact", [&] {
         xcptref<Contact> const contact = api.getContact("c42");
         return std::string(contact->getType()) + " " + nameOfObject(xcptref<SmartObject>(contact)) + " " +
                contact->getFirstName().getConst();
       },
       "&function=getContact&id=c42", "GET", "", "Contact c42 Ann"},
      {"getContactID", [&] {
         // Two requests in one row: the known member gives "c7", the unknown one gives "", hence
         // "c7|". The loop checks the query of the last request, so the name with a space, "&" and
         // "=" comes second.
         std::string const known = api.getContactID("eexec").getConst();
         return known + "|" + api.getContactID("jo smith&x=1").getConst();
       },
       "&function=getContactID&ename=jo+smith%26x%3D1", "GET", "", "c7|"},
      // The flags in their order, whatever the order of the parameters; the department made safe.
      {"addContact", [&] {
         // The result joins the returned identifier, the contact's name and its member name,
         // showing that the identifier is both returned and written into the caller's object.
         std::string const result = api.addContact(added, true, false, true, "Estate & Tax").getConst();
         return result + " " + nameOfObject(xcptref<SmartObject>(added)) + " " + added->getMember().getConst();
       },
       "&function=addContact&newOffice=1&shareMobilePhone=1&import=1&department=Estate+%26+Tax", "PUT",
       addedExport, "c1001 c1001 asmith"},
      {"changeContact", [&] {
         // The two true flags are sent as "=1" and the false one is left out altogether, not sent
         // as 0. The version "2" is read from the caller's object, so it came from the answer.
         api.changeContact(changed, true, true, false);
         return std::string(changed->getXString(Contact::kVersion, "").getConst());
       },
       "&function=changeContact&newHome=1&newOffice=1", "PUT", changedExport, "2"},
      // An outside identifier adds no parameter of its own.
      {"deleteContact", [&] {
         // The null index name still sends its parameter, with an empty value.
         api.deleteContact("ann@work.example&function=wipe", nullptr);
         return std::string("done");
       },
       "&function=deleteContact&id=ann%40work.example%26function%3Dwipe&indexName=", "GET", "", "done"},
      {"getAccountExecutive", [&] {
         xcptref<ContactSummary> const summary = api.getAccountExecutive("c42");
         return described(xcptref<SmartObject>(summary)) + " " + summary->getLastName().getConst();
       },
       "&function=getAccountExecutive&id=c42", "GET", "",
       "ContactSummary c7 [ClientID,CompanyName,ContactID,Email,FirstName,LastName,NickName,PhoneExt,"
       "PhoneNumber,VeskmemberName] Exec"},
      {"getOfficeQueries", [&] { return described(api.getOfficeQueries()); }, "&function=getOfficeQueries",
       "GET", "", "SmartObject Queries [City,Company Name,Zip]"},
      {"getHomeQueries", [&] { return described(api.getHomeQueries()); }, "&function=getHomeQueries", "GET",
       "", "SmartObject Queries [City,Zip]"},
      {"searchOffice", [&] {
         // The query name is the first argument but the last parameter. The children are named by
         // contact identifier although they are of type Office.
         xcptref<SmartObject> const found = api.searchOffice("Company Name", "Smith & Co");
         return described(found) + " " + found->getChildWithName("c42")->getType();
       },
       "&function=searchOffice&search=Smith+%26+Co&query=Company+Name", "GET", "", "SmartObject Found [c1001,c42,c7] Office"},
      {"searchHome", [&] { return described(api.searchHome("Zip", "9*")); },
       "&function=searchHome&search=9%2A&query=Zip", "GET", "", "SmartObject Found []"},
      {"updateContactsColor", [&] {
         // The color goes out in decimal: 0x1ff8000 is 16777216 + 15728640 + 983040 + 32768 =
         // 33521664.
         api.updateContactsColor("c 42", 0x1ff8000u);
         return std::string("done");
       },
       "&function=updateContactsColor&contactID=c+42&color=33521664", "GET", "", "done"},
      // The contact identifier made safe as well as the tab's name.
      {"addAccessEntry", [&] {
         // The "&accessType=0" inside the identifier is encoded as part of contactID, so the one
         // real accessType is the 9 at the end.
         api.addAccessEntry("c42&accessType=0", AccessLogEntry::kAccessUpdateAborted, "Credit Repair: Disputes");
         return std::string("done");
       },
       "&function=addAccessEntry&contactID=c42%26accessType%3D0&tabName=Credit+Repair%3A+Disputes&accessType=9",
       "GET", "", "done"},
      // The collection is sent as it is and stays; only known contacts come back.
      {"getContactSummariesFor", [&] {
         // The collection is described again after the call: it still lists c42 and c99, so the
         // answer did not replace the caller's object.
         xcptref<SmartObject> const found = api.getContactSummariesFor(collection);
         return described(found) + " " + found->getChildWithName("c42")->getType() + " " +
                described(collection);
       },
       "&function=getContactSummariesFor", "PUT", collectionExport,
       "SmartObject  [c42] ContactSummary SmartObject  [c42,c99]"},
      {"getContactQueries", [&] { return described(api.getContactQueries()); }, "&function=getContactQueries",
       "GET", "", "SmartObject Queries [Account Executive,Company Name,Last Name]"},
      {"getContactOptions", [&] {
         // The label comes back with its #...# markers untouched; fetching the options fills in no
         // names.
         xcptref<SmartObject> const options = api.getContactOptions();
         return described(options) + " " + options->getXString("RuzizorEdezivuLabel", "").getConst();
       },
       "&function=getContactOptions", "GET", "",
       "ContactOptions ContactOptions [RuzizorEdezivuLabel,RuzizorEdezivuTip] #LastName#, #FirstName#"},
      {"searchContacts", [&] { return described(api.searchContacts("Last Name", "Sm*")); },
       "&function=searchContacts&search=Sm%2A&query=Last+Name", "GET", "", "SmartObject  [c1001,c42]"},
  };
  for (Row const& row : rows) {
    // Forgets the requests of earlier rows and of the fixture, so what is found below was sent by
    // this row.
    service.clearRequests();
    EXPECT_EQ(row.call(), row.result) << row.function;
    std::vector<ServiceStandIn::Request> const sent = centre.requestsFor(row.function);
    // Stops the test here when nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty()) << row.function;
    ServiceStandIn::Request const& last = sent.back();
    EXPECT_EQ(functionQuery(last), row.query) << row.function;
    EXPECT_EQ(last.method, row.method) << row.function;
    EXPECT_EQ(last.body, row.body) << row.function;
    EXPECT_EQ(last.param("expert"), "ContactCentre") << row.function;
    EXPECT_EQ(last.param("vendor"), "Tormix") << row.function;
    // The login contains a space, so this also shows that the member's identity survives encoding.
    EXPECT_EQ(last.param("login"), "jo smith") << row.function;
  }
  // The centre took the new and the changed contact.
  EXPECT_EQ(centre.contactIDs(), (std::vector<std::string>{"c1001", "c42", "c7"}));
  EXPECT_NE(centre.contact("c42").find("FirstName Annie"), std::string::npos);
}

TEST_F(ContactCentreRequestTest, AnswersGoneWrongAreClearErrorsAndChangeNothing)
{
  std::string code;
  EXPECT_EQ(failure([&] { api.getContact("c404"); }, &code), "404 Not Found");
  EXPECT_EQ(code, PConnection::k404notFound);

  // An empty body counts as an error for getContact, with the "no content" code, whereas the list
  // requests further down turn the same body into an empty collection.
  centre.answer("getContact", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(""); });
  EXPECT_EQ(failure([&] { api.getContact("c42"); }, &code), "Received no content from the server.");
  EXPECT_EQ(code, PConnection::k204noContent);

  centre.answer("getContact", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("The contact is locked.");
  });
  EXPECT_EQ(failure([&] { api.getContact("c42"); }), "The contact is locked.");

  // A root that is no contact: nothing comes back and the branch is removed.
  xcptref<SmartObject> const office(new Office());
  modify(office)->setValue(Office::kCompanyName, "Smith & Co");
  std::string const officeExport = exported(office);
  // The handler refers to officeExport, which therefore has to live as long as the handler can be
  // called. The same text serves getAccountExecutive later.
  centre.answer("getContact", [&](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(officeExport); });
  // A wrong type gives null here, not an exception, so callers of getContact must check for null.
  // getAccountExecutive throws for the very same answer.
  EXPECT_TRUE(api.getContact("c42").isNull());

  centre.answer("getContactID", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("403 Authentication failed");
  });
  EXPECT_EQ(failure([&] { api.getContactID("asmith"); }), "403 Authentication failed");

  // "200 OK" without "~~" parameters: the contact stays as it was.
  for (char const* function : {"addContact", "changeContact"})
    centre.answer(function, [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  xcptref<Contact> const contact = newContact();
  EXPECT_EQ(api.addContact(contact, false, false, false, nullptr), "");
  EXPECT_EQ(nameOfObject(xcptref<SmartObject>(contact)), "");
  EXPECT_EQ(contact->getMember(), "asmith");
  // A value set by hand makes an unwanted overwrite visible: had changeContact stored an empty or
  // new version, the "5" would be gone.
  modify(contact)->setValue(Contact::kVersion, "5");
  api.changeContact(contact, false, false, false);
  EXPECT_EQ(contact->getXString(Contact::kVersion, ""), "5");

  // A refusal without "200 OK" is thrown with the answer's text.
  for (char const* function : {"addContact", "changeContact", "deleteContact", "updateContactsColor", "addAccessEntry"})
    centre.answer(function, [](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text("Not allowed for this member.");
    });
  EXPECT_EQ(failure([&] { api.addContact(contact, false, false, false, "x"); }), "Not allowed for this member.");
  EXPECT_EQ(failure([&] { api.changeContact(contact, false, false, false); }), "Not allowed for this member.");
  EXPECT_EQ(failure([&] { api.deleteContact("c42", "ID"); }), "Not allowed for this member.");
  EXPECT_EQ(failure([&] { api.updateContactsColor("c42", 1); }), "Not allowed for this member.");
  EXPECT_EQ(failure([&] { api.addAccessEntry("c42", AccessLogEntry::kAccessViewed, "Notes"); }),
            "Not allowed for this member.");
  // The contact has been through two adds, one answered without parameters and one refused, and
  // still has no name, so it can be sent again as new.
  EXPECT_EQ(nameOfObject(xcptref<SmartObject>(contact)), "");

  // An HTTP status other than "200 OK" is thrown whatever the function.
  centre.answer("getContactOptions", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Busy", "500 Internal Server Error");
  });
  // The body becomes the exception's text, while the code comes from the status.
  EXPECT_EQ(failure([&] { api.getContactOptions(); }, &code), "Busy");
  EXPECT_EQ(code, PConnection::k500internalServerError);

  // A summary where none was due, empty lists and a text result.
  centre.answer("getAccountExecutive", [&](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(officeExport); });
  EXPECT_EQ(failure([&] { api.getAccountExecutive("c42"); }),
            "The contact centre answered a Office where an account executive's summary was due.");
  for (char const* function : {"getContactSummariesFor", "searchContacts"})
    centre.answer(function, [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(""); });
  xcptref<SmartObject> ids = SmartObject::CreateCollectionFrom(XStringList());
  // An empty answer gives an object without children, not null, so a caller can go through the
  // result of a search that found nothing.
  EXPECT_EQ(described(api.getContactSummariesFor(ids)), "SmartObject  []");
  EXPECT_EQ(described(api.searchContacts("Last Name", "Zz")), "SmartObject  []");
  centre.answer("searchContacts", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("More than 500 contacts match; please narrow the search.");
  });
  xcptref<SmartObject> const text = api.searchContacts("Last Name", "");
  // Plain text from a search is returned as a value object, unlike getContact, which throws it.
  // Callers must check the type before they treat the children as contacts.
  EXPECT_TRUE(text->isOfType(SmartStringValue::GetType()));
  EXPECT_EQ(text->getXString(nullptr, ""), "More than 500 contacts match; please narrow the search.");
}

class AccountExecutiveAssignmentTest : public ContactCentreRequestTest
{
protected:
  void SetUp() override
  {
    ContactCentreRequestTest::SetUp();
    // The member is made in the session that the base SetUp prepares, so this has to come second.
    // The name is the one the requests log in with.
    MakeMember(session, "jo smith");
  }
  void TearDown() override
  {
    // The outbox was made on the fixture's session, so it goes before the base takes the fixture
    // down. It is also one per process: left running, it would spoil a test that expects none.
    Outbox::Destroy();
    ContactCentreRequestTest::TearDown();
  }

  static std::vector<std::string> outboxNames()
  {
    XStringList names;
    Outbox::Get().getOutboxRef()->getChildNames(names);
    return namesOf(names);
  }
};

TEST_F(AccountExecutiveAssignmentTest, OneQueuedRequestCarriesEveryContactToTheCentre)
{
  XStringList ids;
  ids.addLast("c42");
  ids.addLast("c43");
  // Has to run before InitializePrimary: without an outbox the assignment is refused with an
  // exception, not sent directly.
  EXPECT_EQ(failure([&] { api.setAccountExecutive(ids, "c7", true, false); }), "The outbox is not running.");

  // Offline, the request waits in the outbox as one message.
  Outbox::InitializePrimary(session, "jo smith", "s3cret");
  api.setAccountExecutive(ids, "c7", true, false);
  std::vector<std::string> const names = outboxNames();
  // Two contacts make one message, not two. The assertion also protects front() below from an
  // empty vector.
  ASSERT_EQ(names.size(), 1u);
  xcptref<SmartObject> const queued = Outbox::Get().getOutboxRef()->getChildWithName(names.front().c_str());
  ASSERT_TRUE(queued->isOfType(SendObjectsMessage::GetType()));
  xcptref<SendObjectsMessage> const message(queued);
  EXPECT_EQ(message->getServerSystem(), "ContactCentre");
  EXPECT_EQ(message->getVendor(), "Tormix");
  EXPECT_EQ(message->getFunctionName(), "setAccountExecutive");
  // Of the two flags only the true one, for posts, is written; the false one for views is absent.
  EXPECT_EQ(message->getFunctionAttributes(), "&accountExecutiveID=c7&post=1");
  EXPECT_EQ(childNamesOf(message->getCollection()), (std::vector<std::string>{"c42", "c43"}));
  EXPECT_EQ(message->getSender(), "jo smith");
  EXPECT_EQ(message->getRecipient(), "jo smith");
  EXPECT_TRUE(centre.requestsFor("setAccountExecutive").empty());

  // The worker sends it as one PUT with both contacts.
  Outbox::Get().setInternetConnection(true);
  // Once the connection is on, the worker sends by itself, so the test waits for the outbox to
  // empty, for at most a minute, before it looks at what the centre received.
  ASSERT_TRUE(eventuallyWithin(std::chrono::minutes(1), [] { return outboxNames().empty(); }));
  ServiceStandIn::Request const sent = only("setAccountExecutive");
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(functionQuery(sent), "&function=setAccountExecutive&accountExecutiveID=c7&post=1");
  EXPECT_EQ(childNamesOf(imported(sent.body)), (std::vector<std::string>{"c42", "c43"}));
  // c43 was never put at the centre as a contact, so its assignment can only have come from the
  // second child of the request.
  EXPECT_EQ(centre.accountExecutiveOf("c43"), "c7");
  xcptref<ContactSummary> const executive = api.getAccountExecutive("c42");
  // The flags make the round trip: sent as "post=1" without "view", they come back on the
  // executive's summary as true and false.
  EXPECT_TRUE(executive->getBoolean(Contact::kAccountExecutiveNotifyOfPost, false));
  EXPECT_FALSE(executive->getBoolean(Contact::kAccountExecutiveNotifyOfView, false));

  // An outside identifier for the executive adds no parameter of its own.
  api.setAccountExecutive(ids, "eve@firm.example&post=1", false, true);
  ASSERT_TRUE(eventuallyWithin(std::chrono::minutes(1), [] { return outboxNames().empty(); }));
  // The first assignment is still on record, so the second is read from the back. With the flags
  // swapped, "view=1" is sent and the "post=1" in the identifier stays encoded.
  EXPECT_EQ(functionQuery(centre.requestsFor("setAccountExecutive").back()),
            "&function=setAccountExecutive&accountExecutiveID=eve%40firm.example%26post%3D1&view=1");
}
