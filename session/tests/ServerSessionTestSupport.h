#pragma once
// What the tests of the server session share: the session tests' database, the class-wide state
// of the service requests set back around each test (address, proxy, kept-alive connection, TLS
// switched off for the plain stand-ins as "--nossl" does), the connection threads' waits
// shortened to milliseconds, and a wait for what another thread brings about.
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "session/Dispatcher.h"
#include "session/VeskserverCommThread.h"
#include "session/tests/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// Waits (ten seconds at most) until condition holds; whether it did.
inline bool eventually(std::function<bool()> const& condition)
{
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class ServerSessionTest : public SessionDatabaseTest
{
protected:
  void SetUp() override
  {
    SessionDatabaseTest::SetUp();
    socket_t::connect_delay_unit_ms = 0;
    resetServerComm();
    SSLswitch::SwitchOff();
    VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(20);
    VeskserverCommThread::MfirstReconnectPause = std::chrono::milliseconds(20);
    VeskserverCommThread::MlongestReconnectPause = std::chrono::milliseconds(200);
    Dispatcher::MkeepAliveRead = std::chrono::milliseconds(10);
    Dispatcher::MkeepAliveBudget = 50;
    Dispatcher::MmaxDispatchAttempts = 3;
  }

  void TearDown() override
  {
    Dispatcher::Destroy();
    resetServerComm();
    SSLswitch::SwitchOn();
    VeskserverCommThread::kRetryInterval = std::chrono::seconds(20);
    VeskserverCommThread::MfirstReconnectPause = std::chrono::seconds(5);
    VeskserverCommThread::MlongestReconnectPause = std::chrono::seconds(60);
    Dispatcher::MkeepAliveRead = std::chrono::seconds(1);
    Dispatcher::MkeepAliveBudget = ServerComm::kPingOverdue + ServerComm::kPingInterval;
    Dispatcher::MmaxDispatchAttempts = 5;
    SessionDatabaseTest::TearDown();
  }

  static void resetServerComm()
  {
    ServerComm::ShutdownKeepAliveConnection();
    SSLswitch::MtrustedCertificates.clear();
    ServerComm::SetProxy("", false);
    ServerComm::MremoteServerPort = "";
  }
};
