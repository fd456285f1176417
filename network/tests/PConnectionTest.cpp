#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/PSocket.h"
#include "platform/odb/socket.h"
#include "platform/odb/www.h"
#include "utility/XException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A server whose connections are PConnections: it answers every request with an error page
// carrying the "text" parameter, or, for "/ping", pings before a plain answer.
class ErrorServer : public HTTPapi
{
public:
  ErrorServer() : HTTPapi(0, nullptr) { open("127.0.0.1:0"); }
  ~ErrorServer() override { close(); }

  bool handleNonPageRequest(WWWconnection& con) override
  {
    auto& connection = static_cast<PConnection&>(con);
    {
      std::lock_guard<std::mutex> guard(lock);
      peer = connection.getPeerNameAndPort().getConst();
      query.empty();
      connection.appendNameValuePairsTo(query);
    }
    if (std::string(con.get_url()).rfind("/ping", 0) == 0) {
      bool const pinged = connection.isPeerConnected() && connection.ping() && connection.finalPing();
      waited = connection.wait(5);
      con << (pinged ? "pinged" : "silent");
      return con.reply(0, true);
    }
    char const* text = con.get("text");
    connection.writeError(HTTPexception(PConnection::k403forbidden, text ? text : ""));
    closedAfterError = con.get_socket() == nullptr;
    return false;
  }

  std::string address() { return get_address(); }

  std::mutex lock;
  std::string peer;
  XString query;
  std::atomic<bool> closedAfterError{false};
  std::atomic<bool> waited{false};

protected:
  WWWconnection* create_connection() override { return new PConnection(); }
};

// Everything the server sends for one raw request, up to its close.
std::string exchange(std::string const& address, std::string const& request)
{
  std::unique_ptr<socket_t> client(socket_t::connect(address.c_str(), socket_t::sock_any_domain, 1));
  EXPECT_TRUE(client && client->is_ok());
  client->write(request.data(), request.size());
  std::string received;
  char piece[4096];
  int got;
  while ((got = client->read(piece, 1, sizeof piece, 5)) > 0)
    received.append(piece, static_cast<size_t>(got));
  return received;
}

TEST(PConnectionTest, ErrorPageEscapesTheTextAndClosesTheConnection)
{
  ErrorServer server;
  std::string const page =
    exchange(server.address(), "GET /x?text=%3Cscript%3Ealert(1)%3C/script%3E%26 HTTP/1.1\r\nHost: h\r\n\r\n");
  server.close();
  std::string const body = "&lt;script&gt;alert(1)&lt;/script&gt;&amp;";
  EXPECT_EQ(page, "HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_TRUE(server.closedAfterError);
  EXPECT_STREQ(server.query, "&text=%3Cscript%3Ealert%281%29%3C/script%3E%26");
}

TEST(PConnectionTest, ErrorWithoutTextSendsItsCodeInAPage)
{
  ErrorServer server;
  std::string const page = exchange(server.address(), "GET /x HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_THAT(page, testing::EndsWith("\r\n\r\n<HTML><BODY>\r\n403 Forbidden\r\n</BODY></HTML>\r\n"));
  EXPECT_THAT(page, testing::StartsWith("HTTP/1.1 403 Forbidden\r\n"));
}

TEST(PConnectionTest, PingsPrecedeTheAnswerAndWaitReadsTheNextByte)
{
  ErrorServer server;
  std::unique_ptr<socket_t> client(socket_t::connect(server.address().c_str(), socket_t::sock_any_domain, 1));
  ASSERT_TRUE(client && client->is_ok());
  std::string const request = "GET /ping?a=x%20y HTTP/1.1\r\nHost: h\r\n\r\n";
  client->write(request.data(), request.size());
  char pings[2];
  ASSERT_EQ(client->read(pings, 2, 2, 5), 2);
  EXPECT_EQ(std::string(pings, 2), " \n");
  // The byte the serving side waits for.
  client->write("!", 1);
  std::string answer;
  char piece[4096];
  int got;
  while ((got = client->read(piece, 1, sizeof piece, 5)) > 0)
    answer.append(piece, static_cast<size_t>(got));
  EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200 OK\r\n"));
  EXPECT_THAT(answer, testing::EndsWith("pinged"));
  server.close();
  EXPECT_TRUE(server.waited);
  EXPECT_THAT(server.peer, testing::StartsWith("127.0.0.1:"));
  EXPECT_STREQ(server.query, "&a=x+y");
}

TEST(PConnectionTest, InternetTestIsAskedOnlyWhenSet)
{
  EXPECT_TRUE(PConnection::IsConnectedToInternet());
  PConnection::SetIsConnectedToInternetFn([] { return false; });
  EXPECT_FALSE(PConnection::IsConnectedToInternet());
  PConnection::SetIsConnectedToInternetFn(nullptr);
  EXPECT_TRUE(PConnection::IsConnectedToInternet());
}

TEST(PSocketTest, ConnectsAdoptsAndCloses)
{
  ErrorServer server;
  PSocket socket;
  EXPECT_TRUE(!socket);
  socket.connect(server.address().c_str(), 0, 5);
  ASSERT_FALSE(!socket);
  EXPECT_TRUE(socket->is_ok());
  socket.close();
  EXPECT_TRUE(!socket);
  socket.close();
}

TEST(PSocketTest, FailedConnectionNamesTheAddressAfterEveryAttempt)
{
  socket_t::connect_delay_unit_ms = 0;
  std::string address;
  {
    // A port that was just free and is closed again.
    ErrorServer server;
    address = server.address();
  }
  PSocket socket;
  try {
    socket.connect(address.c_str(), 2, 1);
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_EQ(std::string(error.what()), "Could not connect to server \"" + address + "\".");
  }
  EXPECT_TRUE(!socket);
  EXPECT_THROW(socket.connect("no port", 0, 1), XException);
}

TEST(PSocketTest, ARefusedConnectionEndsAfterTheSetTriesWithinItsTimeOut)
{
  // The defaults: 5 tries a second apart, and 30 seconds for a connection without a time-out.
  EXPECT_EQ(PSocket::MconnectTries, 5);
  EXPECT_EQ(PSocket::MconnectDelay, 1);
  EXPECT_EQ(PSocket::MconnectTimeout, 30);

  std::string address;
  {
    // A port that was just free and is closed again: every try is refused at once.
    ErrorServer server;
    address = server.address();
  }
  // The pauses between the tries are counted, not waited for.
  static std::vector<uint32_t> pauses;
  pauses.clear();
  unsigned const unit = socket_t::connect_delay_unit_ms;
  socket_t::connect_delay_unit_ms = 1000;
  auto const pause = PSocket::Mpause;
  PSocket::Mpause = [](uint32_t milliseconds) { pauses.push_back(milliseconds); };
  auto refusedAfter = [&](unsigned short retries, unsigned long timeout) {
    pauses.clear();
    PSocket socket;
    EXPECT_THROW(socket.connect(address.c_str(), retries, timeout), XException);
    EXPECT_TRUE(!socket);
    return pauses;
  };

  // By default: five tries, so four pauses of a second, about five seconds in all.
  EXPECT_EQ(refusedAfter(0, 0), std::vector<uint32_t>(4, 1000));
  // Other settings: three tries 2 seconds apart in each of two attempts.
  PSocket::MconnectTries = 3;
  PSocket::MconnectDelay = 2;
  EXPECT_EQ(refusedAfter(1, 0), std::vector<uint32_t>(5, 2000));
  // A pause that would outlast the time-out is not made: one try, then the failure.
  PSocket::MconnectDelay = 5;
  EXPECT_EQ(refusedAfter(3, 2), std::vector<uint32_t>());

  PSocket::MconnectTries = 5;
  PSocket::MconnectDelay = 1;
  PSocket::Mpause = pause;
  socket_t::connect_delay_unit_ms = unit;
}

TEST(PSocketTest, HostNameIsCutToTheLengthAsked)
{
  XString const full = PSocket::GetHostName(PSocket::kDefaultMaxHostLen);
  EXPECT_FALSE(full.isEmpty());
  XString cut;
  PSocket::GetHostName(cut, 2);
  EXPECT_LE(cut.getLength(), 2u);
  EXPECT_TRUE(full.startsWith(cut));
}

} // namespace
