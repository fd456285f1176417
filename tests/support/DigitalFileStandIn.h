#pragma once
// The service's digital-file store (DigitalFileServer) on a service stand-in, for tests, which can
// make it busy: answerBusyEvery(n, times) answers every n-th request to the store (on the
// service or through handler()) "205 Reset Content" without carrying it out, `times` times at
// most.
#include "services/digitalfile/DigitalFileServer.h"
#include "tests/support/ServiceStandIn.h"

#include <mutex>

class DigitalFileStandIn : public DigitalFileServer
{
public:
  explicit DigitalFileStandIn(ServiceStandIn& service);
  ~DigitalFileStandIn();

  ServiceStandIn& service() { return standIn; }

  // Answers every function of the store, busy or not, for PostOfficeStandIn::on.
  ServiceStandIn::Handler handler();
  // Every n-th request from now on answers "205 Reset Content", at most `times` times; 0 ends it.
  void answerBusyEvery(unsigned n, unsigned times = ~0u);

private:
  // Whether this request is answered busy.
  bool busy();

  ServiceStandIn& standIn;
  ServiceStandIn::Handler const store;
  std::mutex lock;
  unsigned busyEvery = 0;
  unsigned requestsSeen = 0;
  unsigned busyLeft = 0;
};
