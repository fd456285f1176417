#pragma once
// The service's calendar centre (CalendarCentreServer) on a service stand-in, for tests: with what
// its requests carried.
#include "services/calendarcentre/CalendarCentreServer.h"
#include "tests/support/ServiceStandIn.h"

#include <string>
#include <vector>

class CalendarCentreStandIn : public CalendarCentreServer
{
public:
  explicit CalendarCentreStandIn(ServiceStandIn& service) : CalendarCentreServer(service), standIn(service) {}

  // What each request of the function carried from "&function=" up to "&login=" (or the end).
  std::vector<std::string> queriesFor(std::string const& function) const;

private:
  ServiceStandIn& standIn;
};
