#include "network/ProxyScript.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/WebProxy.h"
#include "platform/odb/socket.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <sys/stat.h>

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

struct FreeDeleter
{
  void operator()(char* block) const { free(block); }
};

// A loopback address on which nothing listens.
std::string deadAddress()
{
  std::unique_ptr<socket_t> listener(socket_t::create_listener("127.0.0.1:0"));
  return listener->get_local_address();
}

std::string portOf(std::string const& address)
{
  return address.substr(address.rfind(':') + 1);
}

// A browser's connection to the proxy.
class Browser
{
public:
  explicit Browser(WebProxy const& proxy) : socket(socket_t::connect(proxy.get_address().c_str(), socket_t::sock_any_domain, 1))
  {
  }

  // One request for url; the answer's body, and its header in header.
  std::string get(std::string const& url, std::string const& extraHeader = "")
  {
    size_t length = 0;
    char* headerText = nullptr;
    std::unique_ptr<char, FreeDeleter> content(
      socket->getURL("proxied", url.c_str(), length, 10, &headerText, extraHeader.empty() ? nullptr : extraHeader.c_str()));
    std::unique_ptr<char, FreeDeleter> const owned(headerText);
    header = headerText ? headerText : "";
    return content ? std::string(content.get(), length) : std::string("<no answer>");
  }

  bool isOpen() { return socket->is_ok(); }

  std::unique_ptr<socket_t> socket;
  std::string header;
};

class WebProxyTest : public testing::Test
{
protected:
  void SetUp() override
  {
    socket_t::connect_delay_unit_ms = 0;
    service.otherwise([](Request const& request) { return Answer::text("page " + request.path); });
    proxy.open();
    ASSERT_FALSE(proxy.get_address().empty()) << proxy.get_error_text();
  }

  std::string serviceURL(char const* host, char const* path) const
  {
    return std::string("http://") + host + ":" + std::to_string(service.port()) + path;
  }

  ServiceStandIn service;
  WebProxy proxy{"127.0.0.1:0"};
};

TEST_F(WebProxyTest, ForwardsThePathAloneWithHostAndCloseToTheServer)
{
  Browser browser(proxy);
  EXPECT_EQ(browser.get(serviceURL("127.0.0.1", "/docs/a.html?x=1")), "page /docs/a.html");
  EXPECT_THAT(browser.header, StartsWith("HTTP/1.1 200 OK"));
  ASSERT_EQ(service.requestCount(), 1u);
  Request const seen = service.requests().at(0);
  EXPECT_EQ(seen.target, "/docs/a.html?x=1");
  EXPECT_EQ(seen.headerValue("Host"), "127.0.0.1");
  EXPECT_EQ(seen.headerValue("Connection"), "close");
  EXPECT_EQ(seen.headerValue("Proxy-Connection"), "");
}

TEST_F(WebProxyTest, KeepsTheBrowsersConnectionOnlyWhenAskedTo)
{
  Browser keeping(proxy);
  std::string const keepAlive = "Proxy-Connection: keep-alive\r\n";
  EXPECT_EQ(keeping.get(serviceURL("127.0.0.1", "/one"), keepAlive), "page /one");
  EXPECT_TRUE(keeping.isOpen());
  EXPECT_EQ(keeping.get(serviceURL("127.0.0.1", "/two"), keepAlive), "page /two");
  // Each request went to the server on a connection of its own.
  EXPECT_EQ(service.connectionCount(), 2);

  Browser closing(proxy);
  EXPECT_EQ(closing.get(serviceURL("127.0.0.1", "/three")), "page /three");
  EXPECT_THAT(closing.header, HasSubstr("Connection: close"));
  EXPECT_FALSE(closing.isOpen());
}

TEST_F(WebProxyTest, SendsAnswersWholeWithTheirLength)
{
  struct Case
  {
    char const* raw;
    char const* body;
  };
  Case const cases[] = {
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", "hello world"},
    {"HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "abc"},
    // Delimited by the server's close only: the browser still learns where it ends.
    {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end", "until the end"},
  };
  Browser browser(proxy);
  for (Case const& each : cases) {
    SCOPED_TRACE(each.raw);
    service.otherwise([&each](Request const&) { return ServiceStandIn::RawBytes(each.raw); });
    EXPECT_EQ(browser.get(serviceURL("127.0.0.1", "/x"), "Proxy-Connection: keep-alive\r\n"), each.body);
    EXPECT_THAT(browser.header, HasSubstr("Content-Length: " + std::to_string(strlen(each.body))));
    EXPECT_THAT(browser.header, Not(HasSubstr("ransfer-")));
    EXPECT_TRUE(browser.isOpen());
  }
}

TEST_F(WebProxyTest, ForwardsARequestBodyWithItsLength)
{
  Browser browser(proxy);
  size_t length = 0;
  std::string const url = serviceURL("127.0.0.1", "/upload");
  std::unique_ptr<char, FreeDeleter> answer(browser.socket->putToURL("proxied", url.c_str(), "some data", 9, length, 10));
  ASSERT_TRUE(answer);
  Request const seen = service.requests().at(0);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.body, "some data");
  EXPECT_EQ(seen.headerValue("Content-Length"), "9");
}

TEST_F(WebProxyTest, TellsTheBrowserWhenTheServerCannotBeReached)
{
  Browser noServer(proxy);
  // No "/" after the server: no server can be taken from the address.
  noServer.get("http://nowhere");
  EXPECT_THAT(noServer.header, StartsWith("HTTP/1.1 404 Not Found"));
  EXPECT_THAT(noServer.header, HasSubstr("Connection: close"));
  EXPECT_FALSE(noServer.isOpen());

  std::string const dead = deadAddress();
  Browser deadServer(proxy);
  std::string const text = deadServer.get("http://" + dead + "/page", "Proxy-Connection: keep-alive\r\n");
  EXPECT_EQ(text, "Unable to locate the server \"" + dead + "\"; please check the name and try again");
  EXPECT_THAT(deadServer.header, StartsWith("HTTP/1.1 502"));
  EXPECT_THAT(deadServer.header, HasSubstr("Connection: close"));
  EXPECT_FALSE(deadServer.isOpen());
  EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(WebProxyTest, TracksThePrimaryPageAndTheDomainsOfItsResources)
{
  std::string const page = serviceURL("127.0.0.1", "/page.html");
  Browser(proxy).get(page);
  XString text;
  proxy.getPrimary(text);
  EXPECT_EQ(std::string(text), "127.0.0.1");
  proxy.getURL(text);
  EXPECT_EQ(std::string(text), page);

  std::string const referer = "Referer: " + page + "\r\n";
  Browser(proxy).get(serviceURL("localhost", "/image.png"), referer);
  Browser(proxy).get(serviceURL("127.0.0.1", "/own.png"), referer);
  Browser(proxy).get(serviceURL("localhost", "/second.png"), referer);
  ASSERT_EQ(proxy.getNumAuxiliaries(), 1u);
  proxy.getAuxiliary(0, text);
  EXPECT_EQ(std::string(text), "localhost");
  proxy.getAuxiliary(1, text);
  EXPECT_EQ(std::string(text), "");

  // A resource of another page makes that page primary; a request without Referer is a new page.
  std::string const other = serviceURL("localhost", "/other.html");
  Browser(proxy).get(serviceURL("127.0.0.1", "/logo.png"), "Referer: " + other + "\r\n");
  proxy.getURL(text);
  EXPECT_EQ(std::string(text), other);
  proxy.getAuxiliary(0, text);
  EXPECT_EQ(std::string(text), "127.0.0.1");
  Browser(proxy).get(serviceURL("localhost", "/next.html"));
  proxy.getPrimary(text);
  EXPECT_EQ(std::string(text), "localhost");
  EXPECT_EQ(proxy.getNumAuxiliaries(), 0u);
}

TEST_F(WebProxyTest, ForwardsTheWholeAddressToAnUpstreamProxy)
{
  proxy.setProxy("127.0.0.1", service.port());
  Browser browser(proxy);
  EXPECT_EQ(browser.get("http://upstream.example/far/away", "Proxy-Connection: keep-alive\r\n"), "page /far/away");
  Request const seen = service.requests().at(0);
  EXPECT_EQ(seen.target, "http://upstream.example/far/away");
  EXPECT_EQ(seen.headerValue("Host"), "upstream.example");
  EXPECT_EQ(seen.headerValue("Proxy-Connection"), "keep-alive");
}

TEST(WebProxyListening, ListensOnLoopbackOnly)
{
  WebProxy outside("0.0.0.0:0");
  outside.open();
  EXPECT_EQ(outside.get_address(), "");
  EXPECT_THAT(outside.get_error_text(), HasSubstr("loopback"));
}

// The service is a stand-in; a working proxy is a WebProxy in front of it.
class ProxyScriptTest : public testing::Test
{
protected:
  void SetUp() override
  {
    socket_t::connect_delay_unit_ms = 0;
    // The stand-ins speak plain HTTP, as with "--nossl".
    SSLswitch::SwitchOff();
    ServerComm::SetProxy("earlier.example:3128", false);
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    service.onPath("/cgistub", [](Request const& request) {
      return Answer::text(request.param("name") == "/vendors/Tormix/Website/proxyCheck.htmlt"
                            ? "<HTML><TITLE>Proxy Configuration Check</TITLE></HTML>"
                            : "wrong page");
    });
    refusing.otherwise([](Request const&) { return Answer::text("no", "403 Forbidden"); });
    proxy.open();
    ASSERT_FALSE(proxy.get_address().empty());
  }

  void TearDown() override
  {
    SSLswitch::SwitchOn();
    SSLswitch::MtrustedCertificates.clear();
    ServerComm::SetProxy("", false);
    ServerComm::MremoteServerPort = "";
  }

  // Serves the script and looks for a proxy in it.
  bool findProxy(std::string const& script)
  {
    scripts.onPath("/proxy.pac", [script](Request const&) { return Answer::text(script); });
    return ProxyScript::GetProxyFromScriptURL(host, port, ("http://" + scripts.address() + "/proxy.pac").c_str());
  }

  std::string working() const { return proxy.get_address(); }

  ServiceStandIn service;
  ServiceStandIn scripts;
  // A proxy that lets nothing through.
  ServiceStandIn refusing;
  WebProxy proxy{"127.0.0.1:0"};
  XString host;
  unsigned short port = 0;
};

TEST_F(ProxyScriptTest, TakesTheFirstCandidateThroughWhichTheServiceAnswers)
{
  std::string const script = "function FindProxyForURL(url, host) {\n"
                             "  if (isPlainHostName(host)) return \"DIRECT\";\n"
                             "  if (dnsDomainIs(host, \".a\")) return \"PROXY " + refusing.address() + "\";\n"
                             "  if (dnsDomainIs(host, \".b\")) return \"PROXY " + refusing.address() + "\";\n"
                             "  if (dnsDomainIs(host, \".c\")) return \"PROXY " + deadAddress() + "\";\n"
                             "  return \"PROXY " + working() + "\";\n}\n";
  ASSERT_TRUE(findProxy(script));
  EXPECT_EQ(std::string(host), "127.0.0.1");
  EXPECT_EQ(std::to_string(port), portOf(working()));
  // The refusing proxy was tried once, before the working one; the service saw one check.
  EXPECT_EQ(refusing.requestCount(), 1u);
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(service.requests().at(0).param("page"), "beginSession");
  // Candidates were tried on connections of their own: the process-wide proxy never changed.
  EXPECT_EQ(std::string(ServerComm::GetProxy()), "earlier.example:3128");
}

TEST_F(ProxyScriptTest, StopsAtTheFirstWorkingCandidate)
{
  ASSERT_TRUE(findProxy("return \"PROXY " + working() + "\"; return \"PROXY " + refusing.address() + "\";"));
  EXPECT_EQ(std::to_string(port), portOf(working()));
  EXPECT_EQ(refusing.requestCount(), 0u);
}

TEST_F(ProxyScriptTest, AQuotedListYieldsItsFirstEntryAndEachLaterOne)
{
  ASSERT_TRUE(findProxy("return \"PROXY " + refusing.address() + "; PROXY " + working() + "\";"));
  EXPECT_EQ(std::to_string(port), portOf(working()));
  // The first candidate reads as the refusing proxy's address (the port ends at ";").
  EXPECT_EQ(refusing.requestCount(), 1u);
}

TEST_F(ProxyScriptTest, FindsNothingWithoutAUsableWorkingCandidate)
{
  std::string const live = working();
  std::string const liveHost = live.substr(0, live.rfind(':'));
  char const* const scripts[] = {
    "return \"DIRECT\";",
    "return \"proxy lower-case:80\";",
  };
  for (char const* script : scripts) {
    SCOPED_TRACE(script);
    EXPECT_FALSE(findProxy(script));
  }
  for (std::string const& script : {"return \"PROXY " + liveHost + "\";", "return \"PROXY " + liveHost + ":0\";",
                                    "return \"PROXY " + liveHost + ":99999\";", "return \"PROXY " + deadAddress() + "\";"}) {
    SCOPED_TRACE(script);
    EXPECT_FALSE(findProxy(script));
  }
  EXPECT_EQ(service.requestCount(), 0u);
  EXPECT_EQ(std::string(ServerComm::GetProxy()), "earlier.example:3128");
}

TEST_F(ProxyScriptTest, FindsNothingWithoutAScript)
{
  EXPECT_FALSE(ProxyScript::GetProxyFromScriptURL(host, port, ""));
  EXPECT_FALSE(ProxyScript::GetProxyFromScriptURL(host, port, nullptr));
  EXPECT_FALSE(ProxyScript::GetProxyFromScriptURL(host, port, ("http://" + deadAddress() + "/proxy.pac").c_str()));
  EXPECT_EQ(port, 0);
}

TEST_F(ProxyScriptTest, ScriptsAreFetchedOverVerifiedTLSAndFromLocalFiles)
{
  std::string const script = "function FindProxyForURL(url, host) { return \"PROXY " + working() + "\"; }\n";
  auto found = [this](std::string const& url) {
    host = "";
    port = 0;
    return ProxyScript::GetProxyFromScriptURL(host, port, url.c_str());
  };

  ServiceStandIn::Options secureOptions;
  secureOptions.tls = true;
  ServiceStandIn secureScripts(secureOptions);
  secureScripts.onPath("/proxy.pac", [&script](Request const&) { return Answer::text(script); });
  SSLswitch::MtrustedCertificates = secureScripts.caFile();
  EXPECT_TRUE(found("https://" + secureScripts.hostAddress() + "/proxy.pac"));
  EXPECT_EQ(std::to_string(port), portOf(working()));
  EXPECT_TRUE(found("HTTPS://" + secureScripts.hostAddress() + "/proxy.pac?v=2"));
  ASSERT_EQ(secureScripts.requestCount(), 2u);
  EXPECT_TRUE(secureScripts.requests()[0].secure);
  // A server whose certificate is not for the name asked, or is of no trusted authority, gives nothing.
  EXPECT_FALSE(found("https://" + secureScripts.address() + "/proxy.pac"));
  SSLswitch::MtrustedCertificates.clear();
  EXPECT_FALSE(found("https://" + secureScripts.hostAddress() + "/proxy.pac"));
  EXPECT_EQ(secureScripts.requestCount(), 2u);
  EXPECT_FALSE(found("https://" + deadAddress() + "/proxy.pac"));

  std::string const folder = TestFolder::make("pac");
  TestFolder::writeFile(folder + "/my proxy.pac", script);
  EXPECT_TRUE(found("file://" + folder + "/my%20proxy.pac"));
  EXPECT_EQ(std::to_string(port), portOf(working()));
  EXPECT_TRUE(found("FILE://localhost" + folder + "/my proxy.pac"));
  ASSERT_EQ(::mkfifo((folder + "/pipe.pac").c_str(), 0600), 0);
  for (std::string const& missing : {"file://" + folder + "/none.pac", "file://" + folder, "file://" + folder + "/pipe.pac",
                                     "file://other.host" + folder + "/my%20proxy.pac", std::string("file://")}) {
    SCOPED_TRACE(missing);
    EXPECT_FALSE(found(missing));
  }
  EXPECT_FALSE(found("ftp://example.com/proxy.pac"));
  EXPECT_EQ(std::string(ServerComm::GetProxy()), "earlier.example:3128");
}

TEST(ProxyScriptSecure, ChecksCandidatesThroughATunnelWhenTheServiceUsesTLS)
{
  socket_t::connect_delay_unit_ms = 0;
  ServiceStandIn::Options options;
  options.tls = true;
  // The stand-in speaks TLS and opens tunnels, so it is both the service and the proxy.
  ServiceStandIn secure(options);
  secure.onPath("/cgistub", [](Request const&) { return Answer::text("Proxy Configuration Check"); });
  ServiceStandIn scripts;
  scripts.onPath("/proxy.pac", [&secure](Request const&) { return Answer::text("\"PROXY " + secure.address() + "\""); });
  SSLswitch::MtrustedCertificates = secure.caFile();
  SSLswitch::SwitchOn();
  ServerComm::OverrideRemoteServerPort(secure.hostAddress().c_str());

  XString host;
  unsigned short port = 0;
  bool const found = ProxyScript::GetProxyFromScriptURL(host, port, ("http://" + scripts.address() + "/proxy.pac").c_str());
  SSLswitch::MtrustedCertificates.clear();
  ServerComm::MremoteServerPort = "";

  ASSERT_TRUE(found);
  EXPECT_EQ(port, secure.port());
  std::vector<Request> const seen = secure.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.at(0).method, "CONNECT");
  EXPECT_TRUE(seen.at(1).secure);
}

} // namespace
