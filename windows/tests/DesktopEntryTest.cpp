// The desktop entries of the test's own data folders: their reading, the list of applications, the
// Exec lines as argument vectors, and the user's default applications in mimeapps.list.
#include "windows/DesktopEntry.h"

#include "tests/support/TestFolder.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Words = std::vector<std::string>;

// XDG_DATA_HOME and XDG_DATA_DIRS on two folders of the test, XDG_CONFIG_HOME on a third; the
// variables are restored after each test, XDG_CONFIG_DIRS and XDG_CURRENT_DESKTOP too.
class DesktopEntryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (char const* name :
         {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"}) {
      char const* value = std::getenv(name);
      saved.emplace_back(name, value ? value : "");
    }
    user = TestFolder::make("user-data");
    system = TestFolder::make("system-data");
    config = TestFolder::make("config");
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("XDG_DATA_DIRS", system.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }

  void TearDown() override
  {
    for (auto const& [name, value] : saved)
      setenv(name.c_str(), value.c_str(), 1);
  }

  static void entry(std::string const& folder, std::string const& file, std::string const& body)
  {
    std::filesystem::create_directories(std::filesystem::path(folder + "/applications/" + file).parent_path());
    TestFolder::writeFile(folder + "/applications/" + file, "[Desktop Entry]\nType=Application\n" + body);
  }

  static Words expand(std::string const& exec, std::string const& file)
  {
    DesktopEntry application;
    application.name = "Editor";
    application.icon = "editor-icon";
    application.path = "/apps/editor.desktop";
    application.exec = exec;
    return application.arguments(file);
  }

  std::vector<std::pair<std::string, std::string>> saved;
  std::string user;
  std::string system;
  std::string config;
};

} // namespace

TEST_F(DesktopEntryTest, ReadsTheMainGroupOnly)
{
  DesktopEntry read;
  ASSERT_TRUE(DesktopEntry::Parse("# comment\n[Desktop Action new]\nName=Action\n[Desktop Entry]\nName=Text Editor\n"
                                  "Name[de]=Texteditor\nName=Second\nExec=edit\\s--new %f\nMimeType=text/plain;"
                                  "text/x-c;;\nNoDisplay=false\nTerminal=true\n[Other]\nName=Other\n",
                                  read));
  EXPECT_EQ(read.name, "Text Editor");
  EXPECT_EQ(read.exec, "edit --new %f");
  EXPECT_EQ(read.mimeTypes, (Words{"text/plain", "text/x-c"}));
  EXPECT_TRUE(read.handles("text/x-c"));
  EXPECT_FALSE(read.noDisplay);
  EXPECT_TRUE(read.terminal);

  DesktopEntry none;
  EXPECT_FALSE(DesktopEntry::Parse("Name=x\nExec=y\n", none));
  EXPECT_FALSE(DesktopEntry::Parse(std::string("\xff\xfe\0[Desk", 8), none));
  // Bytes that are not UTF-8 stay as they are.
  DesktopEntry odd;
  ASSERT_TRUE(DesktopEntry::Parse("[Desktop Entry]\nName=Caf\xe9\n", odd));
  EXPECT_EQ(odd.name, "Caf\xe9");
}

TEST_F(DesktopEntryTest, ExecLinesBecomeArgumentVectors)
{
  std::string const file = "/tmp/my \"quoted\" file's $HOME;.txt";
  struct Case
  {
    std::string exec;
    Words words;
  };
  std::vector<Case> const cases{
    {"edit %f", {"edit", file}},
    {"edit --open=%u", {"edit", "--open=" + file}},
    {"edit %F --flag", {"edit", file, "--flag"}},
    {"edit", {"edit", file}},
    {"\"/opt/my editor/bin\" \"a \\\"b\\\" \\$c \\\\d \\`e\" %U", {"/opt/my editor/bin", "a \"b\" $c \\d `e", file}},
    {"edit %i %c %k 100%% %d %m %f", {"edit", "--icon", "editor-icon", "Editor", "/apps/editor.desktop", "100%", file}},
    {"  edit   %f  ", {"edit", file}},
  };
  for (Case const& c : cases)
    EXPECT_EQ(expand(c.exec, file), c.words) << c.exec;

  // Broken quoting, unknown field codes and lines without a program are refused.
  for (std::string const bad : {"\"edit %f", "edit \"a\\", "edit %z", "edit %", "", "   ", "\"\" %f"})
    EXPECT_THROW(expand(bad, file), XException) << bad;
}

TEST_F(DesktopEntryTest, CommandLinesAndExecArgumentsGoBackToTheSameWords)
{
  DesktopEntry application;
  application.exec = "\"/opt/it's here/edit\" --x %f";
  EXPECT_EQ(application.command(), "'/opt/it'\\''s here/edit' --x");
  // A file name may hold a line feed; a NUL byte in the middle of a quoted argument is kept as well.
  for (std::string const& argument : {std::string("plain"), std::string("with blank"), std::string("quote\"back\\slash"),
                                     std::string("$x `y`"), std::string(), std::string("line\nfeed"),
                                     std::string("n\0\0\x0eoup\n", 8)})
    EXPECT_EQ(DesktopEntry::SplitExec(DesktopEntry::ExecArgument(argument)), Words{argument}) << argument;
  EXPECT_EQ(expand(DesktopEntry::ExecArgument("/bin/100%") + " %f", "f"), (Words{"/bin/100%", "f"}));
}

TEST_F(DesktopEntryTest, ApplicationsOfTheDataFoldersByIdTheUsersFirst)
{
  entry(system, "a-viewer.desktop", "Name=Viewer\nExec=view %f\n");
  entry(system, "editor.desktop", "Name=System Editor\nExec=sysedit %f\n");
  entry(user, "editor.desktop", "Name=Editor\nExec=edit %f\n");
  entry(system, "gone.desktop", "Name=Gone\nExec=gone\n");
  entry(user, "gone.desktop", "Name=Gone\nExec=gone\nHidden=true\n");
  entry(system, "hidden.desktop", "Name=Hidden\nExec=hide\nNoDisplay=true\n");
  entry(system, "noname.desktop", "Exec=noname\n");
  entry(system, "broken.desktop", "Name=Broken\nExec=\"broken\n");
  entry(system, "unknown.desktop", "Name=Unknown\nExec=run %z\n");
  std::filesystem::create_directories(system + "/applications");
  TestFolder::writeFile(system + "/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=L\nURL=x\n");
  entry(system, "kde/tool.desktop", "Name=Tool\nExec=tool\n");

  std::vector<std::string> listed;
  for (DesktopEntry const& application : DesktopEntry::Applications())
    listed.push_back(application.id + "=" + application.name);
  EXPECT_EQ(listed, (Words{"editor.desktop=Editor", "a-viewer.desktop=Viewer", "kde-tool.desktop=Tool"}));

  DesktopEntry found;
  ASSERT_TRUE(DesktopEntry::Find("kde-tool.desktop", found));
  EXPECT_EQ(found.exec, "tool");
  ASSERT_TRUE(DesktopEntry::Find("editor.desktop", found));
  EXPECT_EQ(found.exec, "edit %f");
  EXPECT_FALSE(DesktopEntry::Find("../editor.desktop", found));
  EXPECT_FALSE(DesktopEntry::Find("missing.desktop", found));
}

TEST_F(DesktopEntryTest, DefaultsReplaceTheirLineAndKeepTheRest)
{
  std::string const list = config + "/mimeapps.list";
  ASSERT_TRUE(DesktopEntry::SetDefault("text/plain", "editor.desktop"));
  EXPECT_EQ(TestFolder::readFile(list), "[Default Applications]\ntext/plain=editor.desktop;\n");

  TestFolder::writeFile(list, "# mine\n[Added Associations]\ntext/plain=other.desktop;\n[Default Applications]\n"
                              "text/plain=old.desktop;\nimage/png=viewer.desktop;\n[Removed Associations]\n");
  ASSERT_TRUE(DesktopEntry::SetDefault("text/plain", "editor.desktop"));
  ASSERT_TRUE(DesktopEntry::SetDefault("text/csv", "sheet.desktop"));
  EXPECT_EQ(TestFolder::readFile(list), "# mine\n[Added Associations]\ntext/plain=other.desktop;\n"
                                        "[Default Applications]\ntext/plain=editor.desktop;\nimage/png=viewer.desktop;\n"
                                        "text/csv=sheet.desktop;\n[Removed Associations]\n");

  // Nothing that would break the file's lines is written.
  EXPECT_FALSE(DesktopEntry::SetDefault("text/plain", "a\nb.desktop"));
  EXPECT_FALSE(DesktopEntry::SetDefault("text/plain=x", "a.desktop"));
  EXPECT_FALSE(DesktopEntry::SetDefault("", "a.desktop"));
  EXPECT_NE(TestFolder::readFile(list).find("text/plain=editor.desktop;"), std::string::npos);
}

TEST_F(DesktopEntryTest, TheDefaultIsTheFirstInstalledEntryOfTheMostImportantList)
{
  std::string const systemConfig = TestFolder::make("system-config");
  setenv("XDG_CONFIG_DIRS", systemConfig.c_str(), 1);
  setenv("XDG_CURRENT_DESKTOP", "Vesk:Other", 1);
  entry(user, "editor.desktop", "Name=Editor\nExec=edit %f\n");
  entry(user, "gone.desktop", "Name=Gone\nExec=gone %f\nHidden=true\n");
  entry(system, "viewer.desktop", "Name=Viewer\nExec=view %f\n");
  entry(system, "broken.desktop", "Name=Broken\nExec=\"unclosed %f\n");
  auto const list = [](std::string const& path, std::string const& line) {
    TestFolder::writeFile(path,
                          "[Added Associations]\ntext/csv=viewer.desktop;\n[Default Applications]\n" + line + "\n");
  };
  list(config + "/mimeapps.list", "text/plain=missing.desktop;gone.desktop;broken.desktop;editor.desktop;");
  list(config + "/vesk-mimeapps.list", "image/png = viewer.desktop");
  list(systemConfig + "/mimeapps.list", "image/png=editor.desktop;\ntext/html=viewer.desktop;");
  list(system + "/applications/mimeapps.list", "text/html=editor.desktop;\napplication/pdf=viewer.desktop;");

  struct Case
  {
    char const* mime;
    char const* id;
  };
  for (Case const c : {Case{"text/plain", "editor.desktop"}, Case{"image/png", "viewer.desktop"},
                       Case{"text/html", "viewer.desktop"}, Case{"application/pdf", "viewer.desktop"},
                       Case{"text/csv", ""}, Case{"text", ""}}) {
    DesktopEntry found;
    EXPECT_EQ(DesktopEntry::FindDefault(c.mime, found) ? found.id : "", c.id) << c.mime;
  }
}
