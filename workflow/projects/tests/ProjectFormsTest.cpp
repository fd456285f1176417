// The forms that stand alone: the "Select Contact" form without its subclass and the project
// task list panel.
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflow/projects/AssociatedContactsDlgBase.h"
#include "workflow/projects/ProjectTaskListPanel.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared at file level because a Qt message handler is a plain function pointer and cannot capture
// a test's local variable. Whoever reads it must clear it first.
std::vector<std::string> formWarnings;

// Warnings are kept and messages of other types are dropped, so nothing logged while this handler
// is installed reaches the usual output.
void keepWarning(QtMsgType type, QMessageLogContext const&, QString const& text)
{
  if (type == QtWarningMsg)
    formWarnings.push_back(text.toStdString());
}

class ProjectFormsTest : public ::testing::Test
{
protected:
  // Qt needs its application object before the first widget is built. The fixture is constructed
  // before each test body, so the forms can be plain local variables there.
  ProjectFormsTest() { ensureWidgetApplication(); }
};

TEST_F(ProjectFormsTest, TheSelectContactFormShowsAnEmptyFrameAndButtonsThatOnlyWarn)
{
  AssociatedContactsDlgBase form;
  EXPECT_EQ(form.objectName(), "AssociatedContactsDlgBase");
  EXPECT_EQ(form.windowTitle(), "Select Contact");
  EXPECT_FALSE(form.isModal());
  EXPECT_EQ(form.mDigitalFileFrame->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(form.mDigitalFileFrame->frameShadow(), QFrame::Raised);
  // children() lists layouts as well as widgets, so even an empty layout inside the frame would
  // fail this.
  EXPECT_TRUE(form.mDigitalFileFrame->children().isEmpty());
  // Lower bounds rather than exact sizes, since a layout may make the form larger to suit the
  // fonts and style in use.
  EXPECT_GE(form.width(), 561);
  EXPECT_GE(form.height(), 411);
  struct Button
  {
    QPushButton* button;
    char const* name;
    char const* text;
    char const* whatsThis;
    char const* warning;
  };
  Button const buttons[] = {
    {form.mRelatedFilesOK, "mRelatedFilesOK", "&OK", "Click here to close this screen and apply any changes.",
     "AssociatedContactsDlgBase::RelatedFilesOKclicked(): Not implemented yet"},
    {form.mRelatedFilesCancel, "mRelatedFilesCancel", "&Cancel",
     "Click here to close this screen and discard any changes.",
     "AssociatedContactsDlgBase::RelatedFilesCancelClicked(): Not implemented yet"},
    {form.PushButton47, "PushButton47", "&Help", "Click here to view on-line help for this screen",
     "AssociatedContactsDlgBase::associatedContactsHelpClicked(): Not implemented yet"},
  };
  // The form must be visible before the clicks, or the visibility check after each one could not
  // show that the click left it open.
  form.show();
  saveScreenshot(form, "SelectContactForm");
  // Installed after the form is shown and its picture saved, so warnings from painting are not
  // mixed with those of the buttons. The earlier handler is kept for the end of the test.
  QtMessageHandler const previous = qInstallMessageHandler(keepWarning);
  for (Button const& each : buttons) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(each.button->objectName(), each.name);
    EXPECT_EQ(each.button->text(), each.text);
    EXPECT_EQ(each.button->whatsThis(), each.whatsThis);
    EXPECT_EQ(each.button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(each.button->isDefault());
    EXPECT_FALSE(each.button->icon().isNull());
    // Emptied before each click, so that the comparison below sees the warnings of this button
    // alone.
    formWarnings.clear();
    each.button->click();
    // The whole vector is compared: no warning, a second one or a different text all fail.
    EXPECT_EQ(formWarnings, std::vector<std::string>{each.warning});
    // The help texts of OK and Cancel speak of closing the screen, but a click on either leaves
    // the form open.
    EXPECT_TRUE(form.isVisible());
  }
  // The handler is global to the process. The loop above uses only EXPECT checks, so a failed one
  // still gets here and later tests log as usual.
  qInstallMessageHandler(previous);
}

TEST_F(ProjectFormsTest, TheTaskListPanelHasItsListActionsToolbarsAndFilters)
{
  ProjectTaskListPanel panel;
  EXPECT_EQ(panel.objectName(), "ProjectTaskListPanelBase");
  EXPECT_EQ(panel.windowTitle(), "ProjectTaskListPanelBase");
  EXPECT_GE(panel.width(), 600);
  EXPECT_GE(panel.height(), 480);
  LegacyListView* const list = panel.mProjectTaskList;
  QStringList columns;
  for (int column = 0; column < list->columns(); ++column)
    columns << list->columnText(column);
  // Comparing the full list fixes the number of columns and their order along with their titles.
  EXPECT_EQ(columns, (QStringList{"Task Name", "Due Date", "Priority", "Status", "Responsibility", "Hours"}));
  EXPECT_EQ(list->selectionMode(), LegacyListView::Extended);
  EXPECT_TRUE(list->acceptDrops());
  EXPECT_FALSE(list->rootIsDecorated());
  EXPECT_TRUE(list->showSortIndicator());

  struct Entry
  {
    QAction* action;
    char const* name;
    char const* text;
    bool toggle;
    bool on;
    // Index into bars below, from 1 to 3; 0 means the action sits on none of the toolbars.
    int toolbar;
  };
  Entry const entries[] = {
    {panel.mProjectCutTask, "mProjectCutTask", "Cut", false, false, 1},
    {panel.mProjectCopyTask, "mProjectCopyTask", "Copy", false, false, 1},
    {panel.mProjectCopySharedTask, "mProjectCopySharedTask", "Copy As Shared", false, false, 1},
    {panel.mProjectPasteTask, "mProjectPasteTask", "Paste", false, false, 1},
    {panel.mProjectNewTask, "mProjectNewTask", "New Task", false, false, 2},
    {panel.mProjectNewDependentTask, "mProjectNewDependentTask", "New Dependent Task", false, false, 2},
    {panel.mProjectTaskStatus, "mProjectTaskStatus", "Status", false, false, 2},
    {panel.mProjectTaskDetails, "mProjectTaskDetails", "Details", false, false, 0},
    {panel.mProjectTaskDependencies, "mProjectTaskDependencies", "Dependencies", false, false, 2},
    {panel.mProjectCancel, "mProjectCancel", "Cancel Project", false, false, 2},
    {panel.mTaskAssigned, "mTaskAssigned", "Show Assigned", true, true, 3},
    {panel.mTaskAvailable, "mTaskAvailable", "Show Available", true, true, 3},
    {panel.mTaskClosed, "mTaskClosed", "Show Closed", true, true, 3},
    {panel.mTaskSuspended, "mTaskSuspended", "ShowSuspended", true, false, 0},
    {panel.mTaskWaitingOnDependency, "mTaskWaitingOnDependency", "ShowWaitingOnDependency", true, true, 3},
    {panel.mTaskWaitingOnFormSubmission, "mTaskWaitingOnFormSubmission", "Show Waiting On Form Submission", true,
     true, 3},
  };
  // The null at index 0 lets Entry::toolbar serve as the index unchanged. The loop over the bars
  // starts at 1, so the null is not dereferenced.
  QToolBar* const bars[] = {nullptr, panel.Toolbar, panel.Toolbar_2, panel.Toolbar_3};
  for (Entry const& each : entries) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(each.action->objectName(), each.name);
    EXPECT_EQ(each.action->text(), each.text);
    EXPECT_EQ(each.action->iconText(), each.text);
    EXPECT_EQ(each.action->isCheckable(), each.toggle);
    EXPECT_EQ(each.action->isChecked(), each.on);
    EXPECT_FALSE(each.action->whatsThis().isEmpty());
    // Each action is looked up on all three toolbars, so one that is also on a wrong bar fails.
    // For "Paste", with toolbar 1, the expected answers are true, false, false; for "Details",
    // with 0, all are false.
    for (int bar = 1; bar <= 3; ++bar)
      EXPECT_EQ(bars[bar]->actions().contains(each.action), bar == each.toolbar) << "toolbar " << bar;
  }
  EXPECT_EQ(panel.mProjectNewTask->whatsThis(),
            "Click here to add a <b>New Task</b> to this project or project template. The new task will be included "
            "on the list below.");
  // The cancel command stands apart.
  QList<QAction*> const tasks = panel.Toolbar_2->actions();
  // Five entries of the table name toolbar 2, and the separator before the cancel command makes
  // six. ASSERT stops the test here if the count differs, because the next lines index up to 5.
  ASSERT_EQ(tasks.size(), 6);
  EXPECT_TRUE(tasks[4]->isSeparator());
  EXPECT_EQ(tasks[5], panel.mProjectCancel);
  EXPECT_EQ((QStringList{panel.Toolbar->windowTitle(), panel.Toolbar_2->windowTitle(), panel.Toolbar_3->windowTitle()}),
            (QStringList{"Toolbar", "Toolbar_2", "Toolbar_3"}));
  for (QToolBar* bar : {panel.Toolbar, panel.Toolbar_2, panel.Toolbar_3})
    EXPECT_EQ(panel.toolBarArea(bar), Qt::TopToolBarArea);

  // Every command and list signal reaches a slot that changes nothing.
  auto* const row = new LegacyListViewItem(list);
  // The one row gives the signals below something to carry, and its text shows afterwards whether
  // a slot changed it.
  row->setText(0, QStringLiteral("Review"));
  panel.show();
  for (Entry const& each : entries)
    each.action->trigger();
  // One trigger flips a checkable action and leaves the others unchecked. "Show Closed" starts on
  // and is now off; "ShowSuspended" starts off and is now on.
  for (Entry const& each : entries)
    EXPECT_EQ(each.action->isChecked(), each.toggle && !each.on) << each.name;
  // A second trigger brings the checkable actions back to their starting state, and runs their
  // slots for the other direction too.
  for (Entry const& each : entries)
    if (each.toggle)
      each.action->trigger();
  // The signals are emitted by hand, without mouse or keyboard. Emitting itemRenamed does not
  // itself rename the row, so the text would become "Renamed" only if a connected slot wrote it.
  emit list->doubleClicked(row);
  emit list->contextMenuRequested(row, QPoint(), 0);
  emit list->itemRenamed(row, 0, QStringLiteral("Renamed"));
  emit list->itemEntered(row, 0);
  list->setSelected(row, true);
  EXPECT_EQ(row->text(0), "Review");
  EXPECT_EQ(list->childCount(), 1);
  saveScreenshot(panel, "TaskListPanel");
}

} // namespace
