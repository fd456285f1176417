#pragma once
// The SDK's tests that talk to the hosted service: the stand-in service as the service, in the
// clear (as "--nossl" does), with ServerComm's class-wide state set back afterwards.
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "tests/support/ServiceStandIn.h"

class SkillSetServiceTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    socket_t::connect_delay_unit_ms = 0;
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
  }

  void TearDown() override
  {
    ServerComm::ShutdownKeepAliveConnection();
    ServerComm::SetProxy("", false);
    ServerComm::MremoteServerPort = "";
    SSLswitch::SwitchOn();
    SkillSetDatabaseTest::TearDown();
  }

  ServiceStandIn service;
};
