// The project details form without its subclass: its five pages in their fixed order, the task
// tool bar, the lists, the focus chain and the connections to its (empty) slots.
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/BudgetListView.h"
#include "workflow/projects/ProjectDetailsPanelBase.h"
#include "workflow/templates/ActionListView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records which form slots the widgets reach.
class SlotRecorder : public ProjectDetailsPanelBase
{
public:
  // The calls in the order they arrived, with the argument where there is one. Slots that are not
  // overridden here still run the form's own empty versions and leave no entry.
  std::vector<std::string> reached;

  void ProjectCutTaskClicked() override { reached.push_back("ProjectCutTaskClicked"); }
  void projectCancelClicked() override { reached.push_back("projectCancelClicked"); }
  // Records the new state as well, because a click on a checkable button reaches the slot with the
  // state after the click.
  void TaskSuspendedToggled(bool on) override { reached.push_back(on ? "TaskSuspendedToggled on" : "TaskSuspendedToggled off"); }
  void ActionCopyClicked() override { reached.push_back("ActionCopyClicked"); }
  void BudgetDeleteClicked() override { reached.push_back("BudgetDeleteClicked"); }
  void ProjectTaskNotesToggled(bool on) override { reached.push_back(on ? "ProjectTaskNotesToggled on" : "ProjectTaskNotesToggled off"); }
  void openLink(QString const& link) override { reached.push_back("openLink " + link.toStdString()); }
  void ProjectNameTextChanged(QString const& text) override { reached.push_back("name " + text.toStdString()); }
  void ProjectDetailsTabCurrentChanged(QWidget* page) override
  {
    // Notes the page by its object name, not its label: the budget page shows up as "page tabs".
    reached.push_back("page " + page->objectName().toStdString());
  }
  void projectTaskListDoubleClicked(LegacyListViewItem*) override { reached.push_back("task double click"); }
};

QStringList columnsOf(LegacyListView* list)
{
  // Reads the titles by column index, so a comparison covers their number, wording and order at
  // once.
  QStringList columns;
  for (int column = 0; column < list->columns(); ++column)
    columns << list->columnText(column);
  return columns;
}

// Its lists paint from the member's database.
class ProjectDetailsFormTest : public ProjectsTest
{
};

TEST_F(ProjectDetailsFormTest, ThePagesComeInTheirFixedOrderWithTheirLayouts)
{
  ProjectDetailsPanelBase form;
  EXPECT_EQ(form.objectName(), "ProjectDetailsPanelBase");
  EXPECT_EQ(form.windowTitle(), "Project Details");
  EXPECT_FALSE(form.windowIcon().isNull());
  // Lower bounds, because the minimum size hint may make the form larger than the size it asks
  // for.
  EXPECT_GE(form.width(), 692);
  EXPECT_GE(form.height(), 501);
  QTabWidget* const tabs = form.Project_Details_Tab;
  // With click focus the tab bar is passed over by the Tab key, although it is still a member of
  // the focus chain that a later test walks.
  EXPECT_EQ(tabs->focusPolicy(), Qt::ClickFocus);
  // Ties together what must agree for one tab: the member, its object name, the label the member
  // of staff reads, and the name of its layout.
  struct Page
  {
    QWidget* page;
    char const* name;
    char const* label;
    char const* layout;
  };
  // The place in this table is the tab index, by which the dialog selects its pages. The object
  // names do not give that place: the fourth page is "tabs", and "tab_4" comes fifth.
  Page const pages[] = {
    {form.tab, "tab", "General", "tabLayout"},
    {form.tab_2, "tab_2", "Documents/Related Items", "tabLayout_2"},
    {form.tab_3, "tab_3", "Action Scheduler", "tabLayout_3"},
    {form.tabs, "tabs", "Budget Information", "tabsLayout"},
    {form.tab_4, "tab_4", "Progress/Notes", "tabLayout_4"},
  };
  // Asserted, since the loop below asks for five pages by index and uses each widget it gets.
  ASSERT_EQ(tabs->count(), 5);
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (int index = 0; index < 5; ++index) {
    // Adds the page's name to a failure message, which would otherwise show the same source line
    // for each of the five.
    SCOPED_TRACE(pages[index].name);
    EXPECT_EQ(tabs->widget(index), pages[index].page);
    EXPECT_EQ(pages[index].page->objectName(), pages[index].name);
    EXPECT_EQ(tabs->tabText(index), pages[index].label);
    // Has to stop the test when it fails, because the layout is dereferenced in the next three
    // checks.
    ASSERT_NE(pages[index].page->layout(), nullptr);
    EXPECT_EQ(pages[index].page->layout()->objectName(), pages[index].layout);
    EXPECT_EQ(pages[index].page->layout()->contentsMargins(), QMargins(11, 11, 11, 11));
    EXPECT_EQ(pages[index].page->layout()->spacing(), 6);
  }
  // The outer layout adds no margin of its own; the 11 around the content come from each page.
  EXPECT_EQ(form.ProjectDetailsPanelBaseLayout->contentsMargins(), QMargins(0, 0, 0, 0));

  // The General page's rows, top to bottom, and their widgets left to right.
  ASSERT_EQ(form.tabLayout->count(), 4);
  EXPECT_EQ(form.tabLayout->itemAt(0)->layout(), form.Layout9);
  EXPECT_EQ(form.tabLayout->itemAt(1)->layout(), form.layout8);
  EXPECT_EQ(form.tabLayout->itemAt(2)->layout(), form.Layout302);
  EXPECT_EQ(form.tabLayout->itemAt(3)->widget(), form.splitter3);
  EXPECT_EQ(form.Layout9->itemAt(1)->widget(), form.mProjectName);
  EXPECT_EQ(form.Layout9->itemAt(2)->widget(), form.ProjectDetailsInsertButton);
  // Collects the row in layout order. An item that holds no widget, such as a spacer, gives null,
  // so the gaps are recorded along with the widgets.
  std::vector<QWidget*> dueRow;
  for (int item = 0; item < form.layout8->count(); ++item)
    dueRow.push_back(form.layout8->itemAt(item)->widget());
  // The nullptr is the spacer between the separator and the percentage, which separates the last
  // two widgets from the rest. Comparing whole vectors also catches an added or missing item.
  std::vector<QWidget*> const expectedDueRow = {form.mDueDateText, form.mProjectDueDate, form.mProjectDueTime,
                                                form.mNumDaysFromStart, form.mDaysAfterStartOfProjectText,
                                                form.mDeleteUponCompletion, form.mProjectPerpetual,
                                                form.mProjectLine2seperator, nullptr,
                                                form.mProjectPercentCompleteText, form.mProjectPercentComplete};
  EXPECT_EQ(dueRow, expectedDueRow);
  // A vertical splitter stacks its parts, so index 0, the notes, lies above index 1, the tasks.
  EXPECT_EQ(form.splitter3->orientation(), Qt::Vertical);
  EXPECT_EQ(form.splitter3->widget(0), form.mNotesTextPanel);
  EXPECT_EQ(form.splitter3->widget(1), form.mProjectTasksGroup);
  EXPECT_EQ(form.mProjectTasksGroup->title(), "Project Tasks");
  // The two spaces before "next" belong to the form's text; the comparison is exact, so tidying
  // one side means changing the other.
  EXPECT_EQ(form.mDueDateText->whatsThis(), "Enter the due date and time in the  next fields.");
  EXPECT_EQ(form.Label_IDC_PROJECT_NAME_TEXT->text(), "Name:");
  EXPECT_EQ(form.mProjectName->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(form.ProjectDetailsInsertButton->maximumSize(), QSize(28, 23));
  EXPECT_EQ(form.ProjectDetailsInsertButton->toolTip(), "Click here to insert tokens (keywords) in the name field.");
  EXPECT_FALSE(form.mDeleteUponCompletion->isChecked());
  EXPECT_FALSE(form.mProjectPerpetual->isChecked());
  // The percentage is for display: it is disabled as well as read only, so it takes neither focus
  // nor typing.
  EXPECT_FALSE(form.mProjectPercentComplete->isEnabled());
  EXPECT_TRUE(form.mProjectPercentComplete->isReadOnly());
  EXPECT_EQ(form.mProjectPercentComplete->maximumWidth(), 30);
  EXPECT_EQ(form.mNumDaysFromStart->maximumWidth(), 40);
  EXPECT_EQ(form.mDaysAfterStartOfProjectText->text(), "days after start of project");

  // The other pages.
  EXPECT_EQ(form.tabLayout_2->count(), 1);
  EXPECT_EQ(form.mDigitalFileFrame->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(form.mDigitalFileFrame->frameShadow(), QFrame::Raised);
  // The form itself leaves this frame empty; whatever is shown on the Documents page has to be put
  // in from outside.
  EXPECT_TRUE(form.mDigitalFileFrame->children().isEmpty());
  EXPECT_EQ(columnsOf(form.mActionList), (QStringList{"When", "Perform This Action"}));
  EXPECT_EQ(form.mActionList->selectionMode(), LegacyListView::Extended);
  EXPECT_FALSE(form.mActionList->rootIsDecorated());
  // Details and Delete start disabled: a new form has no action in its list for them to work on.
  EXPECT_FALSE(form.mActionSchedulerDetails->isEnabled());
  EXPECT_FALSE(form.mActionDelete->isEnabled());
  EXPECT_EQ(form.ActionSchedulerNew->toolTip(), "New Action");
  EXPECT_EQ(form.ActionSchedulerNew->text(), "&New");
  EXPECT_EQ(form.mActionCut->shortcut(), QKeySequence("Ctrl+X"));
  EXPECT_EQ(columnsOf(form.mBudgetList), (QStringList{"Expense", "Estimated Cost", "Actual Cost", "Variance"}));
  EXPECT_TRUE(form.mBudgetList->rootIsDecorated());
  EXPECT_EQ(form.mBudgetList->selectionMode(), LegacyListView::Single);
  EXPECT_EQ(form.mBudgetNewFolder->text(), "New &Folder");
  // The total of hours is part of the fourth column's title. With no notes in the list it stands
  // at 0.0, so the title cannot be treated as a fixed key.
  EXPECT_EQ(columnsOf(form.mProjectNotesList),
            (QStringList{"Date", "Type", "Comments", "Time Spent (0.0 total)", "Resource", "Task"}));
  EXPECT_EQ(form.mProjectNotesList->selectionMode(), LegacyListView::Multi);
  EXPECT_TRUE(form.mProjectNotesList->rootIsDecorated());
  EXPECT_EQ(form.mProjectNotesSplitter->widget(0), form.mProjectNotesList);
  EXPECT_EQ(form.mProjectNotesSplitter->widget(1), form.mProjectDetailsNoteDisplay);
  EXPECT_TRUE(form.mProjectDetailsNoteDisplay->isReadOnly());
  // The text view is read only, and its grey base colour sets it apart from the white of a field
  // that can be edited.
  EXPECT_EQ(form.mProjectDetailsNoteDisplay->palette().color(QPalette::Base), QColor(212, 208, 200));
  EXPECT_TRUE(form.mProjectTaskNotes->isCheckable());
  // The button starts pressed, so the first click on it switches the task notes off.
  EXPECT_TRUE(form.mProjectTaskNotes->isChecked());
  EXPECT_EQ(form.mProjectTaskNotes->toolTip(), "Show Project's Task's Notes");
  EXPECT_EQ(form.mSaveAs->text(), "&Save As...");

  form.show();
  // Turns to each page while the form is visible, so that the picture shows that page laid out;
  // the index in the file name is the tab index.
  for (int index = 0; index < 5; ++index) {
    tabs->setCurrentIndex(index);
    saveScreenshot(form, "ProjectDetailsForm-" + std::to_string(index));
  }
}

TEST_F(ProjectDetailsFormTest, TheTaskToolBarHasSixteenButtonsAndSixFiltersOn)
{
  ProjectDetailsPanelBase form;
  // One row of the expected tool bar. An empty key means no shortcut, and filter stands for two
  // things at once: the button can be checked, and it starts checked.
  struct Button
  {
    QPushButton* button;
    char const* toolTip;
    char const* key;
    bool filter;
  };
  // In the order of the row, left to right: ten commands, then the six filters. The loop depends
  // on this order, because it walks the layout alongside the table.
  Button const buttons[] = {
    {form.mProjectCutTask, "Cut (Ctrl+X)", "Ctrl+X", false},
    {form.mProjectCopyTask, "Copy (Ctrl+C)", "Ctrl+C", false},
    {form.mProjectCopySharedTask, "Copy as Shared", "Ctrl+Shift+C", false},
    {form.mProjectPasteTask, "Paste (Ctrl+V)", "Ctrl+V", false},
    {form.mProjectNewTask, "New Task", "Ctrl+=", false},
    {form.mProjectNewDependentTask, "New Dependent Task", "Ctrl+Shift+N", false},
    {form.mProjectTaskStatus, "Status", "Ctrl+S", false},
    {form.mProjectTaskDetails, "Details", "Ctrl+D", false},
    {form.mProjectTaskDependencies, "Dependencies", "Ctrl+I", false},
    {form.mProjectCancel, "Cancel Project", "", false},
    {form.mTaskAssigned, "Show Assigned Tasks", "", true},
    {form.mTaskAvailable, "Show Available Tasks", "", true},
    {form.mTaskClosed, "Show Closed Tasks", "", true},
    {form.mTaskSuspended, "Show Suspended Tasks", "", true},
    {form.mTaskWaitingOnDependency, "Show 'Waiting on Dependency' tasks", "", true},
    {form.mTaskWaitingOnFormSubmission, "Show 'Waiting for Form Submission' tasks", "", true},
  };
  // Runs over the layout's items, not the buttons, and is never set back. It moves ahead of the
  // table by one for each spacer passed.
  int index = 0;
  for (Button const& each : buttons) {
    SCOPED_TRACE(each.toolTip);
    // Left to right in the row, spacers between the groups.
    while (form.Layout17->itemAt(index)->widget() == nullptr)
      ++index;
    // The increment after use steps past this button, so the next round starts at the item behind
    // it.
    EXPECT_EQ(form.Layout17->itemAt(index++)->widget(), each.button);
    // The buttons carry an icon and no text, which leaves the tool tip as the one place where
    // their purpose can be read.
    EXPECT_TRUE(each.button->text().isEmpty());
    EXPECT_FALSE(each.button->icon().isNull());
    EXPECT_EQ(each.button->toolTip(), each.toolTip);
    // An empty text makes an empty key sequence, so for the rows with "" this checks that the
    // button has no shortcut.
    EXPECT_EQ(each.button->shortcut(), QKeySequence(QString::fromLatin1(each.key)));
    EXPECT_EQ(each.button->minimumSize(), QSize(26, 26));
    // The last filter is limited in width but not in height; QWIDGETSIZE_MAX is Qt's value for no
    // limit. The other fifteen are fixed at 26 by 26.
    EXPECT_EQ(each.button->maximumSize(),
              each.button == form.mTaskWaitingOnFormSubmission ? QSize(26, QWIDGETSIZE_MAX) : QSize(26, 26));
    EXPECT_EQ(each.button->isCheckable(), each.filter);
    EXPECT_EQ(each.button->isChecked(), each.filter);
    EXPECT_FALSE(each.button->whatsThis().isEmpty());
  }
  EXPECT_EQ(form.Layout17->spacing(), 0);
  TaskListView* const list = form.mProjectTaskList;
  EXPECT_EQ(columnsOf(list),
            (QStringList{"From", "Task Name", "Due Date", "Priority", "Status", "Responsibility", "Hours"}));
  EXPECT_EQ(list->selectionMode(), LegacyListView::Extended);
  EXPECT_TRUE(list->acceptDrops());
  EXPECT_FALSE(list->rootIsDecorated());
  EXPECT_TRUE(list->showSortIndicator());

  // Setting the texts again keeps the columns and their order.
  form.mTaskClosed->setToolTip(QString());
  // Calls the slot by name through Qt's meta-object, which works whatever its C++ access is. The
  // result is false when no such slot exists, hence the assertion.
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "languageChange"));
  // Still seven titles: setting the texts renames the columns in place, where adding them again
  // would give fourteen.
  EXPECT_EQ(columnsOf(list),
            (QStringList{"From", "Task Name", "Due Date", "Priority", "Status", "Responsibility", "Hours"}));
  // The tip was emptied just before, so finding it again proves that the call really set the texts
  // and did not merely leave them alone.
  EXPECT_EQ(form.mTaskClosed->toolTip(), "Show Closed Tasks");
  EXPECT_EQ(form.Project_Details_Tab->tabText(3), "Budget Information");
}

TEST_F(ProjectDetailsFormTest, OneFocusChainRunsOverAllPages)
{
  ProjectDetailsPanelBase form;
  // The order in which the keyboard should move, running from page to page in tab order. A new
  // input widget has to be placed both in the form's order and here.
  std::vector<QWidget*> const chain = {
    form.Project_Details_Tab, form.mProjectName, form.ProjectDetailsInsertButton, form.mProjectDueDate,
    form.mProjectDueTime, form.mNumDaysFromStart, form.mProjectPerpetual, form.mProjectCutTask, form.mProjectCopyTask,
    form.mProjectCopySharedTask, form.mProjectPasteTask, form.mProjectNewTask, form.mProjectNewDependentTask,
    form.mProjectTaskStatus, form.mProjectTaskDetails, form.mProjectTaskDependencies, form.mProjectCancel,
    form.mTaskAssigned, form.mTaskAvailable, form.mTaskClosed, form.mTaskSuspended, form.mTaskWaitingOnDependency,
    form.mTaskWaitingOnFormSubmission, form.mProjectTaskList, form.mActionCut, form.mActionCopy, form.mActionPaste,
    form.ActionSchedulerNew, form.mActionSchedulerDetails, form.mActionDelete, form.mActionList,
    form.mBudgetNewFolder, form.mBudgetNewExpense, form.mBudgetDelete, form.mBudgetList, form.mProgressDetailsNewNote,
    form.mPrintNotes, form.mProjectTaskNotes, form.mProjectNotesList, form.mProjectDetailsNoteDisplay, form.mSaveAs};
  // The named widgets come in this order around the chain, each once.
  std::vector<QWidget*> seen;
  // Qt's focus chain is a ring, so any member can be the start; coming back to this one means that
  // the round is complete.
  QWidget* widget = form.Project_Details_Tab;
  do {
    // The ring also holds widgets that are not listed, such as labels and the inner parts of
    // compound fields. They are skipped, so their number and place do not matter here.
    if (std::find(chain.begin(), chain.end(), widget) != chain.end())
      seen.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != form.Project_Details_Tab && seen.size() <= chain.size());
  // Equal vectors mean that each listed widget was met and that their order agrees; one missing
  // from the ring would make seen shorter.
  EXPECT_EQ(seen, chain);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), form.mDeleteUponCompletion), seen.end());
}

TEST_F(ProjectDetailsFormTest, TheWidgetsReachTheirSlotsAndTheFormsSlotsDoNothing)
{
  // The form makes its connections in its own constructor, and the recorder adds none. Its
  // overrides are reached because the slots are virtual and are looked up when a signal arrives,
  // by which time the recorder is complete.
  SlotRecorder form;
  form.show();
  form.mProjectName->setText(QStringLiteral("Audit"));
  form.mProjectCutTask->click();
  form.mProjectCancel->click();
  // The filters start checked, so one click switches this one off and the record reads
  // "TaskSuspendedToggled off". The task notes button below behaves the same way.
  form.mTaskSuspended->click();
  form.mActionCopy->click();
  form.mBudgetDelete->click();
  form.mProjectTaskNotes->click();
  // Index 3 is the budget page, whose object name is "tabs"; that gives the entry "page tabs".
  form.Project_Details_Tab->setCurrentIndex(3);
  // The list is the item's parent and deletes it, so the test does not.
  auto* const row = new LegacyListViewItem(form.mProjectTaskList);
  row->setText(1, QStringLiteral("Review"));
  // Emitted directly, which tests the connection without depending on where the row is painted or
  // on the timing of two clicks.
  emit form.mProjectTaskList->doubleClicked(row);
  emit form.mProjectDetailsNoteDisplay->anchorClicked(QUrl(QStringLiteral("vesk://note/7")));
  std::vector<std::string> const expected = {
    "name Audit", "ProjectCutTaskClicked", "projectCancelClicked", "TaskSuspendedToggled off", "ActionCopyClicked",
    "BudgetDeleteClicked", "ProjectTaskNotesToggled off", "page tabs", "task double click", "openLink vesk://note/7"};
  // Compares the whole record, so a slot reached twice, out of turn, or merely by showing the form
  // fails the test as well.
  EXPECT_EQ(form.reached, expected);

  // The bare form: every button and list signal reaches an empty slot.
  ProjectDetailsPanelBase bare;
  bare.show();
  // Clicking a disabled button does nothing in Qt, so the buttons that start disabled take no part
  // in this round.
  for (QPushButton* button : bare.findChildren<QPushButton*>())
    button->click();
  for (LegacyListView* list : bare.findChildren<LegacyListView*>()) {
    // Each list gets an item of its own, so the signals carry a valid pointer, as they would in
    // use.
    auto* const item = new LegacyListViewItem(list);
    emit list->doubleClicked(item);
    emit list->contextMenuRequested(item, QPoint(), 0);
    emit list->itemRenamed(item, 0, QStringLiteral("Renamed"));
    emit list->mouseButtonClicked(1, item, QPoint(), 0);
    // The item added above is still the only one: no slot of the form has added a row or removed
    // it.
    EXPECT_EQ(list->childCount(), 1);
  }
  // None of the clicks, those on the cancel and delete buttons included, has turned the page or,
  // by the next check, closed the form. What the commands do is left to the subclass.
  EXPECT_EQ(bare.Project_Details_Tab->currentIndex(), 0);
  EXPECT_TRUE(bare.isVisible());
}

} // namespace
