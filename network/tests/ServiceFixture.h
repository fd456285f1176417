#pragma once
// Each test of the service requests talks to a stand-in of its own, with the class-wide state of
// ServerComm (address, proxy, kept-alive connection, TLS switch) set back around it. The stand-in
// speaks plain HTTP unless the options ask for TLS, so TLS is switched off, as "--nossl" does, and
// switched on again afterwards, as the library starts.
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "tests/support/ServiceStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

class ServiceFixture : public testing::Test
{
protected:
  explicit ServiceFixture(ServiceStandIn::Options options = {}) : service(options) {}

  void SetUp() override
  {
    socket_t::connect_delay_unit_ms = 0;
    resetServerComm();
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
  }

  void TearDown() override
  {
    resetServerComm();
    SSLswitch::SwitchOn();
  }

  static void resetServerComm()
  {
    ServerComm::ShutdownKeepAliveConnection();
    SSLswitch::MtrustedCertificates.clear();
    ServerComm::SetProxy("", false);
    ServerComm::MremoteServerPort = "";
  }

  // Two requests of the session's expert on the kept-alive connection, the server closing the
  // connection after its first answer; the requests the server saw.
  std::vector<ServiceStandIn::Request> requestsAcrossAServerClose(ServerComm& session, char const* expert)
  {
    ServerComm::InitializeKeepAliveConnection();
    std::atomic<int> served{0};
    service.on(expert, "", [&served](ServiceStandIn::Request const&) {
      ServiceStandIn::Answer const answer = ServiceStandIn::Answer::text("200 OK");
      return ++served == 1 ? ServiceStandIn::ClosingAfter(answer) : answer;
    });
    XString answer;
    session.callServerFunction("&function=a", answer);
    EXPECT_TRUE(service.waitForClosedConnections(1));
    session.callServerFunction("&function=b", answer);
    return service.requests();
  }

  ServiceStandIn service;
};
