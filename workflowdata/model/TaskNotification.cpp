#include "workflowdata/model/TaskNotification.h"

#include "objects/model/GOODSinOut.h"
#include "utility/PTime.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/WorkflowTask.h"

SMART_REGISTER_CLASS(TaskNotification)

char const* const TaskNotification::kContact = "Contact";

bool TaskNotification::write(char const*, GOODSinOut& out)
{
  return out.write(kContact, contact);
}

xcptref<Action> TaskNotification::AddDeliveryReminderTo(xcptref<WorkflowTask> task, unsigned long time,
                                                        char const* contacts, XString const* message,
                                                        XString const* plainMessage, XString const* subject)
{
  xcptref<Action> const action(new Action());
  modify(action)->setDeliveryContactText(XString(contacts ? contacts : ""));
  if (subject) {
    modify(action)->setSubjectText(*subject);
  } else {
    XString text("Reminder: task [ ");
    text += task->getTaskName().getConst();
    text += " ]";
    modify(action)->setSubjectText(text);
  }
  if (message && !message->isEmpty())
    modify(action)->setMessageText(*message);
  if (plainMessage && !plainMessage->isEmpty())
    modify(action)->setPlainMessageText(*plainMessage);
  AddActionTo(task, action, time);
  return action;
}

xcptref<Action> TaskNotification::AddTransferReminderTo(xcptref<WorkflowTask> task, unsigned long time,
                                                        char const* member)
{
  xcptref<Action> const action(new Action());
  modify(action)->setActionType(Action::kTransferTask);
  modify(action)->addChild(Action::kTransferAssignee, xcptref<SmartObject>(new IndividualAssignee(member)));
  AddActionTo(task, action, time);
  return action;
}

void TaskNotification::AddActionTo(xcptref<WorkflowTask> task, xcptref<Action> action, unsigned long time)
{
  modify(action)->setStartTime(Action::kOn);
  PTime on;
  on.setUTC(int64_t(time));
  modify(action)->setOnValues(on);
  XString const name(PTime().getDate(), false);
  modify(modify(task)->getActionsNoFail())->addUniqueChild(name, xcptref<SmartObject>(action));
}
