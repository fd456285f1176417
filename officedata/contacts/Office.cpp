#include "officedata/contacts/Office.h"

#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"

SMART_REGISTER_CLASS(Office)

char const* const Office::kCompanyName = "CompanyName";
char const* const Office::kFaxNumber = "FaxNumber";
char const* const Office::kWebSite = "Website";

bool Office::write(char const*, GOODSinOut& out)
{
  return out.write(kCompanyName, companyName) && out.write(kFaxNumber, faxNumber) &&
         out.write(kWebSite, webSite);
}

XString Office::getCompanyName() const
{
  return ContactText::Of(companyName);
}

XString Office::getFaxNumber() const
{
  return ContactText::Of(faxNumber);
}

XString Office::getWebSite() const
{
  return ContactText::Of(webSite);
}
