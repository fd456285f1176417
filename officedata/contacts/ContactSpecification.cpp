#include "officedata/contacts/ContactSpecification.h"

#include "objects/model/GOODSinOut.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"

SMART_REGISTER_CLASS(ContactSpecification)

char const* const ContactSpecification::kContactID = "ContactID";
char const* const ContactSpecification::kUseIndex = "UseIndex";
char const* const ContactSpecification::kVeskmemberName = "VeskmemberName";
char const* const ContactSpecification::kFirstName = "FirstName";
char const* const ContactSpecification::kLastName = "LastName";
char const* const ContactSpecification::kHomeEmail = "HomeEmail";
char const* const ContactSpecification::kWorkEmail = "WorkEmail";
char const* const ContactSpecification::kPreferredEmail = "PreferredEmail";
char const* const ContactSpecification::kContactIDparam = "--contactID";
char const* const ContactSpecification::kUseIndexParam = "--useIndex";
char const* const ContactSpecification::kVESKmemberNameParam = "--VeskmemberName";
char const* const ContactSpecification::kFirstNameParam = "--contactFirstName";
char const* const ContactSpecification::kLastNameParam = "--contactLastName";
char const* const ContactSpecification::kHomeEmailParam = "--contactHomeEmail";
char const* const ContactSpecification::kWorkEmailParam = "--contactWorkEmail";
char const* const ContactSpecification::kPreferredEmailParam = "--preferredEmail";

bool ContactSpecification::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<ContactSpecification> ContactSpecification::Build(char const* commandLine)
{
  static char const* const kParameters[][2] = {
      {kContactIDparam, kContactID},   {kUseIndexParam, kUseIndex},
      {kVESKmemberNameParam, kVeskmemberName}, {kFirstNameParam, kFirstName},
      {kLastNameParam, kLastName},     {kHomeEmailParam, kHomeEmail},
      {kWorkEmailParam, kWorkEmail},   {kPreferredEmailParam, kPreferredEmail}};

  XStringList const args = XCommandLineInfo::CreateXStringListFromCommandLineParams(commandLine);
  xcptref<ContactSpecification> const contact(new ContactSpecification());
  xcptref<ContactSpecification>::WriteAccess const write(contact);
  for (auto const& parameter : kParameters) {
    XStringList const values = XCommandLineInfo::GetParamValues(args, parameter[0]);
    if (!values.isEmpty())
      write->setValue(parameter[1], values.getAtIndex(0));
  }
  return contact;
}

XString ContactSpecification::getContactID() const
{
  return getXString(kContactID, "");
}

void ContactSpecification::setContactID(char const* id)
{
  setValue(kContactID, id ? id : "");
}

void ContactSpecification::setUseIndex(char const* indexKey)
{
  setValue(kUseIndex, indexKey ? indexKey : "");
}

void ContactSpecification::setFirstName(char const* name)
{
  setValue(kFirstName, name ? name : "");
}

void ContactSpecification::setLastName(char const* name)
{
  setValue(kLastName, name ? name : "");
}
