/*
 * Builds a ready-made workflow task for a follow-up call, appends it to a project and files two
 * transfer actions on it through EmailWizard. Date, texts and assignee are set first, because the
 * second action reads its time from the task's due date.
 */
#include "assistants/collaboration/wizards/FollowUpReminder.h"

#include "assistants/collaboration/wizards/EmailWizard.h"
#include "utility/PTime.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

char const* const FollowUpReminder::kTaskName = "Event Reminder: Follow Up Call Required";
char const* const FollowUpReminder::kDescription =
  "This is a reminder that a follow up call is due for this project.  Please review the project description for "
  "more information";

namespace
{
// Neither the repeating reminders nor the assignment wording.
constexpr int kReminderMode = 8;
} // namespace

xcptref<WorkflowTask> FollowUpReminder::AddTo(xcptref<WorkflowProject> project, PTime const& due,
                                              XString const& assignee, XString const& member)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  // In no project yet, the task alone takes the date.
  modify(task)->setDueDate(due, WorkflowTask::kAdjustBySameAmount);
  modify(task)->setDescription(kDescription);
  modify(task)->setTaskName(kTaskName);
  EmailWizard::AssignTaskToIndividual(task, assignee);
  // The count is read before the insertion, so in a project of three tasks the new one gets index
  // 3.
  modify(project)->addTask(project->getNumTasks(), task);
  // This action's time is now less one day, already past when it is filed; the next one runs at
  // the due date itself.
  EmailWizard::SetActionOnAttributes(EmailWizard::kToRemindersGroup, task, member, kReminderMode, project);
  EmailWizard::SetActionOnAttributes(EmailWizard::kTransferAtDue, task, member, kReminderMode, project);
  return task;
}
