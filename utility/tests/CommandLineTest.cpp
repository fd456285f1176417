#include "utility/XCommandLineInfo.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

Texts textsOf(XStringList const& list)
{
  Texts texts;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    texts.push_back(list.getNext(it));
  return texts;
}

XCommandLineInfo fromArguments(Texts args)
{
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  return XCommandLineInfo(int(argv.size()), argv.data());
}

std::string settingsFile(std::string const& content)
{
  std::string const path = TestFolder::make("settings") + "/app.cfg";
  TestFolder::writeFile(path, content);
  return path;
}
}

TEST(XCommandLineInfo, LaterOptionsReplaceEarlierOnesWithTheirValues)
{
  struct Case
  {
    Texts argv;
    Texts list;
  };
  std::vector<Case> const cases = {
      {{"prog", "-db", "a.cfg", "-db", "b.cfg"}, {"prog", "-db", "b.cfg"}},
      {{"prog", "-files", "a", "b", "-x", "-files", "c"}, {"prog", "-x", "-files", "c"}},
      // The long form replaces the short one.
      {{"prog", "-db", "a.cfg", "--db", "b.cfg"}, {"prog", "--db", "b.cfg"}},
      {{"prog", "--db", "a.cfg", "--db"}, {"prog", "--db"}},
      // A word equal to an option's name is another option's value and stays.
      {{"prog", "-mode", "db", "-db", "x.cfg"}, {"prog", "-mode", "db", "-db", "x.cfg"}},
      {{"prog", "plain", "words"}, {"prog", "plain", "words"}},
  };
  for (Case const& c : cases)
    EXPECT_EQ(textsOf(fromArguments(c.argv)), c.list) << c.argv.back();
}

TEST(XCommandLineInfo, ValuesOfOptionsInACommandLineText)
{
  char const* line = "prog -p secret -files a b -y c -q \"two words\" -last";
  struct Case
  {
    char const* name;
    std::string value;
  };
  for (Case const& c : std::vector<Case>{{"p", "secret"},
                                         {"-p", "secret"},
                                         {"files", "a"},
                                         {"y", "c"},
                                         {"q", "two words"},
                                         {"last", ""},
                                         {"absent", ""},
                                         {"b", ""}})
    EXPECT_EQ(std::string(XCommandLineInfo::GetParamValue(line, c.name)), c.value) << c.name;
  // The value is the next argument, even an option.
  EXPECT_EQ(std::string(XCommandLineInfo::GetParamValue("prog -x -y", "x")), "-y");
  EXPECT_EQ(std::string(XCommandLineInfo::GetParamValue(line, 'p')), "secret");

  EXPECT_EQ(textsOf(XCommandLineInfo::GetParamValues(line, "files")), (Texts{"a", "b"}));
  EXPECT_EQ(textsOf(XCommandLineInfo::GetParamValues(line, "files", 3)), (Texts{"a", "b", "-y"}));
  EXPECT_EQ(textsOf(XCommandLineInfo::GetParamValues(line, "files", 0)), Texts{});
  EXPECT_EQ(textsOf(XCommandLineInfo::GetParamValues(line, "last", 5)), Texts{});
  EXPECT_EQ(textsOf(XCommandLineInfo::GetParamValues(line, "absent")), Texts{});
  EXPECT_EQ(textsOf(XCommandLineInfo::GetParamValues(line, "last")), Texts{});
}

TEST(XCommandLineInfo, QuotedWordsAreOneArgumentWithoutTheQuotes)
{
  EXPECT_EQ(textsOf(XCommandLineInfo::CreateXStringListFromCommandLineParams("prog -t \"New York\" x")),
            (Texts{"prog", "-t", "New York", "x"}));
}

TEST(XCommandLineInfo, AJoinedLineSplitsBackIntoItsArguments)
{
  std::vector<Texts> const kept = {
      {"prog", "-m", "jo", "", "a b", "--startminimized"},
      {"/opt/My Programs/Veskoffice", "\tleading tab", "trailing blank ", "two\nlines", " ", ""},
      {"C:\\Vesk\\notes.IMX", "caf\xc3\xa9", "a'b", "--operation"},
      {},
  };
  for (Texts const& args : kept) {
    XStringList list;
    for (std::string const& arg : args)
      list.addLast(arg.c_str());
    XString line("left over");
    ASSERT_TRUE(XCommandLineInfo::JoinCommandLine(list, line));
    EXPECT_EQ(textsOf(XCommandLineInfo::CreateXStringListFromCommandLineParams(line)), args) << line.getConst();
  }
  XString line;
  ASSERT_TRUE(XCommandLineInfo::JoinCommandLine(XStringList("prog", "", "a b", "-m"), line));
  EXPECT_STREQ(line.getConst(), "prog \"\" \"a b\" -m ");

  // A double quote, which the split reads as the start or end of a group of words, is refused.
  for (char const* refused : {"Minutes\" --operation saveToDigitalFile \".netrc", "a\"b", "\""}) {
    XString made("left over");
    EXPECT_FALSE(XCommandLineInfo::JoinCommandLine(XStringList("prog", refused), made)) << refused;
    EXPECT_STREQ(made.getConst(), "");
  }
}

TEST(XCommandLineInfo, ASwitchInALineIsAWordOfItsOwn)
{
  struct Case
  {
    char const* line;
    bool holds;
  };
  for (Case const& c : std::vector<Case>{{"--shutdown", true},
                                         {"prog -m jo --shutdown ", true},
                                         {"\"--shutdown\"", true},
                                         {"--openProject \"Smith--shutdown\"", false},
                                         {"notes--shutdown.IMX", false},
                                         {"\"my --shutdown notes.IMX\"", false},
                                         {"--shutdowns", false},
                                         {"", false}})
    EXPECT_EQ(XCommandLineInfo::IsParameterExist(c.line, "--shutdown"), c.holds) << c.line;
}

TEST(XCommandLineInfo, ParameterTestsWithAndWithoutToken)
{
  XCommandLineInfo const info = fromArguments({"prog", "-db", "a.cfg", "--nossl"});
  EXPECT_FALSE(info.hasParameter("db"));
  EXPECT_TRUE(info.hasParameter("-db"));
  EXPECT_TRUE(XCommandLineInfo::IsParameterExist(info, "db"));
  EXPECT_TRUE(XCommandLineInfo::IsParameterExist(info, "--nossl"));
  EXPECT_FALSE(XCommandLineInfo::IsParameterExist(info, "nossl"));
  EXPECT_FALSE(XCommandLineInfo::IsParameterExist(info, "DB"));
  EXPECT_EQ(std::string(info.getParamValue("db")), "a.cfg");
  EXPECT_EQ(textsOf(info.getParamValues("db")), Texts{"a.cfg"});
  EXPECT_EQ(std::string(XCommandLineInfo::GetParamToken("p")), "-p");
  EXPECT_EQ(std::string(XCommandLineInfo::GetParamToken("--nossl")), "--nossl");
}

TEST(XCommandLineInfo, RemovingAnArgumentTakesItsValues)
{
  XCommandLineInfo info = fromArguments({"prog", "-a", "1", "2", "-b", "3"});
  info.removeExistingArgument("-a");
  EXPECT_EQ(textsOf(info), (Texts{"prog", "-b", "3"}));
  info.removeExistingArgument("-absent");
  info.removeExistingArgument("-b");
  EXPECT_EQ(textsOf(info), Texts{"prog"});
}

TEST(XCommandLineInfo, SettingsFileLinesBecomeOptions)
{
  XCommandLineInfo info = fromArguments({"prog", "--server", "old", "-user", "ann", "-keep", "1"});
  std::string const path = settingsFile("server=new\nuser\na=b=c\n\nwin=x\r\nkeep=2");
  ASSERT_TRUE(info.initializeFrom(path.c_str()));
  EXPECT_EQ(textsOf(info), (Texts{"prog", "-server", "new", "-user", "-a", "c", "-win", "x\r", "-keep", "2"}));
}

TEST(XCommandLineInfo, UnreadableSettingsFileIsReportedAndChangesNothing)
{
  XCommandLineInfo info = fromArguments({"prog", "-x"});
  EXPECT_FALSE(info.initializeFrom((TestFolder::root() + "/missing.cfg").c_str()));
  EXPECT_EQ(textsOf(info), (Texts{"prog", "-x"}));
}
