#include "workflow/inbox/CloseTaskDlg.h"

#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskStatusPanel.h"

#include <QRadioButton>

CloseTaskDlg::CloseTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                           char const* projectID, bool projectActive, xcptref<TaskSummary> summary)
  : ReplyTaskDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary)
{
  setDlgTitle("Close", tasks);
  PresetClosedWithoutTransfer(*this);
}

CloseTaskDlg::~CloseTaskDlg() = default;

void CloseTaskDlg::OpenCloseTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                    bool isTemplate, char const* projectID, bool projectActive,
                                    xcptref<TaskSummary> summary)
{
  OpenOnce(tasks, [&] { return new CloseTaskDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary); });
}

void CloseTaskDlg::PresetClosedWithoutTransfer(TaskStatusDlg& dialog)
{
  TaskStatusPanel* const panel = dialog.getTaskStatusPanel();
  panel->mTaskStatusTransferNoTransferCheck->setChecked(true);
  dialog.getTaskAssignmentPanel()->enableAssignmentWidgets();
  panel->mTaskStatusClosed->setChecked(true);
  panel->setSelectedStatus(WorkflowTask::kClosed);
  panel->enableStatusWidgets();
}

void CloseTaskDlg::TaskStatusOkClicked()
{
  TaskStatusDlg::TaskStatusOkClicked();
}

namespace {
[[maybe_unused]] bool const kCloseOpenerSet =
  (TaskDialogOpeners::Get().closeTask = TaskStatusDlg::InboxOpener(&CloseTaskDlg::OpenCloseTaskDlg), true);
} // namespace
