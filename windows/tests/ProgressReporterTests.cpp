#include "windows/ProgressReporter.h"

#include "utility/XException.h"
#include "windows/tests/GorstanTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

QProgressDialog* progressWindow()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
      return dialog;
  return nullptr;
}

} // namespace

TEST(ProgressReporterWithoutGui, CannotOpenAWindow)
{
  expectInNewProcess([] {
    ProgressReporter progress;
    try {
      progress.displayDlg("/opt/vesk", "Copying", nullptr);
      FAIL() << "no exception";
    } catch (XException const& error) {
      EXPECT_STREQ(error.what(), "Timeout while opening progress dialog; operation canceled.");
    }
    EXPECT_TRUE(progress.cancelPressed());
    EXPECT_FALSE(progress.step(1));
  });
}

TEST(ProgressReporterWindow, StepsTotalHidingAndClosing)
{
  ensureApplication();
  QWidget parent;
  parent.show();
  ProgressReporter progress;
  EXPECT_TRUE(progress.cancelPressed()) << "never shown";
  EXPECT_TRUE(progress.step(0));
  progress.displayDlg("/opt/vesk", "Copying the digital file", &parent);
  QProgressDialog* dialog = progressWindow();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Progress ...");
  EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "Copying the digital file");
  EXPECT_FALSE(progress.cancelPressed());

  EXPECT_TRUE(progress.step(3));
  EXPECT_TRUE(progress.setTotal(10));
  EXPECT_EQ(dialog->maximum(), 10);
  EXPECT_EQ(dialog->value(), 3);
  EXPECT_TRUE(progress.step(2));
  EXPECT_EQ(dialog->value(), 5);

  progress.hide(true);
  EXPECT_FALSE(dialog->isVisible());
  progress.hide(false);
  EXPECT_TRUE(dialog->isVisible());

  progress.close();
  EXPECT_EQ(progressWindow(), nullptr);
  EXPECT_TRUE(progress.cancelPressed());
  EXPECT_FALSE(progress.setTotal(4));
}

TEST(ProgressReporterWindow, TheUserClosingTheWindowCancels)
{
  ensureApplication();
  ProgressReporter progress;
  progress.displayDlg(nullptr, "Importing", nullptr);
  progressWindow()->close();
  EXPECT_TRUE(progress.cancelPressed());
  EXPECT_FALSE(progress.step(3));
  EXPECT_FALSE(progress.setTotal(3));

  // A new window replaces the closed one; the reporter's end closes it.
  {
    ProgressReporter again;
    again.displayDlg(nullptr, "Again", nullptr);
    EXPECT_NE(progressWindow(), nullptr);
  }
  EXPECT_EQ(progressWindow(), nullptr);
}
