#include "agent/DatabaseRecoveryDlg.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// What the member chose, as the start-up reads it.
enum class RecoveryChoice
{
  exitProgram,
  tryAgain,
  restore
};

struct RecoveryAnswer
{
  char const* name;
  std::function<void(DatabaseRecoveryDlg&)> act;
  RecoveryChoice expected;
};

class DatabaseRecoveryDlgTest : public testing::TestWithParam<RecoveryAnswer>
{
protected:
  DatabaseRecoveryDlgTest() { ensureWidgetApplication(); }
  ~DatabaseRecoveryDlgTest() override { ModalQuestion::SetDialogAnswerer(nullptr); }
};

RecoveryChoice choiceOf(DatabaseRecoveryDlg& dialog)
{
  if (ModalQuestion::Run(&dialog) == QDialog::Rejected)
    return RecoveryChoice::exitProgram;
  return dialog.wantsRetry() ? RecoveryChoice::tryAgain : RecoveryChoice::restore;
}
} // namespace

TEST_P(DatabaseRecoveryDlgTest, RecordsTheMembersChoice)
{
  RecoveryAnswer const& answer = GetParam();
  ModalQuestion::SetDialogAnswerer([&answer](QDialog& shown) {
    auto& dialog = static_cast<DatabaseRecoveryDlg&>(shown);
    saveScreenshot(dialog, answer.name);
    answer.act(dialog);
  });
  DatabaseRecoveryDlg dialog;
  EXPECT_FALSE(dialog.wantsRetry());
  EXPECT_EQ(choiceOf(dialog), answer.expected);
}

INSTANTIATE_TEST_SUITE_P(
  EveryWayOut, DatabaseRecoveryDlgTest,
  testing::Values(
    RecoveryAnswer{"try-again", [](DatabaseRecoveryDlg& d) { d.mTryAgainButton->click(); }, RecoveryChoice::tryAgain},
    RecoveryAnswer{"exit", [](DatabaseRecoveryDlg& d) { d.mExitButton->click(); }, RecoveryChoice::exitProgram},
    RecoveryAnswer{"restore", [](DatabaseRecoveryDlg& d) { d.mRestoreButton->click(); }, RecoveryChoice::restore},
    RecoveryAnswer{"enter", [](DatabaseRecoveryDlg& d) { QTest::keyClick(&d, Qt::Key_Return); },
                   RecoveryChoice::tryAgain},
    RecoveryAnswer{"escape", [](DatabaseRecoveryDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
                   RecoveryChoice::exitProgram},
    RecoveryAnswer{"title-bar", [](DatabaseRecoveryDlg& d) { d.close(); }, RecoveryChoice::exitProgram}),
  [](testing::TestParamInfo<RecoveryAnswer> const& info) {
    std::string name = info.param.name;
    for (char& c : name)
      if (c == '-')
        c = '_';
    return name;
  });

TEST(DatabaseRecoveryDlgForm, HoldsItsButtonsInOneRowUnderTheExplanation)
{
  ensureWidgetApplication();
  DatabaseRecoveryDlg dialog;
  dialog.show();
  saveScreenshot(dialog, "form");
  EXPECT_EQ(dialog.objectName(), "DatabaseRecoveryDlgBase");
  EXPECT_EQ(dialog.windowTitle(), "Database Auto-Recovery Wizard");
  EXPECT_FALSE(dialog.isModal());
  EXPECT_FALSE(dialog.windowIcon().isNull());
  EXPECT_TRUE(dialog.TextLabel1->text().contains("pressing the \"Restore from Backup\" button below."));
  EXPECT_EQ(dialog.mTryAgainButton->text(), "&Try Again");
  EXPECT_EQ(dialog.mExitButton->text(), "&Exit Program");
  EXPECT_EQ(dialog.mRestoreButton->text(), "&Restore from Backup");
  EXPECT_EQ(dialog.mTryAgainButton->toolTip(), "Try connecting to the database (usually the best selection).");
  EXPECT_TRUE(dialog.mRestoreButton->whatsThis().endsWith("tried exiting Vesk and rebooting your computer."));
  EXPECT_TRUE(dialog.mTryAgainButton->isDefault());
  // Left to right in one row, none taller than 25 pixels, the dialog at least 468 by 165.
  EXPECT_LT(dialog.mTryAgainButton->x(), dialog.mExitButton->x());
  EXPECT_LT(dialog.mExitButton->x(), dialog.mRestoreButton->x());
  EXPECT_EQ(dialog.mTryAgainButton->y(), dialog.mRestoreButton->y());
  EXPECT_GT(dialog.mTryAgainButton->y(), dialog.TextLabel1->y());
  EXPECT_LE(dialog.mRestoreButton->height(), 25);
  EXPECT_GE(dialog.width(), 468);
  EXPECT_GE(dialog.height(), 165);
}
