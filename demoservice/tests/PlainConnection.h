#pragma once
// The client's own code talks to a service on 127.0.0.1 over plain HTTP, as
// "-s 127.0.0.1:<port> --nossl" makes the program do; a test opens the way in SetUp and closes it
// in TearDown.
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"

#include <string>

namespace plainconnection
{
inline void pointAt(unsigned short port)
{
  ServerComm::OverrideRemoteServerPort(("127.0.0.1:" + std::to_string(port)).c_str());
}

inline void open(unsigned short port)
{
  socket_t::connect_delay_unit_ms = 0;
  ServerComm::ShutdownKeepAliveConnection();
  SSLswitch::SwitchOff();
  pointAt(port);
}

inline void close()
{
  ServerComm::ShutdownKeepAliveConnection();
  ServerComm::MremoteServerPort = "";
  SSLswitch::SwitchOn();
}
} // namespace plainconnection
