#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/orlast/SSLserverComm.h"

#include <gtest/gtest.h>

#include <string>

TEST(SSLserverCommTest, SwitchesTheServiceConnectionsAndTheSettingOutlivesTheObject)
{
  ServerComm::OverrideRemoteServerPort("127.0.0.1:8080");
  {
    SSLserverComm comm("jo", "secret");
    comm.setSecurity(false);
  }
  EXPECT_FALSE(SSLswitch::IsOn());
  EXPECT_EQ(std::string(ServerComm::GetRemoteURLprefix().getConst()).rfind("http://", 0), 0u);
  {
    SSLserverComm comm("jo", "secret");
    comm.setSecurity(false);
    EXPECT_FALSE(SSLswitch::IsOn());
    comm.setSecurity(true);
  }
  EXPECT_TRUE(SSLswitch::IsOn());
  EXPECT_EQ(std::string(ServerComm::GetRemoteURLprefix().getConst()).rfind("https://", 0), 0u);
  ServerComm::MremoteServerPort = "";
}
