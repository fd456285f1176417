// The Projects panel made as the workflow page makes it, over jo's inbox, padlocks and compiled
// rights: the lists, the view filters kept across a restart, the status note, the second pane on
// a splitter drag, drops that queue a parentage change, the commands enabled by the padlock rights
// of every selected project, the menus and the tool bar.
#include "workflow/projects/tests/ProjectsPanelTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtObjectFinder.h"
#include "documents/window/PadlockListView.h"
#include "session/MemberProfile.h"
#include "utility/XStringList.h"
#include "workflow/projects/ProjectListViewItem.h"

#include <QAction>
#include <QShortcut>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Tells whether the member has a stored value by reading it with opposite defaults. A stored value
// comes back the same both times; a missing one gives true and then false, so the comparison
// fails.
bool storedOption(SmartManager& db, char const* key)
{
  return VedureraZeraruv::GetBooleanOption(db, "jo", key, true, nullptr) ==
         VedureraZeraruv::GetBooleanOption(db, "jo", key, false, nullptr);
}

XStringList listOf(std::vector<char const*> const& ids)
{
  XStringList list;
  for (char const* id : ids)
    list.addLast(id);
  return list;
}

TEST_F(ProjectsPanelTest, ThePanelListsTheProjectsKeepsItsFiltersAndOpensTheSecondPaneWhenDragged)
{
  EXPECT_EQ(panel->objectName(), "ProjectsPanelBase");
  // The panel's own status bar stays out of sight; its notes appear in the main window's bar,
  // which is read further down.
  EXPECT_TRUE(panel->statusBar()->isHidden());
  // Closed projects are hidden by default, and starting writes nothing back.
  EXPECT_TRUE(panel->mViewActive->isChecked());
  EXPECT_TRUE(panel->mViewSuspended->isChecked());
  EXPECT_TRUE(panel->mViewWithError->isChecked());
  EXPECT_TRUE(panel->mViewPerpetual->isChecked());
  EXPECT_FALSE(panel->mViewClosed->isChecked());
  // The check boxes above show defaults only. If making the panel wrote them back, a later change
  // of default would never reach this member.
  for (char const* key : {VedureraZeraruv::kViewActive, VedureraZeraruv::kViewClosed, VedureraZeraruv::kViewPerpetual})
    EXPECT_FALSE(storedOption(session, key)) << key;

  put(3, 0, "Audit");
  put(5, 3, "Budget");
  put(8, 0, "Payroll");
  deliver(3);
  panel->updateProjectList(false);
  // The rows are read from the top down with a sub-project right after its parent, so Budget
  // follows Audit.
  EXPECT_EQ(texts(panel->mProjectList), (std::vector<std::string>{"Audit", "Budget", "Payroll"}));
  EXPECT_EQ(row("5")->parent(), row("3"));

  struct NoteCase
  {
    std::vector<char const*> selected;
    char const* note;
  };
  // Covers the three forms of the note: none, the singular for one, and the plural with its
  // number.
  for (NoteCase const& each : std::vector<NoteCase>{{{}, "No projects selected."},
                                                    {{"8"}, "1 project selected."},
                                                    {{"3", "8"}, "2 projects selected."}}) {
    select(each.selected);
    EXPECT_EQ(mainWindow.statusBar()->currentMessage().toStdString(), each.note);
  }

  // The second pane stays hidden and empty until the splitter is dragged open.
  host->show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(panel->mProjectList2->isVisible());
  EXPECT_EQ(panel->mProjectsPanelSplitter->sizes().value(1), 0);
  // The second list still holds its placeholder row, as it isn't filled before it is needed.
  EXPECT_TRUE(panel->mProjectList2->isSyncingWithServer());
  panel->updateProjectList(false);
  EXPECT_TRUE(panel->mProjectList2->isSyncingWithServer()) << "not refreshed while hidden";
  panel->mProjectsPanelSplitter->setSizes({240, 180});
  // The panel notices the new sizes while events are run, so the state is waited for and not read
  // at once.
  ASSERT_TRUE(runEventsUntil([&] { return panel->isSecondListShown(); }));
  EXPECT_TRUE(panel->mProjectList2->isVisible());
  // No update was requested after the drag: opening the pane fills the list by itself.
  EXPECT_EQ(texts(panel->mProjectList2), (std::vector<std::string>{"Audit", "Budget", "Payroll"}));

  // Changed summaries move their rows in both lists; an unknown identifier is skipped.
  put(8, 3, "Payroll");
  // The number of projects stays at three and so can't show that the change has arrived. The
  // condition waits until the inbox itself has the new parent.
  deliver(3, [] {
    xcptref<SmartObject> const payroll = inbox().getProjectSummaries()->getChildWithName("8");
    return payroll && xcptref<ProjectSummary>(payroll)->getParentProjectID() == 3;
  });
  // The unknown 404 stands first, so 8 is moved only if the panel goes on after an identifier it
  // can't find.
  XStringList changed = listOf({"404", "8"});
  panel->updateProjectListItems(changed);
  // A hidden second list would be skipped, but it is open by now, so both have to follow the
  // change.
  for (ProjectListView* list : {panel->mProjectList, panel->mProjectList2})
    EXPECT_EQ(row("8", list)->parent(), row("3", list)) << list->objectName().toStdString();
  panel->expandAllProjects();
  select({"8"});
  saveScreenshot(*host, "projects-panel-second-pane");

  // A filter is stored at once and holds for the next panel.
  panel->mViewClosed->trigger();
  panel->mViewActive->trigger();
  // Each default is the opposite of the expected value, so a filter that was not stored fails the
  // check.
  EXPECT_TRUE(VedureraZeraruv::GetBooleanOption(session, "jo", VedureraZeraruv::kViewClosed, false, nullptr));
  EXPECT_FALSE(VedureraZeraruv::GetBooleanOption(session, "jo", VedureraZeraruv::kViewActive, true, nullptr));
  {
    // Owns the second panel's host. It is destroyed at the end of this block, and the panel
    // pointer taken from it is valid only until then.
    std::unique_ptr<QWidget> again;
    ProjectsPanel* const restarted = makePanel(again);
    EXPECT_TRUE(restarted->mViewClosed->isChecked());
    EXPECT_FALSE(restarted->mViewActive->isChecked());
  }
  // The padlock callback of a panel that is gone posts nothing; the live panel still hears it.
  DFileManager::MpadlockUpdateCBs.execute();
  // Delivers what the callbacks posted now, while the live panel still exists to receive it.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(VedureraZeraruv::GetBooleanOption(session, "jo", VedureraZeraruv::kViewClosed, false, nullptr));
}

TEST_F(ProjectsPanelTest, ADropQueuesOneParentageChangeWhenTheMemberHoldsTheRights)
{
  put(3, 0, "Audit");
  put(5, 0, "Budget");
  put(8, 0, "Payroll");
  put(11, 0, "Locked", padlocks("1"));
  deliver(4);
  panel->updateProjectList(false);
  // Imitates a drop by posting the event the list view sends. The first identifier is the new
  // parent and the others are to be put under it. Posting hands the event over to Qt, and
  // sendPostedEvents delivers it to the panel before the helper returns.
  auto drop = [&](std::vector<char const*> const& ids) {
    QCoreApplication::postEvent(panel, new LegacyCustomEvent(ProjectListView::kDropEvent, new XStringList(listOf(ids))));
    QCoreApplication::sendPostedEvents(panel);
  };
  // A parent without children: there is nothing to move.
  drop({"8"});
  drop({"8", "3", "5"});
  ASSERT_TRUE(runEventsUntil([&] { return !centre.putsFor("makeSubProject").empty(); }));
  std::vector<WorkflowCentreStandIn::Put> const changes = centre.putsFor("makeSubProject");
  // The first drop would have made this two.
  ASSERT_EQ(changes.size(), 1u) << "a single identifier does nothing";
  EXPECT_NE(changes[0].query.find("parentID=8"), std::string::npos) << changes[0].query;
  // The line break after the number keeps 3 from matching an identifier that merely starts with
  // it, such as 30.
  EXPECT_NE(changes[0].imported.find("SmartObject 3\n"), std::string::npos) << changes[0].imported;
  EXPECT_NE(changes[0].imported.find("SmartObject 5\n"), std::string::npos);

  // A project whose padlock denies the administrative right stops the whole drop.
  drop({"3", "11"});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot change parentage");
  EXPECT_EQ(asked[0].text, "You do not have sufficient rights to change this project's parentage.");
  EXPECT_EQ(centre.putsFor("makeSubProject").size(), 1u);
}

// Projects 10 to 15 carry the fixtures' padlocks; 16 is a sub-project of 10 under "Read only";
// 17 is suspended and open to everyone.
class ProjectsPanelRightsTest : public ProjectsPanelTest
{
protected:
  // Builds one project for each kind of padlock, so that a test can name a set of rights by a
  // project identifier. Eight projects are put and the same number is delivered.
  void SetUp() override
  {
    ProjectsPanelTest::SetUp();
    put(10, 0, "No padlocks");
    put(11, 0, "Read only", padlocks("1"));
    put(12, 0, "Delete without admin", padlocks("2"));
    put(13, 0, "Admin", padlocks("3"));
    put(14, 0, "No rights entry", padlocks("4"));
    // No padlock with this identifier is among the member's, which is not the same as a known
    // padlock without a rights entry: the tests expect every right here and none on 14.
    put(15, 0, "Unknown padlock", padlocks("999"));
    put(16, 10, "Locked sub-project", padlocks("1"));
    put(17, 0, "Suspended", status(ProjectSummary::kStateSuspended));
    deliver(8);
    panel->updateProjectList(false);
  }
};

// Asks for four rights on each project, through the row and through a list of identifiers, and
// then tries the inputs for which no project can be found.
TEST_F(ProjectsPanelRightsTest, HasRightFollowsEveryPadlockAndFailsClosedWithoutAnEntry)
{
  struct Case
  {
    char const* id;
    bool admin, read, remove, add;
  };
  // 12 separates the rights most clearly: read, delete and add without the administrative one. 14
  // and 15 look alike but end opposite, because the first padlock is known and gives nothing,
  // while the second is unknown and restricts nothing.
  for (Case const& each : std::vector<Case>{{"10", true, true, true, true},
                                            {"11", false, true, false, false},
                                            {"12", false, true, true, true},
                                            {"13", true, true, true, true},
                                            {"14", false, false, false, false},
                                            {"15", true, true, true, true}}) {
    SCOPED_TRACE(each.id);
    // The cast gives null for a row that is no project, and hasRight would then answer false for
    // every right, so the test stops here instead.
    auto* const project = dynamic_cast<ProjectListViewItem*>(row(each.id));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(panel->hasRight(project, Padlock::RightAdministrative), each.admin);
    EXPECT_EQ(panel->hasRight(project, Padlock::RightRead), each.read);
    EXPECT_EQ(panel->hasRight(project, Padlock::RightDelete), each.remove);
    EXPECT_EQ(panel->hasRight(project, Padlock::RightAdd), each.add);
    XStringList one = listOf({each.id});
    // The form that takes a list has to agree with the one that takes a row when the list holds a
    // single project.
    EXPECT_EQ(panel->hasRight(one, Padlock::RightAdministrative), each.admin);
  }
  // The cast chooses the form that takes a row. Without a project there is no right, not even to
  // read.
  EXPECT_FALSE(panel->hasRight(static_cast<ProjectListViewItem*>(nullptr), Padlock::RightRead));
  XStringList none;
  // An empty list is denied, although no project in it objects, so a command can't be let through
  // for want of a selection.
  EXPECT_FALSE(panel->hasRight(none, Padlock::RightAdministrative));
  // The denying project comes last, after two that allow, so the answer can't rest on the first
  // entry alone.
  XStringList mixed = listOf({"10", "13", "11"});
  EXPECT_FALSE(panel->hasRight(mixed, Padlock::RightAdministrative));
  XStringList unknown = listOf({"10", "404"});
  EXPECT_FALSE(panel->hasRight(unknown, Padlock::RightRead)) << "a project the list does not show";
}

TEST_F(ProjectsPanelRightsTest, CommandsAreEnabledByTheRightsOfEverySelectedProject)
{
  // Read: details, export, report; delete; admin: cancel, sub-project, padlock button and
  // commands, suspend; add: time slip (tested only without admin); the priority submenu by admin.
  struct Case
  {
    std::vector<char const*> selected;
    bool read, remove, admin, add, reactivate;
  };
  // The context menu and its priority submenu don't exist until they are first asked for, and the
  // loop below needs the submenu.
  panel->ProjectListContextMenuRequested(nullptr, QPoint(), 0);
  ASSERT_NE(panel->mPriorityMenu, nullptr);
  panel->mProjectListMenu->hide();
  // A selection has a right only if every project in it does: 10 may be deleted and 11 may not, so
  // together they can't. Reactivating needs a suspended project and the administrative right as
  // well, which is why 17 alone allows it and 17 with 11 doesn't.
  for (Case const& each : std::vector<Case>{
         {{"10"}, true, true, true, true, false},
         {{"11"}, true, false, false, false, false},
         {{"12"}, true, true, false, true, false},
         {{"13"}, true, true, true, true, false},
         {{"14"}, false, false, false, false, false},
         {{"15"}, true, true, true, true, false},
         {{"17"}, true, true, true, true, true},
         {{"10", "11"}, true, false, false, false, false},
         {{"11", "17"}, true, false, false, false, false},
         // The locked sub-project lies under the first selected row, not beside it.
         {{"13", "16"}, true, false, false, false, false},
       }) {
    // Names the selected projects in a failure message, since the rows of the table have no other
    // label.
    std::string trace;
    for (char const* id : each.selected)
      trace += std::string(id) + " ";
    SCOPED_TRACE(trace);
    select(each.selected);
    EXPECT_EQ(panel->mProjectDetailsButton->isEnabled(), each.read);
    EXPECT_EQ(panel->mExport->isEnabled(), each.read);
    EXPECT_EQ(panel->mGenerateReport->isEnabled(), each.read);
    EXPECT_EQ(panel->mProjectDelete->isEnabled(), each.remove);
    // Detaching follows the delete right: for 12 it is enabled while cancelling and the padlock
    // commands are not.
    EXPECT_EQ(panel->mDetachAction->isEnabled(), each.remove);
    EXPECT_EQ(panel->mProjectCancel->isEnabled(), each.admin);
    EXPECT_EQ(panel->mStartSubProjectButton->isEnabled(), each.admin);
    EXPECT_EQ(panel->mPadlockButton->isEnabled(), each.admin);
    EXPECT_EQ(panel->mPriorityMenu->isEnabled(), each.admin);
    EXPECT_EQ(panel->mSuspendAction->isEnabled(), each.admin);
    EXPECT_EQ(panel->mRemoveAllPadlocksAction->isEnabled(), each.admin);
    EXPECT_EQ(panel->mEditPadlocksAction->isEnabled(), each.admin);
    EXPECT_EQ(panel->mProjectDuviZovi->isEnabled(), each.add);
    EXPECT_EQ(panel->mReactivateAction->isEnabled(), each.reactivate);
    EXPECT_TRUE(panel->mTemplatesButton->isEnabled());
    EXPECT_TRUE(panel->mOpenPrimaryContactAction->isEnabled());
    // Dragging is decided for each row by its own administrative right, not by the whole
    // selection: with 10 and 11 selected, 10 can be dragged and 11 can't.
    for (char const* id : each.selected)
      EXPECT_EQ(row(id)->dragEnabled(), panel->hasRight(dynamic_cast<ProjectListViewItem*>(row(id)),
                                                        Padlock::RightAdministrative))
        << id;
  }
  // Nothing selected: every project command is off but Templates; filters, What's This and Help stay.
  select({});
  for (QAction* action : {panel->mProjectDetailsButton, panel->mExport, panel->mGenerateReport, panel->mProjectDelete,
                          panel->mProjectCancel, panel->mStartSubProjectButton, panel->mProjectDuviZovi,
                          panel->mSuspendAction, panel->mReactivateAction, panel->mDetachAction,
                          panel->mRemoveAllPadlocksAction, panel->mEditPadlocksAction})
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
  EXPECT_FALSE(panel->mPadlockButton->isEnabled());
  for (QAction* action : {panel->mTemplatesButton, panel->mViewActive, panel->mViewClosed, panel->mWhatsThisButton,
                          panel->mHelpButton})
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
  // With nothing selected the answer is no; below, one suspended project beside an active one is
  // enough for yes.
  EXPECT_FALSE(panel->areSuspendedProjectsSelected());
  select({"10", "17"});
  EXPECT_TRUE(panel->areSuspendedProjectsSelected());
}

TEST_F(ProjectsPanelRightsTest, ReturnOpensTheDetailsOnlyWhileTheyMayBeRead)
{
  // A details window carries its project in its object name, for example "ProjectDetails:10", and
  // gives null if none is open.
  auto window = [](char const* id) {
    return QtObjectFinder::FindTopLevelWidget(QStringLiteral("ProjectDetails:") + QString::fromLatin1(id));
  };
  select({"14"});
  QTest::keyClick(panel->mProjectList, Qt::Key_Return);
  EXPECT_EQ(window("14"), nullptr) << "no read right";
  select({"10"});
  QTest::keyClick(panel->mProjectList, Qt::Key_Return);
  QWidget* const opened = window("10");
  EXPECT_NE(opened, nullptr);
  // The window is a top-level one and would outlast the test. Deleting null does nothing, so this
  // also holds when the check above has failed.
  delete opened;
}

TEST_F(ProjectsPanelRightsTest, TheSecondPanesDetachNeedsTheDeleteRightOnEachOfItsSelectedProjects)
{
  host->show();
  // The second list gets its rows only when its pane is opened, and row() looks them up below.
  panel->mProjectsPanelSplitter->setSizes({240, 180});
  ASSERT_TRUE(runEventsUntil([&] { return panel->isSecondListShown(); }));
  ProjectListView* const second = panel->mProjectList2;
  // 12 has the delete right without the administrative one and is enough. Adding 11, which lacks
  // it, turns the command off, and so does an empty selection.
  for (auto const& [ids, allowed] : std::vector<std::pair<std::vector<char const*>, bool>>{
         {{}, false}, {{"12"}, true}, {{"12", "11"}, false}, {{"10", "15"}, true}}) {
    // Selecting adds to what is already selected, so each case starts from nothing.
    second->clearSelection();
    for (char const* id : ids)
      second->setSelected(row(id, second), true);
    // Called directly so that the second pane's command is worked out from the selection just
    // made.
    panel->enableProjectMenu();
    EXPECT_EQ(panel->mDetachSecondAction->isEnabled(), allowed) << ids.size();
  }
  // Selected in the second pane alone, a project without the administrative right can't be dragged
  // there once the main list's selection names it.
  select({"11"});
  EXPECT_FALSE(row("11", second)->dragEnabled());
  EXPECT_TRUE(row("10", second)->dragEnabled());
}

TEST_F(ProjectsPanelTest, TheMenusHoldTheCommandsInOrderAndNoneShowsOverThePlaceholder)
{
  // Only "syncing with server..." is listed, and selected.
  panel->mProjectList->setSelected(panel->mProjectList->firstChild(), true);
  panel->mProjectList2->setSelected(panel->mProjectList2->firstChild(), true);
  panel->ProjectListContextMenuRequested(panel->mProjectList->firstChild(), QPoint(10, 10), 0);
  panel->projectList2ContextMenuRequested(nullptr, QPoint(10, 10), 0);
  // The menus are made on demand, so a null pointer shows that the request ended before building
  // anything.
  EXPECT_EQ(panel->mProjectListMenu, nullptr);
  EXPECT_EQ(panel->mSecondListMenu, nullptr);
  EXPECT_FALSE(panel->mTemplatesButton->isEnabled()) << "while syncing";

  put(3, 0, "Audit", status(ProjectSummary::kStateSuspended));
  deliver(1);
  panel->updateProjectList(false);
  host->show();
  select({"3"});
  // The popup position is given in screen coordinates, so the middle of the row is mapped from the
  // list.
  QPoint const at = panel->mProjectList->mapToGlobal(panel->mProjectList->itemRect(row("3")).center());
  panel->ProjectListContextMenuRequested(row("3"), at, 0);
  ASSERT_NE(panel->mProjectListMenu, nullptr);
  EXPECT_EQ(panel->mProjectListMenu->objectName(), "ProjectListPopup");
  // The texts keep their & marks, so the comparison covers the access keys as well as the order.
  std::vector<std::string> entries;
  for (QAction* action : panel->mProjectListMenu->actions())
    entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"&Details", "T&ime Slip", "Start S&ub-Project", "&Suspend Project(s)",
                                               "Re&activate Project(s)", "Delete Project", "&Detach From Parent", "-",
                                               "&Templates", "-", "&Remove All Padlocks", "Add/&Edit Padlocks", "-",
                                               "Open Primary &Contact", "-", "C&hange Priority to..."}));
  // Joins each text with its shortcut, so one comparison ties the keys Ctrl+1 to Ctrl+5 to the
  // levels from Top to Bottom.
  std::vector<std::string> priorities;
  for (QAction* action : panel->mPriorityMenu->actions())
    priorities.push_back(action->text().toStdString() + " " + action->shortcut().toString().toStdString());
  EXPECT_EQ(priorities, (std::vector<std::string>{"Set Priority to &Top Ctrl+1", "Set Priority to &High Ctrl+2",
                                                  "Set Priority to N&ormal Ctrl+3", "Set Priority to &Low Ctrl+4",
                                                  "Set Priority to &Bottom Ctrl+5"}));
  ASSERT_TRUE(runEventsUntil([&] { return panel->mProjectListMenu->isVisible(); }));
  saveScreenshot(*panel->mProjectListMenu, "projects-panel-menu");
  panel->mProjectListMenu->hide();

  // Each of the clashing keys works on its own widget.
  EXPECT_TRUE(panel->mPadlockButton->shortcut().isEmpty());
  auto* const padlockKey = panel->Toolbar->findChild<QShortcut*>();
  ASSERT_NE(padlockKey, nullptr);
  EXPECT_EQ(padlockKey->key(), QKeySequence("Ctrl+L"));
  EXPECT_EQ(padlockKey->context(), Qt::WidgetWithChildrenShortcut);
  for (QAction* action : {panel->mEditPadlocksAction, panel->mDetachAction}) {
    EXPECT_EQ(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works only through the widgets its action was added to, so
    // without being added to the list the key would do nothing.
    EXPECT_TRUE(action->associatedObjects().contains(panel->mProjectList));
  }
  EXPECT_TRUE(panel->mDetachSecondAction->associatedObjects().contains(panel->mProjectList2));
  EXPECT_EQ(panel->mProjectDelete->shortcut(), QKeySequence(Qt::Key_Delete));

  // The same request made no menu while the placeholder was selected, so that selection is cleared
  // first.
  panel->mProjectList2->clearSelection();
  panel->projectList2ContextMenuRequested(nullptr, at, 0);
  ASSERT_NE(panel->mSecondListMenu, nullptr);
  EXPECT_EQ(panel->mSecondListMenu->objectName(), "ProjectList2Popup");
  // The second pane has a detach action of its own, which acts on that pane's selection; the main
  // list's action must not appear here.
  EXPECT_EQ(panel->mSecondListMenu->actions(), QList<QAction*>{panel->mDetachSecondAction});
  panel->mSecondListMenu->hide();
}

TEST_F(ProjectsPanelTest, BigToolbarsLeaveOutTheTimeSlipExportCancelDeleteAndFilters)
{
  // Lists the tool bar's entries by object name. The padlock entry is recognised by its widget,
  // because what the tool bar holds there is an action wrapping the button.
  auto shown = [&] {
    std::vector<std::string> names;
    for (QAction* action : panel->Toolbar->actions())
      names.push_back(action->isSeparator() ? "-"
                      : panel->Toolbar->widgetForAction(action) == panel->mPadlockButton
                        ? "padlock"
                        : action->objectName().toStdString());
    return names;
  };
  // Changing the option alone does nothing to the tool bar; updateToolbar reads it and builds the
  // entries anew.
  MemberProfile::SetShowBigToolbars(session, "jo", true);
  // Switched away from its default first, so that the check after the rebuild can tell a kept
  // state from a reset one.
  panel->mViewClosed->trigger();
  panel->updateToolbar();
  EXPECT_EQ(shown(), (std::vector<std::string>{"mProjectDetailsButton", "mGenerateReport", "mStartSubProjectButton",
                                               "padlock", "-", "mTemplatesButton", "-", "mWhatsThisButton",
                                               "mHelpButton"}));
  EXPECT_EQ(panel->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  // The button is a widget of its own, so its style is checked separately from the panel's.
  EXPECT_EQ(panel->mPadlockButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_TRUE(panel->mViewClosed->isChecked()) << "filters keep their state";
  host->show();
  QCoreApplication::processEvents();
  saveScreenshot(*host, "projects-panel-big-toolbar");
  // Back to small icons in the same panel: the entries left out before must return in their
  // places, with the filters as a group between two separators.
  MemberProfile::SetShowBigToolbars(session, "jo", false);
  panel->updateToolbar();
  EXPECT_EQ(shown(), (std::vector<std::string>{"mProjectDetailsButton", "mProjectDuviZovi", "mGenerateReport",
                                               "mStartSubProjectButton", "padlock", "mExport", "mProjectCancel",
                                               "mProjectDelete", "-", "mViewActive", "mViewSuspended",
                                               "mViewWithError", "mViewPerpetual", "mViewClosed", "-",
                                               "mTemplatesButton", "-", "mWhatsThisButton", "mHelpButton"}));
  EXPECT_EQ(panel->toolButtonStyle(), Qt::ToolButtonIconOnly);
  QCoreApplication::processEvents();
  // The button is reused by both rebuilds. Taking its entry out of a tool bar hides it, so it has
  // to be visible again and still belong to the tool bar.
  EXPECT_TRUE(panel->mPadlockButton->isVisible());
  EXPECT_EQ(panel->mPadlockButton->parentWidget(), panel->Toolbar);
}

} // namespace
