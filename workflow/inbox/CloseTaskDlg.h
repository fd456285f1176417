#pragma once
// CloseTaskDlg: the status dialog preset to close the tasks without transferring them, with a
// note, the time spent and a reminder.
#include "workflow/inbox/ReplyTaskDlg.h"

class CloseTaskDlg : public ReplyTaskDlg
{
public:
  CloseTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
               char const* projectID, bool projectActive, xcptref<TaskSummary> summary);
  ~CloseTaskDlg() override;

  static void OpenCloseTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                               bool isTemplate, char const* projectID, bool projectActive,
                               xcptref<TaskSummary> summary);
  // Presets "Do Not Transfer" and "Closed" on the dialog's panel.
  static void PresetClosedWithoutTransfer(TaskStatusDlg& dialog);

  // The status dialog's OK.
  void TaskStatusOkClicked() override;
};
