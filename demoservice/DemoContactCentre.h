#pragma once
// What the contact manager page asks of the contact centre beyond the demo contacts: the member's
// own contact ("getContactID" names the record that the digital file answers as "DefaultContact"),
// the firm's two account executives, the member among them, with a few demo contacts in their care,
// and each contact's private client site, a neutral page of the demonstration service's own.
#include "tests/support/ServiceStandIn.h"

#include <string>

class ContactCentreStandIn;
class DemoPostOffice;

class DemoContactCentre
{
public:
  // The path of the private client sites' page; the contact comes as "contactID".
  static char const* const kClientSitePath;

  // To be made after the digital file, whose store answers the client sites otherwise.
  DemoContactCentre(ServiceStandIn& service, DemoPostOffice& postOffice, ContactCentreStandIn& contacts,
                    std::string const& member);

  static ServiceStandIn::Answer ClientSitePage(ServiceStandIn::Request const& request);
};
