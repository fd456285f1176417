#pragma once
// Contact: a contact record of the firm. Its object name is the contact's identifier at the
// contact centre. Besides its declared fields it keeps values: "Member" (the member name of the
// contact's own account on the service), the account executive's "AccountExecutiveID",
// "AccountExecutiveNotifyOfPost" and "AccountExecutiveNotifyOfView", "OldEmail", the branches
// "RelatedContacts", "CustomData" and "DigitalFile", and the two flags "SignatureOverridden" and
// "MobilePhoneShared". Boolean values exist only while they are true.
//
// A new contact starts with a new Home and a new Office of its own; they become stored with the
// contact. Loading a stored contact makes its image only.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "utility/XString.h"

#include <cstdint>

class Address;

class Contact : public SmartObject
{
  SMART_CLASS_MEMBERS(Contact, SmartObject)

public:
  // How the contact wants to be reached ("ContactMedium").
  enum ContactMedium : uint8_t
  {
    kContactByUnknown = 0,
    kContactByHomeFax = 1,
    kContactByHomePhone = 2,
    kContactByMobilePhone = 3,
    kContactByPreferredEmail = 4,
    kContactByWorkFax = 5,
    kContactByWorkPhone = 6,
  };
  // Which address is the contact's: 0 the home, any other value the office ("PreferredAddress").
  enum PreferredAddress : uint8_t
  {
    kPreferHomeAddress = 0,
    kPreferWorkAddress = 1,
  };
  // Which address getEmail gives ("PreferredEmail").
  enum PreferredEmail : uint8_t
  {
    kPreferNoEmail = 0,
    kPreferHomeEmail = 1,
    kPreferVeskMessenger = 2,
    kPreferWorkEmail = 3,
  };

  // Field names.
  static char const* const kBirthDate;
  static char const* const kClientID;
  static char const* const kColor;
  static char const* const kComments;
  static char const* const kContactMedium;
  static char const* const kContactType;
  static char const* const kFirstName;
  static char const* const kHome;
  static char const* const kHomeEmail;
  static char const* const kHomeMobilePhone;
  static char const* const kHomeWebSite;
  static char const* const kJobTitle;
  static char const* const kLastName;
  static char const* const kMiddleName;
  static char const* const kNickname;
  static char const* const kOffice;
  static char const* const kOriginator;
  static char const* const kPreferredAddress;
  static char const* const kPreferredEmail;
  static char const* const kPrefix;
  static char const* const kSalutationStyle;
  static char const* const kSignature;
  static char const* const kSSNTIN;
  static char const* const kSuffix;
  static char const* const kTextMessagingEmail;
  static char const* const kVersion;
  static char const* const kWorkEmail;
  static char const* const kWorkMobilePhone;
  static char const* const kWorkPhoneExt;
  static char const* const kWorkPhoneNumber;
  // Value names.
  static char const* const kAccountExecutiveID;
  static char const* const kAccountExecutiveNotifyOfPost;
  static char const* const kAccountExecutiveNotifyOfView;
  static char const* const kMember;
  static char const* const kMobilePhoneShared;
  static char const* const kOldEmail;
  static char const* const kRelatedContacts;
  static char const* const kSignatureOverridden;
  // The node of a contact in the service's answers that holds its digital-file items.
  static char const* const kDigitalFile;
  // Names of fields computed from the home and office records.
  static char const* const kHomePhoneNumber;
  static char const* const kHomeAddress;
  static char const* const kOfficeFaxNumber;
  static char const* const kCompanyWebSite;
  static char const* const kOfficeAddress;
  // The identifier of the member's own default contact; also the name given to the placeholder
  // of a missing contact.
  static char const* const kDefaultContact;
  // The contact types offered, the empty type first; entry 5 marks an internal resource.
  static constexpr uint32_t kNumDefaultContactTypes = 8;
  static char const* const kDefaultContactType[kNumDefaultContactTypes];
  // The longest hand-typed signature and mobile number, in characters.
  static constexpr uint32_t kMaxSignature = 80;
  static constexpr uint32_t kMaxMobilePhone = 20;

  // A new contact, linked nowhere, with a new Home and a new Office of its own.
  Contact();
  explicit Contact(class_descriptor& descriptor);
  // The image of a stored contact being loaded.
  Contact(object_handle* handle, class_descriptor& descriptor, size_t n);

  XString getFirstName() const;
  XString getLastName() const;
  XString getClientID() const;
  XString getContactType() const;
  XString getHomeEmail() const;
  XString getHomeMobilePhone() const;
  XString getWorkEmail() const;
  // The value "Member"; empty for a contact that is no member.
  XString getMember() const;
  XString getOldEmail() const;
  // A null text stores the empty text.
  void setFirstName(char const* name);
  void setLastName(char const* name);
  void setContactType(char const* type);
  void setMember(char const* member);
  void setOldEmail(char const* email);

  // The label colour "lbColor" (a QtColor value); 0 when the contact has none of its own.
  uint32_t getColor() const { return color; }
  void setColor(uint32_t newColor) { color = newColor; }

  // The records, null when there are none.
  xcptref<Home> getHome() const { return home; }
  xcptref<Office> getOffice() const { return office; }
  bool hasHome() const { return !home.isNull(); }
  bool hasOffice() const { return !office.isNull(); }
  // Set the reference. With update (and a named contact) the contact's placeholder also leaves
  // the former record's "Contacts" and joins the new one's; without, only the reference changes.
  void setHome(xcptref<Home> newHome, bool update);
  void setOffice(xcptref<Office> newOffice, bool update);
  // Removes a named contact's placeholder from the record's "Contacts", then drops the record.
  void clearHome();
  void clearOffice();

  // The signature was typed by hand ("SignatureOverridden").
  bool isSignatureOverridden() const;
  // Not overridden: the signature is emptied, to be generated. Overridden: the text, cut to
  // kMaxSignature characters, or an empty hand-typed signature for a null text.
  void overrideSignature(bool overridden, char const* text);
  // One mobile number serves home and work ("MobilePhoneShared").
  bool isMobilePhoneShared() const;
  // Both mobile fields hold number, cut to kMaxMobilePhone characters; marked as shared.
  void shareMobilePhone(char const* number);
  // Two numbers, each cut to kMaxMobilePhone characters; no longer shared.
  void setMobilePhones(char const* homeNumber, char const* workNumber);

  // The address of the preferred e-mail: nothing for kPreferNoEmail; otherwise the home
  // address, the messenger address (the member name) or the work address as preferred, and
  // when that is empty the work address, then the home address.
  XString getEmail() const;
  // The same rule on the values of any object shaped like a contact.
  static XString GetEmailOf(SmartObject const& contact);
  // With no address preferred and only one of "WorkEmail" and "HomeEmail" given, that one becomes
  // the preferred: the contact's e-mail shows where a contact made from outside names one address.
  void preferTheOnlyEmail();
  // "WorkEmail" or else "HomeEmail" is not empty.
  bool hasEmailAddress() const;
  // "WorkEmail", else "HomeEmail", else the empty text.
  XString getWorkOrHomeEmail() const;

  // The office's name, fax and web site; empty without an office.
  XString getCompanyName() const;
  XString getCompanyFax() const;
  XString getCompanyWebSite() const;
  // "WorkPhoneNumber", then " ext " and "WorkPhoneExt" when there is an extension.
  XString getCompanyPhoneWithExt() const;
  // "Address1", "Address2" when there is one, and "City, State Zip", one line each; empty
  // without the record.
  XString getOfficeAddress() const;
  XString getHomeAddress() const;
  // The home's "PhoneNumber"; empty without a home.
  XString getHomePhoneNumber() const;

  // A read of "HomePhoneNumber" that finds no value of that name gives the home's telephone.
  bool get(char const* path, SmartData& value) const override;
  using SmartObject::get;

  // "#LastInitial#", "#VeskmemberName#", "#NickName#", "#PrimaryEmail#" and
  // "#SmartValue:PrimaryEmail#" first, then the tokens of every field and value.
  void replaceTokens(XString& text) const override;

private:
  // Moves the contact's placeholder from one record's "Contacts" to another's (either null).
  void moveListing(xcptref<Address> const& from, xcptref<Address> const& to) const;
  void makeRecords();

  uint32_t birthDate = 0;
  SmartString blockID;
  SmartString clientID;
  uint32_t color = 0;
  SmartString comments;
  uint8_t contactMedium = kContactByUnknown;
  SmartString contactType;
  SmartString firstName;
  xcptref<Home> home;
  SmartString homeEmail;
  SmartString homeMobilePhone;
  SmartString homeWebSite;
  SmartString jobTitle;
  SmartString lastName;
  SmartString middleName;
  SmartString nickname;
  xcptref<Office> office;
  SmartString originator;
  uint8_t preferredAddress = kPreferHomeAddress;
  uint8_t preferredEmail = kPreferNoEmail;
  SmartString prefix;
  SmartString salutationStyle;
  SmartString signature;
  SmartString ssntin;
  SmartString suffix;
  SmartString textMessagingEmail;
  SmartString version;
  SmartString workEmail;
  SmartString workMobilePhone;
  SmartString workPhoneExt;
  SmartString workPhoneNumber;
};
