// Pollerun's uninstall, in process (questions answered in the user's place, a recording program
// as axe) and as the program runs on a private registry store and data folder.
#include "installers/tests/SetupTestSupport.h"

#include "installers/MarlobaseUninstaller.h"
#include "objectwidgets/LocalSmartManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
std::string const kUninstall = MarlobaseUninstaller::kUninstallKey;

class PollerunTest : public InstallerQuestionsTest
{
protected:
  void SetUp() override
  {
    InstallerQuestionsTest::SetUp();
    root = TestFolder::make("uninstall");
    journal = root + "/axe-journal";
    savedPause = MarlobaseUninstaller::MconfirmPauseMs;
    MarlobaseUninstaller::MconfirmPauseMs = 30;
    MarlobaseUninstaller::MaxeProgram = root + "/axe";
    makeScript(MarlobaseUninstaller::MaxeProgram,
               "echo \"$#\" >> '" + journal + "'\nfor a in \"$@\"; do echo \"$a\" >> '" + journal + "'; done\n"
               "exit ${AXE_EXIT:-0}\n");
    useDatabaseIn(root + "/data/Vesk");
    ASSERT_TRUE(PReg::SetValue((kAppPaths + "\\Path").c_str(), "/srv", false));
    ASSERT_TRUE(PReg::SetValue((kUninstall + "\\DisplayName").c_str(), "Marlobase2", false));
  }

  void TearDown() override
  {
    MarlobaseUninstaller::MconfirmPauseMs = savedPause;
    MarlobaseUninstaller::MaxeProgram.clear();
    LocalSmartManager::MoverrideDBpath = "";
    ::unsetenv("AXE_EXIT");
    PReg::DeleteKey(kAppPaths.c_str());
    PReg::DeleteKey(kUninstall.c_str());
    InstallerQuestionsTest::TearDown();
  }

  void useDatabaseIn(std::string const& folder)
  {
    std::filesystem::create_directories(folder);
    database = folder;
    TestFolder::writeFile(folder + "/Marlobase2.cfg", "");
    LocalSmartManager::MoverrideDBpath = XString((folder + "/Marlobase2.cfg").c_str());
  }

  bool keysThere() const
  {
    return registryText((kAppPaths + "\\Path").c_str()) == "/srv" &&
           registryText((kUninstall + "\\DisplayName").c_str()) == "Marlobase2";
  }
  bool keysGone() const
  {
    PReg reg;
    return !reg.open(kAppPaths.c_str(), true, false) && !reg.open(kUninstall.c_str(), true, false);
  }

  int perform(std::vector<char const*> arguments)
  {
    arguments.insert(arguments.begin(), "/usr/lib/veskoffice/Pollerun");
    return MarlobaseUninstaller::PerformUninstall(int(arguments.size()), arguments.data());
  }

  std::string root;
  std::string journal;
  std::string database;
  unsigned savedPause = 0;
};

TEST_F(PollerunTest, WithoutDatabaseFilesNothingIsAskedTheKeysGoAndAxeGetsTheFolderAsOneArgument)
{
  useDatabaseIn(root + "/Program Files/Vesk");
  EXPECT_EQ(perform({}), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(keysGone());
  EXPECT_EQ(TestFolder::readFile(journal), "1\n" + database + "\n");

  // Again, with the keys gone: nothing to delete is no failure.
  EXPECT_EQ(perform({}), 0);
}

TEST_F(PollerunTest, DatabaseFilesAskTwiceThenPauseAndRemoveTheKeysButKeepTheFolder)
{
  EXPECT_EQ(savedPause, 7500u);
  TestFolder::writeFile(database + "/Marlobase2.0.odb", "data");
  answers = {QMessageBox::Yes, QMessageBox::Yes};
  auto const start = std::chrono::steady_clock::now();
  EXPECT_EQ(perform({}), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_THAT(asked[0], HasSubstr("stop working"));
  EXPECT_THAT(asked[0], HasSubstr(MarlobaseUninstaller::MsupportTelephone));
  EXPECT_THAT(asked[1], HasSubstr("is kept in\n" + database));
  EXPECT_TRUE(keysGone());
  EXPECT_FALSE(TestFolder::exists(journal));
  EXPECT_TRUE(TestFolder::exists(database + "/Marlobase2.0.odb"));
  EXPECT_EQ(MarlobaseUninstaller::DatabaseFolder(), database);
}

TEST_F(PollerunTest, NoToEitherWarningEndsWithOneAndChangesNothing)
{
  TestFolder::writeFile(database + "/Marlobase2.1.odb", "data");
  for (size_t noAt : {0u, 1u}) {
    asked.clear();
    answers = noAt == 0 ? std::vector{QMessageBox::No} : std::vector{QMessageBox::Yes, QMessageBox::No};
    EXPECT_EQ(perform({}), 1);
    EXPECT_EQ(asked.size(), noAt + 1);
    EXPECT_TRUE(keysThere());
    EXPECT_FALSE(TestFolder::exists(journal));
  }
}

TEST_F(PollerunTest, HelpShowsTheProductNameOnlyAndAFailingAxeIsReported)
{
  EXPECT_EQ(perform({"x", "-h"}), -1);
  EXPECT_THAT(asked, ElementsAre("ProductName: Marlobase2"));
  EXPECT_TRUE(keysThere());
  EXPECT_FALSE(TestFolder::exists(journal));
  // "-H" is no request for help.
  asked.clear();
  ::setenv("AXE_EXIT", "2", 1);
  EXPECT_EQ(perform({"-H"}), -1);
  EXPECT_THAT(asked, ElementsAre("Failed to delete the dir '" + database + "'. ErrorCode: 2\n"));
  EXPECT_TRUE(keysGone());
}

TEST(PollerunProgramTest, TheProgramDeletesTheEmptyDatabaseFolderWithAxeAndKeepsOneWithData)
{
  std::string const home = TestFolder::make("home");
  std::string const machine = home + "/machine";
  QStringList const environment{QString::fromStdString("XDG_DATA_HOME=" + home + "/data"),
                                QString::fromStdString("VESK_MACHINE_REGISTRY_DIR=" + machine)};
  ASSERT_EQ(runProgram(DRAVIK_PATH, {}, environment).exitCode, 0);
  std::string const database = home + "/data/Vesk";
  std::filesystem::create_directories(database);
  TestFolder::writeFile(database + "/Marlobase2.0.odb", "data");

  // Without a display the warnings cannot be answered: the safe No.
  ProgramRun run = runProgram(POLLERUN_PATH, {}, environment);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("Pollerun: Removing the local database server Marlobase2"));
  EXPECT_TRUE(TestFolder::exists(database + "/Marlobase2.0.odb"));
  EXPECT_FALSE(appPathsIn(machine).second.empty());

  run = runProgram(POLLERUN_PATH, {"-h"}, environment);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.errors, "Pollerun: ProductName: Marlobase2\n");

  ::unlink((database + "/Marlobase2.0.odb").c_str());
  TestFolder::writeFile(database + "/Marlobase2.cfg", "");
  run = runProgram(POLLERUN_PATH, {}, environment);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(TestFolder::exists(database));
  EXPECT_TRUE(TestFolder::exists(home + "/data"));
  EXPECT_EQ(appPathsIn(machine), std::make_pair(std::string(), std::string()));
}
} // namespace
