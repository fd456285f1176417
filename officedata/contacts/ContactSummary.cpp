#include "officedata/contacts/ContactSummary.h"

#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactText.h"
#include "session/MemberProfile.h"
#include "session/SharedText.h"
#include "utility/Stringer.h"

SMART_REGISTER_CLASS(ContactSummary)

char const* const ContactSummary::kContactID = "ContactID";
char const* const ContactSummary::kClientID = "ClientID";
char const* const ContactSummary::kCompanyName = "CompanyName";
char const* const ContactSummary::kFirstName = "FirstName";
char const* const ContactSummary::kLastName = "LastName";
char const* const ContactSummary::kNickName = "NickName";
char const* const ContactSummary::kEmail = "Email";
char const* const ContactSummary::kPhoneNumber = "PhoneNumber";
char const* const ContactSummary::kPhoneExt = "PhoneExt";
char const* const ContactSummary::kVeskmemberName = "VeskmemberName";

namespace {

// getFormattedName runs on worker threads too: the format is only read and set under its lock.
SharedText& defaultNameFormat()
{
  static SharedText format;
  static bool const initial = (format = MemberProfile::kNameFormats[0], true);
  (void)initial;
  return format;
}

// The tokens of the names that a name format may hold, emptied when no value filled them.
char const* const kNameTokens[] = {"#FirstName#", "#LastName#", "#NickName#", "#VeskmemberName#"};

} // namespace

bool ContactSummary::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<SmartObject> ContactSummary::CreateSummaryFor(xcptref<SmartObject> contact, void const* parent)
{
  xcptref<ContactSummary> const summary(new ContactSummary());
  XString name;
  {
    xcptref<SmartObject>::ReadAccess const from(contact);
    from->getName(name);
    xcptref<ContactSummary>::WriteAccess const to(summary);
    auto copy = [&](char const* key, char const* path) { to->setValue(key, from->getXString(path, "")); };
    to->setValue(kContactID, name.getConst());
    copy(kClientID, Contact::kClientID);
    copy(kCompanyName, "Office~CompanyName");
    copy(kFirstName, Contact::kFirstName);
    copy(kLastName, Contact::kLastName);
    copy(kNickName, Contact::kNickname);
    to->setValue(kEmail, Contact::GetEmailOf(*from).getConst());
    copy(kPhoneNumber, Contact::kWorkPhoneNumber);
    copy(kPhoneExt, Contact::kWorkPhoneExt);
    copy(kVeskmemberName, Contact::kMember);
  }
  auto const* under = static_cast<xcptref<SmartObject> const*>(parent);
  if (under && *under)
    modify(*under)->addChild(name, summary);
  return summary;
}

XString ContactSummary::getContactID() const
{
  XString id = getXString(kContactID, "");
  if (id.isEmpty())
    getName(id);
  return id;
}

XString ContactSummary::getFirstName() const
{
  return getXString(kFirstName, "");
}

XString ContactSummary::getLastName() const
{
  return getXString(kLastName, "");
}

XString ContactSummary::getEmail() const
{
  return getXString(kEmail, "");
}

XString ContactSummary::getVeskmemberName() const
{
  return getXString(kVeskmemberName, "");
}

XString ContactSummary::getFormattedName() const
{
  XString name = defaultNameFormat().get();
  replaceTokens(name);
  return name;
}

void ContactSummary::replaceTokens(XString& text) const
{
  Stringer::Replace(text, "#LastInitial#", ContactText::Cut(getLastName(), 1));
  SmartObject::replaceTokens(text);
  for (char const* token : kNameTokens)
    Stringer::Replace(text, token, "");
}

void ContactSummary::SetDefaultNameFormat(char const* format)
{
  defaultNameFormat() = format ? format : "";
}
