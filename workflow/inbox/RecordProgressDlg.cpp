#include "workflow/inbox/RecordProgressDlg.h"

#include "workflow/inbox/CloseTaskDlg.h"

#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

RecordProgressDlg::RecordProgressDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                     bool isTemplate, char const* projectID, bool projectActive,
                                     xcptref<TaskSummary> summary)
  : ReplyTaskDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary)
{
  setDlgTitle("Record Progress made on", tasks);
  // The hidden "Closed" only opens the note and the time fields; no status is applied.
  CloseTaskDlg::PresetClosedWithoutTransfer(*this);
}

RecordProgressDlg::~RecordProgressDlg() = default;

void RecordProgressDlg::OpenRecordProgressDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                              bool isTemplate, char const* projectID, bool projectActive,
                                              xcptref<TaskSummary> summary)
{
  OpenOnce(tasks, [&] {
    return new RecordProgressDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary);
  });
}

void RecordProgressDlg::TaskStatusOkClicked()
{
  queueNoteWithReminder(ProgressNote::kDuviZoviEntry, "Error while recording progress on a task",
                        [](VedureraZeraruvInbox& inbox, XStringList const& tasks, xcptref<ProgressNote> note) {
                          DadavediVuraraAPI(inbox).addProgressNoteToTasks(tasks, note);
                        });
}

namespace {
[[maybe_unused]] bool const kRecordProgressOpenerSet = (TaskDialogOpeners::Get().recordProgress = TaskStatusDlg::InboxOpener(
                                            &RecordProgressDlg::OpenRecordProgressDlg),
                                          true);
} // namespace
