// The task area of the project details panel: its commands and context menu, the stored status
// filters, the enabling by rights, mode and selection, hours edited in place and the dependency
// tool tips.
#include "workflow/projects/tests/ProjectTasksTestSupport.h"

#include "controls/QtToolTip.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using ProjectTaskAreaTest = ProjectTasksTest;

// Checks the commands against a table, then the context menu assembled from them. The order
// matters: the menu must not exist before the first request, must be the same object at the
// second, and must not open once the area is disabled.
TEST_F(ProjectTaskAreaTest, TheCommandsAndTheContextMenuAreMadeAsListed)
{
  // The arguments are template mode, whether the project already exists on the service, and the
  // rights; a fourth marks the structure as fixed and a fifth is the host widget.
  ProjectDetailsPanel& shown = make(false, true, 0);
  struct Command
  {
    QAction* action;
    char const* text;
    char const* menuText;
    char const* key;
    char const* name;
  };
  // One action carries two texts: iconText() is compared with the plain one and text() with the
  // one holding the & mnemonic. Where the two columns agree, as for New Dependent Task, the entry
  // has no mnemonic.
  Command const commands[] = {
    {shown.mTaskCutAction, "Cut", "C&ut", "Ctrl+X", "cut"},
    {shown.mTaskCopyAction, "Copy", "&Copy", "Ctrl+C", "copy"},
    {shown.mTaskCopySharedAction, "Copy As Shared", "Copy As Sha&red", "Ctrl+Shift+C", "copy as shared"},
    {shown.mTaskPasteAction, "Paste", "&Paste", "Ctrl+V", "paste"},
    {shown.mTaskNewAction, "New Task", "&New Task", "Ctrl+N", "new task"},
    {shown.mTaskNewDependentAction, "New Dependent Task", "New Dependent Task", "Ctrl+Shift+N",
     "new dependent task"},
    {shown.mTaskStatusAction, "Edit Status", "&Edit Status", "Ctrl+S", "edit status"},
    {shown.mTaskDetailsAction, "View Details", "View &Details", "Ctrl+D", "view details"},
    {shown.mTaskDependenciesAction, "Edit Dependencies", "Ed&it Dependencies", "Ctrl+I", "edit dependencies"},
    {shown.mPriorityTopAction, "Set Priority to Top", "Set Priority to &Top", "Ctrl+1", "priority top"},
    {shown.mPriorityHighAction, "Set Priority to High", "Set Priority to &High", "Ctrl+2", "priority high"},
    {shown.mPriorityNormalAction, "Set Priority to Normal", "Set Priority to N&ormal", "Ctrl+3", "priority normal"},
    {shown.mPriorityLowAction, "Set Priority to Low", "Set Priority to &Low", "Ctrl+4", "priority low"},
    {shown.mPriorityBottomAction, "Set Priority to Bottom", "Set Priority to &Bottom", "Ctrl+5", "priority bottom"},
    {shown.mShowAssignedAction, "Toggle Show Assigned", "Toggle Show Assigned", "", "toggle show assigned"},
    {shown.mShowAvailableAction, "Toggle Show Available", "Toggle Show Available", "", "toggle show available"},
    {shown.mShowClosedAction, "Toggle Show Closed", "Toggle Show Closed", "", "toggle show closed"},
    {shown.mShowSuspendedAction, "Toggle Show Suspended", "Toggle Show Suspended", "", "toggle show suspended"},
    {shown.mShowWaitingOnDependencyAction, "Toggle Show Waiting On Dependency", "Toggle Show Waiting On Dependency",
     "", "toggle show waiting on dependency"},
    {shown.mShowWaitingOnFormAction, "Toggle Show Waiting On Form Submission",
     "Toggle Show Waiting On Form Submission", "", "toggle show waiting on form submission"},
    {shown.mReactivateTaskAction, "Re-activate Task", "&Re-activate Task", "Ctrl+Shift+R",
     "reactivate task action"},
  };
  for (Command const& each : commands) {
    SCOPED_TRACE(each.name);
    ASSERT_NE(each.action, nullptr);
    EXPECT_EQ(each.action->iconText(), QString::fromLatin1(each.text));
    EXPECT_EQ(each.action->text(), QString::fromLatin1(each.menuText));
    EXPECT_EQ(each.action->shortcut(), QKeySequence(QString::fromLatin1(each.key)));
    EXPECT_EQ(each.action->objectName(), QString::fromLatin1(each.name));
    // Also holds for the toggle commands: the state lives in the filter buttons and the action
    // only flips them, so there is no second state to keep in step.
    EXPECT_FALSE(each.action->isCheckable());
    // As a child of the panel the action is destroyed with it and needs no deletion elsewhere.
    EXPECT_EQ(each.action->parent(), &shown);
  }
  // The toggle commands flip their filter button.
  bool const closedShown = shown.mTaskClosed->isChecked();
  shown.mShowClosedAction->trigger();
  // Compared with the state read before, not with a fixed value, so the check holds whichever
  // state the button starts from.
  EXPECT_NE(shown.mTaskClosed->isChecked(), closedShown);

  show(shown, {{"000000001", "Survey"}, {"000000002", "Zoning", WorkflowTask::kClosed}});
  select(shown, {"000000001"});
  // The menu is built on demand; until a first request the pointer must be null.
  EXPECT_EQ(shown.mTaskListMenu, nullptr);
  shown.ProjectTaskListContextMenuRequested(rowOf(shown, "000000001"), QPoint(10, 10), 0);
  ASSERT_NE(shown.mTaskListMenu, nullptr);
  EXPECT_EQ(shown.mTaskListMenu->objectName(), QStringLiteral("ProjectTaskListMenu"));
  QStringList entries;
  // Separators become "-" so that one comparison covers the order, the grouping and the wording of
  // the entries.
  for (QAction* entry : shown.mTaskListMenu->actions())
    entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
  EXPECT_EQ(entries, (QStringList{"C&ut", "&Copy", "Copy As Sha&red", "&Paste", "-", "&New Task",
                                  "New Dependent Task", "&Edit Status", "View &Details", "Ed&it Dependencies", "-",
                                  "C&hange Priority to...", "-", "Toggle Show Assigned", "Toggle Show Available",
                                  "Toggle Show Closed", "Toggle Show Suspended", "Toggle Show Waiting On Dependency",
                                  "Toggle Show Waiting On Form Submission", "-", "&Re-activate Task"}));
  ASSERT_NE(shown.mPriorityMenu, nullptr);
  // Compared as pointers: the priority menu must hold the panel's own five actions, so that
  // enabling one of them shows in the menu as well.
  EXPECT_EQ(shown.mPriorityMenu->actions(),
            (QList<QAction*>{shown.mPriorityTopAction, shown.mPriorityHighAction, shown.mPriorityNormalAction,
                             shown.mPriorityLowAction, shown.mPriorityBottomAction}));
  // Kept to tell whether the second request reuses the menu or makes another.
  QMenu* const built = shown.mTaskListMenu;
  shown.mTaskListMenu->hide();
  shown.ProjectTaskListContextMenuRequested(rowOf(shown, "000000001"), QPoint(10, 10), 0);
  EXPECT_EQ(shown.mTaskListMenu, built);
  shown.resize(760, 560);
  shown.show();
  QCoreApplication::processEvents();
  saveScreenshot(shown, "ProjectDetailsPanel-taskArea");
  saveScreenshot(*shown.mTaskListMenu, "ProjectDetailsPanel-taskMenu");
  shown.mTaskListMenu->hide();
  // While the area is disabled the list's menu stays away.
  shown.disableAll();
  // Closes the menu beforehand, so that the visibility checked below can come only from the
  // request.
  shown.mTaskListMenu->hide();
  shown.ProjectTaskListContextMenuRequested(rowOf(shown, "000000001"), QPoint(10, 10), 0);
  EXPECT_FALSE(shown.mTaskListMenu->isVisible());
}

TEST_F(ProjectTaskAreaTest, FiltersAreStoredPerMemberAndFilterTheList)
{
  // Reads the option straight from the member's stored settings, past the panel. The fallback 9 is
  // neither 0 nor 1, so a state never stored can't pass for off.
  auto stored = [](char const* key) {
    return VedureraZeraruv::GetUint32Option(inbox().getDB(), "jo", key, 9, ProjectDetailsPanel::kProjectDetails);
  };
  ProjectDetailsPanel& first = make(false, true, 0);
  // Never toggled: everything but Closed.
  XStringList filters;
  first.getTaskFilters(filters);
  XString joined;
  // cat() puts the separator behind each entry, the last one too, hence the closing comma; 2 is
  // the one filter missing, which is Closed.
  filters.cat(joined, ',');
  EXPECT_STREQ(joined.getConst(), "0,1,3,4,5,");
  // Without a project a toggle only stores the new state.
  first.mTaskClosed->toggle();
  first.mTaskSuspended->toggle();
  EXPECT_EQ(stored(VedureraZeraruv::kFilterClosed), 1u);
  EXPECT_EQ(stored(VedureraZeraruv::kFilterSuspended), 0u);
  EXPECT_EQ(first.mTaskList->childCount(), 0);
  // Another panel of the member starts from the stored states.
  ProjectDetailsPanel& second = make(false, true, 0);
  // The states are read when the panel is made, so it has to be made after the toggles above;
  // Assigned, never toggled, keeps its default.
  EXPECT_TRUE(second.mTaskClosed->isChecked());
  EXPECT_FALSE(second.mTaskSuspended->isChecked());
  EXPECT_TRUE(second.mTaskAssigned->isChecked());
  // With a project, a toggle reloads the list through the filters.
  show(second, {{"000000001", "Survey"},
                {"000000002", "Zoning", WorkflowTask::kClosed},
                {"000000003", "Plans", WorkflowTask::kSuspended}});
  // Closed is on and Suspended off, so Survey and Zoning are listed. Switching Closed off leaves
  // Survey alone, and switching Suspended on brings Plans in: 2, 1, 2 rows.
  EXPECT_EQ(second.mTaskList->childCount(), 2);
  second.mTaskClosed->toggle();
  EXPECT_EQ(second.mTaskList->childCount(), 1);
  EXPECT_NE(rowOf(second, "000000001"), nullptr);
  second.ContextMenuTaskSuspendedToggled();
  EXPECT_EQ(second.mTaskList->childCount(), 2);
  EXPECT_EQ(stored(VedureraZeraruv::kFilterSuspended), 1u);
}

// Each case sets the clipboard, the rights, the fixed flag and the selection, and compares the
// buttons with their shortcuts and actions, which have to agree.
TEST_F(ProjectTaskAreaTest, RightsModeAndSelectionEnableTheTaskCommands)
{
  struct Case
  {
    char const* what;
    unsigned char rights;
    bool fixed;
    bool clipboard;
    bool selected;
    bool cut, paste, newTask, newDependent, copy;
  };
  // The table amounts to this: a new task needs rights 0 and a structure that is not fixed;
  // pasting also needs something on the clipboard, while cutting and a new dependent task also
  // need a selection. Copying leaves the project alone, so it needs only a selection and is
  // refused, among the rights tried, just for 7 and 8.
  Case const cases[] = {
    {"free, empty clipboard, nothing selected", 0, false, false, false, false, false, true, false, false},
    {"free, clipboard, selected", 0, false, true, true, true, true, true, true, true},
    {"fixed structure", 0, true, true, true, false, false, false, false, true},
    {"rights 2", 2, false, true, true, false, false, false, false, true},
    {"rights 7", 7, false, true, true, false, false, false, false, false},
    {"rights 8", 8, false, true, true, false, false, false, false, false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    {
      SmartTransaction filling(inbox().getDB());
      xcptref<SmartObject> const copied(new SmartObject());
      if (each.clipboard)
        modify(copied)->addChild("000000009", xcptref<SmartObject>(new WorkflowTask()));
      // Saved in each round, even when empty, so that no task from the previous round stays on the
      // clipboard. The collection is shattered right after, so the paste expected in the second
      // case also shows that the clipboard outlives it.
      VedureraZeraruv::SaveToTaskClipboard(inbox().getDB(), "jo", copied);
      modify(copied)->shatter();
    }
    ProjectDetailsPanel& shown = make(false, true, each.rights, each.fixed);
    show(shown, {{"000000001", "Survey"}});
    select(shown, each.selected ? std::vector<char const*>{"000000001"} : std::vector<char const*>{});
    // Brings the widgets up to date even if the selection did not change, as when nothing was
    // selected before or after.
    shown.enableTaskWidgets();
    EXPECT_EQ(shown.mProjectCutTask->isEnabled(), each.cut);
    EXPECT_EQ(shown.mCutTaskShortcut->isEnabled(), each.cut);
    EXPECT_EQ(shown.mProjectPasteTask->isEnabled(), each.paste);
    EXPECT_EQ(shown.mPasteTaskShortcut->isEnabled(), each.paste);
    EXPECT_EQ(shown.mTaskPasteAction->isEnabled(), each.paste);
    EXPECT_EQ(shown.mProjectNewTask->isEnabled(), each.newTask);
    EXPECT_EQ(shown.mProjectNewDependentTask->isEnabled(), each.newDependent);
    EXPECT_EQ(shown.mProjectCopyTask->isEnabled(), each.copy);
    EXPECT_EQ(shown.mCopyTaskShortcut->isEnabled(), each.copy);
    EXPECT_EQ(shown.mTaskCopyAction->isEnabled(), each.copy);
    EXPECT_EQ(shown.mProjectTaskDetails->isEnabled(), each.selected);
    // Cancel goes by the rights and the fixed structure and ignores the selection; View Details
    // above does the opposite.
    EXPECT_EQ(shown.mProjectCancel->isEnabled(), each.rights == 0 && !each.fixed);
    EXPECT_TRUE(shown.mTaskNewAction->isEnabled());
    EXPECT_EQ(shown.mPriorityLowAction->isEnabled(), each.selected);
  }
}

TEST_F(ProjectTaskAreaTest, StatusDependenciesAndReactivationFollowTheSelectedTask)
{
  struct Case
  {
    char const* what;
    bool templateMode;
    bool existing;
    unsigned char rights;
    uint8_t status;
    bool shared;
    bool statusEnabled, dependencies, reactivate;
  };
  // Editing the status needs an existing project outside template mode, rights 0 or 5 among those
  // tried, a task not marked as shared and a status other than the two waiting ones. Dependencies
  // are barred only for the shared task. Reactivating is for closed, suspended and critical-error
  // tasks.
  Case const cases[] = {
    {"assigned", false, true, 0, WorkflowTask::kAssigned, false, true, true, false},
    {"available", false, true, 0, WorkflowTask::kAvailable, false, true, true, false},
    {"closed", false, true, 0, WorkflowTask::kClosed, false, true, true, true},
    {"suspended", false, true, 0, WorkflowTask::kSuspended, false, true, true, true},
    {"critical error", false, true, 0, WorkflowTask::kCriticalError, false, true, true, true},
    {"waiting on dependency", false, true, 0, WorkflowTask::kWaitingOnDependency, false, false, true, false},
    {"waiting on a form", false, true, 0, WorkflowTask::kWaitingOnFormSubmission, false, false, true, false},
    {"rights 2", false, true, 2, WorkflowTask::kAssigned, false, false, true, false},
    {"rights 7", false, true, 7, WorkflowTask::kAssigned, false, false, true, false},
    {"rights 5", false, true, 5, WorkflowTask::kAssigned, false, true, true, false},
    {"template", true, false, 0, WorkflowTask::kAssigned, false, false, true, false},
    {"project not on the service", false, false, 0, WorkflowTask::kAssigned, false, false, true, false},
    {"shared", false, true, 0, WorkflowTask::kAssigned, true, true, false, false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    ProjectDetailsPanel& shown = make(each.templateMode, each.existing, each.rights);
    // Closed is off by default, and the closed task would then have no row to select.
    shown.mTaskClosed->setChecked(true);
    show(shown, {{"000000001", "Survey", each.status}});
    // The mark is set before the row is selected, so that the enabling that follows the selection
    // sees it.
    if (each.shared) {
      SmartTransaction sharing(inbox().getDB());
      modify(taskOf(shown, "000000001"))->setValue(WorkflowTask::kShowShared, true);
    }
    select(shown, {"000000001"});
    EXPECT_EQ(shown.mProjectTaskStatus->isEnabled(), each.statusEnabled);
    EXPECT_EQ(shown.mTaskStatusAction->isEnabled(), each.statusEnabled);
    EXPECT_EQ(shown.mProjectTaskDependencies->isEnabled(), each.dependencies);
    EXPECT_EQ(shown.mReactivateTaskAction->isEnabled(), each.reactivate);
    // No call to enableTaskWidgets() here: losing the selection must by itself switch the commands
    // off.
    shown.mTaskList->clearSelection();
    EXPECT_FALSE(shown.mReactivateTaskAction->isEnabled());
    EXPECT_FALSE(shown.mProjectTaskStatus->isEnabled());
  }
}

TEST_F(ProjectTaskAreaTest, HoursAreEditedInPlaceAndTheNextRowOpensOnDown)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  show(shown, {{"000000001", "Survey"}, {"000000002", "Zoning"}, {"000000003", "Plans"}});
  shown.resize(760, 560);
  shown.show();
  int const hours = shown.mTaskList->getColumnWithText(TaskListView::kHours, true);
  ASSERT_GE(hours, 0);
  LegacyListViewItem* const first = shown.mTaskList->firstChild();
  ASSERT_NE(first, nullptr);
  LegacyListViewItem* const second = first->itemBelow();
  LegacyListViewItem* const last = second->itemBelow();
  // Reads the task behind the row, not the cell's text, so that a check can tell what was stored
  // from what is only displayed.
  auto hoursOf = [](LegacyListViewItem* row) {
    return xcptref<WorkflowTask>(SmartListView::ObjectOf(row))->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0);
  };
  shown.mTaskList->clearSelection();
  shown.mTaskList->setSelected(first, true);
  QString const before = first->text(hours);
  // Types into the open editor and ends the edit as the list does for an arrow key (-1: Return).
  auto type = [&](char const* text, int key) {
    auto* const editor = shown.mTaskList->viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"));
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromLatin1(text));
    // MkeyEvent is static, so it is shared by all task lists. It has to be set before Return is
    // sent, because it tells the list what to do when the edit ends: move down, move up, or stay
    // for -1.
    TaskListView::MkeyEvent = key;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(editor, &enter);
  };
  // The move to another row comes later through the event loop, with MkeyEvent back at -1 as its
  // end. When -1 was typed this wait is over at once, so such a step first needs a wait of its
  // own, as for the warning below.
  auto renamed = [&](LegacyListViewItem* row) {
    return runEventsUntil([&] { return TaskListView::MkeyEvent == -1; }) && shown.mTaskList->isRenaming() &&
           shown.mTaskList->currentItem() == row;
  };
  // Letters: the warning, the previous text back, the task untouched, the cell open again.
  first->startRename(hours);
  type("abc", -1);
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Invalid Entry");
  EXPECT_EQ(asked[0].text, "This value must be numeric.");
  EXPECT_EQ(first->text(hours), before);
  EXPECT_DOUBLE_EQ(hoursOf(first), 0.0);
  EXPECT_FALSE(xcptref<WorkflowTask>(SmartListView::ObjectOf(first))->hasBeenModified());
  EXPECT_TRUE(renamed(first));
  // 2.5 and Down: stored, and the next row alone selected with its hours open at once.
  type("2.5", Qt::Key_Down);
  ASSERT_TRUE(renamed(second));
  EXPECT_DOUBLE_EQ(hoursOf(first), 2.5);
  EXPECT_TRUE(xcptref<WorkflowTask>(SmartListView::ObjectOf(first))->hasBeenModified());
  EXPECT_EQ(shown.mTaskList->getFirstSelectedItem(), second);
  EXPECT_FALSE(shown.mTaskList->isSelected(first));
  EXPECT_EQ(shown.mTaskList->selectionMode(), LegacyListView::Extended);
  // The column heading shows the hours to two decimals: with 2.5 in the first row and none in the
  // others it reads 2.50.
  EXPECT_TRUE(shown.mTaskList->columnText(hours).contains(QStringLiteral("2.50")));
  // Thousands separators are dropped, not taken as the end of the number; Up goes back.
  type("1,000", Qt::Key_Up);
  ASSERT_TRUE(renamed(first));
  // Reading only up to the comma would give 1.0 here.
  EXPECT_DOUBLE_EQ(hoursOf(second), 1000.0);
  // Any other key ends the editing there.
  type("3", -1);
  ASSERT_TRUE(runEventsUntil([&] { return hoursOf(first) == 3.0; }));
  EXPECT_FALSE(shown.mTaskList->isRenaming());
  // The last row has nothing below it.
  shown.mTaskList->clearSelection();
  shown.mTaskList->setSelected(last, true);
  last->startRename(hours);
  type("4", Qt::Key_Down);
  // The key has to be used up even with no row to move to; left set in the static, it would act on
  // the next edit.
  ASSERT_TRUE(runEventsUntil([&] { return TaskListView::MkeyEvent == -1; }));
  EXPECT_DOUBLE_EQ(hoursOf(last), 4.0);
  EXPECT_FALSE(shown.mTaskList->isRenaming());
  EXPECT_EQ(shown.mTaskList->getFirstSelectedItem(), last);
}

TEST_F(ProjectTaskAreaTest, ToolTipsNameTheTasksDependedOn)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  xcptref<WorkflowProject> const project =
    show(shown, {{"000000001", "A"},
                 {"000000002", "B"},
                 {"000000003", "C"},
                 {"000000004", "D", WorkflowTask::kWaitingOnDependency, "0,2"},
                 {"000000005", "E", WorkflowTask::kWaitingOnDependency, "x,0,17"},
                 {"000000006", "F"}});
  shown.resize(760, 560);
  shown.show();
  // Tips are tied to areas of the viewport, so a row's tip is looked up at the centre of its
  // rectangle; the panel is sized and shown first to give the rows their place.
  auto tipOf = [&](char const* id) {
    return QtToolTip::TextFor(shown.mTaskList->viewport(),
                              shown.mTaskList->itemRect(rowOf(shown, id)).center());
  };
  shown.ProjectTaskListOnItem(rowOf(shown, "000000004"));
  ASSERT_NE(shown.mToolTip, nullptr);
  EXPECT_EQ(shown.mToolTip->rect(), shown.mTaskList->itemRect(rowOf(shown, "000000004")));
  // Positions count from 0 in the project's order: "0,2" gives A and C.
  EXPECT_EQ(tipOf("000000004"), QStringLiteral("Dependent on:\n\nA\nC"));
  // Letters and positions past the end are passed over.
  EXPECT_EQ(tipOf("000000005"), QStringLiteral("Dependent on:\n\nA"));
  EXPECT_EQ(tipOf("000000006"), QStringLiteral("No Dependencies"));
  // Positions are read in the project as it will be without the task marked for deletion.
  {
    SmartTransaction marking(inbox().getDB());
    // Only the mark is set; D's list stays "0,2". Without B the order is A, C, D, E, F, so
    // position 2 now falls on D itself.
    modify(taskOf(shown, "000000002"))->setValue(WorkflowTask::kToDelete, true);
  }
  shown.loadTasks(project);
  // Comes after loadTasks(), which can move the rows; the tips have to be placed over the new
  // rectangles.
  shown.setToolTips();
  EXPECT_EQ(tipOf("000000004"), QStringLiteral("Dependent on:\n\nA\nD"));
  // The working copy went with the pass: the project is as it was.
  EXPECT_EQ(taskIDs(project).size(), 6u);
  EXPECT_TRUE(project->hasMarkedTasks());
}

} // namespace
