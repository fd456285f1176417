// Operations handed over on command lines: what a command line makes of an operation and of the
// contact it applies to, the arguments, and an operation's way to the contact centre.
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/contacts/Operation.h"
#include "officedata/contacts/tests/ContactCentreTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::string, std::string>;

std::vector<std::string> argumentsOf(xcptref<SmartObject> const& operation)
{
  std::vector<std::string> found;
  xcptref<Operation> const op(operation);
  for (uint32_t i = 0; op->hasChild(Operation::ArgumentName(i)); ++i)
    found.emplace_back(op->getArgument(i, nullptr).getConst());
  return found;
}

Values valuesOf(xcptref<SmartObject> const& contact)
{
  Values found;
  for (std::string const& name : childNamesOf(contact))
    found[name] = contact->getXString(name.c_str(), "<none>").getConst();
  return found;
}

std::string objectName(xcptref<SmartObject> const& obj)
{
  Buffer name;
  obj->getName(name);
  return name.getConst();
}

} // namespace

TEST(ContactOperationTest, CommandLinesGiveTheOperationItsArgumentsAndTheContact)
{
  struct Case
  {
    char const* commandLine;
    std::string name;
    std::vector<std::string> arguments;
    Values contact;
  };
  Case const cases[] = {
      // The contact manager's start-project line and the document skill set's open line.
      {"--contactID 42 --operation startProject \"All Vendors~Administration~Install Vesk Office ME\"",
       "startProject", {"All Vendors~Administration~Install Vesk Office ME"}, {{"ContactID", "42"}}},
      {"Veskoffice --contactID 42 --operation openDigitalItem Projects~P1~a.doc", "openDigitalItem",
       {"Projects~P1~a.doc"}, {{"ContactID", "42"}}},
      // No operation, or nothing after it: no name and no argument.
      {"--contactID 42", "", {}, {{"ContactID", "42"}}},
      {"--contactID 42 --operation", "", {}, {{"ContactID", "42"}}},
      {"--operation --contactID 42 x", "", {}, {{"ContactID", "42"}}},
      // Options without values store nothing; an option is never a value.
      {"--contactID --useIndex --operation openGeneralTab", "openGeneralTab", {}, {}},
      // Loose words after an identifier are no part of it.
      {"--contactID 42 Smith Jones --operation importData \"FirstName,LastName\" \"Ann,Smith\"",
       "importData", {"FirstName,LastName", "Ann,Smith"}, {{"ContactID", "42"}}},
      // An e-mail address looked up in an index.
      {"--useIndex EmailAddress --contactID ann@work.example --operation openGeneralTab", "openGeneralTab",
       {}, {{"UseIndex", "EmailAddress"}, {"ContactID", "ann@work.example"}}},
      // Every contact parameter; each takes its first value only.
      {"--VeskmemberName asmith --contactFirstName Ann Marie --contactLastName Smith --contactHomeEmail "
       "a@home.example --contactWorkEmail a@work.example --preferredEmail 3 --operation saveToDigitalFile a b",
       "saveToDigitalFile", {"a", "b"},
       {{"VeskmemberName", "asmith"}, {"FirstName", "Ann"}, {"LastName", "Smith"},
        {"HomeEmail", "a@home.example"}, {"WorkEmail", "a@work.example"}, {"PreferredEmail", "3"}}},
      // A quote never closed holds the rest of the line, every character of it.
      {"--contactID 42 --operation startProject \"All Vendors~Admin", "startProject", {"All Vendors~Admin"},
       {{"ContactID", "42"}}},
      {"--contactID \"4 2", "", {}, {{"ContactID", "4 2"}}},
      {"", "", {}, {}},
  };
  for (Case const& c : cases) {
    xcptref<SmartObject> const operation(new ContactOperation());
    modify(xcptref<ContactOperation>(operation))->build(c.commandLine);
    EXPECT_EQ(objectName(operation), c.name) << c.commandLine;
    EXPECT_EQ(argumentsOf(operation), c.arguments) << c.commandLine;
    xcptref<ContactSpecification> const contact =
        xcptref<ContactOperation>(operation)->getContactSpecification();
    ASSERT_FALSE(contact.isNull()) << c.commandLine;
    EXPECT_EQ(valuesOf(xcptref<SmartObject>(contact)), c.contact) << c.commandLine;
    std::string const id = c.contact.count("ContactID") ? c.contact.at("ContactID") : "";
    EXPECT_EQ(contact->getContactID(), id.c_str());
  }
}

TEST(ContactOperationTest, ArgumentsAreTextsOrObjectsInTheirPlace)
{
  xcptref<Operation> const operation(new Operation());
  xcptref<Operation>::WriteAccess const op(operation);
  EXPECT_EQ(op->getArgument(0, nullptr), "");
  EXPECT_EQ(op->getArgument(0, "none"), "none");

  op->setArgument(0, "first");
  op->setArgument(1, static_cast<char const*>(nullptr));
  EXPECT_EQ(op->getArgument(0, "none"), "first");
  EXPECT_EQ(op->getArgument(1, "none"), "");

  // An object in place of a text, and a text in place of an object: nothing of the other stays.
  xcptref<SmartObject> const item(new SmartObject());
  modify(item)->setValue("Path", "Projects~P1~a.doc");
  op->setArgument(0, item);
  EXPECT_EQ(op->getArgument(0, "none"), "none");
  EXPECT_EQ(op->getChildWithName("arg0~Path")->getXString(nullptr, ""), "Projects~P1~a.doc");
  op->setArgument(0, "again");
  EXPECT_EQ(op->getArgument(0, "none"), "again");
  EXPECT_FALSE(op->hasChild("arg0~Path"));
  op->setArgument(1, xcptref<SmartObject>());
  EXPECT_FALSE(op->hasChild("arg1"));

  // A replaced contact takes none of the old one's values over.
  xcptref<ContactOperation> const contactOperation(new ContactOperation());
  EXPECT_TRUE(contactOperation->getContactSpecification().isNull());
  modify(contactOperation)->build("--contactID 42 --contactLastName Smith --operation openGeneralTab");
  xcptref<ContactSpecification> const replacement(new ContactSpecification());
  modify(replacement)->setFirstName("Ann");
  modify(replacement)->setUseIndex("EmailAddress");
  modify(contactOperation)->setContactSpecification(replacement);
  EXPECT_EQ(valuesOf(xcptref<SmartObject>(contactOperation->getContactSpecification())),
            (Values{{"FirstName", "Ann"}, {"UseIndex", "EmailAddress"}}));
}

TEST_F(ContactCentreTest, ABuiltOperationReachesTheContactCentreWhole)
{
  xcptref<SmartObject> operation;
  {
    SmartTransaction making(session);
    operation = xcptref<SmartObject>(new ContactOperation());
    modify(xcptref<ContactOperation>(operation))
        ->build("--useIndex EmailAddress --contactID ann@work.example --operation startProject "
                "\"All Vendors~Administration~Install Vesk Office ME\" second");
  }
  EXPECT_TRUE(api.sendOperationRequest(operation).isNull());

  ServiceStandIn::Request const request = only("handleOperation");
  EXPECT_EQ(request.method, "PUT");
  xcptref<SmartObject> const arrived = imported(request.body);
  ASSERT_FALSE(arrived.isNull());
  EXPECT_TRUE(arrived->isOfType(ContactOperation::GetType()));
  EXPECT_EQ(objectName(arrived), "startProject");
  EXPECT_EQ(argumentsOf(arrived),
            (std::vector<std::string>{"All Vendors~Administration~Install Vesk Office ME", "second"}));
  xcptref<SmartObject> const contact = arrived->getChildWithName(ContactOperation::kContactSpecification);
  ASSERT_FALSE(contact.isNull());
  EXPECT_TRUE(contact->isOfType(ContactSpecification::GetType()));
  EXPECT_EQ(valuesOf(contact), (Values{{"UseIndex", "EmailAddress"}, {"ContactID", "ann@work.example"}}));
}
