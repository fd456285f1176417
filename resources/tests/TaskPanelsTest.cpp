// The group and member task panels: their tabs and columns, the buttons that follow the selection,
// the task-status dialog for the selected tasks, a double click as "&Details", the contact tab, and
// the task-status dialog's event 1033 turned into taskChanged() once.
#include "resources/tests/ResourceTreeTestSupport.h"

#include "resources/GroupPanel.h"
#include "resources/IndividualPanel.h"
#include "resources/TransferableTaskListView.h"

#include "contacts/GeneralInfoPanel.h"
#include "controls/LegacyCustomEvent.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/requests/TaskMessages.h"
#include "workflowdata/model/TaskSummary.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace
{
// Puts the task panels on screen over three summaries kept in the session's database and drives
// them through their lists and buttons. Each test starts or fills the cache before it builds a
// panel, and fill() then loads a panel's list from the shared folder. What a panel sets off is
// observed outside it: dialogs among the application's top-level windows, requests in the outbox,
// and signals through spies.
class TaskPanelsTest : public ResourceWidgetTest
{
protected:
  void SetUp() override
  {
    ResourceWidgetTest::SetUp();
    // Needs the session and database that the base SetUp has just put in place.
    tasks = addTasksFolder();
    addSummary(tasks, 501, "Survey the estate", 1.0);
    addSummary(tasks, 502, "Draft the will", 2.5);
    addSummary(tasks, 503, "Sign", 4.0);
  }

  void TearDown() override
  {
    // Guarded pointers, because deleting one dialog may take another with it; such an entry turns
    // null, and deleting null does nothing.
    std::vector<QPointer<TaskStatusDlg>> open;
    for (TaskStatusDlg* dialog : statusDialogs())
      open.emplace_back(dialog);
    for (QPointer<TaskStatusDlg> const& dialog : open)
      delete dialog.data();
    // Comes after the dialogs are gone, since it takes down the database and the inbox.
    ResourceWidgetTest::TearDown();
  }

  // Each list is filled from the same folder, so a task has the same ID in whichever list a test
  // looks.
  void fill(TransferableTaskListView* list)
  {
    TaskListView::PopulateList(tasks, list, VedureraZeraruvInbox::Get(), false, 0, nullptr);
  }

  static QStringList columnsOf(LegacyListView* list)
  {
    QStringList titles;
    for (int column = 0; column < list->columns(); ++column)
      titles << list->columnText(column);
    return titles;
  }

  static QStringList tabsOf(QTabWidget* tabs)
  {
    QStringList titles;
    for (int page = 0; page < tabs->count(); ++page)
      titles << tabs->tabText(page);
    return titles;
  }

  // Keeps the order of the arguments, so an expected {true, false, false} reads against the call
  // from left to right.
  static std::vector<bool> buttons(std::initializer_list<QPushButton*> all)
  {
    std::vector<bool> enabled;
    for (QPushButton* button : all)
      enabled.push_back(button->isEnabled());
    return enabled;
  }

  // Finds the dialogs without help from the panel that opened them; hidden ones count too, as
  // visibility is not tested.
  std::vector<TaskStatusDlg*> statusDialogs() const
  {
    std::vector<TaskStatusDlg*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* const dialog = dynamic_cast<TaskStatusDlg*>(window))
        open.push_back(dialog);
    return open;
  }

  xcptref<SmartObject> tasks;
};
} // namespace

TEST_F(TaskPanelsTest, TheGroupPanelShowsThreeTabsAndItsButtonsFollowTheSelection)
{
  startCache();
  GroupPanel panel;
  EXPECT_EQ(panel.getTabWidget(), panel.mGroupTabWidget);
  EXPECT_EQ(tabsOf(panel.getTabWidget()), (QStringList{"Inbox", "Group Inbox", "Resources"}));
  EXPECT_EQ(columnsOf(panel.mYourTasksListView), (QStringList{"From", "Task Name", "Project", "Due Date", "Priority",
                                                              "Hours", "Primary Contact", "Assigned To"}));
  // One column fewer than the inbox above, whose eighth is "Assigned To".
  EXPECT_EQ(columnsOf(panel.mAvailableTasksListView).size(), 7);
  EXPECT_FALSE(columnsOf(panel.mAvailableTasksListView).contains("Assigned To"));
  EXPECT_EQ(columnsOf(panel.mResourceListView),
            (QStringList{"First Name", "Last Name", "Phone Number", "PhoneExt", "Email", "Company Name"}));
  EXPECT_EQ(panel.mYourTasksStatusButton->text(), "&Status");
  EXPECT_EQ(panel.mInboxOpenTasksProject->toolTip(), "Open this Task's Project");

  fill(panel.mYourTasksListView);
  fill(panel.mAvailableTasksListView);
  panel.show();
  QApplication::processEvents();
  using Buttons = std::vector<bool>;
  // Reads the buttons afresh at each call, so it can be repeated after every change of selection.
  auto inbox = [&] {
    return buttons({panel.mYourTasksStatusButton, panel.mYourTasksDetailsButton, panel.mInboxOpenTasksProject});
  };
  EXPECT_EQ(inbox(), (Buttons{false, false, false}));
  TransferableTaskListView* const list = panel.mYourTasksListView;
  LegacyListViewItem* const survey = list->getItemWithID("501");
  LegacyListViewItem* const sign = list->getItemWithID("503");
  list->setSelected(survey, true);
  EXPECT_EQ(inbox(), (Buttons{true, true, true}));
  list->setSelected(sign, true);
  // With two tasks selected only "&Status" stays on, as it can handle several; the details and the
  // project need exactly one task.
  EXPECT_EQ(inbox(), (Buttons{true, false, false}));
  // The other tab's buttons follow only their own list.
  EXPECT_EQ(buttons({panel.mAvailableTasksStatusButton, panel.mAvailableTasksDetailsButton,
                     panel.mGroupInboxOpenTasksProject}),
            (Buttons{false, false, false}));
  saveScreenshot(panel, "group-panel");

  // "&Status" opens the task-status dialog for both tasks.
  panel.mYourTasksStatusButton->click();
  QApplication::processEvents();
  ASSERT_EQ(statusDialogs().size(), 1u);
  // The dialog's name is built from its tasks, so building the name again from the current
  // selection shows that the dialog was opened for both.
  EXPECT_EQ(statusDialogs()[0]->objectName().toStdString(),
            TaskStatusDlg::BuildDlgName([&] {
              // The transaction covers the making and filling of the collection and ends as the
              // lambda returns.
              SmartTransaction collecting(session);
              xcptref<SmartObject> const both(new SmartObject());
              list->getSelectedCollection(both, false, false);
              return both;
            }()).getConst());
  saveScreenshot(*statusDialogs()[0], "status");
}

TEST_F(TaskPanelsTest, ADoubleClickOpensTheDetailsAsTheButtonDoes)
{
  startCache();
  GroupPanel panel;
  fill(panel.mAvailableTasksListView);
  // Page 1 is "Group Inbox", which brings the list under test to the front.
  panel.getTabWidget()->setCurrentIndex(1);
  panel.show();
  QApplication::processEvents();
  TransferableTaskListView* const list = panel.mAvailableTasksListView;
  // The details of a summary are asked for: a request that loads that task.
  auto loadsOf = [](unsigned long id) {
    int count = 0;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    // next() returns the child and moves on, so the loop needs no step of its own; the type is
    // checked before the conversion.
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr);
          child && child->isOfType(LoadTaskMessage::GetType()) && xcptref<LoadTaskMessage>(child)->getID() == id)
        ++count;
    return count;
  };
  LegacyListViewItem* const draft = list->getItemWithID("502");
  // The current row and the selection are separate states, and a real click sets both, so the test
  // does too.
  list->setCurrentItem(draft);
  list->setSelected(draft, true);
  panel.mAvailableTasksDetailsButton->click();
  EXPECT_EQ(loadsOf(502), 1);
  // The list's double click on another row does the same for that row.
  LegacyListViewItem* const sign = list->getItemWithID("503");
  // Without this, task 502 would stay selected and the double click would meet two selected rows.
  list->clearSelection();
  list->setCurrentItem(sign);
  list->setSelected(sign, true);
  // Emitted directly, so what is tested is the panel's connection and not the mouse handling.
  emit list->doubleClicked(sign);
  EXPECT_EQ(loadsOf(503), 1);
}

TEST_F(TaskPanelsTest, TheTaskStatusEventEmitsTaskChangedOnce)
{
  startCache();
  GroupPanel group;
  IndividualPanel member;
  QSignalSpy groupChanged(&group, &GroupPanel::taskChanged);
  QSignalSpy memberChanged(&member, &IndividualPanel::taskChanged);
  // Qt's event queue takes ownership of posted events, so they must come from new and are not
  // deleted here.
  QCoreApplication::postEvent(&group, new LegacyCustomEvent(TaskStatusDlg::kAppliedEvent));
  QCoreApplication::postEvent(&member, new LegacyCustomEvent(TaskStatusDlg::kAppliedEvent));
  // The neighbouring event number must be ignored: the group panel gets two events but may emit
  // only once.
  QCoreApplication::postEvent(&group, new LegacyCustomEvent(TaskStatusDlg::kAppliedEvent + 1));
  // Posted events wait in the queue; nothing is delivered before this.
  QApplication::processEvents();
  EXPECT_EQ(groupChanged.count(), 1);
  EXPECT_EQ(memberChanged.count(), 1);
}

TEST_F(TaskPanelsTest, TheMemberPanelShowsTheContactFormOnItsThirdPage)
{
  // Uses the filled cache, unlike the group panel's tests, which only start it.
  fillCache();
  IndividualPanel panel;
  QTabWidget* const tabs = panel.getTabWidget();
  EXPECT_EQ(tabsOf(tabs), (QStringList{"Inbox", "Group Inbox", "Contact Info"}));
  auto* const contactPage = qobject_cast<QScrollArea*>(tabs->widget(2));
  ASSERT_NE(contactPage, nullptr);
  // The page itself is a scroll area, and the contact form is the widget inside it.
  EXPECT_EQ(contactPage->widget(), panel.getGeneralInfoPanel());
  for (TransferableTaskListView* list : {panel.mYourTasksListView, panel.mAvailableTasksListView}) {
    EXPECT_EQ(columnsOf(list).size(), 7);
    EXPECT_FALSE(columnsOf(list).contains("Assigned To"));
  }
  fill(panel.mYourTasksListView);
  panel.resize(640, 420);
  panel.show();
  QApplication::processEvents();
  // A single selected task is enough to switch the details button on, as in the group panel.
  panel.mYourTasksListView->setSelected(panel.mYourTasksListView->getItemWithID("502"), true);
  EXPECT_TRUE(panel.mYourTasksDetailsButton->isEnabled());
  saveScreenshot(panel, "member-panel");
  tabs->setCurrentIndex(2);
  QApplication::processEvents();
  saveScreenshot(panel, "member-contact");
}
