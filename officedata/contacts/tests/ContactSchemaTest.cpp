// The contact records as their callers see them: the names that lists and CSV columns are built
// from, the export form, storage in a real database, and what damaged imports give.
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOptions.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/tests/ContactTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

Names const kAddressFields = {"Address1", "Address2", "BlockID", "City", "ID",
                              "NumberRef", "State",   "TimeZone", "Zip"};

Names withAddressFields(Names own)
{
  own.insert(own.end(), kAddressFields.begin(), kAddressFields.end());
  return own;
}

// text with its first line that begins with from replaced by the line to; the line count, which
// the importer checks, stays as it was.
std::string withLine(std::string text, std::string const& from, std::string const& to)
{
  size_t const at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, text.find('\n', at) - at, to);
  return text;
}

} // namespace

TEST(ContactSchemaTest, FreshRecordsReportTheirFieldsInDeclarationOrderOwnFieldsFirst)
{
  Names const contactFields = {
      "BirthDate",   "BlockID",     "ClientID",   "lbColor",          "Comments",
      "ContactMedium", "ContactType", "FirstName", "Home",             "HomeEmail",
      "HomeMobilePhone", "HomeWebSite", "JobTitle", "LastName",         "MiddleName",
      "Nickname",    "Office",      "Originator", "PreferredAddress", "PreferredEmail",
      "Prefix",      "SalutationStyle", "Signature", "SSNTIN",         "Suffix",
      "TextMessagingEmail", "Version", "WorkEmail", "WorkMobilePhone", "WorkPhoneExt",
      "WorkPhoneNumber"};
  ASSERT_EQ(contactFields.size(), 31u);
  EXPECT_EQ(childNamesOf(xcptref<SmartObject>(new Contact())), contactFields);

  Names const homeFields = withAddressFields({"PhoneNumber"});
  Names const officeFields = withAddressFields({"CompanyName", "FaxNumber", "Website"});
  EXPECT_EQ(homeFields.size(), 10u);
  EXPECT_EQ(officeFields.size(), 12u);
  EXPECT_EQ(childNamesOf(xcptref<SmartObject>(new Home())), homeFields);
  EXPECT_EQ(childNamesOf(xcptref<SmartObject>(new Office())), officeFields);
  EXPECT_EQ(childNamesOf(xcptref<SmartObject>(new Address())), kAddressFields);
  // No declared fields: their data are values.
  EXPECT_TRUE(childNamesOf(xcptref<SmartObject>(new ContactSummary())).empty());
  EXPECT_TRUE(childNamesOf(xcptref<SmartObject>(new ContactOptions())).empty());
}

TEST(ContactSchemaTest, EveryClassIsMadeByItsNameAndKnowsItsBases)
{
  for (char const* type : {"Address", "Home", "Office", "Contact", "ContactSummary", "ContactOptions", "Operation",
                            "ContactOperation", "ContactSpecification", "GetAcctExecsMessage"}) {
    xcptref<SmartObject> const made = SmartObject::CreateOfType(type);
    ASSERT_TRUE(made) << type;
    EXPECT_STREQ(made->getType(), type);
  }
  xcptref<SmartObject> const home(new Home());
  EXPECT_TRUE(home->isDerivedFrom("Address"));
  EXPECT_FALSE(home->isOfType("Address"));
  EXPECT_TRUE(home->isOfType("Home"));
  EXPECT_FALSE(home->isDerivedFrom("Office"));
  EXPECT_TRUE(SmartObject::CreateOfType("ContactOperation")->isDerivedFrom("Operation"));
  EXPECT_TRUE(SmartObject::CreateOfType("GetAcctExecsMessage")->isDerivedFrom("RefreshMessage"));

  // A contact made by name, or as a clone, starts with records of its own, as a new one does.
  xcptref<Contact> const byName(SmartObject::CreateOfType("Contact"));
  EXPECT_TRUE(byName->hasHome());
  EXPECT_TRUE(byName->hasOffice());
  xcptref<Contact> const clone(byName->clone());
  EXPECT_TRUE(clone->hasHome());
  EXPECT_NE(clone->getHome(), byName->getHome());
}

TEST(ContactSchemaTest, AContactExportsItsRecordsAndEnumerationLabelsAndImportsBackEqual)
{
  xcptref<Contact> const contact = sampleContact("C1");
  std::string const text = exported(contact);
  EXPECT_NE(text.find("ContactMedium 4 (kContactByPreferredEmail)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("PreferredEmail 3 (kPreferWorkEmail)\n"), std::string::npos);
  EXPECT_NE(text.find("PreferredAddress 0 (kPreferHomeAddress)\n"), std::string::npos);

  xcptref<SmartObject> const back = imported(text);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->isOfType(Contact::GetType()));
  EXPECT_TRUE(back->isDeepClone(contact));
  xcptref<Contact> const read(back);
  EXPECT_EQ(read->getMember(), "asmith");
  EXPECT_EQ(read->getUint8(Contact::kContactMedium, 0), Contact::kContactByPreferredEmail);
  EXPECT_EQ(read->getOfficeAddress(), "9 Main St\nSuite 4\nSpringfield, IL 62701");
  EXPECT_EQ(read->getHome()->getTimeZone(), PTime::kTimeZone[PTime::kEastern]);
  EXPECT_NE(read->getHome(), contact->getHome());

  // A contact without records comes back without them: the records a new contact starts with
  // do not survive the import.
  modify(contact)->clearHome();
  modify(contact)->clearOffice();
  xcptref<Contact> const bare(imported(exported(contact)));
  EXPECT_FALSE(bare->hasHome());
  EXPECT_FALSE(bare->hasOffice());
  EXPECT_TRUE(bare->isDeepClone(contact));
}

TEST_F(ContactDatabaseTest, AStoredContactListedAtItsHomeReadsBackWholeAndItsExportEnds)
{
  xcptref<Contact> const contact = sampleContact("C1");
  xcptref<Home> const home(new Home());
  modify(home)->setAddress("2 Oak Ave", nullptr);
  modify(contact)->setHome(home, true);
  std::string const before = exported(contact);
  {
    SmartTransaction writing(session);
    session.set("Contacts~C1", xcptref<SmartObject>(contact));
  }

  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const stored = other.getObject("Contacts~C1");
  ASSERT_TRUE(stored);
  ASSERT_TRUE(stored->isOfType(Contact::GetType()));
  // The export of the stored contact ends, and holds the home's placeholder, not the contact.
  std::string const after = exported(stored);
  EXPECT_EQ(after, before);
  xcptref<Home> const storedHome = xcptref<Contact>(stored)->getHome();
  ASSERT_TRUE(storedHome);
  xcptref<SmartObject> const placeholder = storedHome->getChildWithName("Contacts~C1");
  ASSERT_TRUE(placeholder);
  EXPECT_TRUE(placeholder->isOfType(SmartObject::GetType()));
  EXPECT_EQ(placeholder->getNumChildren(), 0u);
  EXPECT_EQ(xcptref<Contact>(stored)->getHomeAddress(), "2 Oak Ave\n,  ");
}

TEST(ContactSchemaTest, DamagedImportsGiveEmptyTextsAndThrowNothing)
{
  // No values, an e-mail preference and a time zone past their last labels, no office.
  xcptref<Contact> const damaged(new Contact());
  modify(damaged)->setName("C9");
  modify(damaged)->clearOffice();
  std::string contactText = withLine(exported(damaged), " PreferredEmail ", " PreferredEmail 9");
  contactText = withLine(contactText, "   TimeZone ", "   TimeZone 7");
  xcptref<SmartObject> const back = imported(contactText);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->isOfType(Contact::GetType()));
  xcptref<Contact> const contact(back);
  EXPECT_EQ(contact->getUint8(Contact::kPreferredEmail, 0), 9);
  EXPECT_EQ(contact->getEmail(), "");
  EXPECT_EQ(contact->getXString(Contact::kPreferredEmail, ""), "");
  EXPECT_EQ(contact->getFirstName(), "");
  EXPECT_EQ(contact->getMember(), "");
  EXPECT_EQ(contact->getCompanyName(), "");
  EXPECT_EQ(contact->getOfficeAddress(), "");
  EXPECT_FALSE(contact->hasOffice());
  ASSERT_TRUE(contact->hasHome());
  EXPECT_EQ(contact->getHome()->getUint8(Address::kTimeZone, 0), 7);
  EXPECT_EQ(contact->getHome()->getTimeZone(), "");
  EXPECT_EQ(contact->getHomePhoneNumber(), "");
  modify(contact)->setValue(Contact::kWorkEmail, "w@x.example");
  EXPECT_EQ(contact->getEmail(), "w@x.example");

  xcptref<SmartObject> const empty(new ContactSummary());
  modify(empty)->setName("S1");
  xcptref<SmartObject> const summary = imported(exported(empty));
  ASSERT_TRUE(summary);
  xcptref<ContactSummary> const read(summary);
  EXPECT_EQ(read->getContactID(), "S1");
  EXPECT_EQ(read->getEmail(), "");
  EXPECT_EQ(read->getVeskmemberName(), "");
  // The default format, "#LastName#, #FirstName#", shows no raw tokens.
  EXPECT_EQ(read->getFormattedName(), ", ");
}
