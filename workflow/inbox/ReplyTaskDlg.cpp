#include "workflow/inbox/ReplyTaskDlg.h"

#include "workflow/inbox/TaskStatusPanel.h"

#include "controls/QtTextEditControl.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/model/TaskSummary.h"

#include <QGroupBox>

ReplyTaskDlg::ReplyTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                           char const* projectID, bool projectActive, xcptref<TaskSummary> summary)
  : ForwardTaskDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary)
{
  setDlgTitle("Reply to", tasks);
  if (tasks && tasks->getNumChildren() == 1) {
    xcptref<SmartObject> const first = firstTask();
    XString assigner;
    if (first && first->isOfType(TaskSummary::GetType()))
      assigner = xcptref<TaskSummary>(first)->getAssigner();
    else if (first && first->isOfType(WorkflowTask::GetType()))
      assigner = xcptref<WorkflowTask>(first)->getAssigner();
    if (!assigner.isEmpty())
      setWindowTitle(windowTitle() + QStringLiteral(" from ") + QString::fromUtf8(assigner.getConst()));
  }
  mStatusPanelWidget->mTransferToGroup->hide();
  getRichTextEditorPanel()->getTextField()->setFocus();
}

ReplyTaskDlg::~ReplyTaskDlg() = default;

void ReplyTaskDlg::OpenReplyTaskDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                    bool isTemplate, char const* projectID, bool projectActive,
                                    xcptref<TaskSummary> summary)
{
  OpenOnce(tasks, [&] { return new ReplyTaskDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary); });
}

bool ReplyTaskDlg::shouldEnableReminderGroup()
{
  return true;
}

void ReplyTaskDlg::queueNoteWithReminder(ProgressNote::Action action, char const* failureCaption,
                                         void (*send)(VedureraZeraruvInbox&, XStringList const&,
                                                      xcptref<ProgressNote>))
{
  try {
    xcptref<ProgressNote> const note = mStatusPanelWidget->makeNote(action, false);
    if (!note)
      return;
    send(mInbox, taskIdentifiers(), note);
    addActionToTasks(note);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QString::fromUtf8(failureCaption),
                       QString::fromUtf8(failure.what()));
    return;
  }
  finish();
}

void ReplyTaskDlg::TaskStatusOkClicked()
{
  queueNoteWithReminder(ProgressNote::kTaskTransferred, "Error while replying to a task",
                        [](VedureraZeraruvInbox& inbox, XStringList const& tasks, xcptref<ProgressNote> note) {
                          DadavediVuraraAPI(inbox).replyToTasks(tasks, note);
                        });
}

namespace {
[[maybe_unused]] bool const kReplyOpenerSet =
  (TaskDialogOpeners::Get().replyTask = TaskStatusDlg::InboxOpener(&ReplyTaskDlg::OpenReplyTaskDlg), true);
} // namespace
