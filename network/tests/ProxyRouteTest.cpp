// Which connections go through the proxy: never those to this machine's own addresses, nor those
// that a no_proxy list names; the rest do, and a proxy's own refusal in the clear is told as a
// refusal, never taken for the service's answer.
#include "network/HTTPexception.h"
#include "network/ProxyBypass.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "utility/XException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

TEST(ProxyBypass, NoProxyListsCoverTheirHostsDomainsAddressesNetworksAndPorts)
{
  struct Case
  {
    char const* list;
    char const* address;
    bool direct;
  } const cases[] = {
    {"", "service.example.com:80", false},
    {nullptr, "service.example.com:80", false},
    {"*", "service.example.com:80", true},
    {" * ", "anything:1", true},
    // Host names: the name and the names below it, whatever the case and a trailing dot.
    {"example.com", "example.com:80", true},
    {"example.com", "www.example.com:80", true},
    {"example.com", "badexample.com:80", false},
    {"example.com", "example.com.evil.net:80", false},
    {"Example.COM.", "WWW.example.com:443", true},
    {"www.example.com", "example.com:80", false},
    // Domains with a leading dot or "*.".
    {".example.com", "www.example.com:80", true},
    {".example.com", "example.com:80", true},
    {"*.example.com", "a.b.example.com:80", true},
    {".example.com", "example.org:80", false},
    {".", "example.com:80", false},
    // Lists: commas, blanks, empty entries.
    {"other.net, example.com", "example.com:80", true},
    {"other.net example.com", "example.com:80", true},
    {",,other.net,,", "example.com:80", false},
    // Ports: only that port.
    {"example.com:8080", "example.com:8080", true},
    {"example.com:8080", "example.com:80", false},
    {"example.com:x", "example.com:80", false},
    // Addresses and networks, never a name that may stand for them.
    {"192.168.1.20", "192.168.1.20:80", true},
    {"192.168.1.20", "192.168.1.21:80", false},
    {"192.168.1.20:3000", "192.168.1.20:80", false},
    {"10.0.0.0/8", "10.20.30.40:80", true},
    {"10.0.0.0/8", "11.0.0.1:80", false},
    {"192.168.4.0/22", "192.168.7.255:80", true},
    {"192.168.4.0/22", "192.168.8.1:80", false},
    {"10.0.0.0/99", "10.0.0.1:80", false},
    {"192.168.1.20", "printer.lan:80", false},
    {"fd00::1", "[fd00::1]:80", true},
    {"[fd00::1]:8080", "[fd00::1]:8080", true},
    {"[fd00::1]:8080", "[fd00::1]:80", false},
    {"fd00::/8", "[fd12:3456::7]:80", true},
    {"fd00::/8", "[fe80::1]:80", false},
    {"[fd00::]/8", "[fd12::7]:80", true},
    {"::ffff:10.0.0.0/104", "10.1.2.3:80", true},
    {"192.168.1.20", "[::ffff:192.168.1.20]:80", true},
    // This machine's own addresses, whatever the list says.
    {"", "127.0.0.1:8080", true},
    {"", "127.3.4.5:80", true},
    {"", "localhost:80", true},
    {"", "LOCALHOST.:80", true},
    {"", "app.localhost:80", true},
    {"", "[::1]:80", true},
    {"", "::1", true},
    {"", "[::ffff:127.0.0.1]:80", true},
    {"", "mylocalhost:80", false},
    {"", "128.0.0.1:80", false},
    {"", "[::2]:80", false},
  };
  for (Case const& each : cases)
    EXPECT_EQ(ProxyBypass(each.list).covers(each.address), each.direct)
      << "no_proxy=" << (each.list ? each.list : "(none)") << " to " << each.address;
}

TEST(ProxyBypass, TheLowerCaseVariableComesFirstAndTheUpperCaseOneServesWithoutIt)
{
  ScopedEnvironment lower("no_proxy", "lower.example");
  ScopedEnvironment upper("NO_PROXY", "upper.example");
  EXPECT_TRUE(ProxyBypass::FromEnvironment().covers("lower.example:80"));
  EXPECT_FALSE(ProxyBypass::FromEnvironment().covers("upper.example:80"));
  setenv("no_proxy", "", 1);
  EXPECT_TRUE(ProxyBypass::FromEnvironment().covers("upper.example:80"));
  unsetenv("no_proxy");
  EXPECT_TRUE(ProxyBypass::FromEnvironment().covers("upper.example:80"));
}

class ProxyRouteTest : public ServiceFixture
{
protected:
  void SetUp() override
  {
    ServiceFixture::SetUp();
    // The proxy of the member's firm: it records what it receives and answers as the service.
    proxy.on("DadavediVurara", "", [](Request const& request) {
      return Answer::text("200 OK~~" + request.param("function") + "~~");
    });
    ServerComm::SetProxy(proxy.address().c_str(), false);
  }

  ServiceStandIn proxy;
  ScopedEnvironment noProxy{"no_proxy", nullptr};
  ScopedEnvironment upperNoProxy{"NO_PROXY", nullptr};
  ServerComm session{"jo", "s3cret", "DadavediVurara", "Tormix"};
  XString answer;
};

TEST_F(ProxyRouteTest, ThisMachinesOwnServiceIsNeverReachedThroughTheProxy)
{
  service.on("DadavediVurara", "", [](Request const&) { return Answer::text("200 OK~~direct~~"); });
  ServiceStandIn::Options options;
  options.tls = true;
  ServiceStandIn secure(options);
  secure.on("DadavediVurara", "", [](Request const&) { return Answer::text("200 OK~~direct~~"); });
  std::string const port = std::to_string(service.port());
  struct Case
  {
    std::string server;
    ServiceStandIn& reached;
    bool tls;
  } const cases[] = {
    {"127.0.0.1:" + port, service, false},
    {"localhost:" + port, service, false},
    {secure.hostAddress(), secure, true},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.server);
    each.reached.clearRequests();
    if (each.tls) {
      SSLswitch::MtrustedCertificates = secure.caFile();
      SSLswitch::SwitchOn();
    } else {
      SSLswitch::SwitchOff();
    }
    ServerComm::OverrideRemoteServerPort(each.server.c_str());
    ServerComm::ShutdownKeepAliveConnection();
    ServerComm::InitializeKeepAliveConnection();
    EXPECT_FALSE(ServerComm::IsUsingProxy());
    session.callServerFunction("&function=getTasks", answer);
    EXPECT_STREQ(answer, "200 OK~~direct~~");
    ASSERT_EQ(each.reached.requestCount(), 1u);
    EXPECT_EQ(each.reached.requests()[0].param("password"), "s3cret");
    EXPECT_THAT(ServerComm::GetHTTPrequestFor("/cgistub?page=x").getConst(), StartsWith("GET /cgistub?page=x "));
  }
  SSLswitch::SwitchOff();
  EXPECT_EQ(proxy.requestCount(), 0u) << "the proxy saw " << proxy.requests()[0].target;
}

TEST_F(ProxyRouteTest, AServiceElsewhereGoesThroughTheProxyUnlessTheNoProxyListNamesIt)
{
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  EXPECT_TRUE(ServerComm::IsUsingProxy());
  session.callServerFunction("&function=viaProxy", answer);
  EXPECT_STREQ(answer, "200 OK~~viaProxy~~");
  ASSERT_EQ(proxy.requestCount(), 1u);
  EXPECT_THAT(proxy.requests()[0].target, StartsWith("http://service.invalid:80/serverComm?"));

  // Named by the list (its connection would go to the service itself: only the route is asked).
  for (char const* list : {"service.invalid", ".invalid", "service.invalid:80", "*"}) {
    setenv("no_proxy", list, 1);
    EXPECT_FALSE(ServerComm::IsUsingProxy()) << list;
    EXPECT_STREQ(ServerComm::ProxyFor("service.invalid:80"), "") << list;
  }
  for (char const* list : {"other.invalid", "service.invalid:81", "ervice.invalid"}) {
    setenv("no_proxy", list, 1);
    EXPECT_STREQ(ServerComm::ProxyFor("service.invalid:80"), proxy.address().c_str()) << list;
  }
}

TEST_F(ProxyRouteTest, InTheClearAProxysRefusalIsToldOnceInWordsAndNeverTakenForTheServicesAnswer)
{
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  static std::vector<std::string> told;
  CallBack* const listening = ServerComm::MconnectionRefusedCBs.add(
    [](void const* reason) { told.push_back(static_cast<XString const*>(reason)->getConst()); }, nullptr);
  std::string const page = "<html><head><title>403 Access denied</title></head>\n<body><h1>Access denied</h1>"
                           "<p>The administrator of this proxy has not configured it to service requests from "
                           "your host.</p></body></html>\n";
  struct Form
  {
    char const* name;
    Answer refusal;
    char const* statusLine;
  } const forms[] = {
    {"a page of its own", Answer::text(page, "403 Access denied"), "HTTP/1.1 403 Access denied"},
    {"tinyproxy's page, to the end of the connection",
     ServiceStandIn::RawBytes("HTTP/1.0 403 Access denied\r\nServer: tinyproxy/1.11.1\r\nContent-Type: text/html\r\n"
                              "Connection: close\r\n\r\n<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + page),
     "HTTP/1.0 403 Access denied"},
    {"nothing but the status", Answer::text("", "403 Forbidden"), "HTTP/1.1 403 Forbidden"},
    {"a login of its own", Answer::text(page, "407 Proxy Authentication Required"),
     "HTTP/1.1 407 Proxy Authentication Required"},
  };
  for (Form const& each : forms) {
    SCOPED_TRACE(each.name);
    // The service answered last.
    ServerComm::ServiceRefused();
    ServerComm::ServiceReached();
    told.clear();
    proxy.admit([&each](Request const&) { return std::optional<Answer>(each.refusal); });
    std::string const refusal = "Could not connect to server \"service.invalid:80\" through the proxy \"" +
                                proxy.address() + "\": " + each.statusLine + ".";
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        session.callServerFunction("&function=getTasks", answer);
        ADD_FAILURE() << "no refusal";
      } catch (HTTPexception const& error) {
        EXPECT_EQ(error.what(), refusal);
        EXPECT_THAT(error.what(), testing::Not(HasSubstr("administrator")));
        // No status that a window would read as the service's ("403 Forbidden": visible only).
        EXPECT_EQ(error.getHTTPerrorCode(), nullptr);
      }
      try {
        session.callServerPutFunction("&function=addTask", "t", 1, answer);
        ADD_FAILURE() << "no refusal";
      } catch (HTTPexception const& error) {
        EXPECT_EQ(error.what(), refusal);
      }
    }
    EXPECT_THAT(told, testing::ElementsAre(refusal));
    EXPECT_TRUE(ServerComm::IsServiceRefused());
  }

  // The service's own refusal, in its words, is its answer: no refusal of the proxy.
  proxy.admit(nullptr);
  proxy.on("DadavediVurara", "", [](Request const&) {
    return Answer::text("403 Authentication failed", "403 Authentication failed");
  });
  told.clear();
  try {
    session.callServerFunction("&function=getTasks", answer);
    ADD_FAILURE() << "no failure";
  } catch (HTTPexception const& error) {
    EXPECT_STREQ(error.what(), "403 Authentication failed");
    EXPECT_STREQ(error.getHTTPerrorCode(), "403 Forbidden");
  }
  EXPECT_FALSE(ServerComm::IsServiceRefused());
  EXPECT_TRUE(told.empty());
  ServerComm::MconnectionRefusedCBs.remove(listening);
}

} // namespace
