// The forms of the workflow manager's page and of its Projects panel, without their subclasses:
// names, placeholder rows, actions and buttons with their texts, the slot order and connections,
// and events posted from inside them.
#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtObjectFinder.h"
#include "network/ServerComm.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/DeptListView.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectsPanelBase.h"
#include "workflow/projects/VedureraZeraruvDlgBase.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the first column from top to bottom by following itemBelow; an empty list gives an
// empty vector.
std::vector<std::string> rowTexts(LegacyListView* list)
{
  std::vector<std::string> texts;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
    texts.push_back(row->text(0).toStdString());
  return texts;
}

// Compared with a list's complete contents, so it demands exactly one row, the placeholder, and
// nothing beside it.
std::vector<std::string> const kSyncing{ServerComm::kSyncingWithServer};

// Records the slots the form's widgets reach and the custom events posted to it.
class RecordingPanel : public ProjectsPanelBase
{
public:
  using ProjectsPanelBase::languageChange;
  using ProjectsPanelBase::ProjectsPanelBase;

  // The overrides only note the call. The base class connects its widgets to virtual slots, so a
  // connection made there arrives here.
  void projectDetailsClicked() override { calls.push_back("projectDetailsClicked"); }
  void onApplyPadlockClicked() override { calls.push_back("onApplyPadlockClicked"); }
  // The new state goes into the text, so a test checks the argument together with the order of
  // calls.
  void onEditPadlockActionToggled(bool on) override { calls.push_back(on ? "editPadlock on" : "editPadlock off"); }
  void ViewClosedToggled(bool on) override { calls.push_back(on ? "closed on" : "closed off"); }
  void ProjectListSelectionChanged() override { calls.push_back("ProjectListSelectionChanged"); }

  std::vector<std::string> calls;
  std::vector<int> events;

protected:
  // Custom events are noted and reported as handled, so the base class does not see them. The
  // others must be passed on, or the widget could not show, lay out or paint itself.
  bool event(QEvent* e) override
  {
    if (e->type() < QEvent::User || e->type() > QEvent::MaxUser)
      return ProjectsPanelBase::event(e);
    events.push_back(int(e->type()));
    return true;
  }
};

// Same approach as RecordingPanel, but it also keeps each custom event's data pointer, so a test
// can check that the payload arrives unchanged.
class RecordingPage : public VedureraZeraruvDlgBase
{
public:
  using VedureraZeraruvDlgBase::languageChange;
  using VedureraZeraruvDlgBase::VedureraZeraruvDlgBase;

  void ClaimTaskClicked() override { calls.push_back("ClaimTaskClicked"); }
  void VedureraZeraruvTabsCurrentChanged(QWidget* page) override
  {
    // The page's name is read during the call, so no pointer to the page is kept.
    calls.push_back("tab " + page->objectName().toStdString());
  }

  std::vector<std::string> calls;
  std::vector<std::pair<int, void*>> events;

protected:
  bool event(QEvent* e) override
  {
    if (e->type() < QEvent::User || e->type() > QEvent::MaxUser)
      return VedureraZeraruvDlgBase::event(e);
    // The cast is unchecked: it relies on the events in the custom range being LegacyCustomEvent
    // objects.
    events.emplace_back(int(e->type()), static_cast<LegacyCustomEvent*>(e)->data());
    return true;
  }
};

// The lists keep their column settings in the member's profile.
class ProjectsPageFormsTest : public MemberStateTest
{
};

// Goes from the static layout through texts and tool bar to the connections, and ends by filling
// the lists and calling languageChange again. The recorded calls are compared as one sequence, so
// the order of the triggers matters.
TEST_F(ProjectsPageFormsTest, TheProjectsPanelFormHoldsBothListsAndItsActions)
{
  RecordingPanel panel;
  // No name was passed, so this is the default object name, the one by which posted events find
  // the panel.
  EXPECT_EQ(panel.objectName(), "ProjectsPanelBase");
  EXPECT_EQ(panel.windowTitle(), "Projects");
  // Lower bounds only, since layout and style may make the form larger.
  EXPECT_GE(panel.width(), 653);
  EXPECT_GE(panel.height(), 472);
  EXPECT_EQ(panel.mProjectsPanelSplitter->orientation(), Qt::Vertical);
  // With a vertical splitter, index 0 is the upper part: the first list above the group that holds
  // the second.
  EXPECT_EQ(panel.mProjectsPanelSplitter->widget(0), panel.mProjectList);
  EXPECT_EQ(panel.mProjectsPanelSplitter->widget(1), panel.mProjectList2Group);
  EXPECT_EQ(panel.mProjectList2->parentWidget(), panel.mProjectList2Group);
  // Both lists must be set up alike, so one loop checks them against the same values.
  for (ProjectListView* list : {panel.mProjectList, panel.mProjectList2}) {
    EXPECT_EQ(list->columns(), 5);
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(list->columnText(column).toStdString(),
                (std::vector<std::string>{"Project Name", "Security", "Due Date", "Percent Complete",
                                          "Primary Contact"})[size_t(column)]);
    EXPECT_EQ(rowTexts(list), kSyncing);
    EXPECT_EQ(list->selectionMode(), LegacyListView::Extended);
    EXPECT_TRUE(list->acceptDrops());
  }

  struct Action
  {
    QAction* action;
    char const* name;
    char const* text;
    char const* menuText;
    char const* toolTip;
    // Empty for an action without a shortcut; it yields an empty key sequence.
    char const* accelerator;
  };
  for (Action const& each : std::vector<Action>{
         {panel.mHelpButton, "mHelpButton", "Help", "&Help", "On-line Help (F1)", "F1"},
         {panel.mWhatsThisButton, "mWhatsThisButton", "What's This", "Context-Sensitive Help",
          "Context-Sensitive Help (Ctrl+?)", "Ctrl+?"},
         {panel.mTemplatesButton, "mTemplatesButton", "Templates", "&Templates", "Templates (Ctrl+T)", "Ctrl+T"},
         {panel.mStartSubProjectButton, "mStartSubProjectButton", "Sub-Project", "Start S&ub-Project",
          "Start Sub-Project (Ctrl+Shift+S)", "Ctrl+Shift+S"},
         {panel.mProjectDuviZovi, "mProjectDuviZovi", "Time Slip", "T&ime Slip", "Time Slip (Ctrl+I)", "Ctrl+I"},
         {panel.mProjectDetailsButton, "mProjectDetailsButton", "Details", "&Details", "Details (Ctrl+P)", "Ctrl+P"},
         {panel.mEditPadlockAction, "mEditPadlockAction", "Edit Padlock", "Edit Padlock", "Edit Padlock", ""},
         {panel.mProjectDelete, "mProjectDelete", "Delete", "Delete Project", "Delete Project (Del)", "Del"},
         {panel.mViewActive, "mViewActive", "Show Active Projects", "Show Active Projects", "Show Active Projects",
          ""},
         {panel.mProjectCancel, "mProjectCancel", "Cancel", "Cancel Project", "Cancel Project (Ctrl+Shift+X)",
          "Ctrl+Shift+X"},
         {panel.mExport, "mExport", "Export", "Export Project", "Export Project (Ctrl+E)", "Ctrl+E"},
         {panel.mGenerateReport, "mGenerateReport", "Report", "Generate Report", "Generate Report (Ctrl+Shift+R)",
          "Ctrl+Shift+R"},
       }) {
    EXPECT_EQ(each.action->objectName(), each.name);
    // Three texts are kept apart: iconText is the short one, text the menu entry with its
    // mnemonic, and toolTip also names the shortcut.
    EXPECT_EQ(each.action->iconText(), each.text) << each.name;
    EXPECT_EQ(each.action->text(), each.menuText) << each.name;
    EXPECT_EQ(each.action->toolTip(), each.toolTip) << each.name;
    // Compared as key sequences, so the keys count and not how they are spelled.
    EXPECT_EQ(each.action->shortcut(), QKeySequence(QString::fromLatin1(each.accelerator))) << each.name;
    EXPECT_FALSE(each.action->whatsThis().isEmpty()) << each.name;
  }
  // The trailing space is part of the text.
  EXPECT_EQ(panel.mExport->whatsThis(), "Click here to <b>export</b> the selected project from the list below. ");
  // All five start checked, which is why toggling one later in the test switches it off.
  for (QAction* filter : {panel.mViewActive, panel.mViewSuspended, panel.mViewWithError, panel.mViewClosed,
                          panel.mViewPerpetual})
    EXPECT_TRUE(filter->isCheckable() && filter->isChecked()) << filter->objectName().toStdString();
  EXPECT_TRUE(panel.mEditPadlockAction->isCheckable());
  EXPECT_FALSE(panel.mEditPadlockAction->isChecked());
  // In an exclusive group, a checked action cannot be unchecked by the user; this group's only
  // action has to go both ways.
  EXPECT_FALSE(panel.mPadlockOptions->isExclusive());
  EXPECT_EQ(panel.mEditPadlockAction->actionGroup(), panel.mPadlockOptions);
  EXPECT_EQ(panel.mPadlockButton->menu()->actions(), QList<QAction*>{panel.mEditPadlockAction});
  EXPECT_EQ(panel.mPadlockButton->toolTip(), "Padlock (Ctrl+L)");
  EXPECT_EQ(panel.mPadlockButton->shortcut(), QKeySequence("Ctrl+L"));

  // The tool bar, in order; separators are nameless.
  std::vector<std::string> bar;
  for (QAction* action : panel.Toolbar->actions()) {
    // The padlock button is a widget placed in the bar, so its action is recognised by its widget
    // and listed under a name of its own.
    QWidget* const widget = panel.Toolbar->widgetForAction(action);
    bar.push_back(action->isSeparator() ? "|"
                  : widget == panel.mPadlockButton ? "mPadlockOptions"
                                                   : action->objectName().toStdString());
  }
  // The order of the bar differs from that of the filter loop above: mViewPerpetual stands before
  // mViewClosed.
  EXPECT_EQ(bar, (std::vector<std::string>{"mProjectDetailsButton", "mProjectDuviZovi", "mGenerateReport",
                                           "mStartSubProjectButton", "mPadlockOptions", "mExport", "mProjectCancel",
                                           "mProjectDelete", "|", "mViewActive", "mViewSuspended", "mViewWithError",
                                           "mViewPerpetual", "mViewClosed", "|", "mTemplatesButton", "|",
                                           "mWhatsThisButton", "mHelpButton"}));

  // The connections reach the slots.
  panel.show();
  panel.mProjectDetailsButton->trigger();
  // Clicking the button applies the padlock; the edit action in its menu is separate and is
  // toggled in the next step.
  panel.mPadlockButton->click();
  // It starts unchecked, so this reports "on", while mViewClosed starts checked and reports "off".
  panel.mEditPadlockAction->toggle();
  panel.mViewClosed->toggle();
  // Emitted by hand, so only the connection is tested and not how the list selects rows.
  emit panel.mProjectList->selectionChanged();
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"projectDetailsClicked", "onApplyPadlockClicked", "editPadlock on",
                                                   "closed off", "ProjectListSelectionChanged"}));
  panel.mWhatsThisButton->trigger();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // The mode belongs to the whole application and has to be left again, or it would intercept
  // later clicks.
  QWhatsThis::leaveWhatsThisMode();
  QCoreApplication::processEvents();
  saveScreenshot(panel, "form");

  // A second languageChange empties both lists again.
  for (ProjectListView* list : {panel.mProjectList, panel.mProjectList2}) {
    // Replaces the placeholder with another row, so the expectations below fail if languageChange
    // keeps old rows or adds no placeholder.
    list->clear();
    (new LegacyListViewItem(list))->setText(0, QStringLiteral("row"));
  }
  panel.languageChange();
  EXPECT_EQ(rowTexts(panel.mProjectList), kSyncing);
  EXPECT_EQ(rowTexts(panel.mProjectList2), kSyncing);
}

// Events are addressed by object name: the search climbs from the list through its ancestors and
// returns false if none carries the name.
TEST_F(ProjectsPageFormsTest, ThePanelOfAnotherNameReceivesNoDrops)
{
  ProjectsPanelBase named(nullptr, "Elsewhere");
  EXPECT_EQ(named.objectName(), "Elsewhere");
  EXPECT_FALSE(QtObjectFinder::PostCustomEventToAncestorWithName(named.mProjectList, ProjectListView::kPanelName,
                                                                  ProjectListView::kDropEvent, nullptr));
  RecordingPanel unnamed;
  // Starts from the second list, which lies deeper because it sits inside the group box, and still
  // reaches the panel.
  EXPECT_TRUE(QtObjectFinder::PostCustomEventToAncestorWithName(unnamed.mProjectList2, ProjectListView::kPanelName,
                                                                 ProjectListView::kDropEvent, nullptr));
  // The event was only queued; this delivers it now, without a running event loop.
  QCoreApplication::sendPostedEvents(&unnamed);
  EXPECT_EQ(unnamed.events, std::vector<int>{ProjectListView::kDropEvent});
}

// Checks the form first, then the slot table, then the behaviour of the shown page: clicks, tab
// changes and an event posted from a widget inside it.
TEST_F(ProjectsPageFormsTest, TheWorkflowPageFormHoldsItsThreePagesAndItsSlotsInTableOrder)
{
  RecordingPage page;
  EXPECT_EQ(page.objectName(), "VedureraZeraruvDlgBase");
  EXPECT_EQ(page.windowTitle(), "VedureraZeraruv");
  EXPECT_GE(page.width(), 535);
  EXPECT_GE(page.height(), 463);
  QTabWidget* const tabs = page.mVedureraZeraruvTabs;
  // Stops the test if the count is wrong, since the lines below address the tabs by index.
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Inbox");
  EXPECT_EQ(tabs->tabText(1), "Group Inbox");
  EXPECT_EQ(tabs->tabText(2), "Projects");
  EXPECT_EQ(tabs->widget(2), page.tab_3);
  EXPECT_EQ(page.mTaskInboxPanelPlaceholder->title(), "");
  // The details button starts disabled, whereas the claim button is clicked further down and must
  // be enabled.
  EXPECT_FALSE(page.AvailableTasksDetails->isEnabled());
  EXPECT_EQ(page.AvailableTasksListView->columns(), 7);
  EXPECT_EQ(page.AvailableTasksListView->columnText(6), "Primary Contact");
  EXPECT_EQ(page.mDepartmentList->columnText(0), "Departments");
  EXPECT_EQ(rowTexts(page.AvailableTasksListView), kSyncing);
  EXPECT_EQ(rowTexts(page.mDepartmentList), kSyncing);
  EXPECT_EQ(page.mProjectsSplitter->widget(0), page.Layout13);
  EXPECT_EQ(page.mProjectsSplitter->widget(1), page.mProjectsFrame);
  // The form leaves this frame empty; further down the test places a widget of its own in it.
  EXPECT_TRUE(page.mProjectsFrame->children().isEmpty());
  EXPECT_EQ(page.StartProjectButton->text(), "&Start Project");
  // These buttons show an icon and no text, so the tool tip has to say what they do.
  for (QPushButton* button : {page.AvailableTasksClaim, page.AvailableTasksDetails, page.mGroupInboxOpenTasksProject,
                              page.mGroupInboxOpenPrimaryContact, page.mWhatsThisButton, page.mHelpButton,
                              page.mImport}) {
    EXPECT_TRUE(button->text().isEmpty()) << button->objectName().toStdString();
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
  }
  EXPECT_EQ(page.AvailableTasksClaim->size(), QSize(28, 28));
  EXPECT_EQ(page.mWhatsThisButton->shortcut(), QKeySequence("Ctrl+?"));
  EXPECT_EQ(page.mHelpButton->shortcut(), QKeySequence("F1"));

  // The slot table, in order.
  std::vector<std::string> table;
  // RecordingPage declares no meta object of its own, so this is the base class's. The class name
  // is asserted because the indices below are only valid for that class.
  QMetaObject const* const meta = page.metaObject();
  ASSERT_STREQ(meta->className(), "VedureraZeraruvDlgBase");
  // Starts at methodOffset to leave out the methods inherited from QWidget and its bases; signals
  // and other methods are filtered out by type.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    if (meta->method(i).methodType() == QMetaMethod::Slot)
      table.push_back(meta->method(i).name().toStdString());
  // The size and a few entries are checked. Inserting or moving a slot shifts the indices after
  // it, so 0, 17, 20, 36, 37 and 39 pin the order from start to end.
  ASSERT_EQ(table.size(), 40u);
  EXPECT_EQ(table[0], "YourTasksListViewSelectionChanged");
  EXPECT_EQ(table[17], "DepartmentListContextMenuRequested");
  EXPECT_EQ(table[20], "GroupInboxWhatsThisClicked");
  EXPECT_EQ(table[36], "AvailableTasksDetailsClicked");
  EXPECT_EQ(table[37], "languageChange");
  EXPECT_EQ(table[39], "setYourTasksStatusSuspended");

  page.show();
  page.AvailableTasksClaim->click();
  // The slot receives the page itself and not its index, so the record holds the page's object
  // name, "tab_3".
  tabs->setCurrentIndex(2);
  EXPECT_EQ(page.calls, (std::vector<std::string>{"ClaimTaskClicked", "tab tab_3"}));
  page.mWhatsThisButton->click();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  QWhatsThis::leaveWhatsThisMode();
  saveScreenshot(page, "projects-page");
  tabs->setCurrentIndex(1);
  saveScreenshot(page, "group-inbox-page");

  // A dialog inside the page reaches it by name.
  auto* const inside = new QWidget(page.mProjectsFrame);
  // Only its address is used, as the payload; the value is never read.
  int started = 3;
  // 1046 lies above QEvent::User, which is 1000, so the page's event override records it.
  EXPECT_TRUE(QtObjectFinder::PostCustomEventToAncestorWithName(inside, "VedureraZeraruvDlgBase", 1046, &started));
  QCoreApplication::sendPostedEvents(&page);
  // Exactly one, so showing the page, clicking and changing tabs posted no custom events to it.
  ASSERT_EQ(page.events.size(), 1u);
  EXPECT_EQ(page.events[0].first, 1046);
  // The same address, so the payload was passed through and not copied.
  EXPECT_EQ(page.events[0].second, &started);

  // A second languageChange empties both lists again.
  (new LegacyListViewItem(page.mDepartmentList))->setText(0, QStringLiteral("Sales"));
  page.languageChange();
  EXPECT_EQ(rowTexts(page.mDepartmentList), kSyncing);

  // The class is the same and only the object name differs, which is enough for the search to
  // fail.
  VedureraZeraruvDlgBase named(nullptr, "Other");
  EXPECT_FALSE(QtObjectFinder::PostCustomEventToAncestorWithName(named.mProjectsFrame, "VedureraZeraruvDlgBase", 1046,
                                                                  &started));
}

} // namespace
