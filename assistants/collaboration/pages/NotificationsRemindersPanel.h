#pragma once
// The notifications and reminders page: its check boxes become, when the assistant finishes, the
// scheduled actions of every task, the member's closing task and the project's closing action. The
// kind word "Classroom" speaks of students and assignments; every other word of participants and tasks.
#include "assistants/collaboration/pages/NotificationsRemindersPanelBase.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class WorkflowProject;
class WorkflowTask;

class NotificationsRemindersPanel : public NotificationsRemindersPanelBase
{
  Q_OBJECT

public:
  // The project is not kept.
  NotificationsRemindersPanel(xcptref<WorkflowProject> project, XString mode, QWidget* parent = nullptr,
                              char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~NotificationsRemindersPanel() override;

  // Whether the project goes to the project designer (the box is hidden: only other code checks it).
  bool isDesignerBoxChecked() const;
  // The actions of the checked boxes on one task, in a fixed order, hidden boxes included, then the
  // critical-error notice whatever is checked; name is the member who takes forwarded tasks, code is
  // handed on as the reminders' wording.
  void setRemindersNotifications(xcptref<WorkflowTask> task, XString name, int code,
                                 xcptref<WorkflowProject> project);
  // The member's task once the project's tasks named in taskNames are done: when asked for, and always
  // in the classroom, where it also tells student (the contact of studentID when given) of the
  // grading when that box is checked.
  void setAssignTaskOnWorkCompletion(xcptref<WorkflowProject> project, XStringList taskNames, XString student,
                                     XString const& studentID = XString());
  // The project's closing action, 30 days after its due date, when the cancel box is checked.
  void setCancelProject(xcptref<WorkflowProject> project);

private:
  bool isClassroom() const;

  XString mMode;
};
