#pragma once
// What the contact manager page asks of the contact centre beyond the demo contacts: the member's
// own contact ("getContactID" names the record that the digital file answers as "DefaultContact"),
// the firm's two account executives, the member among them, with a few demo contacts in their care,
// and each contact's private client site, a neutral page of the demonstration service's own; the
// credit-repair records of the contacts' custom data, which two clients hold filled in (served and
// saved by DemoCustomData), and the client notifications (taken and forgotten).
#include "objects/model/xcptref.h"
#include "services/http/ServiceServer.h"

#include <string>

class ContactCentreServer;
class DemoPostOffice;
class SmartObject;

class DemoContactCentre
{
public:
  // The path of the private client sites' page; the contact comes as "contactID".
  static char const* const kClientSitePath;

  // To be made after the digital file, whose store answers the client sites otherwise.
  DemoContactCentre(ServiceServer& service, DemoPostOffice& postOffice, ContactCentreServer& contacts,
                    std::string const& member);

  static ServiceServer::Answer ClientSitePage(ServiceServer::Request const& request);
  // The custom data of a demo contact: the branches "Applicant", "CoApplicant" and "Mirefold" of
  // the credit-repair tabs, filled for two clients and empty for the others (so that every window
  // finds its records).
  static xcptref<SmartObject> CustomDataOf(char const* contactID);
};
