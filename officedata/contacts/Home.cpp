#include "officedata/contacts/Home.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(Home)

char const* const Home::kPhoneNumber = "PhoneNumber";

bool Home::write(char const*, GOODSinOut& out)
{
  return out.write(kPhoneNumber, phoneNumber);
}
