// The bare forms of the task editor, the "Task Details" and "Select" dialogs and the task
// selection panel: names, texts, first sizes, the buttons and that the bare slots do nothing.
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskAdvancedDlgBase.h"
#include "workflow/inbox/TaskCheckList.h"
#include "workflow/inbox/TaskDetailsPanelBase.h"
#include "workflow/inbox/TaskSelectDlgBase.h"
#include "workflow/inbox/TaskSelectPanelBase.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/inbox/tests/InboxTestSupport.h"
#include "workflow/templates/ActionListView.h"

#include "controls/LegacyListView.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "tests/support/WidgetTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class TaskDetailsFormsTest : public testing::Test
{
protected:
  TaskDetailsFormsTest() { ensureWidgetApplication(); }
};

class DetailsFormProbe : public TaskDetailsPanelBase
{
public:
  using TaskDetailsPanelBase::languageChange;
  void taskAdvancedTabCurrentChanged(QWidget* page) override { pages.push_back(page); }
  void openLink(QString const& link) override { links << link; }
  void taskDueDateValueChanged(QDate const& date) override { dueDates.push_back(date); }
  std::vector<QWidget*> pages;
  QStringList links;
  std::vector<QDate> dueDates;
};

struct FormButton
{
  QPushButton* button;
  char const* text;
  char const* whatsThis;
};

void expectFormButtonRow(std::initializer_list<FormButton> buttons)
{
  for (FormButton const& b : buttons) {
    SCOPED_TRACE(b.text);
    EXPECT_EQ(b.button->text(), b.text);
    EXPECT_EQ(b.button->whatsThis(), b.whatsThis);
    EXPECT_EQ(b.button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(b.button->icon().isNull());
  }
}

QStringList listHeadersOfForm(LegacyListView* list)
{
  QStringList labels;
  for (int column = 0; column < list->columns(); ++column)
    labels << list->columnText(column);
  return labels;
}

QStringList comboItemsOfForm(QComboBox* box)
{
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}

// The task list of the selection panel reads the member's database.
class TaskSelectPanelFormTest : public InboxTest
{
};

} // namespace

TEST_F(TaskDetailsFormsTest, TheEditorFormHasItsFourPagesAndTexts)
{
  DetailsFormProbe form;
  EXPECT_EQ(form.objectName(), "TaskDetailsPanelBase");
  EXPECT_EQ(TaskDetailsPanelBase(nullptr, "mine").objectName(), "mine");
  EXPECT_STREQ(form.metaObject()->className(), "TaskDetailsPanelBase");
  EXPECT_EQ(form.windowTitle(), "TaskDetailsPanelBase");
  EXPECT_EQ(form.size(), QSize(564, 386).expandedTo(form.minimumSizeHint()));
  QTabWidget* const tabs = form.mTaskAdvancedTab;
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), "General");
  EXPECT_EQ(tabs->tabText(1), "Documents/Related Items");
  EXPECT_EQ(tabs->tabText(2), "Action Scheduler");
  EXPECT_EQ(tabs->tabText(3), "Progress/Notes");
  EXPECT_EQ(tabs->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(tabs->whatsThis().count('\n'), 18);

  EXPECT_EQ(form.mBasicInfoText->text(), "Enter basic task information");
  EXPECT_EQ(form.mBasicInfoText->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(form.TextLabel6->text(), "Name:");
  EXPECT_EQ(form.mQuickTaskAddTo->text(), "Add To:");
  EXPECT_EQ(form.TextLabel7->text(), "Description:");
  EXPECT_EQ(form.mNotesTextPanel->title(), "");
  EXPECT_EQ(form.mAssignGroup->title(), "Select which group or individual to assign task to");
  EXPECT_EQ(form.mTaskAssignmentSelectPrevTaskCheck->text(), "Same as Previous Task");
  EXPECT_FALSE(form.mTaskAssignmentSelectPrevTaskCheck->isChecked());
  EXPECT_EQ(form.mTaskAssignmentSelectPrevTaskButton->text(), "&Select");
  EXPECT_EQ(form.mTaskAssignmentSelectPrevTaskButton->maximumSize(), QSize(200, 25));
  EXPECT_EQ(form.mAssignmentORtext->text(), "OR");
  EXPECT_TRUE(form.mAssignmentORtext->font().bold());
  EXPECT_EQ(form.mTaskTransferGroup->title(), "Replace this widget with task assignment panel");
  EXPECT_EQ(form.mOtherTaskSettingsGroup->title(), "Other Task Settings");
  EXPECT_EQ(form.mEstimatedTimeInHoursText->text(), "Estimated Hours for Completion:");
  EXPECT_EQ(form.mEstimatedTimeInHours->maximumWidth(), 40);
  EXPECT_EQ(form.mTaskStatusText->text(), "Status:");
  EXPECT_EQ(form.mTaskPriorityText->text(), "Priority:");
  EXPECT_EQ(form.mTaskStatus->count(), 0);
  EXPECT_EQ(form.mTaskPriority->count(), 0);
  EXPECT_EQ(form.mTaskCreationDateText->text(), "Creation:");
  EXPECT_EQ(form.mTaskDueDateText->text(), "Due:");
  EXPECT_EQ(form.mDaysAfterStartOfProjectText->text(), "days after start of project");
  EXPECT_EQ(form.mNumDaysFromStart->maximumWidth(), 40);
  EXPECT_TRUE(form.mTaskAssignmentSelectPrevTaskCheck->whatsThis().contains(
    "For example, if Maria claims the first task from her Group Inbox"));
  EXPECT_EQ(form.mTaskDueDate->whatsThis(), form.mTaskDueTime->whatsThis());
  EXPECT_TRUE(form.mTaskDueDate->whatsThis().endsWith("use the Up arrow key."));
  EXPECT_EQ(form.mTaskCreationDate->whatsThis(),
            "This field is read-only and defaults to the current date and time of your computer system.");
  for (QWidget* bare : std::initializer_list<QWidget*>{form.mQuickTaskAddTo, form.mTaskTransferGroup,
                                                       form.mDaysAfterStartOfProjectText, form.mDigitalFileFrame,
                                                       form.Line4, form.mTaskNotesSplitter, form.tab})
    EXPECT_TRUE(bare->whatsThis().isEmpty()) << bare->objectName().toStdString();

  // Today in both dates; the creation cannot be edited.
  EXPECT_EQ(form.mTaskCreationDate->date(), FormToday());
  EXPECT_EQ(form.mTaskDueDate->date(), FormToday());
  EXPECT_FALSE(form.mTaskCreationDate->isEnabled());
  EXPECT_FALSE(form.mTaskCreationTime->isEnabled());
  EXPECT_TRUE(form.mTaskDueDate->isEnabled());

  // At most 300 characters of name.
  EXPECT_EQ(form.mTaskName->maxLength(), 300);
  form.mTaskName->setText(QString(301, QLatin1Char('x')));
  EXPECT_EQ(form.mTaskName->text().size(), 300);

  EXPECT_THAT(comboItemsOfForm(form.mQuickTaskProject), ElementsAre("New Project", "Selected Project"));
  EXPECT_FALSE(form.mQuickTaskProject->itemIcon(0).isNull());
  form.languageChange();
  form.languageChange();
  EXPECT_THAT(comboItemsOfForm(form.mQuickTaskProject), ElementsAre("New Project", "Selected Project"));
  EXPECT_TRUE(form.mTaskName->text().isEmpty()) << "languageChange empties the name";

  EXPECT_THAT(listHeadersOfForm(form.mActionList), ElementsAre("When", "Perform This Action"));
  EXPECT_EQ(form.mActionList->selectionMode(), LegacyListView::Extended);
  EXPECT_FALSE(form.mActionList->rootIsDecorated());
  EXPECT_THAT(listHeadersOfForm(form.mTaskNotesList),
              ElementsAre("Date", "Type", "Comments", "Time Spent (0.0 total)", "Resource"));
  EXPECT_EQ(form.mTaskNotesList->selectionMode(), LegacyListView::Multi);
  EXPECT_TRUE(form.mTaskNotesList->rootIsDecorated());
  EXPECT_EQ(form.mTaskNotesSplitter->orientation(), Qt::Vertical);
  EXPECT_TRUE(form.mTaskDetailsNoteDisplay->isReadOnly());
  EXPECT_FALSE(form.mTaskDetailsNoteDisplay->openLinks()) << "links go to openLink only";
  EXPECT_EQ(form.mTaskDetailsNoteDisplay->palette().color(QPalette::Base), QColor(212, 208, 200));
  EXPECT_EQ(form.mSaveAs->maximumSize(), QSize(32767, 25));
  EXPECT_EQ(form.ActionSchedulerNew->maximumSize(), QSize(70, 25));
  expectFormButtonRow(
    {{form.mActionCut, "Cut",
      "Click here to <b>Cut</b> the selected item from the list below and place it on the clipboard."},
     {form.mActionCopy, "Copy", "Click here to <b>Copy</b> the selected item from the list below onto the clipboard."},
     {form.mActionDelete, "De&lete",
      "Click here to <b>delete an existing Action</b> for this task.<br><br>Click to select the specific action from "
      "the list below then click this toolbar icon."},
     {form.mPrintButton, "&Print", "Click here to print a copy of the selected progress note(s) for this task."}});
  EXPECT_EQ(form.mNewNoteButton->text(), "&New");
  EXPECT_EQ(form.mNewNoteButton->maximumSize(), QSize(70, 25));
  EXPECT_EQ(form.mActionCut->shortcut(), QKeySequence("Ctrl+X"));
  EXPECT_EQ(form.mActionPaste->shortcut(), QKeySequence("Ctrl+V"));
  EXPECT_TRUE(form.mActionPaste->whatsThis().endsWith("(Project Details Dialog)."));
  EXPECT_EQ(form.mTaskNotesList->whatsThis().count('\n'), 18);

  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    form.show();
    saveScreenshot(form, "TaskDetailsPanelBase-" + std::to_string(page));
  }
}

TEST_F(TaskDetailsFormsTest, TheBareEditorReactsToNoClick)
{
  TaskDetailsPanelBase form;
  form.show();
  for (QPushButton* button : {form.mTaskAssignmentSelectPrevTaskButton, form.mActionCut, form.mActionCopy,
                              form.mActionPaste, form.ActionSchedulerNew, form.mActionSchedulerDetails,
                              form.mActionDelete, form.mNewNoteButton, form.mPrintButton, form.mSaveAs})
    button->click();
  form.mTaskAssignmentSelectPrevTaskCheck->click();
  form.mNumDaysFromStart->setText(QStringLiteral("3"));
  form.mTaskDueDate->setDate(FormToday().addDays(2));
  form.mTaskAdvancedTab->setCurrentIndex(3);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.mNumDaysFromStart->text(), "3");
}

TEST_F(TaskDetailsFormsTest, TheEditorHandsPagesLinksAndDueDatesToItsSlots)
{
  DetailsFormProbe form;
  form.mTaskAdvancedTab->setCurrentIndex(2);
  EXPECT_THAT(form.pages, ElementsAre(form.tab_3)) << "the page itself, not its index";
  // A link of a note goes to openLink alone; the browser stays on the note.
  form.mTaskDetailsNoteDisplay->setHtml(QStringLiteral("<a href=\"https://example.org/a?b=1\">note</a>"));
  emit form.mTaskDetailsNoteDisplay->anchorClicked(QUrl(QStringLiteral("https://example.org/a?b=1")));
  EXPECT_THAT(form.links, ElementsAre("https://example.org/a?b=1"));
  EXPECT_TRUE(form.mTaskDetailsNoteDisplay->source().isEmpty());
  form.mTaskDueDate->setDate(FormToday().addDays(1));
  EXPECT_THAT(form.dueDates, ElementsAre(FormToday().addDays(1)));
}

TEST_F(TaskDetailsFormsTest, TheTaskDetailsDialogFormPressesItsDefaultOkWhichDoesNothing)
{
  TaskAdvancedDlgBase form;
  EXPECT_EQ(form.objectName(), "TaskAdvancedDlgBase");
  EXPECT_EQ(TaskAdvancedDlgBase(nullptr, "mine").objectName(), "mine");
  EXPECT_STREQ(form.metaObject()->className(), "TaskAdvancedDlgBase");
  EXPECT_EQ(form.windowTitle(), "Task Details");
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_EQ(form.size(), QSize(679, 543).expandedTo(form.minimumSizeHint()));
  expectFormButtonRow({{form.TaskAdvancedOk, "&OK", "Click here to close this screen and apply changes."},
                   {form.TaskAdvancedCancel, "&Cancel", "Click here to close this screen and discard changes."},
                   {form.mHelpButton, "&Help", "Click here to view the on-line help for this screen."}});
  EXPECT_TRUE(form.TaskAdvancedOk->isDefault());
  EXPECT_EQ(form.TaskAdvancedOk->nextInFocusChain(), form.TaskAdvancedCancel);
  EXPECT_EQ(form.TaskAdvancedCancel->nextInFocusChain(), form.mHelpButton);

  form.show();
  saveScreenshot(form, "TaskAdvancedDlgBase");
  QTest::keyClick(&form, Qt::Key_Return);
  form.TaskAdvancedCancel->click();
  form.mHelpButton->click();
  EXPECT_TRUE(form.isVisible()) << "the bare buttons do nothing";
}

TEST_F(TaskDetailsFormsTest, TheSelectDialogFormRejectsOnCancelOnly)
{
  TaskSelectDlgBase form;
  EXPECT_EQ(form.objectName(), "TaskSelectDlgBase");
  EXPECT_EQ(TaskSelectDlgBase(nullptr, "mine").objectName(), "mine");
  EXPECT_STREQ(form.metaObject()->className(), "TaskSelectDlgBase");
  EXPECT_EQ(form.windowTitle(), "Select");
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_EQ(form.size(), QSize(493, 300).expandedTo(form.minimumSizeHint()));
  expectFormButtonRow({{form.TaskSelectOK, "&OK", "Click here to close this screen and apply changes."},
                   {form.TaskSelectCancel, "&Cancel", "Click here to close this screen and discard changes."},
                   {form.PushButton176, "&Help", "Click here to view the on-line help for this screen."}});
  EXPECT_FALSE(form.TaskSelectOK->isDefault());

  form.show();
  saveScreenshot(form, "TaskSelectDlgBase");
  form.TaskSelectOK->click();
  form.PushButton176->click();
  EXPECT_TRUE(form.isVisible());
  form.setResult(QDialog::Accepted);
  form.TaskSelectCancel->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(TaskSelectPanelFormTest, HasOneTabOfCheckableTasks)
{
  TaskSelectPanelBase form;
  EXPECT_EQ(form.objectName(), "TaskSelectPanelBase");
  EXPECT_EQ(TaskSelectPanelBase(nullptr, "mine").objectName(), "mine");
  EXPECT_STREQ(form.metaObject()->className(), "TaskSelectPanelBase");
  EXPECT_EQ(form.windowTitle(), "TaskSelectPanelBase");
  EXPECT_EQ(form.size(), QSize(755, 367).expandedTo(form.minimumSizeHint()));
  ASSERT_EQ(form.mTaskSelectTab->count(), 1);
  EXPECT_EQ(form.mTaskSelectTab->tabText(0), "Task Select");
  EXPECT_EQ(form.mTaskSelectList->objectName(), "mTaskSelectList");
  EXPECT_EQ(form.mTaskSelectList->parentWidget(), form.tab);
  EXPECT_THAT(listHeadersOfForm(form.mTaskSelectList),
              ElementsAre("From", "Name", "Due Date", "Priority", "Status", "Responsibility", "Hours"));
  EXPECT_EQ(form.mTaskSelectList->frameShape(), QFrame::StyledPanel);
  EXPECT_TRUE(form.mTaskSelectList->allColumnsShowFocus());
  EXPECT_TRUE(form.mTaskSelectList->whatsThis().endsWith("click on the \"OK\" button."));
  form.mTaskSelectList->clicked(nullptr);
  form.show();
  saveScreenshot(form, "TaskSelectPanelBase");
}
