#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/PSocket.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

ServiceStandIn::Options secure()
{
  ServiceStandIn::Options options;
  options.tls = true;
  return options;
}

// The name of a service elsewhere, which only a proxy reaches: this machine's own addresses are
// never reached through one. The stand-in that serves as the proxy tunnels to itself.
char const kDistantHost[] = "service.invalid";
std::string const kDistantService = std::string(kDistantHost) + ":443";

// What the library starts with, read before any test has switched anything.
bool const tlsAtStart = SSLswitch::IsOn();

TEST(ServiceTlsDefault, RequestsNeverGoInTheClearUnlessNosslWasGiven)
{
  socket_t::connect_delay_unit_ms = 0;
  EXPECT_TRUE(tlsAtStart);
  ServiceStandIn plain;
  plain.on("DadavediVurara", "", [](Request const&) { return Answer::text("200 OK~~done~~"); });
  ServerComm::OverrideRemoteServerPort(plain.address().c_str());
  ServerComm session("jo", "s3cret", "DadavediVurara", "Tormix");
  XString answer;

  SSLswitch::SwitchOn();  // as the library starts (another test of this process may have switched it)
  SSLswitch::ProcessCommandLine(XStringList("Veskoffice", "-s", plain.address().c_str()));
  EXPECT_TRUE(SSLswitch::IsOn());
  EXPECT_THAT(ServerComm::GetRemoteURLprefix().getConst(), StartsWith("https://"));
  EXPECT_THROW(session.callServerFunction("&function=getTasks", answer), XException);
  EXPECT_EQ(plain.requestCount(), 0u);

  SSLswitch::ProcessCommandLine(XStringList("Veskoffice", "--nossl"));
  EXPECT_FALSE(SSLswitch::IsOn());
  session.callServerFunction("&function=getTasks", answer);
  ASSERT_EQ(plain.requestCount(), 1u);
  EXPECT_FALSE(plain.requests()[0].secure);
  EXPECT_EQ(plain.requests()[0].param("password"), "s3cret");

  SSLswitch::SwitchOn();
  ServerComm::MremoteServerPort = "";
}

class SecureServiceTest : public ServiceFixture
{
protected:
  SecureServiceTest() : ServiceFixture(secure()) {}

  void SetUp() override
  {
    ServiceFixture::SetUp();
    SSLswitch::MtrustedCertificates = service.caFile();
    SSLswitch::SwitchOn();
    ServerComm::OverrideRemoteServerPort(service.hostAddress().c_str());
    service.on("DadavediVurara", "", [](Request const& request) {
      return Answer::text("200 OK~~" + request.param("function") + "~~");
    });
  }

  // The text of the error the request ends with; empty when it succeeds.
  std::string failureOf(char const* query)
  {
    try {
      session.callServerFunction(query, answer);
    } catch (XException const& error) {
      return error.what();
    }
    return std::string();
  }

  ServerComm session{"jo", "secret pass", "DadavediVurara", "Tormix"};
  XString answer;
};

TEST_F(SecureServiceTest, RequestsGoOverVerifiedTLSOnTheKeptAliveConnection)
{
  ServerComm::InitializeKeepAliveConnection();
  session.callServerFunction("&function=getTasks", answer);
  EXPECT_STREQ(answer, "200 OK~~getTasks~~");
  session.callServerPutFunction("&function=addProject", "body", 4, answer);
  EXPECT_STREQ(answer, "200 OK~~addProject~~");

  auto const requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (Request const& each : requests) {
    EXPECT_TRUE(each.secure);
    EXPECT_EQ(each.connection, 1);
    EXPECT_EQ(each.param("password"), "secret pass");
  }
  EXPECT_EQ(requests[1].body, "body");
}

TEST_F(SecureServiceTest, CertificateForAnotherNameIsRefused)
{
  ServerComm::OverrideRemoteServerPort(service.address().c_str());
  std::string const failure = failureOf("&function=getTasks");
  EXPECT_THAT(failure, StartsWith("Could not open a secure connection with \"127.0.0.1\": "
                                  "the server's certificate was refused: "));
  EXPECT_THAT(failure, HasSubstr("mismatch"));
  EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(SecureServiceTest, CertificateOfAnUnknownAuthorityIsRefused)
{
  ServiceStandIn other(secure());
  ServerComm::OverrideRemoteServerPort(other.hostAddress().c_str());
  EXPECT_THAT(failureOf("&function=getTasks"), HasSubstr("the server's certificate was refused"));
  EXPECT_EQ(other.requestCount(), 0u);

  SSLswitch::MtrustedCertificates = "/nonexistent/authority.pem";
  EXPECT_THAT(failureOf("&function=getTasks"), HasSubstr("Cannot load the trusted certificates"));
}

TEST_F(SecureServiceTest, PlainServerIsRefused)
{
  ServiceStandIn plain;
  ServerComm::OverrideRemoteServerPort(("localhost:" + std::to_string(plain.port())).c_str());
  EXPECT_THAT(failureOf("&function=getTasks"), StartsWith("Could not open a secure connection"));
  EXPECT_EQ(plain.requestCount(), 0u);
}

TEST_F(SecureServiceTest, ProxyOpensATunnelForTheSecureConnection)
{
  ServiceStandIn::Options options = secure();
  options.certificateHost = kDistantHost;
  ServiceStandIn distant(options);
  distant.on("DadavediVurara", "", [](Request const&) { return Answer::text("200 OK~~"); });
  SSLswitch::MtrustedCertificates = distant.caFile();
  ServerComm::OverrideRemoteServerPort(distant.hostAddress().c_str());
  ServerComm::SetProxy(distant.address().c_str(), false);
  ServerComm::InitializeKeepAliveConnection();
  session.callServerFunction("&function=viaTunnel", answer);
  session.callServerFunction("&function=again", answer);
  auto const requests = distant.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "CONNECT");
  EXPECT_EQ(requests[0].target, distant.hostAddress());
  EXPECT_FALSE(requests[0].secure);
  EXPECT_TRUE(requests[1].secure);
  EXPECT_EQ(requests[1].param("function"), "viaTunnel");
  EXPECT_EQ(requests[2].connection, 1);
}

TEST_F(SecureServiceTest, ThroughTheTunnelAPageThatRefusesIsTheServicesOwnAnswer)
{
  ServiceStandIn::Options options = secure();
  options.certificateHost = kDistantHost;
  ServiceStandIn distant(options);
  distant.on("DadavediVurara", "", [](Request const&) {
    return Answer::text("<HTML><BODY>You may not see this folder.</BODY></HTML>", "403 Forbidden");
  });
  SSLswitch::MtrustedCertificates = distant.caFile();
  ServerComm::OverrideRemoteServerPort(distant.hostAddress().c_str());
  ServerComm::SetProxy(distant.address().c_str(), false);
  // The service answered last.
  ServerComm::ServiceRefused();
  ServerComm::ServiceReached();
  try {
    session.callServerFunction("&function=getFolder", answer);
    ADD_FAILURE() << "no failure";
  } catch (HTTPexception const& error) {
    EXPECT_STREQ(error.getHTTPerrorCode(), PConnection::k403forbidden);
    EXPECT_STREQ(error.what(), "You may not see this folder.");
  }
  EXPECT_FALSE(ServerComm::IsServiceRefused());
}

TEST_F(SecureServiceTest, ProxyThatRefusesTheTunnelIsReported)
{
  ServiceStandIn proxy;
  ServerComm::SetProxy(proxy.address().c_str(), false);
  ServerComm::OverrideRemoteServerPort(kDistantService.c_str());
  EXPECT_EQ(failureOf("&function=f"), "Could not connect to server \"" + kDistantService +
                                        "\" through the proxy \"" + proxy.address() +
                                        "\": HTTP/1.1 405 Method Not Allowed.");
}

// The refusals told and the answers that ended them.
std::vector<std::string> refusalsTold;
int answersAfterARefusal = 0;

void noteRefusal(void const* reason)
{
  refusalsTold.push_back(static_cast<XString const*>(reason)->getConst());
}

void noteAnswer(void const*)
{
  ++answersAfterARefusal;
}

TEST_F(SecureServiceTest, ARefusalTheMemberCanMendIsToldOnceUntilTheServiceAnswersAgain)
{
  ServiceStandIn untrusted(secure());
  // A proxy that answers CONNECT with a refusal, and one that wants a login of its own.
  ServiceStandIn refusingTunnels;
  ServiceStandIn wantingALogin;
  wantingALogin.otherwise([](Request const&) { return Answer::text("", "407 Proxy Authentication Required"); });
  // The service in the clear, as "--nossl" has it.
  ServiceStandIn plain;
  plain.on("DadavediVurara", "", [](Request const&) { return Answer::text("200 OK~~"); });
  auto const secureService = [&] {
    SSLswitch::SwitchOn();
    ServerComm::SetProxy("", false);
    ServerComm::OverrideRemoteServerPort(service.hostAddress().c_str());
  };
  auto const plainService = [&] {
    SSLswitch::SwitchOff();
    ServerComm::SetProxy("", false);
    ServerComm::OverrideRemoteServerPort(plain.address().c_str());
  };
  struct Case
  {
    char const* name;
    std::function<void()> refuse;
    std::function<void()> mend;
    std::string reason; // how the reason told begins
  } const cases[] = {
    {"an untrusted certificate", [&] { ServerComm::OverrideRemoteServerPort(untrusted.hostAddress().c_str()); },
     secureService, "Could not open a secure connection with \"localhost\": the server's certificate was refused: "},
    {"a proxy that will not open the tunnel",
     [&] {
       ServerComm::SetProxy(refusingTunnels.address().c_str(), false);
       ServerComm::OverrideRemoteServerPort(kDistantService.c_str());
     },
     secureService,
     "Could not connect to server \"" + kDistantService + "\" through the proxy \"" + refusingTunnels.address() +
       "\": HTTP/1.1 405 Method Not Allowed."},
    {"in the clear, a proxy that wants a login",
     [&] {
       ServerComm::SetProxy(wantingALogin.address().c_str(), false);
       ServerComm::OverrideRemoteServerPort("service.invalid:80");
     },
     plainService,
     "Could not connect to server \"service.invalid:80\" through the proxy \"" + wantingALogin.address() +
       "\": HTTP/1.1 407 Proxy Authentication Required."},
  };
  // Whatever an earlier test left: the service answered last.
  ServerComm::ServiceRefused();
  ServerComm::ServiceReached();
  ServerComm::MconnectionRefusedCBs.add(&noteRefusal, nullptr);
  ServerComm::MserviceReachedCBs.add(&noteAnswer, nullptr);
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    each.mend();
    refusalsTold.clear();
    answersAfterARefusal = 0;
    each.refuse();
    for (int attempt = 0; attempt < 3; ++attempt)
      EXPECT_NE(failureOf("&function=getTasks"), "");
    ASSERT_EQ(refusalsTold.size(), 1u);
    EXPECT_THAT(refusalsTold[0], StartsWith(each.reason));
    EXPECT_EQ(answersAfterARefusal, 0);
    // Mended: the next answer ends the refusal, and a new one is told again.
    each.mend();
    EXPECT_EQ(failureOf("&function=getTasks"), "");
    EXPECT_EQ(answersAfterARefusal, 1);
    each.refuse();
    EXPECT_NE(failureOf("&function=getTasks"), "");
    EXPECT_EQ(refusalsTold.size(), 2u);
    each.mend();
    EXPECT_EQ(failureOf("&function=getTasks"), "");
  }
  ServerComm::MconnectionRefusedCBs.remove(&noteRefusal);
  ServerComm::MserviceReachedCBs.remove(&noteAnswer);
  secureService();
  EXPECT_EQ(untrusted.requestCount(), 0u);
}

TEST_F(SecureServiceTest, ServerClosingTheIdleConnectionIsNoticedBeforeTheNextRequest)
{
  auto const requests = requestsAcrossAServerClose(session, "DadavediVurara");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].connection, 2);
}

TEST_F(SecureServiceTest, ServiceAddressIsTakenFromTheVerifiedSite)
{
  service.onPath("/index.html", [](Request const&) {
    return Answer::text("<HTML><HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"0;URL='http://"
                        "service.example.com:8080/start'\"></HEAD></HTML>");
  });
  XString const publicSite = ServerComm::MpublicSitePort;
  ServerComm::MpublicSitePort = service.hostAddress().c_str();
  ServerComm::MremoteServerPort = "";
  EXPECT_STREQ(ServerComm::GetServerPort(), "service.example.com:8080");
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(service.requests()[0].path, "/index.html");
  EXPECT_TRUE(service.requests()[0].secure);

  // A page naming something that is no server address leaves the default.
  service.onPath("/index.html", [](Request const&) {
    return Answer::text("URL='http://evil.example.com@other:80 x/'");
  });
  ServerComm::MremoteServerPort = "";
  EXPECT_STREQ(ServerComm::GetServerPort(), "server.veskagent.com:443");
  ServerComm::MpublicSitePort = publicSite;
}

TEST_F(SecureServiceTest, ThreadsAskingTogetherFindTheServiceAddressOnce)
{
  std::atomic<int> asked{0};
  service.onPath("/index.html", [&asked](Request const&) {
    // A second search, were there one, would come while the first waits here.
    if (++asked == 1)
      for (int i = 0; i < 200 && asked < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Answer::text("<META CONTENT=\"0;URL='http://service.example.com:8080/start'\">");
  });
  XString const publicSite = ServerComm::MpublicSitePort;
  ServerComm::MpublicSitePort = service.hostAddress().c_str();
  ServerComm::MremoteServerPort = "";
  std::string prefix;
  std::string address;
  std::thread first([&prefix] { prefix = ServerComm::GetRemoteURLprefix().getConst(); });
  std::thread second([&address] { address = ServerComm::GetServerPort(); });
  first.join();
  second.join();
  ServerComm::MpublicSitePort = publicSite;

  EXPECT_EQ(asked, 1);
  EXPECT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(prefix, "https://service.example.com:8080");
  EXPECT_EQ(address, "service.example.com:8080");
}

TEST_F(SecureServiceTest, SwitchTellsTheProtocolChange)
{
  static int changes;
  changes = 0;
  CallBack* changed = ServerComm::MprotocolChangedCBs.add([](void const*) { ++changes; }, nullptr);
  EXPECT_TRUE(SSLswitch::IsOn());
  SSLswitch::SwitchOff();
  EXPECT_FALSE(SSLswitch::IsOn());
  SSLswitch::SwitchOn();
  ServerComm::MprotocolChangedCBs.remove(changed);
  EXPECT_EQ(changes, 2);
}

} // namespace
