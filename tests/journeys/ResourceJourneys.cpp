// The resource manager's journeys: New Resource adds the unclaimed member to the department, where
// he stays after a restart.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QMainWindow>
#include <QTabWidget>

namespace
{
// The unclaimed members, as the resource centre answers.
std::string const kUnclaimed = "/serverComm?expert=ResourceCentre&function=getAvailableResources";
} // namespace

TEST_F(Journey, NewResourceAddsTheUnclaimedMemberToTheDepartment)
{
  ASSERT_NE(askService(kUnclaimed).find("Value kim"), std::string::npos);
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("ResourceManager"));
    auto& resources = named<QAbstractItemView>(QStringLiteral("mResourceTreeView"), &main);
    clickRow(resources, QStringLiteral("Estates"));
    step("department-chosen");
    expectDialog(QStringLiteral("New Resource"), [this](QDialog& dialog) {
      click(QStringLiteral("Select an unclaimed resource to add to your department"), &dialog);
      auto& members = named<QAbstractItemView>(QStringLiteral("mMemberListView"), &dialog);
      clickRow(members, QStringLiteral("kim"));
      step("kim-chosen");
      click(QStringLiteral("OK"), &dialog);
    });
    click(QStringLiteral("Resource"), &main);
    row(resources, QStringLiteral("Kerr, Kim"));
    step("kim-in-the-department");
    waitFor([&] { return askService(kUnclaimed).find("Value kim") == std::string::npos; },
            "kim no more unclaimed at the service");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_EQ(askService(kUnclaimed).find("Value kim"), std::string::npos) << "kim unclaimed again";
  EXPECT_TRUE(runAfterARestart("KimIsInTheDepartmentAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(Journey, DISABLED_KimIsInTheDepartmentAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("ResourceManager"));
      auto& resources = named<QAbstractItemView>(QStringLiteral("mResourceTreeView"), &main);
      clickRow(resources, QStringLiteral("Estates"));
      row(resources, QStringLiteral("Kerr, Kim"));
      step("kim-in-the-department-after-the-restart");
    },
    {"-m", kMember, "-p", password()});
}
