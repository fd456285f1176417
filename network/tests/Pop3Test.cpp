// Checking a mail account with the POP3 client against a stand-in server on 127.0.0.1: logins
// good and bad, STLS and implicit TLS, the refusal of a password in the clear, and servers that
// answer badly.
#include "network/POP3Client.h"
#include "network/SSLswitch.h"
#include "platform/odb/socket.h"
#include "tests/support/MailStandIn.h"
#include "utility/XException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

constexpr char const* kMailboxUser = "jo@example.com";
constexpr char const* kMailboxPassword = "open sesame";

MailStandIn::Options pop3(std::function<void(MailStandIn::Options&)> const& change = nullptr)
{
  MailStandIn::Options options;
  options.protocol = MailStandIn::Protocol::pop3;
  if (change)
    change(options);
  return options;
}

// The text of the error the call ends with; empty when it succeeds.
std::string failureOf(std::function<void()> const& call)
{
  try {
    call();
  } catch (XException const& error) {
    return error.what();
  }
  return std::string();
}

class Pop3Test : public testing::Test
{
protected:
  explicit Pop3Test(MailStandIn::Options options = pop3()) : server(options) {}

  void SetUp() override
  {
    SSLswitch::MtrustedCertificates = server.caFile();
    client.setServerName("localhost");
    client.setServerPort(server.port());
    client.setUserName(kMailboxUser);
    client.setUserPassword(kMailboxPassword);
  }

  void TearDown() override
  {
    SSLswitch::MtrustedCertificates.clear();
    POP3Client::MallowPlainLogin = false;
    POP3Client::MimplicitTLSport = 995;
  }

  MailStandIn::Session endedSession(int number)
  {
    client.close();
    EXPECT_TRUE(server.waitForEndedSessions(number));
    return server.sessions().at(static_cast<size_t>(number - 1));
  }

  MailStandIn server;
  POP3Client client;
};

TEST_F(Pop3Test, LoginOverStls)
{
  EXPECT_TRUE(client.connect());
  EXPECT_TRUE(client.authenticate());
  EXPECT_TRUE(client.quit());

  MailStandIn::Session const session = endedSession(1);
  EXPECT_THAT(session.commands, ElementsAre("STLS", "USER jo@example.com", "PASS open sesame", "QUIT"));
  EXPECT_EQ(session.loggedInUser, kMailboxUser);
  EXPECT_TRUE(session.loginWasSecure);
}

TEST_F(Pop3Test, WrongPasswordFailsAfterTheUserWasAccepted)
{
  EXPECT_TRUE(client.connect("localhost", server.port(), 5));
  EXPECT_EQ(failureOf([&] { client.authenticate(kMailboxUser, "guess"); }),
            "ERROR: Failed to authenticate user 'jo@example.com' or password.");
  // The session stays open for QUIT.
  EXPECT_TRUE(client.quit());
  MailStandIn::Session const session = endedSession(1);
  EXPECT_TRUE(session.loggedInUser.empty());
  EXPECT_THAT(session.commands, testing::Contains("QUIT"));
}

TEST_F(Pop3Test, MissingArgumentsAreNamedButNoPasswordIsShown)
{
  EXPECT_TRUE(client.connect());
  EXPECT_EQ(failureOf([&] { client.authenticate(kMailboxUser, nullptr); }),
            "ERROR: Invalid arguments to POP3Client::authenticate. UserName: jo@example.com , UserPassword: NULL");
  std::string const noUser = failureOf([&] { client.authenticate(nullptr, kMailboxPassword); });
  EXPECT_THAT(noUser, HasSubstr("UserName: NULL"));
  EXPECT_THAT(noUser, testing::Not(HasSubstr(kMailboxPassword)));
  // A line break would smuggle in a command of its own.
  EXPECT_THAT(failureOf([&] { client.authenticate(kMailboxUser, "x\r\nDELE 1"); }),
              StartsWith("ERROR: Invalid arguments to POP3Client::authenticate."));
  EXPECT_THAT(endedSession(1).commands, ElementsAre("STLS"));
}

TEST_F(Pop3Test, AServerThatCannotProveItsIdentityGetsNoLogin)
{
  SSLswitch::MtrustedCertificates.clear(); // the system's authorities do not know the test one
  EXPECT_THAT(failureOf([&] { client.connect(); }), StartsWith("Could not open a secure connection with \"localhost\""));
  EXPECT_THAT(failureOf([&] { client.authenticate(); }), HasSubstr("Failed to write command 'USER"));
  EXPECT_THAT(endedSession(1).commands, ElementsAre("STLS"));
}

class PlainPop3Test : public Pop3Test
{
protected:
  PlainPop3Test() : Pop3Test(pop3([](MailStandIn::Options& options) { options.offerTls = false; })) {}
};

TEST_F(PlainPop3Test, PasswordInTheClearOnlyWhenTheSettingAllowsIt)
{
  EXPECT_TRUE(client.connect());
  EXPECT_EQ(failureOf([&] { client.authenticate(); }),
            "ERROR: POP3Client::authenticate. The POP3 server offers no encrypted connection, and logging in over "
            "an unencrypted connection is not allowed.");
  EXPECT_THAT(endedSession(1).commands, ElementsAre("STLS"));

  POP3Client::MallowPlainLogin = true;
  EXPECT_TRUE(client.connect());
  EXPECT_TRUE(client.authenticate());
  MailStandIn::Session const session = endedSession(2);
  EXPECT_EQ(session.loggedInUser, kMailboxUser);
  EXPECT_FALSE(session.loginWasSecure);
}

TEST(Pop3ImplicitTlsTest, SecuredFromTheFirstByte)
{
  MailStandIn server(pop3([](MailStandIn::Options& options) { options.implicitTls = true; }));
  SSLswitch::MtrustedCertificates = server.caFile();
  POP3Client::MimplicitTLSport = server.port();
  POP3Client client;
  EXPECT_TRUE(client.connect("localhost", server.port(), 0));
  EXPECT_TRUE(client.authenticate(kMailboxUser, kMailboxPassword));
  client.close();
  ASSERT_TRUE(server.waitForEndedSessions(1));
  MailStandIn::Session const session = server.sessions().at(0);
  EXPECT_THAT(session.commands, ElementsAre("USER jo@example.com", "PASS open sesame"));
  EXPECT_TRUE(session.loginWasSecure);
  POP3Client::MimplicitTLSport = 995;
  SSLswitch::MtrustedCertificates.clear();
}

// Servers that answer badly, scripted: the first reply is the greeting, the next the answer to STLS.
TEST(Pop3BrokenServerTest, GreetingsJudgedClearly)
{
  struct Case
  {
    std::vector<std::string> script;
    bool hold;
    std::string failure; // empty: connect succeeds
  };
  std::string const welcome = "ERROR: POP3Client::connect. Failed to read welcome message from POP3 server.";
  Case const cases[] = {
    {{"+OK hel\x1flo\r\n", "-ERR no STLS\r\n"}, false, ""},
    {{"-ERR +OK go away\r\n"}, false, welcome},
    {{"HTTP/1.1 200 OK\r\n"}, false, welcome},
    {{""}, true, welcome},
    {{"+OK cut off"}, false, "ERROR: POP3Client::submitIOCommand. Failed to read from socket."},
    {{std::string(5000, '+')}, false,
     "ERROR: POP3Client::submitIOCommand. The reply of the POP3 server runs past 4096 bytes without a line end."},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.failure);
    MailStandIn::Options options = pop3();
    options.script = each.script;
    options.holdAfterScript = each.hold;
    MailStandIn server(options);
    POP3Client client;
    client.setReadTimeout(1);
    EXPECT_EQ(failureOf([&] { EXPECT_TRUE(client.connect("127.0.0.1", server.port(), 0)); }), each.failure);
  }
}

TEST(Pop3ConnectionTest, NoServerListening)
{
  unsigned const delay = socket_t::connect_delay_unit_ms;
  socket_t::connect_delay_unit_ms = 0;
  uint32_t port;
  {
    MailStandIn gone(pop3());
    port = gone.port();
  }
  POP3Client client;
  EXPECT_EQ(failureOf([&] { client.connect("127.0.0.1", port, 0); }),
            "Could not connect to server \"127.0.0.1:" + std::to_string(port) + "\".");
  EXPECT_THAT(failureOf([&] { client.quit(); }), StartsWith("ERROR: POP3Client::submitIOCommand. Failed to write"));
  socket_t::connect_delay_unit_ms = delay;
}

} // namespace
