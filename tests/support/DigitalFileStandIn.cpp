/*
 * Asks busy() before each request reaches the store's handler, which the destructor puts back on
 * the service.
 */
#include "tests/support/DigitalFileStandIn.h"

using Request = ServiceStandIn::Request;

DigitalFileStandIn::DigitalFileStandIn(ServiceStandIn& service)
  : DigitalFileServer(service), standIn(service), store(DigitalFileServer::handler())
{
  service.on(kExpert, "", handler());
}

DigitalFileStandIn::~DigitalFileStandIn()
{
  standIn.on(kExpert, "", store);
}

ServiceStandIn::Handler DigitalFileStandIn::handler()
{
  return [this](Request const& request) {
    if (busy())
      return ServiceStandIn::Answer::text("205 Reset Content", "205 Reset Content");
    return store(request);
  };
}

bool DigitalFileStandIn::busy()
{
  std::lock_guard<std::mutex> const guard(lock);
  // With n = 3 and times = 2, requests 3 and 6 are busy and 9 reaches the store. Testing for 0
  // first also avoids a division by zero.
  if (busyEvery == 0 || busyLeft == 0 || ++requestsSeen % busyEvery != 0)
    return false;
  --busyLeft;
  return true;
}

void DigitalFileStandIn::answerBusyEvery(unsigned n, unsigned times)
{
  std::lock_guard<std::mutex> const guard(lock);
  busyEvery = n;
  busyLeft = times;
  requestsSeen = 0;
}
