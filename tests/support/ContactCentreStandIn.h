#pragma once
// The service's contact centre (ContactCentreServer) on a service stand-in, for tests: with the
// requests it was sent, and holds: hold(function) keeps the requests of that function waiting
// (the client's call stays open) until release(function), then answers them as usual; the
// stand-in releases every hold when it goes.
#include "services/contactcentre/ContactCentreServer.h"
#include "tests/support/ServiceStandIn.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ContactCentreStandIn : public ContactCentreServer
{
public:
  explicit ContactCentreStandIn(ServiceStandIn& service);
  ~ContactCentreStandIn();

  ServiceStandIn& service() { return standIn; }

  // The requests of that function to the contact centre, in order.
  std::vector<ServiceStandIn::Request> requestsFor(std::string const& function) const;

  void hold(std::string const& function);
  void release(std::string const& function);
  // How many requests a hold keeps waiting now.
  int heldCount() const;

private:
  ServiceStandIn& standIn;
  ServiceStandIn::Handler const centre;
  mutable std::mutex lock;
  std::set<std::string> held;
  int waiting = 0;
  std::condition_variable released;
};
