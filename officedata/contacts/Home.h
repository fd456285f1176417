#pragma once
// Home: a contact's home address with its telephone. Its own field comes before those of
// Address in every walk of the fields.
#include "objects/model/SmartString.h"
#include "officedata/contacts/Address.h"

class Home : public Address
{
  SMART_CLASS(Home, Address)

public:
  static char const* const kPhoneNumber;

private:
  SmartString phoneNumber;
};
