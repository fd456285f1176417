#pragma once
// RecordProgressDlg: a progress note with the time spent (and a reminder) on the tasks; no status
// is applied, nothing is copied back and the opener is not told.
#include "workflow/inbox/ReplyTaskDlg.h"

class RecordProgressDlg : public ReplyTaskDlg
{
public:
  RecordProgressDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                    char const* projectID, bool projectActive, xcptref<TaskSummary> summary);
  ~RecordProgressDlg() override;

  static void OpenRecordProgressDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                    bool isTemplate, char const* projectID, bool projectActive,
                                    xcptref<TaskSummary> summary);

  void TaskStatusOkClicked() override;
};
