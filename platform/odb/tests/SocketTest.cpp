#include "platform/odb/socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

struct Pair
{
  std::unique_ptr<socket_t> listener{socket_t::create_listener("127.0.0.1:0")};
  std::unique_ptr<socket_t> client;
  std::unique_ptr<socket_t> server;

  Pair()
  {
    EXPECT_TRUE(listener->is_ok());
    client.reset(socket_t::connect(listener->get_local_address().c_str(), socket_t::sock_any_domain, 1, 0, 5));
    server.reset(listener->accept());
  }
};

std::string errorOf(socket_t& socket)
{
  char text[256];
  socket.get_error_text(text, sizeof text);
  return text;
}

TEST(Socket, CarriesBytesBothWaysAndKnowsItsPeer)
{
  Pair pair;
  ASSERT_TRUE(pair.client && pair.client->is_ok()) << errorOf(*pair.client);
  ASSERT_TRUE(pair.server && pair.server->is_ok());
  ASSERT_TRUE(pair.client->write("ping", 4));
  char buffer[8] = {};
  ASSERT_TRUE(pair.server->read(buffer, 4));
  EXPECT_STREQ(buffer, "ping");
  EXPECT_EQ(pair.server->get_peer_name(), "127.0.0.1");
  std::string const address = pair.listener->get_local_address();
  EXPECT_EQ(std::to_string(pair.client->get_peer_port()), address.substr(address.rfind(':') + 1));
}

TEST(Socket, OneByteReadsWithATimeOut)
{
  Pair pair;
  char byte = 0;
  // Nothing sent: the time-out passes and the read brings nothing.
  EXPECT_EQ(pair.client->read(&byte, 1, 1, 1), 0);
  EXPECT_TRUE(pair.client->is_ok());
  ASSERT_TRUE(pair.server->write(" \n", 2));
  EXPECT_EQ(pair.client->read(&byte, 1, 1, 1), 1);
  EXPECT_EQ(byte, ' ');
  EXPECT_EQ(pair.client->read(&byte, 1, 1, 1), 1);
  EXPECT_EQ(byte, '\n');
}

TEST(Socket, ReadsWhatCameUpToTheMaximum)
{
  Pair pair;
  ASSERT_TRUE(pair.server->write("+OK hello\r\n", 11));
  char reply[256] = {};
  int got = 0;
  while (got < 11) {
    int const more = pair.client->read(reply + got, 1, 255 - got, 5);
    ASSERT_GT(more, 0);
    got += more;
  }
  EXPECT_STREQ(reply, "+OK hello\r\n");
}

TEST(Socket, APeerThatClosesMakesTheSocketUnusable)
{
  Pair pair;
  pair.server.reset();
  char byte;
  EXPECT_EQ(pair.client->read(&byte, 1, 1, 5), -1);
  EXPECT_FALSE(pair.client->is_ok());
  EXPECT_EQ(errorOf(*pair.client), "Connection closed by the peer");
}

TEST(Socket, TheUsabilityTestNoticesAnIdleConnectionClosed)
{
  Pair pair;
  EXPECT_TRUE(pair.client->is_ok());
  pair.server.reset();
  bool usable = true;
  for (int i = 0; i < 500 && usable; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    usable = pair.client->is_ok();
  }
  EXPECT_FALSE(usable);
}

// Whether a read that waits without limit on reader ends when aborted is called on another
// thread while the read waits.
bool abortEndsRead(socket_t& reader, socket_t& aborted)
{
  std::thread aborter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    aborted.abort_input();
  });
  char byte;
  int const got = reader.read(&byte, 1, 1, socket_t::wait_forever);
  aborter.join();
  return got == -1;
}

TEST(Socket, AbortEndsAReadWaitingWithoutLimit)
{
  Pair pair;
  EXPECT_TRUE(abortEndsRead(*pair.client, *pair.client));
  EXPECT_FALSE(pair.client->is_ok());
}

TEST(Socket, AbortingTheListenerEndsItsAcceptedConnections)
{
  Pair pair;
  EXPECT_TRUE(abortEndsRead(*pair.server, *pair.listener));
  EXPECT_EQ(pair.listener->accept(), nullptr);
  // The accepted socket may outlive its listener.
  pair.listener.reset();
  pair.server.reset();
}

TEST(Socket, ConnectingToNobodyGivesAnUnusableSocketWithTheReason)
{
  std::string address;
  {
    std::unique_ptr<socket_t> closed(socket_t::create_listener("127.0.0.1:0"));
    address = closed->get_local_address();
  }
  unsigned const unit = socket_t::connect_delay_unit_ms;
  socket_t::connect_delay_unit_ms = 1;
  std::unique_ptr<socket_t> refused(socket_t::connect(address.c_str(), socket_t::sock_any_domain, 3, 1, 0));
  socket_t::connect_delay_unit_ms = unit;
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(refused->is_ok());
  EXPECT_NE(errorOf(*refused).find("refused"), std::string::npos) << errorOf(*refused);
  char byte;
  EXPECT_EQ(refused->read(&byte, 1, 1, 1), -1);
  EXPECT_FALSE(refused->write("x", 1));
}

TEST(Socket, MalformedAddressesGiveNoSocket)
{
  for (char const* address : {"", "localhost", "localhost:", ":80", "host:port", "host:99999", "a b:80"})
    EXPECT_EQ(socket_t::connect(address, socket_t::sock_any_domain, 1, 0, 1), nullptr) << address;
  EXPECT_EQ(socket_t::connect(nullptr), nullptr);
  EXPECT_EQ(socket_t::create_listener("nonsense"), nullptr);
}

TEST(Socket, ListensOnLoopbackOnly)
{
  std::unique_ptr<socket_t> everywhere(socket_t::create_listener("0.0.0.0:0"));
  ASSERT_NE(everywhere, nullptr);
  EXPECT_FALSE(everywhere->is_ok());
  EXPECT_NE(errorOf(*everywhere).find("loopback"), std::string::npos);
  std::unique_ptr<socket_t> local(socket_t::create_listener("localhost:0"));
  EXPECT_TRUE(local->is_ok()) << errorOf(*local);
}

} // namespace
