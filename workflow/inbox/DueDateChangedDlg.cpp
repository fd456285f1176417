#include "workflow/inbox/DueDateChangedDlg.h"

#include "controls/OutsideText.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XString.h"

#include <QLabel>
#include <QPushButton>

DueDateChangedDlg::DueDateChangedDlg(char const* message, bool mayAdjust)
    : DueDateChangedDlgBase(nullptr, nullptr, false), mMayAdjust(mayAdjust)
{
  OutsideText::Show(mDueDateMessage, QString::fromUtf8(message));
  if (!mMayAdjust)
    mAdjustBySameAmount->hide();
}

DueDateChangedDlg::~DueDateChangedDlg() = default;

QString DueDateChangedDlg::MessageFor(bool forProject, double days, bool hasNewDate)
{
  XString written;
  written.fromFloat(days, 2);
  QString const change = hasNewDate ? tr("has changed by %1 days.").arg(QString::fromUtf8(written.getConst()))
                                    : tr("has changed to \"none\"");
  return forProject ? tr("The due date for this project %1\nHow do you want to adjust the due dates for this "
                         "project's tasks?")
                          .arg(change)
                    : tr("The due date for this task %1\nHow do you want to adjust the due date for this task's "
                         "project?")
                          .arg(change);
}

int DueDateChangedDlg::PromptForDateHandling(bool forProject, double days, bool hasNewDate)
{
  DueDateChangedDlg dialog(MessageFor(forProject, days, hasNewDate).toUtf8().constData(), hasNewDate);
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return WorkflowTask::kCancelDateChange;
  return dialog.getStatus();
}

void DueDateChangedDlg::choose(WorkflowTask::DateChange status)
{
  mStatus = status;
  if (status == WorkflowTask::kCancelDateChange)
    reject();
  else
    accept();
}

void DueDateChangedDlg::doNotChangeClicked()
{
  choose(WorkflowTask::kDoNotChange);
}

void DueDateChangedDlg::setToSameDateClicked()
{
  choose(WorkflowTask::kSetToSameDate);
}

void DueDateChangedDlg::adjustBySameAmountClicked()
{
  // A hidden button still answers click(); without a new date there is no amount to move by.
  if (mMayAdjust)
    choose(WorkflowTask::kAdjustBySameAmount);
}

void DueDateChangedDlg::cancelClicked()
{
  choose(WorkflowTask::kCancelDateChange);
}
