// The custom data of a subscriber's contact in a real Marlobase2: the stored branches, the
// referrals and the billing and payment form texts filled from them.
#include "composerdata/Composer.h"
#include "composerdata/VSKcustomData.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// Copies the names into a vector, because ElementsAre needs a standard container to match against.
std::vector<std::string> customList(XStringList const& list)
{
  std::vector<std::string> names;
  // getNext() both returns the entry and moves the hook on, so the loop has no step of its own;
  // adding one would skip entries.
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

} // namespace

// Ann Smith, her home at 1 Elm St (no state), her office at 9 Main St, Springfield, IL; the
// clock in March 2007.
class VSKcustomDataTest : public ComposerDatabaseTest
{
protected:
  void SetUp() override
  {
    // The base class comes first, since the transaction below needs its session. The clock is set
    // before any custom data is read, because the expiry year tokens start at the current year,
    // 2007 here.
    ComposerDatabaseTest::SetUp();
    clock.setNow(20070307120000);
    SmartTransaction making(session);
    contact = sampleContact("C1");
  }

  // Sets a value as the service would, below "CustomData".
  void serviceStores(char const* path, char const* value)
  {
    // Writes past VSKcustomData, so a test can store what the store methods would drop or never
    // produce, such as a card number or the month "03". The path
    // "SubscriptionPlanType~PaymentInfo~BillingDate" becomes
    // "CustomData~SubscriptionPlanType~PaymentInfo~BillingDate". The transaction ends on return,
    // so the next read sees the value.
    SmartTransaction storing(session);
    XString full(Composer::kCustomData);
    full << "~" << path;
    modify(contact)->setValue(full, value);
  }

  // Fills a copy of the form in place and returns it. A new VSKcustomData on each call means the
  // result reflects what is stored at that moment. The other contact is a second source, used
  // below for the phone number.
  std::string billing(char const* form, xcptref<Contact> other = nullptr)
  {
    XString text(form);
    VSKcustomData(contact).replaceBillingTokens(text, other);
    return text.getConst();
  }

  std::string payment(char const* form)
  {
    XString text(form);
    VSKcustomData(contact).replacePaymentTokens(text);
    return text.getConst();
  }

  // A POSIX time zone: five hours behind UTC, with daylight time from the second Sunday of March
  // to the first Sunday of November.
  FixedClock clock{"EST5EDT,M3.2.0,M11.1.0"};
  xcptref<Contact> contact;
};

TEST_F(VSKcustomDataTest, AContactWithoutCustomDataReadsEmptyAndFillsTheFormFromItself)
{
  VSKcustomData data(contact);
  EXPECT_STREQ(data.getSubscriptionPlanType().getConst(), "");
  EXPECT_EQ(data.getReferralRate(), 5.0);
  XStringList list;
  // An entry put in beforehand shows that getReferralList() clears the list it is given instead of
  // adding to it.
  list.addLast("stale");
  data.getReferralList(list);
  EXPECT_TRUE(list.isEmpty());
  // Five tokens between four bars: each one is replaced by nothing, so no token text reaches the
  // page even when no value exists.
  EXPECT_EQ(payment("[#CreditCardTypeVisaSelected#|#CreditCardNumber#|#ExpiresMonth3#|#ExpiresYear2007#|"
                    "#BillingMonthlyChecked#]"),
            "[||||]");
  // The missing middle initial leaves its two surrounding spaces, and the "&" of the company is
  // written as an HTML entity.
  EXPECT_EQ(billing("#ContactFirstName# #ContactMI# #ContactLastName# <#ContactEmailAddress#> #ContactCompany#"),
            "Ann  Smith <ann@work.example> Smith &amp; Co");
  // Reading and filling must not create the branch as a side effect; all the calls above ran
  // without a transaction of their own.
  EXPECT_TRUE(contact->getChildWithName(Composer::kCustomData).isNull());

  EXPECT_THROW(VSKcustomData(nullptr), XException);
  try {
    VSKcustomData none(nullptr);
  } catch (XException const& e) {
    // The message follows the status text directly, with no separator, so both parts are compared
    // as one string.
    EXPECT_STREQ(e.what(), "406 Not AcceptableContact object being passed into VSKcustomData does not exist.");
  }
}

TEST_F(VSKcustomDataTest, StoringMakesTheBranchesAndKeepsNoCardNumber)
{
  VSKcustomData data(contact);
  {
    SmartTransaction storing(session);
    // Marketing data alone creates "CustomData" but no plan type. That differs from the test
    // above, where the whole branch is missing and the plan type reads as "".
    data.storeMarketingInfo("Law", "12", "3", "Partner", "yes", "yes", "no", "no", "no", "yes", "no", "Friend", "1");
  }
  // "CustomData" without a plan type reads the default.
  EXPECT_STREQ(data.getSubscriptionPlanType().getConst(), "1");
  {
    SmartTransaction storing(session);
    // The plan type is a value and also the parent of the billing and payment branches, as the
    // paths read below show.
    data.storeSubscriptionPlanType("3");
    data.storeBillingInfo("Ann", "B", "Smith", "a@b.example", "Co", "1 Elm", "", "Albany", "NY", "", "12207", "USA",
                          "", "555-0101", "");
    data.storePaymentInfo("Visa", "4111111111111111", "3", "2008");
  }
  EXPECT_STREQ(data.getSubscriptionPlanType().getConst(), "3");
  xcptref<SmartObject> const custom = contact->getChildWithName(Composer::kCustomData);
  EXPECT_STREQ(custom->getXString("MarketingInfo~HearAboutVesk", "").getConst(), "Friend");
  EXPECT_STREQ(custom->getXString("SubscriptionPlanType~Billing Info~City", "").getConst(), "Albany");
  EXPECT_STREQ(custom->getXString("SubscriptionPlanType~PaymentInfo~ExpirationDateYear", "").getConst(), "2008");
  // The whole contact is exported and searched, so the number would be found under whatever path
  // it had been stored.
  XString exported;
  contact->exportTo(exported);
  EXPECT_THAT(exported.getConst(), Not(HasSubstr("4111")));
  // Only the number is dropped: type, month and year passed in the same call do select their
  // options.
  EXPECT_EQ(payment("[#CreditCardNumber#|#CreditCardTypeVisaSelected#|#ExpiresMonth3#|#ExpiresYear2008#]"),
            "[|SELECTED|SELECTED|SELECTED]");

  // A number the service stored shows only its last four digits.
  serviceStores("SubscriptionPlanType~PaymentInfo~CreditCardNumber", "4111 1111 1111 1234");
  EXPECT_EQ(payment("#CreditCardNumber#"), "****1234");
}

TEST_F(VSKcustomDataTest, ReferralsAreKeptInTheirOrderOneALine)
{
  VSKcustomData data(contact);
  {
    SmartTransaction storing(session);
    data.addReferral("A");
  }
  EXPECT_STREQ(contact->getXString("CustomData~ReferredAccounts").getConst(), "A");
  {
    SmartTransaction storing(session);
    data.addReferral("B");
  }
  // The first referral is stored bare, as "A"; adding a second ends every line, giving "A\nB\n".
  // Readers have to accept both forms.
  EXPECT_STREQ(contact->getXString("CustomData~ReferredAccounts").getConst(), "A\nB\n");
  XStringList list;
  data.getReferralList(list);
  // The line end after "B" must not produce an empty third entry.
  EXPECT_THAT(customList(list), ElementsAre("A", "B"));
  EXPECT_EQ(data.getReferralRate(), 5.0);
  {
    SmartTransaction storing(session);
    modify(contact->getChildWithName(Composer::kCustomData))->setValue(VSKcustomData::kReferralRate, 7.5);
  }
  EXPECT_EQ(data.getReferralRate(), 7.5);
}

TEST_F(VSKcustomDataTest, ChoicesAreSelectedOnlyByAnExactStoredValue)
{
  // "03" is not the "3" that the month token compares with, so none of the twelve months is
  // selected.
  serviceStores("SubscriptionPlanType~PaymentInfo~ExpirationDateMonth", "03");
  serviceStores("SubscriptionPlanType~PaymentInfo~ExpirationDateYear", "2100");
  serviceStores("SubscriptionPlanType~PaymentInfo~BillingDate", "Anually");
  serviceStores("SubscriptionPlanType~Billing Info~Country", "usa");
  std::string months;
  for (int m = 1; m <= 12; ++m)
    months += "#ExpiresMonth" + std::to_string(m) + "#";
  EXPECT_EQ(payment(months.c_str()), "");
  // The years run from this year to 2100; others stay.
  EXPECT_EQ(payment("#ExpiresYear2006#,#ExpiresYear2007#,#ExpiresYear2100#,#ExpiresYear2101#"),
            "#ExpiresYear2006#,,SELECTED,#ExpiresYear2101#");
  EXPECT_EQ(payment("#BillingMonthlyChecked#/#BillingAnuallyChecked#"), "/CHECKED");
  EXPECT_EQ(billing("#CountryUnitedStatesSelected#.#CountryCanadaSelected#"), ".");
  // Only the case differs from "usa" above, and that alone decides whether the option is selected.
  serviceStores("SubscriptionPlanType~Billing Info~Country", "USA");
  EXPECT_EQ(billing("#CountryUnitedStatesSelected#.#CountryCanadaSelected#"), "SELECTED.");
}

TEST_F(VSKcustomDataTest, AnEmptyBillingAddressIsFilledFromThePreferredAddress)
{
  char const* const form = "#ContactBillingAddress1#|#ContactBillingAddress2#|#ContactCity#|#ContactZip#|"
                           "#ContactPhone#|#ContactStateIL#|#ContactStateNY#";
  // The billing branch now exists but its street is empty. The street decides, not the presence of
  // the branch.
  serviceStores("SubscriptionPlanType~Billing Info~Address1", "");
  {
    SmartTransaction setting(session);
    modify(contact)->setValue(Contact::kPreferredAddress, uint8_t(Contact::kPreferWorkAddress));
  }
  EXPECT_EQ(billing(form), "9 Main St|Suite 4|Springfield|62701|555-0100|SELECTED|");

  // The home without a record: the address tokens stay; the phone comes from the other contact.
  xcptref<Contact> other;
  {
    SmartTransaction setting(session);
    modify(contact)->setValue(Contact::kPreferredAddress, uint8_t(Contact::kPreferHomeAddress));
    // The preference still says home, but there is no home record to read.
    modify(contact)->clearHome();
    other = xcptref<Contact>(new Contact());
    modify(other)->setValue(Contact::kHomePhoneNumber, "555-0222");
  }
  // The state does not follow the address tokens: with no home record it is taken from the office,
  // so IL is still selected.
  EXPECT_EQ(billing(form, other),
            "#ContactBillingAddress1#|#ContactBillingAddress2#|#ContactCity#|#ContactZip#|555-0222|SELECTED|");

  // A stored street wins, with the rest of the stored address.
  serviceStores("SubscriptionPlanType~Billing Info~Address1", "1 Elm");
  serviceStores("SubscriptionPlanType~Billing Info~City", "Albany");
  // The second address line and the zip were never stored and come out empty; they are not filled
  // from the preferred address, which would mix two addresses. The phone still comes from the
  // other contact.
  EXPECT_EQ(billing(form, other), "1 Elm||Albany||555-0222|SELECTED|");
}

TEST_F(VSKcustomDataTest, StateTokensSelectTheirStateAndDistrict)
{
  VSKcustomData data(contact);
  XString text("#PAL#,#PDC#,#PNY#,#PWY#");
  // The token is the prefix plus the state code: "P" and "DC" give "#PDC#". Every other state's
  // token is emptied.
  data.replaceStateToken(text, "P", "DC");
  EXPECT_STREQ(text.getConst(), ",SELECTED,,");
  // The first call used up the tokens, so the text is set again.
  text = "#PAL#,#PDC#,#PNY#,#PWY#";
  data.replaceStateToken(text, "P", "");
  EXPECT_STREQ(text.getConst(), ",,,");
  // The contact's own state comes from the preferred (home) address, empty here; without a home
  // record, from the office.
  serviceStores("SubscriptionPlanType~Billing Info~State", "WY");
  EXPECT_EQ(billing("#BillingStateWY#/#BillingStateIL#/#ContactStateIL#"), "SELECTED//");
  {
    SmartTransaction setting(session);
    modify(contact)->clearHome();
  }
  // Removing the home changes only the contact's own state, now IL from the office; the billing
  // state still reads the stored WY.
  EXPECT_EQ(billing("#BillingStateWY#/#BillingStateIL#/#ContactStateIL#"), "SELECTED//SELECTED");
}

TEST_F(VSKcustomDataTest, AStoredValueCannotBreakOutOfItsFormField)
{
  serviceStores("SubscriptionPlanType~Billing Info~FirstName", "\"><script>alert('x')</script>");
  serviceStores("SubscriptionPlanType~Billing Info~Other", "a & b");
  // Both quote characters are escaped, since the forms put values in double-quoted and in
  // single-quoted attributes. Escaping only one kind would let a value end the other kind of
  // attribute.
  EXPECT_EQ(billing("<input value=\"#ContactFirstName#\"><input value='#ContactOther#'>"),
            "<input value=\"&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\"><input value='a &amp; b'>");
}
