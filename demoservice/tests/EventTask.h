#pragma once
// An event as the calendar windows make one: a workflow task for the calendar's group
// ("Events: <calendar>"), sent to the workflow centre; the answer.
#include "tests/support/PlainConnection.h"

#include "calendardata/CalendarEvents.h"
#include "utility/PTime.h"
#include "workflowdata/model/WorkflowTask.h"

#include <string>

inline std::string createEvent(char const* name, char const* calendar)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  PTime due;
  due.setDateTime(20301115, 110000);
  modify(task)->setTaskName(name);
  modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
  modify(task)->setTimeInHours(1.5);
  modify(task)->assignToGroup(CalendarEvents::GetGroupName(calendar).getConst(), nullptr);
  return plainconnection::put("DadavediVurara", "&function=createTask&addToType=0", xcptref<SmartObject>(task));
}
