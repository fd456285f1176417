#pragma once
// DueDateChangedDlg: asks the member how the due dates that depend on a changed one follow it, the
// project's after a task's change or the tasks' after a project's: left alone, set to the same date,
// moved by the same amount (offered only when there is a new date), or the change cancelled.
#include "workflow/inbox/DueDateChangedDlgBase.h"

#include "workflowdata/model/WorkflowTask.h"

class DueDateChangedDlg : public DueDateChangedDlgBase
{
  Q_OBJECT

public:
  DueDateChangedDlg(char const* message, bool mayAdjust);
  ~DueDateChangedDlg() override;

  // The button pressed; kCancelDateChange until one is.
  WorkflowTask::DateChange getStatus() const { return mStatus; }

  // Asks about a change by `days` (written with two decimals), or to no date when !hasNewDate, and
  // returns the WorkflowTask::DateChange chosen; 3 for Cancel or a closed window.
  static int PromptForDateHandling(bool forProject, double days, bool hasNewDate);
  // The question's text.
  static QString MessageFor(bool forProject, double days, bool hasNewDate);

public slots:
  void doNotChangeClicked() override;
  void setToSameDateClicked() override;
  void adjustBySameAmountClicked() override;
  void cancelClicked() override;

private:
  void choose(WorkflowTask::DateChange status);

  bool mMayAdjust;
  WorkflowTask::DateChange mStatus = WorkflowTask::kCancelDateChange;
};
