#pragma once
// VSKcustomData: the custom data the hosted service keeps on a subscriber's contact (plan type,
// billing, payment and marketing answers, referred accounts and the referral rate), read and
// written in the contact's local copy below its "CustomData" child, and poured into the HTML
// form texts of the billing and payment pages: tokens such as "#ContactFirstName#" become stored
// values, and the matching choices of lists and check boxes get "SELECTED" or "CHECKED".
//
// Missing nodes and values are never errors: they read as the empty text or the stated
// defaults. Values poured into a form are HTML-escaped, so that no stored text can break out of
// its field; the card number is never stored here and a form shows only its last four digits.
// Every read is made under read access and every change under write access of the object; an
// instance is for one thread at a time.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class Contact;
class SmartObject;
class XStringList;

class VSKcustomData
{
public:
  static constexpr char const* kAddress1 = "Address1";
  static constexpr char const* kAddress2 = "Address2";
  static constexpr char const* kBillingDate = "BillingDate";
  static constexpr char const* kBillingInfo = "Billing Info";
  static constexpr char const* kCity = "City";
  static constexpr char const* kCompany = "Company";
  static constexpr char const* kCountry = "Country";
  static constexpr char const* kCreditCardNumber = "CreditCardNumber";
  static constexpr char const* kCreditCardType = "CreditCardType";
  static constexpr char const* kEmail = "Email";
  static constexpr char const* kExpirationDateMonth = "ExpirationDateMonth";
  static constexpr char const* kExpirationDateYear = "ExpirationDateYear";
  static constexpr char const* kFax = "Fax";
  static constexpr char const* kFirstName = "FirstName";
  static constexpr char const* kLastName = "LastName";
  static constexpr char const* kMiddleInitial = "MiddleInitial";
  static constexpr char const* kOther = "Other";
  static constexpr char const* kPaymentInfo = "PaymentInfo";
  static constexpr char const* kPhone = "Phone";
  static constexpr char const* kProvince = "Province";
  static constexpr char const* kReferralRate = "ReferalRate";
  static constexpr char const* kReferredAccounts = "ReferredAccounts";
  static constexpr char const* kState = "State";
  static constexpr char const* kSubscriptionInfo = "SubscriptionInfo";
  static constexpr char const* kSubscriptionPlanType = "SubscriptionPlanType";
  static constexpr char const* kZip = "Zip";
  static constexpr char const* kAutomatingRoutineWork = "AutomatingRoutineWork";
  static constexpr char const* kCollaboratingWithOthers = "CollaboratingWithOthers";
  static constexpr char const* kCompanyType = "CompanyType";
  static constexpr char const* kDeptSize = "DeptSize";
  static constexpr char const* kHearAboutVesk = "HearAboutVesk";
  static constexpr char const* kMarketingInfo = "MarketingInfo";
  static constexpr char const* kMonitoringTasksProjects = "MonitoringTasksProjects";
  static constexpr char const* kNumEmployees = "NumEmployees";
  static constexpr char const* kOccupationTitle = "OccupationTitle";
  static constexpr char const* kOrganizingDigitalFiles = "OrganizingDigitalFiles";
  static constexpr char const* kPrivateClientSites = "PrivateClientSites";
  static constexpr char const* kRemoteAccess = "RemoteAccess";
  static constexpr char const* kSendInfo = "SendInfo";
  static constexpr char const* kSpecializingPersonalAssistants = "SpecializingPersonalAssistants";
  static double const kDefaultReferralRate;

  // Throws XException "406 Not Acceptable" and the reason for a null contact.
  explicit VSKcustomData(xcptref<Contact> contact);
  virtual ~VSKcustomData();
  VSKcustomData(VSKcustomData const&) = default;
  VSKcustomData& operator=(VSKcustomData const&) = default;

  // The contact's "CustomData", added as a plain object when missing.
  xcptref<SmartObject> getCustomDataNoFail();

  // The store operations make the missing nodes of their branch and set the values in order.
  void storeSubscriptionPlanType(char const* type);
  // "1" when "CustomData" has no plan type; empty without "CustomData".
  XString getSubscriptionPlanType();
  void storeBillingInfo(char const* firstName, char const* middleInitial, char const* lastName, char const* email,
                        char const* company, char const* address1, char const* address2, char const* city,
                        char const* state, char const* province, char const* zip, char const* country,
                        char const* other, char const* phone, char const* fax);
  // The card number is taken and never stored.
  void storePaymentInfo(char const* cardType, char const* cardNumber, char const* expirationMonth,
                        char const* expirationYear);
  void storeMarketingInfo(char const* companyType, char const* numEmployees, char const* deptSize,
                          char const* occupationTitle, char const* organizingDigitalFiles,
                          char const* collaboratingWithOthers, char const* monitoringTasksProjects,
                          char const* automatingRoutineWork, char const* specializingPersonalAssistants,
                          char const* privateClientSites, char const* remoteAccess, char const* hearAboutVesk,
                          char const* sendInfo);

  // Appends the account to the line-feed separated "ReferredAccounts".
  void addReferral(char const* account);
  void getReferralList(XStringList& list);
  // 5.0 when none is stored.
  double getReferralRate();

  // One token from the billing (or payment) branch: the stored value HTML-escaped, or, with an
  // option, marker when the value equals it exactly and the empty text otherwise. A billing
  // token whose value is empty stays in place when keepIfEmpty; the result says whether the
  // value was not empty.
  bool replaceBillingToken(XString& text, char const* key, char const* token, char const* option,
                           char const* marker, bool keepIfEmpty);
  void replacePaymentToken(XString& text, char const* key, char const* token, char const* option,
                           char const* marker);
  // "#" prefix abbreviation "#" for each state abbreviation and "DC": "SELECTED" for state, empty
  // for the others.
  void replaceStateToken(XString& text, char const* prefix, char const* state);
  // The billing page: stored billing values, else the held contact's (and for the telephone the
  // other contact's) own.
  void replaceBillingTokens(XString& text, xcptref<Contact> contact);
  void replacePaymentTokens(XString& text);

private:
  xcptref<SmartObject> getCustomData() const;
  // "CustomData~SubscriptionPlanType~branch", or null.
  xcptref<SmartObject> getPlanBranch(char const* branch) const;
  // The child of parent under name, added as a plain object when missing.
  static xcptref<SmartObject> ChildNoFail(xcptref<SmartObject> const& parent, char const* name);
  xcptref<SmartObject> getPlanBranchNoFail(char const* branch);
  // The value at key of the branch; empty when either is missing.
  static XString ValueOf(xcptref<SmartObject> const& branch, char const* key);
  bool replaceToken(XString& text, char const* branch, char const* key, char const* token, char const* option,
                    char const* marker, bool keepIfEmpty);

  xcptref<Contact> contact;
};
