// The task selection panel and its "Select" dialog: radio and check rows, preselection, the
// columns and labels given, the caption, a read-only list, the choice remembered once per call,
// and the candidate collections built from a project's rules.
#include "workflow/inbox/tests/TaskStatusTestSupport.h"

#include "workflow/inbox/TaskCheckList.h"
#include "workflow/inbox/TaskSelectDlg.h"
#include "workflow/inbox/TaskSelectPanel.h"

#include "network/tests/RecordingBrowser.h"
#include "workflowdata/model/SameAsAssignee.h"

#include <QPushButton>
#include <QTabWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Copies the list into a standard vector so that gmock's container matchers can read it. Order and
// duplicates are kept, so an ElementsAre check also pins the order of the choice.
std::vector<std::string> names(XStringList const& list)
{
  std::vector<std::string> out;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    out.emplace_back(list.getAtIndex(i));
  return out;
}

class TaskSelectDlgTest : public TaskStatusTest
{
protected:
  // Three tasks whose object names are the numbers, which is why the tests look rows up by "502"
  // and not by "Sign the will". The order matters too: positions count from 0, so 0 is 501 and 2
  // is 503.
  xcptref<WorkflowProject> estate()
  {
    return project({{501, "Draft the will"}, {502, "Sign the will"}, {503, "File the will"}});
  }

  // The list's row whose task is named so.
  static SmartCheckListItem* rowOf(TaskSelectPanel& panel, char const* name)
  {
    for (LegacyListViewItem* row = panel.mTaskSelectList->firstChild(); row; row = row->nextSibling()) {
      auto* const item = dynamic_cast<SmartCheckListItem*>(row);
      XString objectName;
      item->getObjectRef()->getName(objectName);
      if (objectName == name)
        return item;
    }
    // Null means that no row carries the name; the tests ask only for names they put among the
    // candidates.
    return nullptr;
  }
};

TEST_F(TaskSelectDlgTest, OneChoiceUsesRadioRowsAndAClickOnARowMovesTheChoice)
{
  xcptref<SmartObject> const candidates = copiesOf(estate(), {"501", "502", "503"});
  XStringList preselected("502");
  // The true after the preselection asks for a single choice, which gives radio rows; the closing
  // false leaves out the "From" column, so "Name" becomes column 0.
  TaskSelectDlg dialog(inbox(), candidates, "Set to same assignment as task...", &preselected, true, 0, "Same As...",
                       false);
  dialog.show();
  TaskSelectPanel& panel = *dialog.getPanel();
  EXPECT_EQ(dialog.windowTitle(), "Set to same assignment as task...");
  EXPECT_EQ(dialog.objectName(), "TaskSelectDlg");
  EXPECT_EQ(panel.mTaskSelectTab->tabText(0), "Same As...");
  EXPECT_EQ(panel.mTaskSelectList->columnText(0), "Name") << "no \"From\" column";
  ASSERT_EQ(panel.mTaskSelectList->childCount(), 3);
  EXPECT_EQ(rowOf(panel, "502")->type(), LegacyCheckListItem::RadioButton);
  EXPECT_TRUE(rowOf(panel, "502")->isOn());
  saveScreenshot(dialog, "TaskSelectDlg-same-as");

  // The click handler is called directly with the row, so no mouse position has to be worked out.
  panel.taskSelectListClicked(rowOf(panel, "503"));
  EXPECT_TRUE(rowOf(panel, "503")->isOn());
  EXPECT_FALSE(rowOf(panel, "502")->isOn());
  // A null row stands for a click that hits no row. It must leave the choice alone, so OK still
  // reports 503.
  panel.taskSelectListClicked(nullptr);
  dialog.TaskSelectOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_THAT(names(dialog.getSelected()), ElementsAre("503"));
}

TEST_F(TaskSelectDlgTest, SeveralChoicesStartFromThePreselectionAndEachCallReportsTheChoiceOnce)
{
  xcptref<SmartObject> const candidates = copiesOf(estate(), {"501", "502", "503"});
  XStringList preselected("501", "503");
  QWidget designer;
  // The panel sits in a plain widget here, without the dialog, and puts its caption on that
  // widget. The empty caption and the null tab label bring out the defaults checked below.
  TaskSelectPanel panel(&designer, &designer, inbox(), candidates, "", &preselected, false, 0, nullptr, true);
  EXPECT_EQ(designer.windowTitle(), "Select Task(s)");
  EXPECT_EQ(panel.mTaskSelectTab->tabText(0), "Task Select");
  EXPECT_EQ(panel.mTaskSelectList->columnText(0), "From");
  EXPECT_EQ(rowOf(panel, "501")->type(), LegacyCheckListItem::CheckBox);
  EXPECT_TRUE(rowOf(panel, "501")->isOn());
  EXPECT_FALSE(rowOf(panel, "502")->isOn());
  EXPECT_TRUE(rowOf(panel, "503")->isOn());

  rowOf(panel, "501")->setOn(false);
  panel.rememberCollection();
  EXPECT_THAT(names(panel.getSelected()), ElementsAre("503"));
  // The designer stores the choice each time without closing the panel.
  rowOf(panel, "502")->setOn(true);
  // Storing twice in a row shows that each call replaces the remembered list. If it appended, the
  // result would be 502, 503, 502, 503.
  panel.rememberCollection();
  panel.rememberCollection();
  EXPECT_THAT(names(panel.getSelected()), ElementsAre("502", "503"));

  // A refill ticks the preselection again, not the last choice.
  panel.initialize();
  EXPECT_TRUE(rowOf(panel, "501")->isOn());
  EXPECT_FALSE(rowOf(panel, "502")->isOn());
}

TEST_F(TaskSelectDlgTest, NoCandidatesLeaveTheListEmptyAndAReadOnlyDialogOffersOnlyCancelAndHelp)
{
  SmartTransaction making(session);
  xcptref<SmartObject> const none(new SmartObject());
  made.push_back(none);
  {
    // A caption is passed, yet the window title is expected to remain "Select", while the tab
    // label is taken over. The null preselection means that nothing is ticked at the start.
    TaskSelectDlg empty(inbox(), none, "Select Dependencies for Draft", nullptr, false, 0, "Dependencies", true);
    EXPECT_EQ(empty.windowTitle(), "Select") << "the form's caption stays";
    EXPECT_EQ(empty.getPanel()->mTaskSelectList->childCount(), 0);
    EXPECT_EQ(empty.getPanel()->mTaskSelectTab->tabText(0), "Dependencies");
    // OK works without any rows and yields an empty list.
    empty.TaskSelectOK->click();
    EXPECT_THAT(names(empty.getSelected()), IsEmpty());
  }

  xcptref<SmartObject> const candidates = copiesOf(estate(), {"501"});
  // The 1 after the single-choice flag makes the dialog read-only: the list and OK are disabled,
  // and Cancel stays usable.
  TaskSelectDlg readOnly(inbox(), candidates, nullptr, nullptr, false, 1, nullptr, true);
  readOnly.show();
  EXPECT_FALSE(readOnly.TaskSelectOK->isEnabled());
  EXPECT_FALSE(readOnly.getPanel()->mTaskSelectList->isEnabled());
  EXPECT_TRUE(readOnly.TaskSelectCancel->isEnabled());
  readOnly.TaskSelectCancel->click();
  EXPECT_NE(readOnly.result(), QDialog::Accepted);

  // The recorder has to exist before the help button is clicked, so that it catches the page being
  // opened.
  RecordingBrowser browser;
  readOnly.PushButton176->click();
  EXPECT_THAT(browser.readAll(), ::testing::HasSubstr("taskAssignment.html"));
}

TEST_F(TaskSelectDlgTest, TheDialogReopensAtTheSizeItWasLeft)
{
  xcptref<SmartObject> const candidates = copiesOf(estate(), {"501"});
  {
    // The inner scope destroys the first dialog before the second is built. The second is never
    // shown, so its size must already be restored on construction.
    TaskSelectDlg first(inbox(), candidates, nullptr, nullptr, true, 0, nullptr, true);
    first.show();
    first.resize(612, 333);
  }
  TaskSelectDlg second(inbox(), candidates, nullptr, nullptr, true, 0, nullptr, true);
  EXPECT_EQ(second.size(), QSize(612, 333));
}

TEST_F(TaskSelectDlgTest, CandidatesFollowTheProjectsRulesAsCopiesUnderTheirNames)
{
  xcptref<WorkflowProject> const of = estate();
  xcptref<SmartObject> const tasks = of->getChildWithName(WorkflowProject::kTasks);
  {
    SmartTransaction linking(session);
    // Sign follows Draft's assignee, so Draft may not follow Sign.
    modify(xcptref<WorkflowTask>(tasks->getChildWithName("502")))->assignTo(xcptref<Assignee>(new SameAsAssignee(0)));
  }
  // Of the three tasks, 501 cannot follow itself and 502 already follows it through position 0,
  // which would close a circle. That leaves 503.
  xcptref<SmartObject> const targets = TaskSelectPanel::GetEligibleTargetTasks(tasks->getChildWithName("501"), of);
  XStringList targetNames;
  targets->getChildNames(targetNames);
  EXPECT_THAT(names(targetNames), ElementsAre("503"));
  EXPECT_FALSE(targets->getChildWithName("503") == tasks->getChildWithName("503")) << "a copy";

  // 503 may depend on both other tasks; the assignee link between 501 and 502 does not exclude
  // either.
  xcptref<SmartObject> const dependencies =
      TaskSelectPanel::GetEligibleDependencies(tasks->getChildWithName("503"), of);
  XStringList dependencyNames;
  dependencies->getChildNames(dependencyNames);
  EXPECT_THAT(names(dependencyNames), ElementsAre("501", "502"));

  // With three tasks, "2" picks 503, "9" is past the end and is skipped, and "x" picks position 0,
  // which is 501. The names are expected as 501, 503 although 503 was requested first.
  XStringList positions("2", "9", "x");
  xcptref<SmartObject> const built = TaskSelectPanel::BuildCollectionFromTaskList(of, positions);
  XStringList builtNames;
  built->getChildNames(builtNames);
  EXPECT_THAT(names(builtNames), ElementsAre("501", "503")) << "9 names no task; \"x\" reads as 0";
  SmartTransaction breaking(session);
  // The test disposes of the three collections itself, inside an open transaction because
  // shattering modifies them.
  for (xcptref<SmartObject> const& collection : {targets, dependencies, built})
    modify(collection)->shatter();
}

} // namespace
