#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

// The text VerifyIsOK throws for the answer; empty when it returns.
std::string verified(char const* answer)
{
  XString text(answer);
  try {
    ServerComm::VerifyIsOK(text);
  } catch (XException const& error) {
    return error.what();
  }
  return std::string();
}

TEST(ServiceStatusTest, VerifyIsOK)
{
  EXPECT_EQ(verified("200 OK~~5~~"), "");
  EXPECT_EQ(verified("<HTML><BODY>denied</BODY></HTML>"), "<HTML><BODY>denied</BODY></HTML>");
  EXPECT_EQ(verified("<?xml x?><HTML>no</HTML>"), "<HTML>no</HTML>");
  EXPECT_EQ(verified("Invalid Login Information"), "Invalid Login Information");
}

TEST(ServiceStatusTest, ParseServerResponse)
{
  std::string const denied = ServerComm::kServerRequestDenied;
  EXPECT_STREQ(ServerComm::ParseServerResponse(XString(("200 OK " + denied).c_str())), denied.c_str());
  EXPECT_STREQ(ServerComm::ParseServerResponse("x 200 OK y"), "200 OK");
  EXPECT_STREQ(ServerComm::ParseServerResponse("something else"), "something else");
  std::string const both = std::string(ServerComm::kServerSendNotComplete) + ServerComm::kServerRequestNeedsAuth;
  EXPECT_STREQ(ServerComm::ParseServerResponse(both.c_str()), ServerComm::kServerRequestNeedsAuth);
}

TEST(ServiceStatusTest, SessionIdentifiers)
{
  EXPECT_STREQ(ServerComm::GetSessionIDfrom("200 OK SessionID=7731 done"), "7731");
  EXPECT_STREQ(ServerComm::GetSessionIDfrom("a=1;SessionID=9 x"), "9");
  try {
    ServerComm::GetSessionIDfrom("200 OK");
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), "Session ID not specified in `listenFor' server response.");
  }
}

TEST(ServiceStatusTest, RedirectPage)
{
  ServerComm::SetLocalServerPort("10.0.0.5:8080");
  EXPECT_STREQ(ServerComm::BuildRedirectHTML("http://#server#/x"),
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 TRANSITIONAL//EN\">\r\n<HTML><HEAD>\r\n"
               "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"0;URL='http://10.0.0.5:8080/x'\">\r\n"
               "</HEAD><BODY></BODY></HTML>\r\n");
  ServerComm::SetLocalServerPort("");
}

TEST(ServiceStatusTest, LocalServerAddresses)
{
  struct Case
  {
    char const* address;
    bool inLAN;
    bool secure;
    char const* prefix;
    char const* securePrefix;
    char const* name;
  } const cases[] = {
    {"", false, false, "http://", "https://", ""},
    {"10.0.0.7:80", true, true, "http://10.0.0.7:80", "http://10.0.0.7:80", "10"},
    {"files.example.com:443", false, true, "https://files.example.com", "https://files.example.com", "files"},
    {"files.example.com:4430", false, false, "http://files.example.com:4430",
     "https://files.example.com:4430", "files"},
    {"files.example.com:80", false, false, "http://files.example.com:80", "https://files.example.com", "files"},
  };
  for (Case const& each : cases) {
    ServerComm::SetLocalServerPort(each.address);
    EXPECT_STREQ(ServerComm::GetLocalServerPort(), each.address);
    EXPECT_EQ(ServerComm::IsLocalServerInLAN(), each.inLAN) << each.address;
    EXPECT_EQ(ServerComm::IsLocalServerSecure(), each.secure) << each.address;
    EXPECT_STREQ(ServerComm::GetLocalURLprefix(), each.prefix) << each.address;
    EXPECT_STREQ(ServerComm::GetSecureURLprefix(), each.securePrefix) << each.address;
    EXPECT_STREQ(ServerComm::GetLocalServerName(), each.name) << each.address;
  }
  ServerComm::SetLocalServerPort("");
}

// The local domain is read once per process, and other tests (a mail without a server) read it too:
// the host name is set before any test runs.
char const kHostName[] = "desk.office.example.com";

class HostNameEnvironment : public testing::Environment
{
public:
  void SetUp() override { setenv("HOSTNAME", kHostName, 1); }
};

testing::Environment* const hostNameEnvironment = testing::AddGlobalTestEnvironment(new HostNameEnvironment);

TEST(ServiceStatusTest, LocalDomainComesFromTheHostName)
{
  EXPECT_STREQ(ServerComm::GetLocalDomain(), "office.example.com");
  setenv("HOSTNAME", "elsewhere.org", 1);
  EXPECT_STREQ(ServerComm::GetLocalDomain(), "office.example.com");
  setenv("HOSTNAME", kHostName, 1);
  EXPECT_FALSE(ServerComm::IsInTestArea());
  XString const testDomain = ServerComm::MtestDomain;
  ServerComm::MtestDomain = "example.com";
  EXPECT_TRUE(ServerComm::IsInTestArea());
  ServerComm::MtestDomain = testDomain;
}

class ServiceChecksTest : public ServiceFixture
{
};

TEST_F(ServiceChecksTest, ProxyCheckAsksTheFixedPage)
{
  service.onPath("/cgistub", [](Request const&) {
    return Answer::text("<HTML><TITLE>Proxy Configuration Check</TITLE></HTML>");
  });
  EXPECT_TRUE(ServerComm::CanWeCommunicateWithServer());
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(service.requests()[0].target,
            "http://" + service.address() +
              "/cgistub?page=beginSession&function=COM_GET_PAGE&name=/vendors/Tormix/Website/proxyCheck.htmlt");

  service.onPath("/cgistub", [](Request const&) { return Answer::text(""); });
  EXPECT_FALSE(ServerComm::CanWeCommunicateWithServer());
  service.onPath("/cgistub", [](Request const&) { return Answer::text("x", "500 Internal Server Error"); });
  EXPECT_THROW(ServerComm::CanWeCommunicateWithServer(), XException);
}

TEST_F(ServiceChecksTest, AuthenticatedSessionIdentifier)
{
  service.on("DadavediVurara", "COM_GET_PAGE", [](Request const& request) {
    return Answer::text("200 OK SessionID=" + request.param("login") + "-41 done");
  });
  ServerComm session("jo", "pw", "DadavediVurara", "Tormix");
  EXPECT_STREQ(session.retrieveAuthenticatedSessionID(), "jo-41");
  auto const request = service.requests().at(0);
  EXPECT_THAT(request.target, testing::HasSubstr("/serverComm?page=flashSession&vendor=Tormix&expert=DadavediVurara"
                                                 "&page=beginSession&function=COM_GET_PAGE"
                                                 "&name=/vendors/Tormix/Website/getSession.htmlt&login=jo&password=pw"));
}

TEST_F(ServiceChecksTest, CommandLineOverridesTheServiceAddress)
{
  ServerComm::MremoteServerPort = "";
  XStringList withoutAddress("Veskoffice", "-p", "pw");
  ServerComm::ProcessCommandLine(withoutAddress);
  EXPECT_TRUE(ServerComm::MremoteServerPort.isEmpty());
  XStringList arguments("Veskoffice", "-s", service.address().c_str(), "--nossl");
  ServerComm::ProcessCommandLine(arguments);
  EXPECT_STREQ(ServerComm::GetServerPort(), service.address().c_str());
  EXPECT_TRUE(ServerComm::WasServerPortOverridden());
}

} // namespace
