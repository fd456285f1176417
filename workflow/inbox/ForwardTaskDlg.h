#pragma once
// ForwardTaskDlg: the status dialog preset to transfer the tasks to a member; the status choices
// are hidden, so only the transfer, its note, time and reminder are made.
#include "workflow/inbox/TaskStatusDlg.h"

class ForwardTaskDlg : public TaskStatusDlg
{
public:
  ForwardTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                 char const* projectID, bool projectActive, xcptref<TaskSummary> summary);
  ~ForwardTaskDlg() override;

  static void OpenForwardTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                 bool isTemplate, char const* projectID, bool projectActive,
                                 xcptref<TaskSummary> summary);

  // The caption: prefix and the one task's name, or prefix and the number of tasks.
  void setDlgTitle(char const* prefix, xcptref<SmartObject> tasks);
};
