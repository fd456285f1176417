#include "windows/RecentFiles.h"

#include "tests/support/TestFolder.h"
#include "windows/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

std::string joined(XStringList const& list)
{
  XString text;
  list.cat(text, '|');
  return text.getConst();
}

std::string namesOf(RecentFiles& recent)
{
  XStringList names;
  recent.getNames(names);
  return joined(names);
}

std::string pathsOf(RecentFiles& recent)
{
  XStringList paths;
  recent.getPaths(paths);
  return joined(paths);
}

class RecentFilesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = TestFolder::make("recent");
    ini = folder + "/Vesk.ini";
  }

  std::string folder;
  std::string ini;
};

} // namespace

TEST_F(RecentFilesTest, NumberedKeysKeepTheOrder)
{
  {
    RecentFiles recent(ini.c_str(), "Recent", true);
    EXPECT_EQ(recent.add("b", "/docs/b.imx", false), 0);
    EXPECT_EQ(recent.add("a", "/docs/a.imx", true), 0);
  }
  EXPECT_EQ(TestFolder::readFile(ini), "[Recent]\n1.a=/docs/a.imx\n2.b=/docs/b.imx\n");

  RecentFiles again(ini.c_str(), "recent", true);
  EXPECT_TRUE(again.isEmpty());
  EXPECT_EQ(again.initialize(false), 0);
  EXPECT_EQ(namesOf(again), "a|b|");
  EXPECT_EQ(pathsOf(again), "/docs/a.imx|/docs/b.imx|");

  // The same path in other letter case is the same document: one entry, now in front.
  EXPECT_EQ(again.add("B again", "/DOCS/B.IMX", true), 0);
  EXPECT_EQ(namesOf(again), "B again|a|");
  EXPECT_EQ(TestFolder::readFile(ini), "[Recent]\n1.B again=/DOCS/B.IMX\n2.a=/docs/a.imx\n")
    << "the section keeps the header it was written with";
}

TEST_F(RecentFilesTest, RenameAndLookUp)
{
  RecentFiles recent(ini.c_str(), "Recent", false);
  recent.add("last", "/docs/last.imx", false);
  recent.add("middle", "/docs/middle.imx", false);
  recent.add("first", "/docs/first.imx", false);
  EXPECT_EQ(recent.rename("last", "renamed"), 0);
  EXPECT_EQ(namesOf(recent), "first|middle|renamed|");
  XString path("unchanged");
  EXPECT_EQ(recent.getPath("renamed", path), 0);
  EXPECT_STREQ(path, "/docs/last.imx");
  path = "unchanged";
  EXPECT_EQ(recent.getPath("Renamed", path), -1);
  EXPECT_STREQ(path, "unchanged");
  EXPECT_EQ(recent.rename("nobody", "x"), -1);

  // Not numbered: the name or the path, exactly.
  EXPECT_EQ(recent.remove("first", nullptr), 0);
  EXPECT_EQ(recent.remove(nullptr, "/docs/MIDDLE.imx"), -1);
  EXPECT_EQ(recent.remove(nullptr, "/docs/middle.imx"), 0);
  EXPECT_EQ(namesOf(recent), "renamed|");
}

TEST_F(RecentFilesTest, VerifySkipsFilesThatAreGone)
{
  std::string kept = folder + "/kept.imx";
  TestFolder::writeFile(kept, "x");
  {
    RecentFiles recent(ini.c_str(), "Recent", true);
    recent.add("gone", (folder + "/gone.imx").c_str(), false);
    recent.add("kept", kept.c_str(), true);
  }
  RecentFiles verified(ini.c_str(), "Recent", true);
  EXPECT_EQ(verified.initialize(true), 0);
  EXPECT_EQ(namesOf(verified), "kept|");
  RecentFiles all(ini.c_str(), "Recent", true);
  EXPECT_EQ(all.initialize(false), 0);
  EXPECT_EQ(namesOf(all), "kept|gone|");
}

TEST_F(RecentFilesTest, OtherSectionsAndAwkwardNamesSurvive)
{
  TestFolder::writeFile(ini, "; settings of the agent\r\n[Window]\r\nwidth = 800\r\n\r\n[Recent]\r\nold=/x\r\n[Last]\nkey=value\n");
  RecentFiles recent(ini.c_str(), "Recent", false);
  EXPECT_EQ(recent.initialize(false), 0);
  EXPECT_EQ(namesOf(recent), "old|");
  // Names that differ only in case, and names holding "=", blanks at the ends or line ends, all come back.
  recent.add("Report", "/a", false);
  recent.add("report", "/b", false);
  recent.add("x=y", "/c=d", false);
  recent.add(" padded ", " /e ", false);
  recent.add("two\nlines", "C:\\docs\\new.imx", false);
  recent.add("[section]", "/f", true);

  std::string text = TestFolder::readFile(ini);
  EXPECT_TRUE(text.starts_with("; settings of the agent\r\n[Window]\r\nwidth = 800\r\n\r\n[Recent]\r\n\\[section]=/f\n")) << text;
  EXPECT_NE(text.find("\n[Last]\nkey=value\n"), std::string::npos);

  RecentFiles again(ini.c_str(), "Recent", false);
  EXPECT_EQ(again.initialize(false), 0);
  EXPECT_EQ(namesOf(again), "[section]|two\nlines| padded |x=y|report|Report|old|");
  EXPECT_EQ(pathsOf(again), "/f|C:\\docs\\new.imx| /e |/c=d|/b|/a|/x|");
}

TEST_F(RecentFilesTest, EmptyPathRemovesOnlyEntriesWithoutOne)
{
  RecentFiles recent(ini.c_str(), "Recent", true);
  recent.add("a", "/docs/a.imx", false);
  recent.add("b", "/docs/b.imx", false);
  EXPECT_EQ(recent.add("c", "", false), 0);
  EXPECT_EQ(namesOf(recent), "c|b|a|");
  EXPECT_EQ(recent.remove("c", nullptr), -1) << "numbered lists match by path only";
}

TEST_F(RecentFilesTest, WritingFailuresAreReported)
{
  // A folder where the ini file should be can be neither read nor replaced.
  std::string notAFile = TestFolder::make("in-the-way");
  RecentFiles recent(notAFile.c_str(), "Recent", true);
  EXPECT_EQ(recent.initialize(false), -1);
  EXPECT_EQ(recent.add("a", "/a", true), -1);
  EXPECT_EQ(namesOf(recent), "a|") << "kept in memory";
  struct stat status{};
  EXPECT_EQ(::stat(notAFile.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST(IniFileFormat, EscapingRoundTrips)
{
  for (std::string text : std::vector<std::string>{"", "plain", " lead", "trail ", "a=b", "[x", ";x", "#x", "back\\slash", "\\n literal",
                           std::string("nul\0byte", 8), "tab\there", "line\r\nend", "\x7F", "=", "\\"}) {
    for (bool isKey : {true, false}) {
      IniFile ini;
      ini.replaceSection("S", {{isKey ? text : "k", isKey ? "v" : text}});
      IniFile read;
      read.parse(ini.text());
      ASSERT_EQ(read.entries("S").size(), 1u) << ini.text();
      IniFile::Entry entry = read.entries("S")[0];
      EXPECT_EQ(isKey ? entry.key : entry.value, text) << ini.text();
    }
  }
  EXPECT_EQ(IniFile::unescape("C:\\docs\\q\\x4"), "C:\\docs\\q\\x4");
}

TEST(IniFileFormat, SectionsKeepTheirPlace)
{
  IniFile ini;
  ini.parse("[A]\na=1\n[B]\nb=1\n[a]\nmore=2\n[C]\n");
  EXPECT_EQ(ini.entries("a"), (std::vector<IniFile::Entry>{{"a", "1"}, {"more", "2"}}));
  ini.replaceSection("A", {{"n", "v"}});
  EXPECT_EQ(ini.text(), "[A]\nn=v\n[B]\nb=1\n[C]\n");
  ini.replaceSection("D", {});
  EXPECT_EQ(ini.text(), "[A]\nn=v\n[B]\nb=1\n[C]\n[D]\n");
}
