#pragma once
// The reminder task of a telephone call that asks for a follow-up call: the member's own task, due at
// the follow-up moment, filed after the project's other tasks, handed at once to the group
// "Reminders Notifications" and back to the member when it falls due.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class PTime;
class WorkflowProject;
class WorkflowTask;

class FollowUpReminder
{
public:
  static char const* const kTaskName;
  static char const* const kDescription;

  // Adds the task to the project and returns it: assigned to `assignee` (through the contact centre),
  // its two hand-overs naming `member`. It takes none of the reminders chosen for the other tasks.
  static xcptref<WorkflowTask> AddTo(xcptref<WorkflowProject> project, PTime const& due, XString const& assignee,
                                     XString const& member);
};
