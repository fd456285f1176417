#include "network/Internic.h"
#include "network/OSutil.h"
#include "network/tests/FakePrograms.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::HasSubstr;

namespace {

// A whois client that records its arguments, one a line after their count, and prints the answer
// file.
class WhoisTest : public testing::Test
{
protected:
  void SetUp() override { install("jwhois"); }

  void install(std::string const& name)
  {
    writeFakeProgram(folder, name,
                     "printf '%s\\n' \"$#\" \"$@\" > '" + folder + "/arguments'\n/bin/cat '" + folder + "/answer'\n");
  }

  std::string contactFor(char const* domain, std::string const& answer)
  {
    TestFolder::writeFile(folder + "/answer", answer);
    Internic lookup(domain);
    return lookup.getAdministrativeContact();
  }

  std::string arguments() const { return TestFolder::readFile(folder + "/arguments"); }

  std::string folder = TestFolder::make("whois");
};

TEST_F(WhoisTest, FindsTheAddressAfterTheAdministrativeContactHeading)
{
  PathPrefix path(folder);
  struct Case
  {
    char const* answer;
    char const* contact;
  };
  Case const cases[] = {
    {"Registrant:\n  owner@example.com\nAdministrative Contact:\n  Jo Smith\n  jo.smith@example.com\n", "jo.smith@example.com"},
    {"registrant: x@y.com\nadministrative contact: (ADM-1) admin-1@host.example.net, +1 555\n", "admin-1@host.example.net"},
    {"Administrative Contact:\n  Jo Smith, no mail given\n", ""},
    {"Registrant: owner@example.com\nTechnical Contact: tech@example.com\n", ""},
    {"", ""},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.answer);
    EXPECT_EQ(contactFor("www.shop.example.com", each.answer), each.contact);
  }
  // The client is asked for the base domain only.
  EXPECT_EQ(arguments(), "1\nexample.com\n");
}

TEST_F(WhoisTest, HandsTheDomainOverAsOneUnchangedArgument)
{
  PathPrefix path(folder);
  contactFor("www.my shop.com", "Administrative Contact: a@b.com");
  EXPECT_EQ(arguments(), "1\nmy shop.com\n");
  contactFor("x.$(touch pwned);'\".com", "");
  EXPECT_EQ(arguments(), "1\n$(touch pwned);'\".com\n");
}

TEST_F(WhoisTest, RefusesNamesThatNameNoDomain)
{
  PathPrefix path(folder);
  for (char const* domain : {"example.invalidsuffix", "-v.com", "www.--help.com"}) {
    SCOPED_TRACE(domain);
    Internic lookup;
    EXPECT_THROW(lookup.whoIs(domain), XException);
  }
  EXPECT_EQ(arguments(), "");
}

TEST_F(WhoisTest, UsesThePlainWhoisClientWhenJwhoisIsMissing)
{
  std::string const other = TestFolder::make("whois-only");
  writeFakeProgram(other, "whois", "printf 'Administrative Contact: plain@whois.example\\n'\n");
  PathPrefix path(other, true);
  Internic lookup("example.org");
  EXPECT_STREQ(lookup.getAdministrativeContact(), "plain@whois.example");
}

TEST_F(WhoisTest, SaysSoWhenNoWhoisClientCanBeRun)
{
  PathPrefix path(TestFolder::make("empty"), true);
  Internic lookup;
  try {
    lookup.whoIs("example.com");
    FAIL() << "no whois client, yet no error";
  } catch (XException const& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"whois\" could not be run"));
  }
}

TEST(OSutilTest, ThisSystemIsOfNoWindowsFamily)
{
  EXPECT_EQ(OSutil::GetOS(), OSutil::kOther);
}

} // namespace
