#include "profiles/Personal.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(Personal)

char const* const Personal::kFirstName = "FirstName";
char const* const Personal::kLastName = "LastName";
char const* const Personal::kMiddleName = "MiddleName";

namespace {

XString textOf(SmartString const& field)
{
  XString text;
  field.copyTo(text);
  return text;
}

} // namespace

bool Personal::write(char const*, GOODSinOut& out)
{
  return out.write(kFirstName, firstName) && out.write(kLastName, lastName) &&
         out.write(kMiddleName, middleName);
}

XString Personal::getFirstName() const
{
  return textOf(firstName);
}

XString Personal::getLastName() const
{
  return textOf(lastName);
}

XString Personal::getMiddleName() const
{
  return textOf(middleName);
}
