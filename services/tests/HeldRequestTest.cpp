// A request the service holds open (a long poll) whose wait fails, as when the storage it reads
// has gone: the request ends without an answer, and the service goes on serving.
#include "tests/support/PlainConnection.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(HeldRequest, AWaitThatFailsEndsItsRequestWithoutAnAnswerAndTheServiceGoesOn)
{
  ServiceStandIn service;
  service.on("PostOffice", "waitForMessages", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::held([](ServiceStandIn::Hold& hold, ServiceStandIn::Answer&) {
      hold.send(" ");
      throw std::runtime_error("Storage 0: the connection to the storage server was lost");
    });
  });
  service.on("PostOffice", "getCalendars",
             [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK~~calendars~~"); });
  plainconnection::open(service.port());
  std::string held;
  try {
    held = plainconnection::ask("PostOffice", "&function=waitForMessages&login=demo");
  } catch (XException const&) {
    // Cut off: no answer came.
  }
  EXPECT_EQ(held.find("200 OK"), std::string::npos) << held;
  EXPECT_EQ(plainconnection::ask("PostOffice", "&function=getCalendars&login=demo"), "200 OK~~calendars~~");
  plainconnection::close();
}
