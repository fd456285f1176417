#pragma once
// Office: a contact's work address with the company's name, fax and web site. Its own fields
// come before those of Address in every walk of the fields.
#include "objects/model/SmartString.h"
#include "officedata/contacts/Address.h"
#include "utility/XString.h"

class Office : public Address
{
  SMART_CLASS(Office, Address)

public:
  static char const* const kCompanyName;
  static char const* const kFaxNumber;
  static char const* const kWebSite;

  XString getCompanyName() const;
  XString getFaxNumber() const;
  XString getWebSite() const;

private:
  SmartString companyName;
  SmartString faxNumber;
  SmartString webSite;
};
