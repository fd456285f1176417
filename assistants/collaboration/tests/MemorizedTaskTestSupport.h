#pragma once
// Memorized task records and collections for the tests of the memorized task page and assistant.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <string>
#include <vector>

// A record as the memorized task dialog makes it: "TaskName" and the child "Task".
inline xcptref<SmartObject> memorizedTask(char const* name, char const* description = "")
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName(name);
  modify(task)->setDescription(description);
  xcptref<SmartObject> const record(new SmartObject());
  modify(record)->setValue("TaskName", name);
  modify(record)->addChild("Task", xcptref<SmartObject>(task));
  return record;
}

// A checklist of records, each under the name "Task".
inline xcptref<SmartObject> checklistOf(std::vector<char const*> const& names)
{
  xcptref<SmartObject> const checklist(new SmartObject());
  for (char const* name : names)
    modify(checklist)->addChild("Task", memorizedTask(name));
  return checklist;
}

inline xcptref<WorkflowTask> taskOf(xcptref<SmartObject> const& record)
{
  return xcptref<WorkflowTask>(record->getChildWithName("Task"));
}

// The children of a collection with their names, in child order.
struct NamedRecord
{
  std::string name;
  xcptref<SmartObject> record;
};
inline std::vector<NamedRecord> childrenOf(xcptref<SmartObject> const& collection)
{
  std::vector<NamedRecord> children;
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    children.push_back({name.getConst(), child});
  }
  return children;
}

// The task names of a collection's records, in child order.
inline std::vector<std::string> taskNamesOf(xcptref<SmartObject> const& collection)
{
  std::vector<std::string> names;
  for (NamedRecord const& child : childrenOf(collection))
    names.push_back(taskOf(child.record)->getTaskName().getConst());
  return names;
}
