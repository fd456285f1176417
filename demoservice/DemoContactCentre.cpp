#include "demoservice/DemoContactCentre.h"

#include "demoservice/DemoPostOffice.h"

#include "officedata/contacts/Contact.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QString>

char const* const DemoContactCentre::kClientSitePath = "/Vesk/clientsite";

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// The other executive of the firm, a member without a contact record of its own here.
char const kColleague[] = "2002";
} // namespace

DemoContactCentre::DemoContactCentre(ServiceStandIn& service, DemoPostOffice& postOffice,
                                     ContactCentreStandIn& contacts, std::string const& member)
{
  contacts.setContactID(member, Contact::kDefaultContact);
  contacts.addAccountExecutive(Contact::kDefaultContact, "Demo", "Member");
  contacts.addAccountExecutive(kColleague, "Pat", "Quinn");
  for (char const* id : {"1001", "1003"})
    contacts.setAccountExecutiveOf(id, Contact::kDefaultContact);
  contacts.setAccountExecutiveOf("1002", kColleague);
  // The dispatcher asks for the executives on the member's session.
  postOffice.on("getAccountExecutives", contacts.accountExecutivesHandler());
  unsigned short const port = service.port();
  service.on("Pallow", "getPrivateSiteURL", [port](Request const& request) {
    return Answer::text("200 OK~~http://127.0.0.1:" + std::to_string(port) + kClientSitePath +
                        "?contactID=" + request.param("contactID") + "~~");
  });
  service.onPath(kClientSitePath, &DemoContactCentre::ClientSitePage);
}

Answer DemoContactCentre::ClientSitePage(Request const& request)
{
  std::string const contact = QString::fromStdString(request.param("contactID")).toHtmlEscaped().toStdString();
  return Answer::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Private Client Site</title></head>\n"
                      "<body style=\"font-family: sans-serif; margin: 2em\"><h1>Private Client Site</h1>\n"
                      "<p>The private client site of contact " + contact + " is kept by the hosted service; the "
                      "demonstration service shows this page in its place.</p></body></html>\n");
}
