// The bare forms of the inbox page and of the paste question: names, fields and lists at start,
// the texts that languageChange sets, the first size, and slots that only warn or do nothing.
#include "workflow/inbox/PasteItemDlgBase.h"
#include "workflow/inbox/TaskInboxPanelBase.h"

#include "controls/QtDateEdit.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds the two bare forms on their own, without a session or a server, and compares their
// widgets with literal texts, sizes and counts. The fixture sees to the widget application before
// a test body makes its first form. The start state, the actions with their tool bar, the slots
// and the paste buttons are checked in separate tests. The slot test sends Qt's messages through
// keepWarning into the shared list formWarnings, so the list has to be cleared before each step
// and the former handler put back at the end.
std::vector<std::string> formWarnings;

// Qt takes a plain function pointer as its message handler, which cannot capture, so the texts go
// to a list at namespace level. While it is installed, messages of other types are dropped and not
// passed on to the former handler.
void keepWarning(QtMsgType type, QMessageLogContext const&, QString const& text)
{
  if (type == QtWarningMsg)
    formWarnings.push_back(text.toStdString());
}

// Opens the protected languageChange to the tests.
class InboxForm : public TaskInboxPanelBase
{
public:
  using TaskInboxPanelBase::languageChange;
};

class TaskInboxFormsTest : public ::testing::Test
{
protected:
  // No QWidget may be constructed without a QApplication; the fixture's constructor runs before
  // the test body, so the forms can be plain local variables there.
  TaskInboxFormsTest() { ensureWidgetApplication(); }
};

// Copies the entries in display order, so that one comparison covers texts, order and count; a
// list filled twice without a clear would come back with each entry doubled.
std::vector<std::string> itemsOf(QComboBox* box)
{
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i)
    items.push_back(box->itemText(i).toStdString());
  return items;
}
} // namespace

TEST_F(TaskInboxFormsTest, TheInboxFormStartsEmptyWithTodayAndTheFirstChoices)
{
  InboxForm form;
  EXPECT_EQ(form.objectName(), "TaskInboxPanelBase");
  EXPECT_EQ(TaskInboxPanelBase(nullptr, "Named").objectName(), "Named");
  EXPECT_EQ(form.windowTitle(), "Task Inbox");
  EXPECT_EQ(form.centralWidget()->objectName(), "qt_central_widget");
  EXPECT_EQ(form.mTaskInboxListPlaceholder->title(), "");
  EXPECT_EQ(form.mTaskDetailsPlaceholder->title(), "");
  EXPECT_EQ(form.mQuickTaskCollapser->maximumHeight(), 6);
  EXPECT_EQ(form.mQuickTaskBox->maximumHeight(), 50);
  EXPECT_TRUE(form.mQuickTaskName->text().isEmpty());
  EXPECT_TRUE(form.mQuickTaskHours->text().isEmpty());
  EXPECT_EQ(form.mQuickTaskHours->maximumWidth(), 40);
  EXPECT_EQ(form.mQuickTaskGo->text(), "GO!");
  // PTime() without arguments is the present moment, so the expected date is taken from the clock
  // and not fixed here.
  EXPECT_EQ(form.mQuickTaskDueDate->date(), QtDateEdit::GetFromYMD(PTime().getDate()));
  EXPECT_EQ(form.mQuickTaskPriority->currentText(), "Top");
  EXPECT_EQ(form.mQuickTaskProject->currentText(), "New Project");
  EXPECT_TRUE(form.mQuickTaskName->whatsThis().contains("The <b>Quick Task</b> feature"));
  EXPECT_EQ(form.mQuickTaskName->whatsThis(), form.mQuickTaskProject->whatsThis());
  EXPECT_GE(form.width(), 653);
  EXPECT_GE(form.height(), 472);
  // The layout may need more room than the designed 653 by 472, depending on font and style.
  // expandedTo takes the larger value of each dimension: a hint of 700 by 400 would give 700 by
  // 472.
  EXPECT_EQ(form.size(), QSize(653, 472).expandedTo(form.minimumSizeHint()));

  // Both lists are cleared before they are filled again.
  form.languageChange();
  form.languageChange();
  EXPECT_EQ(itemsOf(form.mQuickTaskPriority), (std::vector<std::string>{"Top", "High", "Normal", "Low", "Bottom"}));
  EXPECT_EQ(itemsOf(form.mQuickTaskProject), (std::vector<std::string>{"New Project", "Selected Project"}));
  for (int i = 0; i < form.mQuickTaskPriority->count(); ++i)
    EXPECT_FALSE(form.mQuickTaskPriority->itemIcon(i).isNull()) << i;
  form.show();
  saveScreenshot(form, "InboxForm");
}

TEST_F(TaskInboxFormsTest, TheInboxActionsHaveTheirTextsKeysAndToolBarPlaces)
{
  TaskInboxPanelBase form;
  struct Expected
  {
    QAction* action;
    char const* name;
    char const* text;
    // Compared with text(), where an ampersand marks the mnemonic letter of a menu entry; the
    // short text of a tool button is iconText(), checked apart.
    char const* menuText;
    char const* toolTip;
    // Parsed by QKeySequence; an empty string gives an empty sequence, which means that the action
    // has no shortcut.
    char const* key;
  };
  Expected const actions[] = {
    {form.mHelpButton, "mHelpButton", "Help", "&Help", "On-line Help (F1)", "F1"},
    {form.mWhatsThisAction, "mWhatsThisAction", "What's This?", "Context-Sensitive Help",
     "Context-Sensitive Help (Ctrl+?)", "Ctrl+?"},
    {form.mCloseTaskAction, "mCloseTaskAction", "Close", "&Close Task(s)", "Close Task(s) (Ctrl+W)", "Ctrl+W"},
    {form.mLaunchTaskAction, "mLaunchTaskAction", "Launch", "&Launch Task(s)", "Launch Task(s)", ""},
    {form.mStartWorkAction, "mStartWorkAction", "Start Work", "Start Work", "Start Work", ""},
    {form.mReactivateTaskAction, "mReactivateTaskAction", "Reactivate", "&Reactivate Task(s)", "Reactivate Task(s)",
     ""},
    {form.mSelectProjectAction, "mSelectProjectAction", "Goto Project", "&Select this Task's Project",
     "Select this Task's Project", "Ctrl+G"},
    {form.mNewTaskAction, "mNewTaskAction", "New", "&New Task", "New Task (Ctrl++)", "Ctrl+="},
  };
  for (Expected const& each : actions) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(each.action->objectName(), each.name);
    EXPECT_EQ(each.action->iconText(), each.text);
    EXPECT_EQ(each.action->text(), each.menuText);
    EXPECT_EQ(each.action->toolTip(), each.toolTip);
    // The key is checked apart from the tip because the two are independent texts: New Task shows
    // Ctrl++ in its tip and is bound to Ctrl+=.
    EXPECT_EQ(each.action->shortcut(), QKeySequence(QString::fromLatin1(each.key)));
    EXPECT_TRUE(each.action->isEnabled());
    EXPECT_FALSE(each.action->isCheckable());
  }
  EXPECT_TRUE(form.mReactivateTaskAction->icon().isNull());
  EXPECT_FALSE(form.mCloseTaskAction->icon().isNull());
  EXPECT_EQ(form.mEditRelatedItemsAction->statusTip(), "Open this Task's Documents");
  // Only direct children whose object name starts with m are counted, which keeps out actions
  // belonging to nested widgets. Adding or removing such an action on the form changes this
  // number.
  EXPECT_EQ(form.findChildren<QAction*>(QRegularExpression(QStringLiteral("^m")), Qt::FindDirectChildrenOnly).size(), 19);

  // Flattens the bar to names, with "|" for a separator, so that one comparison checks order and
  // grouping together.
  std::vector<std::string> bar;
  for (QAction* action : form.Toolbar->actions())
    bar.push_back(action->isSeparator() ? "|" : action->objectName().toStdString());
  EXPECT_EQ(bar, (std::vector<std::string>{"mNewTaskAction", "mReplyTaskAction", "mForwardTaskAction",
                                           "mRecordProgressAction", "mCloseTaskAction", "|", "mLaunchTaskAction",
                                           "mEditTaskAction", "mDuviZoviAction", "mTaskStatusAction",
                                           "mEditProjectAction", "mEditRelatedItemsAction", "mOpenContactAction", "|",
                                           "mStartWorkAction", "mStartWizardAction", "|", "mWhatsThisAction",
                                           "mHelpButton"}));
  EXPECT_EQ(form.Toolbar->windowTitle(), "Toolbar");
}

TEST_F(TaskInboxFormsTest, TheBareInboxFormsCommandsOnlyWarn)
{
  TaskInboxPanelBase form;
  struct Trigger
  {
    QAction* action;
    char const* warning; // empty: none
  };
  Trigger const triggers[] = {
    {form.mCloseTaskAction, "TaskInboxPanelBase::closeTask(): Not implemented yet"},
    {form.mSuspendTaskAction, "TaskInboxPanelBase::suspendTask(): Not implemented yet"},
    {form.mSelectProjectAction, "TaskInboxPanelBase::selectProject(): Not implemented yet"},
    {form.mWhatsThisAction, "TaskInboxPanelBase::whatsThis(): Not implemented yet"},
    {form.mNewTaskAction, "TaskInboxPanelBase::newTaskActionActivated(): Not implemented yet"},
    {form.mHelpButton, ""},
  };
  // From here to the restore at the end, warnings land in formWarnings. The checks in between are
  // EXPECTs, which carry on after a failure, so a failed check does not skip the restore.
  QtMessageHandler const previous = qInstallMessageHandler(keepWarning);
  for (Trigger const& each : triggers) {
    formWarnings.clear();
    each.action->trigger();
    // An empty expected text stands for no warning at all, hence an empty list and not a list
    // holding one empty string.
    EXPECT_EQ(formWarnings, *each.warning ? std::vector<std::string>{each.warning} : std::vector<std::string>{});
  }
  formWarnings.clear();
  // These four steps share one list, so the comparison also fixes the order of their warnings. The
  // first two reach their slots through the buttons' clicks, the other two are called directly.
  form.mQuickTaskGo->click();
  form.mQuickTaskCollapser->click();
  form.taskDoubleClicked(nullptr);
  form.contextMenuRequested(nullptr, QPoint(), 0);
  EXPECT_EQ(formWarnings, (std::vector<std::string>{
                            "TaskInboxPanelBase::startQuickTask(): Not implemented yet",
                            "TaskInboxPanelBase::collapseExpandQuickTask(): Not implemented yet",
                            "TaskInboxPanelBase::taskDoubleClicked(QListViewItem*): Not implemented yet",
                            "TaskInboxPanelBase::contextMenuRequested(QListViewItem*,const QPoint&,int): Not "
                            "implemented yet"}));
  qInstallMessageHandler(previous);
}

TEST_F(TaskInboxFormsTest, TheBarePasteFormClosesOnNoButton)
{
  PasteItemDlgBase form;
  EXPECT_EQ(form.objectName(), "PasteItemDlgBase");
  EXPECT_EQ(PasteItemDlgBase(nullptr, "Named").objectName(), "Named");
  EXPECT_EQ(form.windowTitle(), "Mulitple Item Types in Clipboard");
  EXPECT_EQ(form.mInstructions->text(),
            "There are multiple item types in the clipboard. \n\nWhich item(s) would you like to paste?");
  EXPECT_TRUE(form.mInstructions->font().bold());
  EXPECT_EQ(form.size(), QSize(334, 101).expandedTo(form.minimumSizeHint()));
  form.show();
  saveScreenshot(form, "PasteForm");
  struct Button
  {
    QPushButton* button;
    char const* text;
  };
  for (Button const& each : {Button{form.mProjects, "&Project"}, Button{form.mTasks, "&Task"},
                             Button{form.mActions, "&Action"}, Button{form.mCancel, "&Cancel"}}) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(each.button->text(), each.text);
    EXPECT_EQ(each.button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(each.button->icon().isNull());
    EXPECT_FALSE(each.button->whatsThis().isEmpty());
    each.button->click();
    // click() runs the connected slots before it returns, so a form that closed itself would
    // already be hidden. The result alone could not tell: 0 is its value both before any answer
    // and after a rejection.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
  }
}
