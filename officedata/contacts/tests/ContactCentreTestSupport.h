#pragma once
// What the tests of the contact-centre client share: the session tests' database with the
// service requests' class-wide state set back around each test, a stand-in service taught the
// contact centre, and the member's client of it.
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Waits at most that long until done holds; whether it did.
inline bool eventuallyWithin(std::chrono::milliseconds limit, std::function<bool()> const& done)
{
  auto const deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class ContactCentreTest : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
  }

  // The one request of that function the contact centre received.
  ServiceStandIn::Request only(std::string const& function)
  {
    auto const found = centre.requestsFor(function);
    EXPECT_EQ(found.size(), 1u) << function;
    return found.empty() ? ServiceStandIn::Request() : found.back();
  }

  // The query as sent, from the function on, without the member's identity.
  static std::string functionQuery(ServiceStandIn::Request const& request)
  {
    std::string query = request.query.substr(request.query.find("&function="));
    return query.substr(0, query.find("&login="));
  }

  ServiceStandIn service;
  ContactCentreStandIn centre{service};
  ContactCentreAPI api{session, "jo smith", "s3cret"};
};
