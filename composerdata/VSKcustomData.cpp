#include "composerdata/VSKcustomData.h"

#include "composerdata/Composer.h"
#include "network/PConnection.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "utility/PRegion.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cctype>
#include <string>
#include <utility>

double const VSKcustomData::kDefaultReferralRate = 5.0;

namespace {

constexpr char const* kCustomSelected = "SELECTED";
constexpr char const* kCustomChecked = "CHECKED";

// text made safe inside an HTML element or a quoted attribute.
XString customHTMLsafe(XString text)
{
  Stringer::MakeHTMLsafe(text);
  Stringer::Replace(text, "'", "&#39;");
  return text;
}

// Only the last four digits of a card number, behind "****" when there were more.
XString customCardTail(XString const& number)
{
  std::string digits;
  for (char const* c = number.getConst(); *c; ++c)
    if (std::isdigit(static_cast<unsigned char>(*c)))
      digits += *c;
  XString tail;
  if (digits.size() > 4) {
    tail << "****";
    digits.erase(0, digits.size() - 4);
  }
  tail << digits.c_str();
  return tail;
}

// Replaces token by value, escaped.
void customReplace(XString& text, char const* token, XString const& value)
{
  Stringer::Replace(text, token, customHTMLsafe(value));
}

} // namespace

VSKcustomData::VSKcustomData(xcptref<Contact> contact) : contact(std::move(contact))
{
  if (this->contact.isNull())
    throw XException(PConnection::k406notAcceptable) << "Contact object being passed into VSKcustomData does not exist.";
}

VSKcustomData::~VSKcustomData() = default;

xcptref<SmartObject> VSKcustomData::getCustomData() const
{
  return contact->getChildWithName(Composer::kCustomData);
}

xcptref<SmartObject> VSKcustomData::ChildNoFail(xcptref<SmartObject> const& parent, char const* name)
{
  xcptref<SmartObject> child = parent->getChildWithName(name);
  if (!child) {
    child = xcptref<SmartObject>(new SmartObject());
    modify(parent)->addChild(name, child);
  }
  return child;
}

xcptref<SmartObject> VSKcustomData::getCustomDataNoFail()
{
  return ChildNoFail(xcptref<SmartObject>(contact), Composer::kCustomData);
}

xcptref<SmartObject> VSKcustomData::getPlanBranch(char const* branch) const
{
  xcptref<SmartObject> const data = getCustomData();
  if (!data)
    return nullptr;
  xcptref<SmartObject> const plan = data->getChildWithName(kSubscriptionPlanType);
  if (!plan)
    return nullptr;
  return plan->getChildWithName(branch);
}

xcptref<SmartObject> VSKcustomData::getPlanBranchNoFail(char const* branch)
{
  return ChildNoFail(ChildNoFail(getCustomDataNoFail(), kSubscriptionPlanType), branch);
}

XString VSKcustomData::ValueOf(xcptref<SmartObject> const& branch, char const* key)
{
  if (!branch)
    return XString();
  return branch->getXString(key, "");
}

void VSKcustomData::storeSubscriptionPlanType(char const* type)
{
  modify(getCustomDataNoFail())->setValue(kSubscriptionPlanType, type);
}

XString VSKcustomData::getSubscriptionPlanType()
{
  xcptref<SmartObject> const data = getCustomData();
  if (!data)
    return XString();
  return data->getXString(kSubscriptionPlanType, "1");
}

void VSKcustomData::storeBillingInfo(char const* firstName, char const* middleInitial, char const* lastName,
                                     char const* email, char const* company, char const* address1,
                                     char const* address2, char const* city, char const* state,
                                     char const* province, char const* zip, char const* country, char const* other,
                                     char const* phone, char const* fax)
{
  xcptref<SmartObject> const billing = getPlanBranchNoFail(kBillingInfo);
  std::pair<char const*, char const*> const values[] = {
    {kFirstName, firstName}, {kMiddleInitial, middleInitial}, {kLastName, lastName}, {kEmail, email},
    {kCompany, company},     {kAddress1, address1},           {kAddress2, address2}, {kCity, city},
    {kState, state},         {kProvince, province},           {kZip, zip},           {kCountry, country},
    {kOther, other},         {kPhone, phone},                 {kFax, fax}};
  for (auto const& [key, value] : values)
    modify(billing)->setValue(key, value);
}

void VSKcustomData::storePaymentInfo(char const* cardType, char const* /*cardNumber*/, char const* expirationMonth,
                                     char const* expirationYear)
{
  xcptref<SmartObject> const payment = getPlanBranchNoFail(kPaymentInfo);
  modify(payment)->setValue(kCreditCardType, cardType);
  modify(payment)->setValue(kExpirationDateMonth, expirationMonth);
  modify(payment)->setValue(kExpirationDateYear, expirationYear);
}

void VSKcustomData::storeMarketingInfo(char const* companyType, char const* numEmployees, char const* deptSize,
                                       char const* occupationTitle, char const* organizingDigitalFiles,
                                       char const* collaboratingWithOthers, char const* monitoringTasksProjects,
                                       char const* automatingRoutineWork, char const* specializingPersonalAssistants,
                                       char const* privateClientSites, char const* remoteAccess,
                                       char const* hearAboutVesk, char const* sendInfo)
{
  xcptref<SmartObject> const marketing = ChildNoFail(getCustomDataNoFail(), kMarketingInfo);
  std::pair<char const*, char const*> const values[] = {
    {kCompanyType, companyType},
    {kNumEmployees, numEmployees},
    {kDeptSize, deptSize},
    {kOccupationTitle, occupationTitle},
    {kOrganizingDigitalFiles, organizingDigitalFiles},
    {kCollaboratingWithOthers, collaboratingWithOthers},
    {kMonitoringTasksProjects, monitoringTasksProjects},
    {kAutomatingRoutineWork, automatingRoutineWork},
    {kSpecializingPersonalAssistants, specializingPersonalAssistants},
    {kPrivateClientSites, privateClientSites},
    {kRemoteAccess, remoteAccess},
    {kHearAboutVesk, hearAboutVesk},
    {kSendInfo, sendInfo}};
  for (auto const& [key, value] : values)
    modify(marketing)->setValue(key, value);
}

void VSKcustomData::addReferral(char const* account)
{
  xcptref<SmartObject> const data = getCustomDataNoFail();
  XString const accounts = data->getXString(kReferredAccounts, "");
  if (accounts.isEmpty()) {
    modify(data)->setValue(kReferredAccounts, account);
    return;
  }
  XStringList list;
  list.split(accounts, '\n');
  list.addLast(account);
  XString joined;
  list.cat(joined, '\n');
  modify(data)->setValue(kReferredAccounts, joined.getConst());
}

void VSKcustomData::getReferralList(XStringList& list)
{
  list.clear();
  xcptref<SmartObject> const data = getCustomData();
  if (!data)
    return;
  XString const accounts = data->getXString(kReferredAccounts, "");
  if (!accounts.isEmpty())
    list.split(accounts, '\n');
}

double VSKcustomData::getReferralRate()
{
  xcptref<SmartObject> const data = getCustomData();
  if (!data)
    return kDefaultReferralRate;
  return data->getDouble(kReferralRate, kDefaultReferralRate);
}

bool VSKcustomData::replaceToken(XString& text, char const* branch, char const* key, char const* token,
                                 char const* option, char const* marker, bool keepIfEmpty)
{
  XString value = ValueOf(getPlanBranch(branch), key);
  bool const filled = !value.isEmpty();
  if (option) {
    value = value == option ? XString(marker ? marker : "") : XString();
    Stringer::Replace(text, token, value);
    return filled;
  }
  if (!filled && keepIfEmpty)
    return false;
  if (key && XString(key) == kCreditCardNumber)
    value = customCardTail(value);
  customReplace(text, token, value);
  return filled;
}

bool VSKcustomData::replaceBillingToken(XString& text, char const* key, char const* token, char const* option,
                                        char const* marker, bool keepIfEmpty)
{
  return replaceToken(text, kBillingInfo, key, token, option, marker, keepIfEmpty);
}

void VSKcustomData::replacePaymentToken(XString& text, char const* key, char const* token, char const* option,
                                        char const* marker)
{
  replaceToken(text, kPaymentInfo, key, token, option, marker, false);
}

void VSKcustomData::replaceStateToken(XString& text, char const* prefix, char const* state)
{
  XString const wanted(state ? state : "");
  for (uint32_t i = 0; i <= PRegion::kStateCount; ++i) {
    char const* const abbreviation = i < PRegion::kStateCount ? PRegion::GetStateAbbrevAt(i) : "DC";
    XString token("#");
    token << (prefix ? prefix : "") << abbreviation << "#";
    Stringer::Replace(text, token, wanted == abbreviation ? kCustomSelected : "");
  }
}

void VSKcustomData::replaceBillingTokens(XString& text, xcptref<Contact> other)
{
  auto billingOrContact = [&](char const* key, char const* token, XString const& own) {
    if (!replaceBillingToken(text, key, token, nullptr, nullptr, true))
      customReplace(text, token, own);
  };
  billingOrContact(kFirstName, "#ContactFirstName#", contact->getFirstName());
  replaceBillingToken(text, kMiddleInitial, "#ContactMI#", nullptr, nullptr, false);
  billingOrContact(kLastName, "#ContactLastName#", contact->getLastName());
  billingOrContact(kEmail, "#ContactEmailAddress#", contact->getEmail());
  billingOrContact(kCompany, "#ContactCompany#", contact->getCompanyName());

  // The preferred address and its telephone; the other contact's telephone when this one has none.
  bool const home = contact->getUint8(Contact::kPreferredAddress, 0) == 0;
  xcptref<SmartObject> const address =
      home ? xcptref<SmartObject>(contact->getHome()) : xcptref<SmartObject>(contact->getOffice());
  char const* const phoneKey = home ? Contact::kHomePhoneNumber : Contact::kWorkPhoneNumber;
  XString phone = contact->getXString(phoneKey, "");
  if (phone.isEmpty() && other)
    phone = other->getXString(phoneKey, "");
  customReplace(text, "#ContactPhone#", phone);

  if (!replaceBillingToken(text, kAddress1, "#ContactBillingAddress1#", nullptr, nullptr, true)) {
    if (address) {
      customReplace(text, "#ContactBillingAddress1#", address->getXString(Address::kAddress1, ""));
      customReplace(text, "#ContactBillingAddress2#", address->getXString(Address::kAddress2, ""));
      customReplace(text, "#ContactCity#", address->getXString(Address::kCity, ""));
      replaceStateToken(text, "ContactState", address->getXString(Address::kState, ""));
      customReplace(text, "#ContactZip#", address->getXString(Address::kZip, ""));
    }
  } else {
    replaceBillingToken(text, kAddress2, "#ContactBillingAddress2#", nullptr, nullptr, false);
    replaceBillingToken(text, kCity, "#ContactCity#", nullptr, nullptr, false);
    replaceBillingToken(text, kZip, "#ContactZip#", nullptr, nullptr, false);
  }

  xcptref<Office> const office = contact->getOffice();
  replaceStateToken(text, "ContactState", office ? office->getXString(Address::kState, "") : XString());
  replaceStateToken(text, "BillingState", ValueOf(getPlanBranch(kBillingInfo), kState));
  replaceBillingToken(text, kProvince, "#ContactProvince#", nullptr, nullptr, false);

  std::pair<char const*, char const*> const countries[] = {{"#CountryUnitedStatesSelected#", "USA"},
                                                           {"#CountryCanadaSelected#", "CA"},
                                                           {"#CountryMexicoSelected#", "MX"},
                                                           {"#CountryUnitedKingdomSelected#", "UK"}};
  for (auto const& [token, option] : countries)
    replaceBillingToken(text, kCountry, token, option, kCustomSelected, false);
  replaceBillingToken(text, kOther, "#ContactOther#", nullptr, nullptr, false);
  replaceBillingToken(text, kFax, "#ContactFax#", nullptr, nullptr, false);
}

void VSKcustomData::replacePaymentTokens(XString& text)
{
  std::pair<char const*, char const*> const cards[] = {
    {"#CreditCardTypeVisaSelected#", "Visa"},
    {"#CreditCardTypeMasterCardSelected#", "Master Card"},
    {"#CreditCardTypeAmericanExpressSelected#", "American Express"},
    {"#CreditCardTypeDiscoverSelected#", "Discover"}};
  for (auto const& [token, option] : cards)
    replacePaymentToken(text, kCreditCardType, token, option, kCustomSelected);
  replacePaymentToken(text, kCreditCardNumber, "#CreditCardNumber#", nullptr, nullptr);
  for (uint32_t month = 1; month <= 12; ++month) {
    XString token("#ExpiresMonth");
    token << month << "#";
    XString option;
    option << month;
    replacePaymentToken(text, kExpirationDateMonth, token, option, kCustomSelected);
  }
  for (uint32_t year = PTime().getYear(); year <= 2100; ++year) {
    XString token("#ExpiresYear");
    token << year << "#";
    XString option;
    option << year;
    replacePaymentToken(text, kExpirationDateYear, token, option, kCustomSelected);
  }
  replacePaymentToken(text, kBillingDate, "#BillingMonthlyChecked#", "Monthly", kCustomChecked);
  replacePaymentToken(text, kBillingDate, "#BillingAnuallyChecked#", "Anually", kCustomChecked);
}
