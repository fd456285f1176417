// Dravik's App Paths entry of the server, in process and as the program runs on a private
// registry store.
#include "installers/tests/SetupTestSupport.h"

#include "objectwidgets/LocalSmartManager.h"
#include "utility/FileFP.h"

#include <gmock/gmock.h>

namespace
{
class DravikTest : public InstallerQuestionsTest
{
};

TEST_F(DravikTest, TheEntryNamesTheServerBesideTheProgramAndTheServerIsFoundThroughIt)
{
  std::string const server = TestFolder::make("server");
  ASSERT_EQ(::symlink(MARLOBASE2_PATH, (server + "/Marlobase2").c_str()), 0);
  for (int pass = 0; pass < 2; ++pass)
    ASSERT_TRUE(NetworkSetup::createAppPathsEntry(XString(server.c_str())));
  EXPECT_EQ(registryText((kAppPaths + "\\").c_str()), server + "/Marlobase2");
  EXPECT_EQ(registryText((kAppPaths + "\\Path").c_str()), server);
  EXPECT_EQ(std::string(LocalSmartManager::GetMarlobasePath().getConst()), server + "/Marlobase2");
  EXPECT_TRUE(asked.empty());

  // The root folder keeps its separator.
  ASSERT_TRUE(NetworkSetup::createAppPathsEntry(XString("/")));
  EXPECT_EQ(registryText((kAppPaths + "\\").c_str()), "/Marlobase2");
  EXPECT_EQ(registryText((kAppPaths + "\\Path").c_str()), "/");
  EXPECT_TRUE(PReg::DeleteKey(kAppPaths.c_str()));
}

TEST(DravikProgramTest, TwoRunsLeaveTheSameValuesAndAnUnwritableStoreSaysSoAndEndsWithZero)
{
  std::string const machine = TestFolder::make("machine");
  std::string const bin = FileFP::GetDirPath(XString(DRAVIK_PATH)).getConst();
  for (int pass = 0; pass < 2; ++pass) {
    ProgramRun const run = runProgram(DRAVIK_PATH, {}, {QString::fromStdString("VESK_MACHINE_REGISTRY_DIR=" + machine)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    EXPECT_EQ(appPathsIn(machine), std::make_pair(bin + "/Marlobase2", bin));
  }

  std::string const blocker = TestFolder::make("blocked") + "/file";
  TestFolder::writeFile(blocker, "");
  ProgramRun const run =
    runProgram(DRAVIK_PATH, {}, {QString::fromStdString("VESK_MACHINE_REGISTRY_DIR=" + blocker + "/machine")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "Dravik: Failed to create/open registry key for " + kAppPaths +
                          "\nDravik: createRegistryEntries() Failed. Exiting Dravik.\n");
}

} // namespace
