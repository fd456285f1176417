// What a contact answers its callers: the preferred e-mail, the company and address texts, the
// home telephone by name, the length limits of its setters, its flags, and how a contact is
// listed at its home and office.
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/tests/ContactTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text of count copies of piece.
std::string repeated(std::string const& piece, size_t count)
{
  std::string text;
  for (size_t i = 0; i < count; ++i)
    text += piece;
  return text;
}

std::vector<std::string> listedAt(xcptref<Address> const& address)
{
  xcptref<SmartObject> const contacts = address->getChildWithName(Address::kContacts);
  return contacts ? childNamesOf(contacts) : std::vector<std::string>{};
}

} // namespace

TEST(ContactTest, TheEmailFollowsThePreferenceThenFallsBackToWorkThenHome)
{
  struct Case
  {
    uint8_t preference;
    char const* home;
    char const* work;
    char const* member;
    char const* email;
  } const cases[] = {
      {Contact::kPreferNoEmail, "h@x", "w@x", "m", ""},
      {Contact::kPreferNoEmail, "", "w@x", "", ""},
      {Contact::kPreferHomeEmail, "h@x", "w@x", "m", "h@x"},
      {Contact::kPreferHomeEmail, "", "w@x", "m", "w@x"},
      {Contact::kPreferHomeEmail, "", "", "m", ""},
      {Contact::kPreferVeskMessenger, "h@x", "w@x", "m", "m"},
      {Contact::kPreferVeskMessenger, "h@x", "w@x", "", "w@x"},
      {Contact::kPreferVeskMessenger, "h@x", "", "", "h@x"},
      {Contact::kPreferWorkEmail, "h@x", "w@x", "m", "w@x"},
      {Contact::kPreferWorkEmail, "h@x", "", "m", "h@x"},
      {Contact::kPreferWorkEmail, "", "", "m", ""},
      // A preference past the last label prefers nothing, but falls back as any set one does.
      {9, "h@x", "", "m", "h@x"},
  };
  for (Case const& c : cases) {
    xcptref<Contact> const contact(new Contact());
    {
      xcptref<Contact>::WriteAccess const w(contact);
      w->setValue(Contact::kPreferredEmail, c.preference);
      w->setValue(Contact::kHomeEmail, c.home);
      w->setValue(Contact::kWorkEmail, c.work);
      w->setMember(c.member);
    }
    SCOPED_TRACE(testing::Message() << int(c.preference) << " " << c.home << " " << c.work << " "
                                    << c.member);
    EXPECT_EQ(contact->getEmail(), c.email);
    std::string const workOrHome = *c.work ? c.work : c.home;
    EXPECT_EQ(contact->getWorkOrHomeEmail(), workOrHome.c_str());
    EXPECT_EQ(contact->hasEmailAddress(), !workOrHome.empty());
  }
}

TEST(ContactTest, CompanyAndAddressTextsComeFromTheRecordsAndAreEmptyWithoutThem)
{
  xcptref<Contact> const contact = sampleContact("C1");
  EXPECT_EQ(contact->getCompanyName(), "Smith & Co");
  modify(contact->getOffice())->setValue(Office::kFaxNumber, "555-0101");
  modify(contact->getOffice())->setValue(Office::kWebSite, "smith.example");
  EXPECT_EQ(contact->getCompanyFax(), "555-0101");
  EXPECT_EQ(contact->getCompanyWebSite(), "smith.example");
  EXPECT_EQ(contact->getCompanyPhoneWithExt(), "555-0100 ext 12");
  // The third line is written whatever city, state and zip hold.
  EXPECT_EQ(contact->getOfficeAddress(), "9 Main St\nSuite 4\nSpringfield, IL 62701");
  EXPECT_EQ(contact->getHomeAddress(), "1 Elm St\n,  ");
  EXPECT_EQ(contact->getHomePhoneNumber(), "555-0199");

  modify(contact)->setValue(Contact::kWorkPhoneExt, "");
  EXPECT_EQ(contact->getCompanyPhoneWithExt(), "555-0100");
  modify(contact)->clearOffice();
  modify(contact)->clearHome();
  for (XString const& text : {contact->getCompanyName(), contact->getCompanyFax(),
                              contact->getCompanyWebSite(), contact->getOfficeAddress(),
                              contact->getHomeAddress(), contact->getHomePhoneNumber()})
    EXPECT_EQ(text, "");
}

TEST(ContactTest, HomePhoneNumberReadsTheHomesTelephoneUnlessAValueOfThatNameIsStored)
{
  xcptref<Contact> const contact = sampleContact("C1");
  EXPECT_EQ(contact->getXString(Contact::kHomePhoneNumber, ""), "555-0199");
  XString text("Call #SmartValue:HomePhoneNumber#");
  contact->replaceTokens(text);
  EXPECT_EQ(text, "Call 555-0199");
  // Nothing else changes: it is no child and no export line.
  EXPECT_FALSE(contact->hasChild(Contact::kHomePhoneNumber));
  EXPECT_EQ(exported(contact).find("HomePhoneNumber"), std::string::npos);

  modify(contact)->setValue(Contact::kHomePhoneNumber, "555-0777");
  EXPECT_EQ(contact->getXString(Contact::kHomePhoneNumber, ""), "555-0777");
  modify(contact)->deleteChild(Contact::kHomePhoneNumber);
  modify(contact)->clearHome();
  EXPECT_EQ(contact->getXString(Contact::kHomePhoneNumber, "none"), "none");
}

TEST(ContactTest, SettersCutToTheirLimitsInWholeCharacters)
{
  struct Case
  {
    std::string given;
    std::string kept;
  };
  auto cut = [](std::string const& piece, size_t given, size_t kept) {
    return Case{repeated(piece, given), repeated(piece, kept)};
  };
  xcptref<Address> const address(new Home());
  xcptref<Contact> const contact(new Contact());
  for (Case const& c :
       {cut("a", 70, 60), cut("\xC3\xA9", 70, 60), cut("\xE2\x82\xAC", 60, 60), cut("b", 5, 5)}) {
    modify(address)->setAddress(c.given.c_str(), c.given.c_str());
    EXPECT_EQ(address->getAddress1(), c.kept.c_str());
    EXPECT_EQ(address->getAddress2(), c.kept.c_str());
  }
  for (Case const& c : {cut("s", 100, 80), cut("\xF0\x9F\x98\x80", 81, 80), cut("s", 80, 80)}) {
    modify(contact)->overrideSignature(true, c.given.c_str());
    EXPECT_EQ(contact->getXString(Contact::kSignature, ""), c.kept.c_str());
  }
  for (Case const& c : {cut("5", 25, 20), cut("\xC3\xA9", 21, 20), cut("5", 7, 7)}) {
    modify(contact)->shareMobilePhone(c.given.c_str());
    EXPECT_EQ(contact->getHomeMobilePhone(), c.kept.c_str());
    EXPECT_EQ(contact->getXString(Contact::kWorkMobilePhone, ""), c.kept.c_str());
    modify(contact)->setMobilePhones(nullptr, c.given.c_str());
    EXPECT_EQ(contact->getHomeMobilePhone(), "");
    EXPECT_EQ(contact->getXString(Contact::kWorkMobilePhone, ""), c.kept.c_str());
  }
  // A stray continuation byte counts as a character of its own once three follow a character.
  EXPECT_EQ(ContactText::Cut("x\x80\x80\x80\x80\x80", 1), "x\x80\x80\x80");
  EXPECT_EQ(ContactText::Cut("x\x80\x80\x80\x80\x80", 2), "x\x80\x80\x80\x80\x80");
  EXPECT_EQ(ContactText::Cut(nullptr, 5), "");
  modify(address)->setAddress(nullptr, nullptr);
  EXPECT_EQ(address->getAddress1(), "");
  EXPECT_EQ(address->getAddress2(), "");
}

TEST(ContactTest, SignatureAndMobileFlagsExistOnlyWhileTrue)
{
  struct Case
  {
    bool overridden;
    char const* text;
    char const* signature;
  } const cases[] = {
      {true, "Yours, Ann", "Yours, Ann"},
      {true, nullptr, ""}, // an empty hand-typed signature
      {false, "Ignored", ""},
  };
  xcptref<Contact> const contact(new Contact());
  for (Case const& c : cases) {
    modify(contact)->overrideSignature(c.overridden, c.text);
    EXPECT_EQ(contact->getXString(Contact::kSignature, "?"), c.signature);
    EXPECT_EQ(contact->isSignatureOverridden(), c.overridden);
    EXPECT_EQ(contact->hasChild(Contact::kSignatureOverridden), c.overridden);
  }

  EXPECT_FALSE(contact->isMobilePhoneShared());
  modify(contact)->shareMobilePhone("555-0142");
  EXPECT_TRUE(contact->isMobilePhoneShared());
  modify(contact)->setMobilePhones("555-0143", "");
  EXPECT_FALSE(contact->isMobilePhoneShared());
  EXPECT_FALSE(contact->hasChild(Contact::kMobilePhoneShared));
  EXPECT_EQ(contact->getHomeMobilePhone(), "555-0143");
  EXPECT_EQ(contact->getXString(Contact::kWorkMobilePhone, "?"), "");
}

TEST(ContactTest, ANamedContactIsListedAtItsRecordsOnlyWhenItsLinksAreUpdated)
{
  xcptref<Contact> const contact = sampleContact("C1");
  xcptref<Home> const first(new Home());
  xcptref<Home> const second(new Home());
  modify(contact)->setHome(first, true);
  EXPECT_EQ(contact->getHome(), first);
  EXPECT_EQ(listedAt(first), std::vector<std::string>{"C1"});
  // Again: the placeholder is there already.
  modify(contact)->setHome(first, true);
  EXPECT_EQ(listedAt(first), std::vector<std::string>{"C1"});

  modify(contact)->setHome(second, true);
  EXPECT_TRUE(listedAt(first).empty());
  EXPECT_EQ(listedAt(second), std::vector<std::string>{"C1"});
  // Without the update only the reference changes.
  modify(contact)->setHome(first, false);
  EXPECT_EQ(contact->getHome(), first);
  EXPECT_TRUE(listedAt(first).empty());
  EXPECT_EQ(listedAt(second), std::vector<std::string>{"C1"});

  modify(contact)->setHome(second, false);
  modify(contact)->clearHome();
  EXPECT_FALSE(contact->hasHome());
  EXPECT_TRUE(listedAt(second).empty());

  xcptref<Office> const office(new Office());
  modify(contact)->setOffice(office, true);
  EXPECT_EQ(listedAt(office), std::vector<std::string>{"C1"});
  modify(contact)->clearOffice();
  EXPECT_FALSE(contact->hasOffice());
  EXPECT_TRUE(listedAt(office).empty());

  // A contact without a name is never listed.
  xcptref<Contact> const unnamed(new Contact());
  modify(unnamed)->setOffice(office, true);
  EXPECT_EQ(unnamed->getOffice(), office);
  EXPECT_TRUE(listedAt(office).empty());
}

TEST(ContactTest, AnAddressIsSharedByItsFlagOrByTwoContactsAndNamesItsTimeZone)
{
  xcptref<Office> const office(new Office());
  EXPECT_FALSE(office->isShared());
  xcptref<Contact> const ann = sampleContact("C1");
  modify(ann)->setOffice(office, true);
  EXPECT_FALSE(office->isShared());
  xcptref<Contact> const bob = sampleContact("C2");
  modify(bob)->setOffice(office, true);
  EXPECT_TRUE(office->isShared());
  modify(bob)->clearOffice();
  EXPECT_FALSE(office->isShared());
  modify(office)->setValue(Address::kIsShared, true);
  EXPECT_TRUE(office->isShared());

  struct Case
  {
    uint8_t stored;
    char const* text;
  } const zones[] = {{0, ""}, {PTime::kHawaii, "(GMT-10:00) Hawaii"},
                     {PTime::kEastern, "(GMT-05:00) Eastern Time (US & Canada)"}, {7, ""}, {255, ""}};
  for (Case const& zone : zones) {
    modify(office)->setTimeZone(static_cast<PTime::TimeZone>(zone.stored));
    EXPECT_EQ(office->getTimeZone(), zone.text) << int(zone.stored);
  }
}
