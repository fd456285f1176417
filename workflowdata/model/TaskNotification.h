#pragma once
// TaskNotification: the local reminders of a task. The static operations build a scheduled
// action that starts on a given time (a message to chosen contacts, or a transfer of the task to
// a member) and add it to the task's actions. A record of the class refers to one contact.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class Action;
class WorkflowTask;

class TaskNotification : public SmartObject
{
  SMART_CLASS(TaskNotification, SmartObject)

public:
  static char const* const kContact;

  // A delivery to contacts (the action's delivery contact text) at time (UTC seconds). Without a
  // subject, "Reminder: task [ <task name> ]"; an empty message or plain message is left unset.
  static xcptref<Action> AddDeliveryReminderTo(xcptref<WorkflowTask> task, unsigned long time,
                                               char const* contacts, XString const* message,
                                               XString const* plainMessage, XString const* subject);
  // A transfer of the task to member at time (UTC seconds).
  static xcptref<Action> AddTransferReminderTo(xcptref<WorkflowTask> task, unsigned long time,
                                               char const* member);

protected:
  // Makes the action start on time and links it into the task's actions under the local date
  // of today, made unique.
  static void AddActionTo(xcptref<WorkflowTask> task, xcptref<Action> action, unsigned long time);

private:
  xcptref<SmartObject> contact;
};
