#include "officedata/contacts/Address.h"

#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"

SMART_REGISTER_CLASS(Address)

char const* const Address::kAddress1 = "Address1";
char const* const Address::kAddress2 = "Address2";
char const* const Address::kCity = "City";
char const* const Address::kState = "State";
char const* const Address::kZip = "Zip";
char const* const Address::kTimeZone = "TimeZone";
char const* const Address::kContacts = "Contacts";
char const* const Address::kIsShared = "IsShared";

bool Address::write(char const*, GOODSinOut& out)
{
  // "BlockID", "ID" and "NumberRef" are the contact centre's bookkeeping, kept as it sends them.
  return out.write(kAddress1, address1) && out.write(kAddress2, address2) &&
         out.write("BlockID", blockID) && out.write(kCity, city) && out.write("ID", id) &&
         out.write("NumberRef", numberRef) && out.write(kState, state) &&
         out.write(kTimeZone, timeZone) && out.write(kZip, zip);
}

XString Address::getAddress1() const
{
  return ContactText::Of(address1);
}

XString Address::getAddress2() const
{
  return ContactText::Of(address2);
}

XString Address::getCity() const
{
  return ContactText::Of(city);
}

XString Address::getZip() const
{
  return ContactText::Of(zip);
}

XString Address::getText() const
{
  XString text;
  address1.appendTo(text);
  address2.appendTo(text, "\n");
  text << "\n";
  city.appendTo(text);
  text << ", ";
  state.appendTo(text);
  text << " ";
  zip.appendTo(text);
  return text;
}

void Address::setAddress(char const* line1, char const* line2)
{
  ContactText::Store(address1, ContactText::Cut(line1, kMaxAddressLine));
  ContactText::Store(address2, ContactText::Cut(line2, kMaxAddressLine));
}

void Address::setTimeZone(PTime::TimeZone zone)
{
  timeZone = static_cast<uint8_t>(zone);
}

XString Address::getTimeZone() const
{
  return PTime::GetTimeZone(static_cast<PTime::TimeZone>(timeZone));
}

bool Address::isShared() const
{
  if (getBoolean(kIsShared, false))
    return true;
  xcptref<SmartObject> const contacts = getChildWithName(kContacts);
  return contacts && contacts->getNumChildren() > 1;
}
