#include "windows/FirefoxProfile.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
struct ProfilesCase
{
  char const* what;
  char const* profilesIni;
  char const* expected;  // relative to the Firefox folder; null for none
};

// Profiles "a.one" and "b.two" exist with a prefs.js each; "c.bare" exists without one.
std::string firefoxFolder(char const* profilesIni)
{
  std::string const folder = TestFolder::make("firefox");
  for (char const* profile : {"a.one", "b.two", "c.bare"})
    std::filesystem::create_directories(folder + "/" + profile);
  TestFolder::writeFile(folder + "/a.one/prefs.js", "");
  TestFolder::writeFile(folder + "/b.two/prefs.js", "");
  if (profilesIni)
    TestFolder::writeFile(folder + "/profiles.ini", profilesIni);
  return folder;
}
} // namespace

TEST(FirefoxProfile, TheDefaultProfileIsTheInstallationsThenTheMarkedThenTheFirst)
{
  ProfilesCase const cases[] = {
    {"the installation's default wins", "[Profile0]\nPath=a.one\nIsRelative=1\nDefault=1\n"
                                        "[Profile1]\nPath=b.two\nIsRelative=1\n[Install4F96D1932A9F858E]\nDefault=b.two\n",
     "b.two"},
    {"the profile marked default", "[Profile0]\nPath=a.one\nIsRelative=1\n[Profile1]\nPath=b.two\nIsRelative=1\nDefault=1\n",
     "b.two"},
    {"the first profile", "[General]\nStartWithLastProfile=1\n[Profile0]\nPath=a.one\nIsRelative=1\n", "a.one"},
    {"a profile without prefs.js", "[Profile0]\nPath=c.bare\nIsRelative=1\nDefault=1\n", nullptr},
    {"a profile that is not there", "[Profile0]\nPath=gone\nIsRelative=1\n", nullptr},
    {"no profile listed", "[General]\nStartWithLastProfile=1\n", nullptr},
    {"no profiles.ini", nullptr, nullptr},
  };
  for (ProfilesCase const& c : cases) {
    std::string const folder = firefoxFolder(c.profilesIni);
    std::string const found = FirefoxProfile::DefaultFolder(folder.c_str()).getConst();
    EXPECT_EQ(found, c.expected ? folder + "/" + c.expected : std::string()) << c.what;
  }

  // An absolute path, as a profile kept elsewhere is listed.
  std::string const elsewhere = firefoxFolder(nullptr);
  std::string const folder = firefoxFolder(("[Profile0]\nPath=" + elsewhere + "/a.one\nIsRelative=0\n").c_str());
  EXPECT_EQ(std::string(FirefoxProfile::DefaultFolder(folder.c_str()).getConst()), elsewhere + "/a.one");
  EXPECT_TRUE(FirefoxProfile::DefaultFolder("").isEmpty());
}
