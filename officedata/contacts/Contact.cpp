#include "officedata/contacts/Contact.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "officedata/contacts/ContactText.h"
#include "utility/Stringer.h"

#include <cstring>
#include <iterator>

SMART_REGISTER_CLASS(Contact)

char const* const Contact::kBirthDate = "BirthDate";
char const* const Contact::kClientID = "ClientID";
char const* const Contact::kColor = "lbColor";
char const* const Contact::kComments = "Comments";
char const* const Contact::kContactMedium = "ContactMedium";
char const* const Contact::kContactType = "ContactType";
char const* const Contact::kFirstName = "FirstName";
char const* const Contact::kHome = "Home";
char const* const Contact::kHomeEmail = "HomeEmail";
char const* const Contact::kHomeMobilePhone = "HomeMobilePhone";
char const* const Contact::kHomeWebSite = "HomeWebSite";
char const* const Contact::kJobTitle = "JobTitle";
char const* const Contact::kLastName = "LastName";
char const* const Contact::kMiddleName = "MiddleName";
char const* const Contact::kNickname = "Nickname";
char const* const Contact::kOffice = "Office";
char const* const Contact::kOriginator = "Originator";
char const* const Contact::kPreferredAddress = "PreferredAddress";
char const* const Contact::kPreferredEmail = "PreferredEmail";
char const* const Contact::kPrefix = "Prefix";
char const* const Contact::kSalutationStyle = "SalutationStyle";
char const* const Contact::kSignature = "Signature";
char const* const Contact::kSSNTIN = "SSNTIN";
char const* const Contact::kSuffix = "Suffix";
char const* const Contact::kTextMessagingEmail = "TextMessagingEmail";
char const* const Contact::kVersion = "Version";
char const* const Contact::kWorkEmail = "WorkEmail";
char const* const Contact::kWorkMobilePhone = "WorkMobilePhone";
char const* const Contact::kWorkPhoneExt = "WorkPhoneExt";
char const* const Contact::kWorkPhoneNumber = "WorkPhoneNumber";
char const* const Contact::kAccountExecutiveID = "AccountExecutiveID";
char const* const Contact::kAccountExecutiveNotifyOfPost = "AccountExecutiveNotifyOfPost";
char const* const Contact::kAccountExecutiveNotifyOfView = "AccountExecutiveNotifyOfView";
char const* const Contact::kMember = "Member";
char const* const Contact::kMobilePhoneShared = "MobilePhoneShared";
char const* const Contact::kOldEmail = "OldEmail";
char const* const Contact::kRelatedContacts = "RelatedContacts";
char const* const Contact::kSignatureOverridden = "SignatureOverridden";
char const* const Contact::kDigitalFile = "DigitalFile";
char const* const Contact::kHomePhoneNumber = "HomePhoneNumber";
char const* const Contact::kHomeAddress = "HomeAddress";
char const* const Contact::kOfficeFaxNumber = "OfficeFaxNumber";
char const* const Contact::kCompanyWebSite = "CompanyWebSite";
char const* const Contact::kOfficeAddress = "OfficeAddress";
char const* const Contact::kDefaultContact = "DefaultContact";
char const* const Contact::kDefaultContactType[kNumDefaultContactTypes] = {
    "", "Client", "Commercial", "Customer", "Personal", "Resource: Internal", "Resource: External",
    "Vendor"};

namespace {

// The labels of the enumerations, by value.
char const* const kContactMediumLabels[] = {
    "kContactByUnknown",        "kContactByHomeFax", "kContactByHomePhone", "kContactByMobilePhone",
    "kContactByPreferredEmail", "kContactByWorkFax", "kContactByWorkPhone"};
char const* const kPreferredAddressLabels[] = {"kPreferHomeAddress", "kPreferWorkAddress"};
char const* const kPreferredEmailLabels[] = {"kPreferNoEmail", "kPreferHomeEmail",
                                             "kPreferVeskMessenger", "kPreferWorkEmail"};
static_assert(std::size(kContactMediumLabels) == Contact::kContactByWorkPhone + 1);
static_assert(std::size(kPreferredEmailLabels) == Contact::kPreferWorkEmail + 1);

template <size_t N>
void addLabels(GOODSinOut& out, char const* field, char const* const (&labels)[N])
{
  for (uint32_t value = 0; value < N; ++value)
    out.addEnumValue(field, value, labels[value]);
}

// A value of the record; empty without the record.
XString recordValue(xcptref<SmartObject> const& record, char const* name)
{
  return record ? record->getXString(name, "") : XString();
}

// Stores the flag as a boolean value while it is true and deletes it otherwise.
void setFlag(SmartObject& object, char const* name, bool on)
{
  if (on)
    object.setValue(name, true);
  else
    object.deleteChild(name);
}

} // namespace

Contact::Contact() : SmartObject(self_class)
{
  makeRecords();
}

Contact::Contact(class_descriptor& descriptor) : SmartObject(descriptor)
{
  makeRecords();
}

Contact::Contact(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

void Contact::makeRecords()
{
  home = new Home();
  office = new Office();
}

bool Contact::write(char const*, GOODSinOut& out)
{
  if (!(out.write(kBirthDate, birthDate) && out.write("BlockID", blockID) &&
        out.write(kClientID, clientID) && out.write(kColor, color) &&
        out.write(kComments, comments) && out.writeEnum(kContactMedium, contactMedium) &&
        out.write(kContactType, contactType) && out.write(kFirstName, firstName) &&
        out.write(kHome, home) && out.write(kHomeEmail, homeEmail) &&
        out.write(kHomeMobilePhone, homeMobilePhone) && out.write(kHomeWebSite, homeWebSite) &&
        out.write(kJobTitle, jobTitle) && out.write(kLastName, lastName) &&
        out.write(kMiddleName, middleName) && out.write(kNickname, nickname) &&
        out.write(kOffice, office) && out.write(kOriginator, originator) &&
        out.writeEnum(kPreferredAddress, preferredAddress) &&
        out.writeEnum(kPreferredEmail, preferredEmail) && out.write(kPrefix, prefix) &&
        out.write(kSalutationStyle, salutationStyle) && out.write(kSignature, signature) &&
        out.write(kSSNTIN, ssntin) && out.write(kSuffix, suffix) &&
        out.write(kTextMessagingEmail, textMessagingEmail) && out.write(kVersion, version) &&
        out.write(kWorkEmail, workEmail) && out.write(kWorkMobilePhone, workMobilePhone) &&
        out.write(kWorkPhoneExt, workPhoneExt) && out.write(kWorkPhoneNumber, workPhoneNumber)))
    return false;
  addLabels(out, kContactMedium, kContactMediumLabels);
  addLabels(out, kPreferredAddress, kPreferredAddressLabels);
  addLabels(out, kPreferredEmail, kPreferredEmailLabels);
  return true;
}

XString Contact::getFirstName() const
{
  return ContactText::Of(firstName);
}

XString Contact::getLastName() const
{
  return ContactText::Of(lastName);
}

XString Contact::getClientID() const
{
  return ContactText::Of(clientID);
}

XString Contact::getContactType() const
{
  return ContactText::Of(contactType);
}

XString Contact::getHomeEmail() const
{
  return ContactText::Of(homeEmail);
}

XString Contact::getHomeMobilePhone() const
{
  return ContactText::Of(homeMobilePhone);
}

XString Contact::getWorkEmail() const
{
  return ContactText::Of(workEmail);
}

XString Contact::getMember() const
{
  return getXString(kMember, "");
}

XString Contact::getOldEmail() const
{
  return getXString(kOldEmail, "");
}

void Contact::setFirstName(char const* name)
{
  ContactText::Store(firstName, name);
}

void Contact::setLastName(char const* name)
{
  ContactText::Store(lastName, name);
}

void Contact::setContactType(char const* type)
{
  ContactText::Store(contactType, type);
}

void Contact::setMember(char const* member)
{
  setValue(kMember, member ? member : "");
}

void Contact::setOldEmail(char const* email)
{
  setValue(kOldEmail, email ? email : "");
}

void Contact::moveListing(xcptref<Address> const& from, xcptref<Address> const& to) const
{
  XString name;
  getName(name);
  if (name.isEmpty())
    return;
  if (from) {
    xcptref<SmartObject> const listed = from->getChildWithName(Address::kContacts);
    if (listed)
      modify(listed)->deleteChild(name);
  }
  if (to) {
    xcptref<SmartObject> const listed = modify(to)->getChildWithNameNoFail(Address::kContacts, nullptr);
    if (!listed->getChildWithName(name))
      modify(listed)->addChild(name, xcptref<SmartObject>(new SmartObject()));
  }
}

void Contact::setHome(xcptref<Home> newHome, bool update)
{
  if (update)
    moveListing(home, newHome);
  home = newHome;
}

void Contact::setOffice(xcptref<Office> newOffice, bool update)
{
  if (update)
    moveListing(office, newOffice);
  office = newOffice;
}

void Contact::clearHome()
{
  moveListing(home, nullptr);
  home = nullptr;
}

void Contact::clearOffice()
{
  moveListing(office, nullptr);
  office = nullptr;
}

bool Contact::isSignatureOverridden() const
{
  return getBoolean(kSignatureOverridden, false);
}

void Contact::overrideSignature(bool overridden, char const* text)
{
  ContactText::Store(signature, overridden ? ContactText::Cut(text, kMaxSignature).getConst() : nullptr);
  setFlag(*this, kSignatureOverridden, overridden);
}

bool Contact::isMobilePhoneShared() const
{
  return getBoolean(kMobilePhoneShared, false);
}

void Contact::shareMobilePhone(char const* number)
{
  XString const shared = ContactText::Cut(number, kMaxMobilePhone);
  ContactText::Store(workMobilePhone, shared);
  ContactText::Store(homeMobilePhone, shared);
  setFlag(*this, kMobilePhoneShared, true);
}

void Contact::setMobilePhones(char const* homeNumber, char const* workNumber)
{
  ContactText::Store(homeMobilePhone, ContactText::Cut(homeNumber, kMaxMobilePhone));
  ContactText::Store(workMobilePhone, ContactText::Cut(workNumber, kMaxMobilePhone));
  setFlag(*this, kMobilePhoneShared, false);
}

XString Contact::getEmail() const
{
  return GetEmailOf(*this);
}

void Contact::preferTheOnlyEmail()
{
  if (getUint32(kPreferredEmail, kPreferNoEmail) != kPreferNoEmail)
    return;
  bool const work = !getXString(kWorkEmail, "").isEmpty();
  bool const home = !getXString(kHomeEmail, "").isEmpty();
  if (work != home)
    setValue(kPreferredEmail, SmartData(uint8_t(work ? kPreferWorkEmail : kPreferHomeEmail)));
}

XString Contact::GetEmailOf(SmartObject const& contact)
{
  uint32_t const preference = contact.getUint32(kPreferredEmail, kPreferNoEmail);
  if (preference == kPreferNoEmail)
    return XString();
  XString email;
  switch (preference) {
  case kPreferHomeEmail: email = contact.getXString(kHomeEmail, ""); break;
  case kPreferVeskMessenger: email = contact.getXString(kMember, ""); break;
  case kPreferWorkEmail: email = contact.getXString(kWorkEmail, ""); break;
  default: break;
  }
  if (email.isEmpty())
    email = contact.getXString(kWorkEmail, "");
  if (email.isEmpty())
    email = contact.getXString(kHomeEmail, "");
  return email;
}

bool Contact::hasEmailAddress() const
{
  return !getWorkOrHomeEmail().isEmpty();
}

XString Contact::getWorkOrHomeEmail() const
{
  XString email = ContactText::Of(workEmail);
  if (email.isEmpty())
    email = ContactText::Of(homeEmail);
  return email;
}

XString Contact::getCompanyName() const
{
  return office ? office->getCompanyName() : XString();
}

XString Contact::getCompanyFax() const
{
  return office ? office->getFaxNumber() : XString();
}

XString Contact::getCompanyWebSite() const
{
  return office ? office->getWebSite() : XString();
}

XString Contact::getCompanyPhoneWithExt() const
{
  XString phone;
  workPhoneNumber.appendTo(phone);
  workPhoneExt.appendTo(phone, " ext ");
  return phone;
}

XString Contact::getOfficeAddress() const
{
  return office ? office->getText() : XString();
}

XString Contact::getHomeAddress() const
{
  return home ? home->getText() : XString();
}

XString Contact::getHomePhoneNumber() const
{
  return recordValue(home, Home::kPhoneNumber);
}

bool Contact::get(char const* path, SmartData& value) const
{
  if (SmartObject::get(path, value))
    return true;
  if (!path || std::strcmp(path, kHomePhoneNumber) != 0 || !home)
    return false;
  value.set(getHomePhoneNumber().getConst());
  return true;
}

void Contact::replaceTokens(XString& text) const
{
  XString const email = getEmail();
  Stringer::Replace(text, "#LastInitial#", ContactText::Cut(getLastName(), 1));
  Stringer::Replace(text, "#VeskmemberName#", getMember());
  Stringer::Replace(text, "#NickName#", ContactText::Of(nickname));
  Stringer::Replace(text, "#PrimaryEmail#", email);
  Stringer::Replace(text, "#SmartValue:PrimaryEmail#", email);
  SmartObject::replaceTokens(text);
}
