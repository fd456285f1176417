// The task editor's due date, the question how the project's due date follows it, the checks before
// a save, and the status and priority lists.
#include "workflow/inbox/TaskDetailsPanel.h"

#include "workflow/inbox/DueDateChangedDlg.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskListView.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace
{
// The statuses in the list, whose index is the status value.
constexpr int kListedStatuses = 7;
constexpr int kPriorities = 5;

void warn(QString const& caption, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, caption, text);
}
} // namespace

// ---- Due dates ----

PTime TaskDetailsPanel::getDueDate() const
{
  PTime due;
  QDate const date = mTaskDueDate->date();
  if (!date.isValid()) {
    due.setToTime0();
    return due;
  }
  QTime const time = mTaskDueTime->time();
  due.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(time.hour()),
                    uint32_t(time.minute()), uint32_t(time.second()));
  return due;
}

void TaskDetailsPanel::setDate(QtDateEdit* date, QTimeEdit* time, PTime value)
{
  if (value.isTimeSetTo0() || !value.isTimeValid()) {
    date->setDateUnknown();
    time->setTime(QTime(0, 0, 0));
    return;
  }
  date->setDate(QDate(value.getYear(), value.getMonth(), int(value.getDayOfMonth())));
  time->setTime(QTime(int(value.getHour()), int(value.getMinute()), int(value.getSecond())));
}

namespace
{
// The whole number of days in the field; 0 for an empty or unreadable text.
long daysIn(QLineEdit* field)
{
  bool readable = false;
  long const days = field->text().trimmed().toLong(&readable);
  return readable && days >= 0 ? days : 0;
}
} // namespace

long TaskDetailsPanel::setDueDays(xcptref<WorkflowTask> task, WorkflowTask::DateChange change)
{
  return modify(task)->setDueDays(static_cast<unsigned long>(daysIn(mNumDaysFromStart)), change);
}

bool TaskDetailsPanel::didDueDateChange(double& days, bool& valid) const
{
  if (mIsTemplate) {
    valid = true;
    bool readable = false;
    double const shown = mNumDaysFromStart->text().trimmed().toDouble(&readable);
    days = (readable ? shown : 0.0) - double(mLoadedDueDays);
  } else {
    PTime const due = getDueDate();
    valid = !due.isTimeSetTo0() && due.isTimeValid();
    days = valid ? mLoadedDue.getDaysUntil(due) : 0.0;
  }
  days = std::round(days * 100.0) * 0.01;
  return mDueDateEdited;
}

bool TaskDetailsPanel::testDueDate(xcptref<WorkflowTask> task, PTime& due)
{
  double days = 0.0;
  bool valid = true;
  bool const edited = didDueDateChange(days, valid);
  int const choice = edited && !mIsNewTask ? DueDateChangedDlg::PromptForDateHandling(false, days, valid)
                                           : int(WorkflowTask::kDoNotChange);
  if (choice == WorkflowTask::kCancelDateChange)
    return false;

  SmartTransaction storing(mInbox.getDB());
  bool projectChanged = false;
  if (choice == WorkflowTask::kAdjustBySameAmount) {
    if (mIsTemplate) {
      mProjectDueBy = setDueDays(task, WorkflowTask::kAdjustBySameAmount);
    } else {
      mProjectDueBy = modify(task)->setDueDate(due, WorkflowTask::kAdjustBySameAmount);
      if (mIsWorkingCopy)
        modify(task)->setValue(WorkflowTask::kSecondsUntil, int32_t(mProjectDueBy));
    }
    projectChanged = true;
  } else if (choice == WorkflowTask::kSetToSameDate) {
    if (mIsTemplate) {
      setDueDays(task, WorkflowTask::kSetToSameDate);
      mChangeProjectDaysTo = task->getSint32(WorkflowProject::kDueDaysAfter, 0);
    } else {
      modify(task)->setDueDate(due, WorkflowTask::kSetToSameDate);
      if (!task->getDueDate(mChangeProjectDateTo))
        mChangeProjectDateTo.setToTime0();
      if (mIsWorkingCopy)
        modify(task)->setValue(WorkflowTask::kNewDueDate, uint32_t(mChangeProjectDateTo.getUTC()));
    }
    projectChanged = true;
  } else if (mIsTemplate) {
    setDueDays(task, WorkflowTask::kDoNotChange);
  } else {
    modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
  }
  // Only a change the member was asked about is recorded; a working copy's project hears of its
  // own change from the server.
  if (edited && !mIsNewTask && !mIsTemplate)
    modify(task)->recordDueDateChange(mInbox.getMemberName().getConst(), projectChanged && !mIsWorkingCopy);
  return true;
}

void TaskDetailsPanel::taskDueDateValueChanged(QDate const&)
{
  mDueDateEdited = true;
}

void TaskDetailsPanel::taskDueTimeValueChanged(QTime const&)
{
  mDueDateEdited = true;
}

void TaskDetailsPanel::numDaysFromStartTextChanged(QString const&)
{
  mDueDateEdited = true;
}

// ---- The checks before a save ----

bool TaskDetailsPanel::validateEntries()
{
  mTaskName->setFocus();
  QString const name = mTaskName->text().trimmed();
  if (name.isEmpty()) {
    warn(tr("No name for task"), tr("You must enter a  name for this task."));
    mTaskAdvancedTab->setCurrentIndex(0);
    return false;
  }
  if (name.contains(QLatin1Char('~'))) {
    warn(tr("Illegal character in task name"), tr("You cannot include the '~' character in your task name"));
    mTaskAdvancedTab->setCurrentIndex(0);
    return false;
  }
  if (!mAssigneePanel->verifyAssignment())
    return false;
  if (!mIsNewTask)
    return true;

  bool valid = true;
  if (mTaskAssignmentSelectPrevTaskCheck->isChecked()) {
    valid = !mSameAsToken.isEmpty() && mSameAsToken != kSelectedTask;
  } else {
    xcptref<Assignee> const chosen = mAssigneePanel->getAssignedInfo();
    XString const assignee = chosen ? chosen->getAssignee() : XString();
    valid = chosen && !(assignee.isEmpty() && !chosen->isContact()) &&
            assignee != TaskAssignmentPanel::kNoContactSelected;
    if (chosen) {
      SmartTransaction removing(mInbox.getDB());
      modify(chosen)->shatter();
    }
  }
  if (!valid)
    warn(tr("Invalid Task Assignment"), tr("You have not assigned this task to a valid individual or group.  "));
  return valid;
}

// ---- Status and priority ----

void TaskDetailsPanel::loadStatusOptions()
{
  mTaskStatus->clear();
  for (int value = 0; value < kListedStatuses; ++value) {
    auto const status = static_cast<WorkflowTask::Status>(value);
    mTaskStatus->addItem(TaskListView::GetStatusIcon(status),
                         QString::fromUtf8(WorkflowTask::GetStatusString(status).getConst()));
  }
}

void TaskDetailsPanel::loadPriorityOptions()
{
  mTaskPriority->clear();
  for (int value = 0; value < kPriorities; ++value)
    mTaskPriority->addItem(QString::fromUtf8(WorkflowTask::GetPriorityString(uint8_t(value))));
}

void TaskDetailsPanel::setPriority(xcptref<SmartObject> object)
{
  if (object && object->isDerivedFrom(WorkflowTask::GetType()))
    mTaskPriority->setCurrentIndex(xcptref<WorkflowTask>(object)->getPriorityEnum());
}

void TaskDetailsPanel::setStatus(xcptref<SmartObject> object)
{
  if (!object || !object->isDerivedFrom(WorkflowTask::GetType()))
    return;
  xcptref<WorkflowTask> const shown(object);
  signed char const pending = shown->getStatusChanged();
  int const status = pending >= 0 ? pending : shown->getStatus();
  // A status outside the list (a critical error) shows no entry.
  mTaskStatus->setCurrentIndex(status < kListedStatuses ? status : -1);
  mCurrentStatus = mTaskStatus->currentIndex();
  mLoadedStatus = mCurrentStatus;
}

void TaskDetailsPanel::setStatusSelection(unsigned char individual)
{
  if (mIsWaitingOnDependency) {
    mTaskStatus->setCurrentIndex(WorkflowTask::kWaitingOnDependency);
  } else if (xcptref<WorkflowTask> const edited = task()) {
    uint8_t const stored = edited->getStatus();
    if (stored == WorkflowTask::kAssigned || stored == WorkflowTask::kAvailable)
      mTaskStatus->setCurrentIndex(individual ? WorkflowTask::kAssigned : WorkflowTask::kAvailable);
  }
  mCurrentStatus = mTaskStatus->currentIndex();
}

bool TaskDetailsPanel::isStatusChangeable() const
{
  return mIsActiveProject && !mIsNewTask;
}

void TaskDetailsPanel::taskStatusActivated(int index)
{
  if (isStatusChangeable() && index != mCurrentStatus && index != mLoadedStatus &&
      (index == WorkflowTask::kAssigned || index == WorkflowTask::kAvailable ||
       index == WorkflowTask::kWaitingOnDependency || index == WorkflowTask::kWaitingOnFormSubmission)) {
    XString const chosen = WorkflowTask::GetStatusString(static_cast<WorkflowTask::Status>(index));
    warn(tr("Invalid Status"),
         tr("You cannot manually change the status to \"%1\".").arg(QString::fromUtf8(chosen.getConst())));
    mTaskStatus->setCurrentIndex(mCurrentStatus);
    return;
  }
  mCurrentStatus = index;
}
