#include "platform/orlast/SSLserverComm.h"

#include "network/SSLswitch.h"
#include "network/ServerComm.h"

SSLserverComm::SSLserverComm(char const*, char const*)
{
}

SSLserverComm::~SSLserverComm() = default;

void SSLserverComm::setSecurity(bool on)
{
  if (on == SSLswitch::IsOn())
    return;
  if (on)
    SSLswitch::SwitchOn();
  else
    SSLswitch::SwitchOff();
  ServerComm::ShutdownKeepAliveConnection();
}
