// The bare forms of the status dialog and its panel: names, texts, first sizes, the buttons of
// the dialog and the exclusive status choices of the panel.
#include "workflow/inbox/TaskStatusDlgBase.h"
#include "workflow/inbox/TaskStatusPanelBase.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class TaskStatusFormsTest : public testing::Test
{
protected:
  // Qt needs an application object before the first widget is made. The fixture is constructed
  // before the test body runs, so the forms can be plain local variables there.
  TaskStatusFormsTest() { ensureWidgetApplication(); }
};

// A panel form that records what reaches enableReminder(int).
class ReminderProbe : public TaskStatusPanelBase
{
public:
  using TaskStatusPanelBase::languageChange;
  // The form's signal connections arrive here through the virtual slot. Each call is appended, so
  // the tests can check the order and the number of calls as well as the last state.
  void enableReminder(int state) override { states.push_back(state); }
  std::vector<int> states;
};

// Lists the item texts in index order, the order that matters when an item is selected by its
// index.
QStringList reminderItemsOf(QComboBox* box)
{
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}

} // namespace

TEST_F(TaskStatusFormsTest, TheDialogFormAcceptsRejectsAndPressesOkOnReturn)
{
  TaskStatusDlgBase form;
  EXPECT_EQ(form.objectName(), "TaskStatusDlgBase");
  EXPECT_EQ(TaskStatusDlgBase(nullptr, "mine").objectName(), "mine");
  EXPECT_STREQ(form.metaObject()->className(), "TaskStatusDlgBase");
  EXPECT_EQ(form.windowTitle(), "Update Status / Transfer");
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_EQ(form.mStatusPanelGroup->title(), "Will be replaced with status panel");
  // The designed size holds only if the contents fit. Where fonts or style need more room, the
  // larger minimum is expected in each direction, so the test does not depend on the platform's
  // look.
  EXPECT_EQ(form.size(), QSize(696, 578).expandedTo(form.minimumSizeHint()));
  struct Button
  {
    QPushButton* button;
    char const* text;
    char const* whatsThis;
  };
  // Text, help, size limit and icon are checked alike for the three buttons; the trace adds the
  // button's text to a failure.
  for (Button const& b : {Button{form.TaskStatusOK, "&OK", "Click here to close this screen and apply any changes."},
                          Button{form.TaskStatusCancel, "&Cancel",
                                 "Click here to close this screen and discard any changes."},
                          Button{form.mHelpButton, "&Help", "Click here to view the on-line help for this screen."}}) {
    SCOPED_TRACE(b.text);
    EXPECT_EQ(b.button->text(), b.text);
    EXPECT_EQ(b.button->whatsThis(), b.whatsThis);
    EXPECT_EQ(b.button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(b.button->icon().isNull());
    EXPECT_TRUE(b.button->toolTip().isEmpty());
  }
  // The default button is the one that Return presses in a QDialog, which the key press below
  // depends on.
  EXPECT_TRUE(form.TaskStatusOK->isDefault());
  EXPECT_EQ(form.TaskStatusOK->nextInFocusChain(), form.TaskStatusCancel);

  form.show();
  form.mHelpButton->click();
  EXPECT_TRUE(form.isVisible()) << "Help does nothing";
  saveScreenshot(form, "TaskStatusDlgBase");
  // The key goes to the dialog and not to a button. QDialog passes Return on to its default
  // button, so this ends as an accepted dialog just as a click on OK does.
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Each ending hides the form, so it is shown again before the next. The results alternate
  // between accepted and rejected, so a value left over from the previous round cannot pass for a
  // new one.
  form.show();
  form.TaskStatusCancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  form.show();
  form.TaskStatusOK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(TaskStatusFormsTest, ThePanelFormStartsWithNoChangeAndKeepsOneStatus)
{
  ReminderProbe form;
  EXPECT_EQ(form.objectName(), "TaskStatusPanelBase");
  EXPECT_EQ(TaskStatusPanelBase(nullptr, "mine").objectName(), "mine");
  EXPECT_EQ(form.windowTitle(), "Task Status Panel");
  // As with the dialog form, the designed size gives way to a larger minimum size hint.
  EXPECT_EQ(form.size(), QSize(630, 373).expandedTo(form.minimumSizeHint()));
  EXPECT_TRUE(form.mTaskStatusNoChange->isChecked());
  for (QRadioButton* other : {form.mTaskStatusClosed, form.mTaskStatusSuspended, form.mTaskStatusReactivated,
                              form.mTaskStatusTransferNoTransferCheck, form.mTaskStatusTimeRangeCheck})
    EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
  // Of the two ways to enter time, the amount is selected at first and reads 0:00, so an untouched
  // form claims no work.
  EXPECT_TRUE(form.mTaskStatusTimeSpentCheck->isChecked());
  EXPECT_EQ(form.mTaskStatusTimeSpentFieldHours->text(), "0");
  EXPECT_EQ(form.mTaskStatusTimeSpentFieldMinutes->text(), "00");
  PTime const now;
  EXPECT_EQ(form.mReminderDate->date(), QDate(now.getYear(), now.getMonth(), int(now.getDayOfMonth())));
  EXPECT_EQ(form.mReminderType->currentText(), "No change");
  EXPECT_EQ(form.mTaskStatusTimeSpentFieldHours->maximumWidth(), 30);
  EXPECT_EQ(form.mChangeStatusGroup->title(), "Change Status");
  EXPECT_EQ(form.mTransferToGroup->title(), "Transfer Task To");
  EXPECT_EQ(form.mNotesGroup->title(), "Notes");
  EXPECT_EQ(form.mReminderGroup->title(), "Add a reminder");
  EXPECT_EQ(form.mTaskStatusTimeSpentCheck->text(), "Time Spent on Task (hours:minutes):");
  EXPECT_EQ(form.mTaskStatusTimeRangeCheck->text(), "Worked on Task from:");
  EXPECT_EQ(form.TextLabel6_2->text(), "to:");
  EXPECT_EQ(form.mTaskStatusTransferNoTransferCheck->text(), "Do Not Transfer");
  for (QRadioButton* status : {form.mTaskStatusClosed, form.mTaskStatusSuspended, form.mTaskStatusReactivated})
    EXPECT_TRUE(status->whatsThis().endsWith("Double-click to close the dialog.")) << status->text().toStdString();
  EXPECT_TRUE(form.mTaskStatusTimeRangeStart->whatsThis().startsWith(
    "This field is applicable only if you have changed the status of the task or are transferring the task."));

  EXPECT_THAT(reminderItemsOf(form.mReminderType),
              ElementsAre("No change", "Notify recipient via email", "Notify sender via email", "Transfer back to me"));
  // The texts are set again twice to show that the reminder items are replaced and not appended.
  // If each call added its four, the list would hold 12 instead of 4.
  form.languageChange();
  form.languageChange();
  EXPECT_EQ(reminderItemsOf(form.mReminderType).size(), 4);

  // One status at a time; the change of "No Change" reaches the reminder slot.
  form.mTaskStatusClosed->click();
  EXPECT_TRUE(form.mTaskStatusClosed->isChecked());
  EXPECT_FALSE(form.mTaskStatusNoChange->isChecked());
  EXPECT_THAT(form.states, ElementsAre(TaskStatusPanelBase::kButtonOff));
  // This choice starts unchecked, so the click turns it on and the slot receives kButtonOn. Both
  // "No Change" and "Do Not Transfer" therefore feed the reminder slot.
  form.mTaskStatusTransferNoTransferCheck->click();
  EXPECT_THAT(form.states, ElementsAre(TaskStatusPanelBase::kButtonOff, TaskStatusPanelBase::kButtonOn));
  EXPECT_TRUE(form.mTaskStatusClosed->isChecked()) << "the transfer choice is in no group";
  // The two time choices exclude each other, separately from the status: selecting the range
  // clears the time spent.
  form.mTaskStatusTimeRangeCheck->click();
  EXPECT_FALSE(form.mTaskStatusTimeSpentCheck->isChecked());
  form.show();
  saveScreenshot(form, "TaskStatusPanelBase");
}
