#include "network/PConnection.h"
#include "network/WebHeader.h"
#include "utility/XException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string listed(XStringList const& list)
{
  std::string text;
  MeatIter it = list.getFirstHook();
  while (!it.isNull())
    text += std::string(list.getNext(it)) + "|";
  return text;
}

// Gives the tests the protected URL parser.
class Parser : public WebHeader
{
public:
  using WebHeader::ParseURL;
};

TEST(WebHeaderTest, RequestLineAndLinesAreTakenApart)
{
  WebHeader header("GET /a/b HTTP/1.1\r\nHost: h:81\r\n\r\n");
  EXPECT_STREQ(header.getMethod(), "GET");
  EXPECT_STREQ(header.getURL(), "/a/b");
  EXPECT_STREQ(header.getProtocol(), "HTTP/1.1");
  EXPECT_EQ(header.getServerPort(), 81);
  EXPECT_STREQ(header.getValueFor("host"), "h:81");
  EXPECT_EQ(header.getValueFor("Hostname"), nullptr);
  Buffer out;
  header.getHeader(out);
  EXPECT_STREQ(out.getConst(), "GET /a/b HTTP/1.1\r\nHost: h:81\r\n");
  EXPECT_EQ(header.getSize(), strlen(out.getConst()));

  WebHeader response("HTTP/1.1 404 Not Found\r\n\r\nContent-Length: 0\n");
  EXPECT_STREQ(response.getMethod(), "");
  Buffer responseOut;
  response.getHeader(responseOut);
  EXPECT_STREQ(responseOut.getConst(), "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n");
}

TEST(WebHeaderTest, SetReplacesEveryLineOfTheNameWithOneAtTheEnd)
{
  WebHeader header("PUT /x HTTP/1.0\r\nConnection: keep-alive\r\nHost: a\r\nconnection: Keep-Alive\r\n");
  EXPECT_TRUE(header.isSetTo(WebHeader::kConnection, "KEEP-ALIVE"));
  header.set(WebHeader::kConnection, "close");
  Buffer out;
  header.getHeader(out);
  EXPECT_STREQ(out.getConst(), "PUT /x HTTP/1.0\r\nHost: a\r\nConnection: close\r\n");
  EXPECT_FALSE(header.removeAttribute("Referer"));
  EXPECT_TRUE(header.removeAttribute("Host"));
  EXPECT_FALSE(header.hasAttribute("Host"));
}

TEST(WebHeaderTest, CookiesToSendAndToSet)
{
  WebHeader header("GET / HTTP/1.1\r\nCookie: a=1; b=2;\r\nSet-Cookie: CompressedResponse=1\r\n"
                   "Set-Cookie: s=x; Path=/\r\n");
  XStringList cookies;
  header.getCookies(cookies);
  EXPECT_EQ(listed(cookies), "a=1|b=2|");
  XStringList toSet;
  header.getCookiesToSet(toSet);
  EXPECT_EQ(listed(toSet), "CompressedResponse=1|s=x; Path=/|");
}

TEST(WebHeaderTest, AddressParts)
{
  XString server("untouched");
  XString file("untouched");
  XString domain("untouched");
  Parser::ParseURL("http://host.example.com", &server, &file, &domain);
  EXPECT_STREQ(server, "untouched");
  Parser::ParseURL("http://host.example.com:8080/dir/page?q=1", &server, &file, &domain);
  EXPECT_STREQ(server, "host.example.com:8080");
  EXPECT_STREQ(file, "/dir/page?q=1");
  EXPECT_STREQ(domain, "host.example.com");
  EXPECT_STREQ(WebHeader::GetServerFrom("http://h/x"), "h:80");
  EXPECT_STREQ(WebHeader::GetFileFrom("nothing"), "");

  WebHeader secure("GET https://h/x HTTP/1.1\r\n");
  EXPECT_EQ(secure.getServerPort(), 443);
  EXPECT_STREQ(secure.getServer(false), "h");
  WebHeader plain("GET http://h/x HTTP/1.1\r\n");
  EXPECT_EQ(plain.getServerPort(), 80);
  WebHeader explicitPort("GET http://h:8443/x HTTP/1.1\r\n");
  EXPECT_EQ(explicitPort.getServerPort(), 8443);
}

TEST(WebHeaderTest, DomainsAndMailAddresses)
{
  EXPECT_STREQ(WebHeader::FindDomainType("www.shop.co.uk"), ".co.uk");
  EXPECT_EQ(WebHeader::FindDomainType("www.shop.uk"), nullptr);
  EXPECT_STREQ(WebHeader::FindDomainType("a.b.com"), ".com");
  EXPECT_STREQ(WebHeader::GetBaseDomain("mail.server.example.com"), "example.com");
  EXPECT_STREQ(WebHeader::GetBaseDomain("mail.shop.co.uk"), "shop.co.uk");
  EXPECT_STREQ(WebHeader::GetBaseDomain("example.org"), "example.org");
  try {
    WebHeader::GetBaseDomain("host.invalid");
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), "Could not determine the base domain of \"host.invalid\"");
  }
  EXPECT_TRUE(WebHeader::ValidateDomain("a-b.c9"));
  EXPECT_TRUE(WebHeader::ValidateDomain(""));
  EXPECT_FALSE(WebHeader::ValidateDomain("a_b"));
  EXPECT_STREQ(WebHeader::GetEmailAddressAt("write to jo.s@mail.com, today", 12), "jo.s@mail.com");
  EXPECT_STREQ(WebHeader::GetEmailAddressAt("write to jo", 5), "");
  EXPECT_STREQ(WebHeader::GetEmailAddressAt("jo", 99), "");
}

TEST(HTTPstatusTest, TextSearchFollowsTheTableOrder)
{
  EXPECT_EQ(PConnection::GetHTTPstatusCode(""), nullptr);
  EXPECT_EQ(PConnection::GetHTTPstatusCode("HTTP/1.1 299 Odd"), nullptr);
  EXPECT_EQ(PConnection::GetHTTPstatusCode("HTTP/1.1 100 Continue"), PConnection::k100continue);
  EXPECT_EQ(PConnection::GetHTTPstatusCode("HTTP/1.1 404 Not Found"), PConnection::k404notFound);
  EXPECT_EQ(PConnection::GetHTTPstatusCode("404 Not Found, 200 OK"), PConnection::k200ok);
  EXPECT_STREQ(PConnection::k414requestURITooLong, "414 Request-URI Too Long");
}

TEST(HTTPstatusTest, StatusLineIsReadByItsCode)
{
  struct Case
  {
    char const* line;
    char const* status;
  } const cases[] = {
    {"HTTP/1.1 200 OK", PConnection::k200ok},
    {"HTTP/1.0 200", PConnection::k200ok},
    {"HTTP/1.1 200 Fine", PConnection::k200ok},
    {"HTTP/1.1 404 Not Found\r\nX-Note: 200 OK", PConnection::k404notFound},
    {"HTTP/1.1 500 whatever", PConnection::k500internalServerError},
    {"HTTP/1.1 299 Odd", nullptr},
    {"HTTP/1.1 2000 OK", nullptr},
    {"XTTP/1.1 200 OK", nullptr},
    {"200 OK", nullptr},
    {"", nullptr},
  };
  for (Case const& each : cases)
    EXPECT_EQ(PConnection::GetHTTPstatusCodeOfStatusLine(each.line), each.status) << each.line;
}

} // namespace
