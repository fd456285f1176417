/*
 * Turns the check boxes of the page into scheduled actions and a closing task. The constructor
 * settles the wording and the visible boxes from the mode word; the later calls read the boxes at
 * that moment and pass the work to EmailWizard. The page stores only the mode, so each call is
 * given the project it works on.
 */
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"

#include "assistants/collaboration/wizards/EmailWizard.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCheckBox>

#include <utility>

// The project parameter is unnamed because nothing here uses it.
NotificationsRemindersPanel::NotificationsRemindersPanel(xcptref<WorkflowProject>, XString mode, QWidget* parent,
                                                         char const* name, Qt::WindowFlags flags)
  : NotificationsRemindersPanelBase(parent, name, flags), mMode(mode)
{
  mDesignerCheckBox->hide();
  for (QCheckBox* box : {mRemindCheckBox1, mRemindCheckBox2, mPastDueCheckBox})
    box->setChecked(true);
  if (isClassroom()) {
    mRemindCheckBox1->setText(tr("Remind student(s) one day before their assignment is due."));
    mRemindCheckBox2->setText(tr("Remind student(s) when their assignment is past due."));
    mPastDueCheckBox->setText(tr("Notify me when their assignment is past due."));
    mTaskClosedCheckBox->setText(tr("Notify me when the student(s) has completed their assignment (task closed)."));
    for (QCheckBox* box : {mForwardTaskCheckBox, mAssignCheckBox, mCancelCheckBox})
      box->hide();
  } else {
    // Grading applies only to the classroom, so its box is hidden for every other mode.
    mAssignmentGradedCheckBox->hide();
  }
  mRemindCheckBox1->setFocus();
}

NotificationsRemindersPanel::~NotificationsRemindersPanel() = default;

bool NotificationsRemindersPanel::isClassroom() const
{
  return mMode == "Classroom";
}

bool NotificationsRemindersPanel::isDesignerBoxChecked() const
{
  return mDesignerCheckBox->isChecked();
}

void NotificationsRemindersPanel::setRemindersNotifications(xcptref<WorkflowTask> task, XString name, int code,
                                                            xcptref<WorkflowProject> project)
{
  // The table fixes the order of the actions. The cancel box appears twice because it stands for
  // two notices: with it alone checked, the calls are kCancelingToAssignee, kCancelingToAssigner
  // and then kCriticalError.
  std::pair<QCheckBox*, int> const choices[] = {
    {mRemindCheckBox1, EmailWizard::kReminder},
    {mRemindCheckBox2, EmailWizard::kPastDueToAssignee},
    {mPastDueCheckBox, EmailWizard::kPastDueToAssigner},
    {mForwardTaskCheckBox, EmailWizard::kTransferAfterDue},
    {mTaskClosedCheckBox, EmailWizard::kTaskClosed},
    {mCancelCheckBox, EmailWizard::kCancelingToAssignee},
    {mCancelCheckBox, EmailWizard::kCancelingToAssigner},
  };
  for (auto const& [box, kind] : choices)
    if (box->isChecked())
      EmailWizard::SetActionOnAttributes(kind, task, name, code, project);
  EmailWizard::SetActionOnAttributes(EmailWizard::kCriticalError, task, name, code, project);
}

// Builds the task, assigns it to the signed-in member's name, adds it to the project and ties it
// to taskNames.
void NotificationsRemindersPanel::setAssignTaskOnWorkCompletion(xcptref<WorkflowProject> project,
                                                                XStringList taskNames, XString student,
                                                                XString const& studentID)
{
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  // The box counts only outside the classroom, where it is shown; in the classroom the task is
  // made whatever its state.
  if (!mAssignCheckBox->isChecked() && !isClassroom())
    return;
  PTime const due = isClassroom() ? project->getDueDate() : PTime();
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setDueDate(due, WorkflowTask::kAdjustBySameAmount);
  if (isClassroom()) {
    XString name("#AssignmentName# Assignment Complete");
    // The placeholder gives way to the project's name: for a project called "Essay" the task
    // becomes "Essay Assignment Complete".
    Stringer::Replace(name, "#AssignmentName#", project->getProjectName());
    modify(task)->setTaskName(name);
    modify(task)->setDescription("The student has completed their assignment. Check the Documents folder for "
                                 "related assignment materials");
  } else {
    modify(task)->setTaskName("Event Reminder: All tasks completed");
    modify(task)->setDescription("All participants have completed their tasks for this project.");
  }
  EmailWizard::AssignTaskToIndividual(task, member);
  // The current number of tasks serves as the position: with four tasks, at 0 to 3, the new one
  // goes in at 4, the end.
  modify(project)->addTask(project->getNumTasks(), task);
  EmailWizard::UpdateThisTaskWithDependencies(task, taskNames);
  if (mAssignmentGradedCheckBox->isChecked())
    EmailWizard::SetActionOnAttributes(EmailWizard::kTaskCompleted, task, student, 0, project, studentID);
}

// Reads the same box as the two canceling notices in setRemindersNotifications, so one choice
// governs both.
void NotificationsRemindersPanel::setCancelProject(xcptref<WorkflowProject> project)
{
  if (mCancelCheckBox->isChecked())
    EmailWizard::CancelProject(30, project);
}
