#pragma once
// ReplyTaskDlg: a reply with a note (and the time spent and a reminder) on the tasks, which goes
// back to whoever assigned them; nothing is copied back and the opener is not told.
#include "workflow/inbox/ForwardTaskDlg.h"

class ReplyTaskDlg : public ForwardTaskDlg
{
public:
  ReplyTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
               char const* projectID, bool projectActive, xcptref<TaskSummary> summary);
  ~ReplyTaskDlg() override;

  static void OpenReplyTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                               bool isTemplate, char const* projectID, bool projectActive,
                               xcptref<TaskSummary> summary);

  void TaskStatusOkClicked() override;
  bool shouldEnableReminderGroup() override;

protected:
  // The note of action, queued by send on the task identifiers with the reminder; the dialog
  // closes. A refused time keeps it open; a failure is shown under failureCaption.
  void queueNoteWithReminder(ProgressNote::Action action, char const* failureCaption,
                             void (*send)(VedureraZeraruvInbox&, XStringList const&, xcptref<ProgressNote>));
};
