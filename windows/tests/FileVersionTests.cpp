#include "windows/FileVersion.h"

#include "tests/support/TestFolder.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

template <typename Call>
std::string thrownText(Call const& call)
{
  try {
    call();
  } catch (XException const& error) {
    return error.what();
  }
  return "<nothing thrown>";
}

} // namespace

TEST(FileVersionRecords, ModuleWithItsOwnRecord)
{
  FileVersion version;
  XString out;
  ASSERT_EQ(version.getFileVersionInformation(GORSTAN_VERSIONED_MODULE, out, 0, "."), 1);
  EXPECT_STREQ(out, "2007.3.7.9");
  EXPECT_EQ(version.getFileVersionInformation(GORSTAN_VERSIONED_MODULE, out, 0, ", "), 1);
  EXPECT_STREQ(out, "2007, 3, 7, 9");
  EXPECT_STREQ(version.getValue("FileVersion"), "2007.3.7.9");
  EXPECT_STREQ(version.getValue("CompanyName"), "");

  // The product version is the build date: YYYY,MM,DD,HH.
  std::string built = version.getValue("ProductVersion").getConst();
  ASSERT_EQ(built.size(), 13u) << built;
  EXPECT_EQ(built[4], ',');
  EXPECT_EQ(built[7], ',');
  EXPECT_EQ(built[10], ',');

  // Copies share the texts of the record read; none of them frees it under another.
  FileVersion copy;
  {
    FileVersion original;
    ASSERT_EQ(original.getFileVersionInformation(GORSTAN_VERSIONED_MODULE, out, 0, "."), 1);
    copy = original;
  }
  EXPECT_STREQ(copy.getValue("FileVersion"), "2007.3.7.9");
}

TEST(FileVersionRecords, FilesWithoutARecordOfTheirOwn)
{
  std::string text = TestFolder::make("version") + "/notes.txt";
  TestFolder::writeFile(text, "no module");
  for (char const* path : {GORSTAN_UNVERSIONED_MODULE, text.c_str(), "/no/such/module.so"}) {
    SCOPED_TRACE(path);
    FileVersion version;
    XString out("unchanged");
    EXPECT_EQ(version.getFileVersionInformation(path, out, 0, "."), 0);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(version.compareFileVersion(path, "1.0", 0), -2);
    EXPECT_STREQ(version.getValue("FileVersion"), "");
  }
}

TEST(FileVersionRecords, TheRunningProgramAndLoadedModules)
{
  FileVersion version;
  XString out;
  EXPECT_EQ(version.getFileVersionInformation("/proc/self/exe", out, 0, "."), 1);
  EXPECT_STREQ(out, "3.2.1.0");
  EXPECT_EQ(version.compareFileVersion(static_cast<void*>(nullptr), "3.2.1.0", 0), 0);
  EXPECT_EQ(version.getFileVersionInformation(GORSTAN_LIBRARY, out, 0, "."), 1);
  EXPECT_STREQ(out, "1.0.0.0");

  void* module = ::dlopen(GORSTAN_VERSIONED_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(version.compareFileVersion(module, "2007.3.7.10", 0), -1);
  EXPECT_EQ(version.compareFileVersion(module, "2007.3", 2), 0);
  ::dlclose(module);
}

TEST(FileVersionCompare, Table)
{
  struct Case
  {
    char const* a;
    char const* b;
    unsigned level;
    int expected;
  } const cases[] = {
    {"1.2", "1.2.0.0", 0, 0},     {"1.10", "1.9", 0, 1},        {"2.5.0.0", "2.4.9.9", 0, 1},
    {"2.5.0.0", "2.4.9.9", 1, 0}, {"2.5.0.0", "2.4.9.9", 2, 1}, {"2.5.0.0", "2.4.9.9", 3, -1},
    {"2.5.0.0", "2.4.9.9", 5, 1}, {"1.0", "2.0", 0, -1},        {"7a.1", "7.1", 0, 0},
    {"1.2.3.4.9", "1.2.3.4", 0, 0},
  };
  FileVersion version;
  for (Case const& c : cases)
    EXPECT_EQ(version.compareVersion(c.a, c.b, c.level), c.expected) << c.a << " vs " << c.b << " level " << c.level;

  int32_t a = -1, b = -1, c = -1, d = -1;
  version.disectVersion("3", a, b, c, d);
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({3, 0, 0, 0}));
  version.disectVersion(" 12.x.-4.", a, b, c, d);
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({12, 0, -4, 0}));
}

TEST(FileVersionCompare, EmptyVersionsThrowBeforeAnyFileIsRead)
{
  FileVersion version;
  EXPECT_EQ(thrownText([&] { version.compareVersion("", "1.0", 0); }), "Input version is empty");
  EXPECT_EQ(thrownText([&] { version.compareVersion("1.0", nullptr, 0); }), "Input version is empty");
  EXPECT_EQ(thrownText([&] { version.compareFileVersion("/no/such/file", "", 0); }),
            "Input version to compare against is empty");
  EXPECT_EQ(thrownText([&] { version.compareFileVersion(static_cast<void*>(nullptr), nullptr, 0); }),
            "Input version to compare against is empty");
}

TEST(FileVersionBuildDate, FromTheVersionTexts)
{
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  FileVersion version;
  PTime date;
  // 2007.3.7.9: the part 9 becomes 09, then "0000" follows, so 09:00:00.
  ASSERT_EQ(version.getBuildDate(GORSTAN_VERSIONED_MODULE, date, FileVersion::FromFileVersion), 1);
  EXPECT_EQ(date.getDate(), 20070307u);
  EXPECT_EQ(date.getTime(), 90000u);

  ASSERT_EQ(version.getBuildDate(GORSTAN_VERSIONED_MODULE, date, FileVersion::FromProductVersion), 1);
  std::string built = version.getValue("ProductVersion").getConst();
  EXPECT_EQ(date.getDate(), std::stoul(built.substr(0, 4) + built.substr(5, 2) + built.substr(8, 2)));
  EXPECT_EQ(date.getTime(), std::stoul(built.substr(11, 2)) * 10000);

  EXPECT_EQ(version.getBuildDate(GORSTAN_UNVERSIONED_MODULE, date, FileVersion::FromFileVersion), 0);
}

TEST(FileVersionLibraries, DllGetVersion)
{
  _DllVersionInfo info{};
  ASSERT_EQ(FileVersion::DllGetVersion(GORSTAN_VERSIONED_MODULE, info), 1);
  EXPECT_EQ(info.size, 20u);
  EXPECT_EQ(info.major, 5u);
  EXPECT_EQ(info.minor, 4u);
  EXPECT_EQ(info.buildNumber, 3u);
  EXPECT_EQ(FileVersion::DllGetVersion(GORSTAN_UNVERSIONED_MODULE, info), 0);
  EXPECT_EQ(FileVersion::DllGetVersion("/no/such/library.so", info), 0);
}
