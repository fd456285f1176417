// A service still being set up listens, and the member's program may connect at once: its
// requests wait until the service opens and are answered by the handlers set up meanwhile.
#include "tests/support/PlainConnection.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

TEST(ServiceOpening, ARequestThatComesWhileTheServiceIsSetUpIsAnsweredOnceItOpens)
{
  ServiceStandIn::Options options;
  options.servesAtOnce = false;
  ServiceStandIn service(options);
  plainconnection::open(service.port());
  std::future<std::string> answer =
    std::async(std::launch::async, [] { return plainconnection::ask("PostOffice", "&function=getCalendars&login=demo"); });
  // A stand-in that served at once would have answered "404 Not Found" by now.
  EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  service.on("PostOffice", "getCalendars",
             [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK~~calendars~~"); });
  service.open();
  EXPECT_EQ(answer.get(), "200 OK~~calendars~~");
  plainconnection::close();
}

TEST(ServiceOpening, AServiceThatNeverOpenedLetsItsWaitingRequestsGoWhenItEnds)
{
  ServiceStandIn::Options options;
  options.servesAtOnce = false;
  auto service = std::make_unique<ServiceStandIn>(options);
  plainconnection::open(service->port());
  std::future<std::string> answer =
    std::async(std::launch::async, [] { return plainconnection::ask("PostOffice", "&function=getCalendars&login=demo"); });
  EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  service.reset();
  // Answered or cut off, the request ends, and so does the service.
  try {
    answer.get();
  } catch (XException const&) {
  }
  plainconnection::close();
}
