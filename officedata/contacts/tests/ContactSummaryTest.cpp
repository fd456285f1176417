// Names in the member's name format, from a contact and from its summary; how summaries are made
// and what they answer; the firm's contact options.
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOptions.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "session/MemberProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each test leaves the process-wide name format as it found it: the first of the member's.
class ContactSummaryTest : public ::testing::Test
{
protected:
  void TearDown() override { ContactSummary::SetDefaultNameFormat(MemberProfile::kNameFormats[0]); }

  static XString filled(xcptref<SmartObject> const& from, char const* format)
  {
    XString text(format);
    from->replaceTokens(text);
    return text;
  }
};

} // namespace

TEST_F(ContactSummaryTest, EveryNameFormatGivesOneTextFromTheContactAndFromItsSummary)
{
  char const* const expected[MemberProfile::kNumNameFormats] = {
      "Smith, Ann", "Ann S.", "Ann Smith", "Ann", "Annie", "asmith", "asmith (Ann Smith)"};
  xcptref<Contact> const contact = sampleContact("C1");
  xcptref<ContactSummary> const summary(ContactSummary::CreateSummaryFor(contact, nullptr));
  EXPECT_EQ(summary->getFormattedName(), "Smith, Ann"); // the default before any is set
  for (uint32_t i = 0; i < MemberProfile::kNumNameFormats; ++i) {
    char const* const format = MemberProfile::kNameFormats[i];
    EXPECT_EQ(filled(contact, format), expected[i]) << format;
    ContactSummary::SetDefaultNameFormat(format);
    EXPECT_EQ(summary->getFormattedName(), expected[i]) << format;
  }

  // The initial is a whole character, and the value tokens of the base still work.
  modify(contact)->setLastName("\xC3\x96lund");
  EXPECT_EQ(filled(contact, "#FirstName# #LastInitial#. #SmartValue:Office~CompanyName#"),
            "Ann \xC3\x96. Smith & Co");
  EXPECT_EQ(filled(contact, "#PrimaryEmail# #SmartValue:PrimaryEmail# #Member#"),
            "ann@work.example ann@work.example asmith");
}

TEST_F(ContactSummaryTest, NameTokensWithoutAValueBecomeEmptyAndOtherTokensStay)
{
  xcptref<ContactSummary> const summary(new ContactSummary());
  modify(summary)->setValue(ContactSummary::kFirstName, "Bob");
  ContactSummary::SetDefaultNameFormat("#NickName#|#FirstName# #LastInitial#.|#VeskmemberName#|#Other#");
  EXPECT_EQ(summary->getFormattedName(), "|Bob .||#Other#");
  ContactSummary::SetDefaultNameFormat(nullptr);
  EXPECT_EQ(summary->getFormattedName(), "");

  xcptref<Contact> const contact(new Contact());
  EXPECT_EQ(filled(contact, "#NickName#|#LastInitial#|#VeskmemberName#|#Other#"), "|||#Other#");
}

TEST_F(ContactSummaryTest, ASummaryHoldsTheTenValuesAndIsLinkedUnderTheContactsNameWhenAParentIsGiven)
{
  xcptref<Contact> const contact = sampleContact("C1");
  xcptref<SmartObject> const collection(new SmartObject());
  xcptref<SmartObject> const linked = ContactSummary::CreateSummaryFor(contact, &collection);
  ASSERT_TRUE(linked->isOfType(ContactSummary::GetType()));
  EXPECT_EQ(collection->getChildWithName("C1"), linked);
  EXPECT_EQ(linked->getParent(1), collection);

  std::pair<char const*, char const*> const values[] = {
      {"ContactID", "C1"},       {"ClientID", "K-7"},       {"CompanyName", "Smith & Co"},
      {"FirstName", "Ann"},      {"LastName", "Smith"},     {"NickName", "Annie"},
      {"Email", "ann@work.example"}, {"PhoneNumber", "555-0100"}, {"PhoneExt", "12"},
      {"VeskmemberName", "asmith"}};
  std::vector<std::string> names;
  for (auto const& [name, value] : values) {
    EXPECT_EQ(linked->getXString(name, "?"), value) << name;
    names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(childNamesOf(linked), names);
  xcptref<ContactSummary> const summary(linked);
  EXPECT_EQ(summary->getContactID(), "C1");
  EXPECT_EQ(summary->getFirstName(), "Ann");
  EXPECT_EQ(summary->getLastName(), "Smith");
  EXPECT_EQ(summary->getEmail(), "ann@work.example");
  EXPECT_EQ(summary->getVeskmemberName(), "asmith");
  EXPECT_EQ(summary->getVESKmemberName(), "asmith");

  // Without a parent, or with a null one, the summary stays unlinked and unnamed.
  xcptref<SmartObject> const none;
  for (void const* parent : {static_cast<void const*>(nullptr), static_cast<void const*>(&none)}) {
    xcptref<SmartObject> const loose = ContactSummary::CreateSummaryFor(contact, parent);
    EXPECT_FALSE(loose->hasParent());
    XString name;
    loose->getName(name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(xcptref<ContactSummary>(loose)->getContactID(), "C1");
  }

  // Any object shaped like a contact will do; the identifier falls back to the summary's name.
  xcptref<SmartObject> const shaped(new SmartObject());
  modify(shaped)->setValue("FirstName", "Cy");
  modify(shaped)->setValue("PreferredEmail", "1 (kPreferHomeEmail)");
  modify(shaped)->setValue("HomeEmail", "cy@home.example");
  xcptref<ContactSummary> const ofShaped(ContactSummary::CreateSummaryFor(shaped, nullptr));
  EXPECT_EQ(ofShaped->getEmail(), "cy@home.example");
  EXPECT_EQ(ofShaped->getContactID(), "");
  modify(ofShaped)->setName("C5");
  EXPECT_EQ(ofShaped->getContactID(), "C5");
}

TEST_F(ContactSummaryTest, WorkersReadTheNameFormatWhileItIsSet)
{
  xcptref<ContactSummary> const summary(ContactSummary::CreateSummaryFor(sampleContact("C1"), nullptr));
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      while (!done) {
        XString const name = summary->getFormattedName();
        if (name != "Smith, Ann" && name != "asmith (Ann Smith)")
          ++wrong;
      }
    });
  for (int i = 0; i < 2000; ++i)
    ContactSummary::SetDefaultNameFormat(MemberProfile::kNameFormats[i % 2 == 0 ? 6 : 0]);
  done = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_EQ(wrong, 0);
}

TEST(ContactOptionsTest, LabelAndTooltipFormatsAreKeptUnderTheFirmsNames)
{
  xcptref<ContactOptions> const options(new ContactOptions());
  modify(options)->setValue("RuzizorEdezivuLabel", "#LastName#");
  modify(options)->setValue("RuzizorEdezivuTip", "#Email#");
  modify(options)->setValue("ShowBirthdays", "1");
  struct Case
  {
    char const* name;
    char const* option;
  } const cases[] = {{"StickyLabelFormat", "#LastName#"}, {"TooltipFormat", "#Email#"},
                     {"ShowBirthdays", "1"},             {"RuzizorEdezivuLabel", "#LastName#"},
                     {"Missing", ""},                    {nullptr, ""}};
  for (Case const& c : cases)
    EXPECT_EQ(options->getOption(c.name), c.option) << (c.name ? c.name : "null");
}
