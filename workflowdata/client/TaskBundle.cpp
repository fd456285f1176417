#include "workflowdata/client/TaskBundle.h"

#include "objects/model/GOODSinOut.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

SMART_REGISTER_CLASS(TaskBundle)

TaskBundle::TaskBundle() : SyncedBundle(TaskSummary::GetType(), self_class) {}

bool TaskBundle::write(char const*, GOODSinOut&)
{
  return true;
}

XString TaskBundle::getNameForChild(xcptref<SmartObject> child) const
{
  // Anything but a summary gets no name, as in a bundle of no class.
  if (child.isNull() || !child->isDerivedFrom(TaskSummary::GetType()))
    return XString();
  return WorkflowTask::GetTaskID(xcptref<TaskSummary>(child)->getID());
}
