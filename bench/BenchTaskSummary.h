#pragma once
// The values of task i of the member's tasks that the task list benchmarks list: its name as given,
// the rest spread over projects, priorities, hours, statuses, due dates (every tenth overdue),
// double-click actions and viewed marks, all from one assigner to one primary contact.
#include "workflowdata/model/TaskSummary.h"

#include <cstdint>
#include <string>

inline void SetBenchTaskValues(TaskSummary& s, int i, char const* name)
{
  s.setValue(TaskSummary::kTaskID, uint32_t(100000 + i));
  s.setTaskName(name);
  s.setProjectName(("Project " + std::to_string(i % 211)).c_str());
  s.setPriority((i % 50) / 10.0);
  s.setValue(TaskSummary::kEstimatedTimeInHours, float(i % 40) / 4);
  s.setValue(TaskSummary::kStatus, uint8_t(i % 7));
  s.setDueDate(uint64_t(i % 10 == 0 ? 20200101090000ull : 20400101090000ull));
  s.setAssigner("smith");
  s.setAssignerFirstName("Ann");
  s.setAssignerLastName("Smith");
  s.setPrimary("lee");
  s.setPrimaryFirstName("Pat");
  s.setPrimaryLastName("Lee");
  s.setValue(TaskSummary::kDblClickAction, i % 7 == 0);
  s.setValue(TaskSummary::kViewedStatus, uint8_t(i % 2));
}
