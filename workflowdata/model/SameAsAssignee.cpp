#include "workflowdata/model/SameAsAssignee.h"

#include "objects/model/GOODSinOut.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <set>

SMART_REGISTER_CLASS(SameAsAssignee)

char const* const SameAsAssignee::kTaskIndex = "TaskIndex";

SameAsAssignee::SameAsAssignee(uint32_t index) : SameAsAssignee()
{
  taskIndex = index;
}

bool SameAsAssignee::write(char const*, GOODSinOut& out)
{
  return out.write(kTaskIndex, taskIndex);
}

void SameAsAssignee::decrementTaskIndex()
{
  if (taskIndex > 0)
    --taskIndex;
}

XString SameAsAssignee::getToken() const
{
  XString token(WorkflowProject::kAssignedToSameAs);
  token << taskIndex << "#";
  return token;
}

xcptref<WorkflowTask> SameAsAssignee::getLeaderTask(xcptref<SmartObject> project, bool includeMarked) const
{
  if (!project || !project->isOfType(WorkflowProject::GetType()))
    return nullptr;
  xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
  if (!tasks || taskIndex >= tasks->getNumChildren())
    return nullptr;
  xcptref<SmartObject> const owner = getParent(1);
  if (owner && owner->isDerivedFrom(WorkflowTask::GetType())) {
    XString ownerName;
    owner->getName(ownerName);
    XStringList ineligible;
    xcptref<WorkflowProject>(project)->getIneligibleTargetTasks(ownerName, ineligible, nullptr, includeMarked);
    // The target task is not valid: following it would close a cycle.
    if (ineligible.contains(XString(taskIndex, false)))
      return nullptr;
  }
  xcptref<SmartObject> const leader = projecttaskwalk::childAt(tasks, taskIndex);
  return projecttaskwalk::isTask(leader) ? xcptref<WorkflowTask>(leader) : nullptr;
}

xcptref<Assignee> SameAsAssignee::getLeaderAssignee(xcptref<SmartObject> const& project) const
{
  xcptref<WorkflowTask> const leader = getLeaderTask(project, true);
  xcptref<SmartObject> const assignee = leader ? leader->getChildWithName(WorkflowTask::kAssignee) : nullptr;
  if (!assignee || !assignee->isDerivedFrom(Assignee::GetType()))
    return nullptr;
  return xcptref<Assignee>(assignee);
}

xcptref<Assignee> SameAsAssignee::followChain(xcptref<SmartObject> const& project,
                                              xcptref<SameAsAssignee>& last, bool& unassigned) const
{
  unassigned = false;
  last = const_cast<SameAsAssignee*>(this);
  // The positions passed: no data can make the walk go round for ever.
  std::set<uint32_t> passed;
  while (passed.insert(last->getTaskIndex()).second) {
    if (!last->getLeaderTask(project, true))
      return nullptr;
    xcptref<Assignee> const next = last->getLeaderAssignee(project);
    if (!next) {
      unassigned = true;
      return nullptr;
    }
    if (!next->isOfType(GetType()))
      return next;
    last = next;
  }
  return nullptr;
}

XString SameAsAssignee::getAssignee(xcptref<SmartObject> project) const
{
  if (!project)
    return getToken();
  xcptref<SameAsAssignee> last;
  bool unassigned = false;
  xcptref<Assignee> const found = followChain(project, last, unassigned);
  if (found)
    return found->getAssignee(project);
  return unassigned ? XString() : last->getToken();
}

bool SameAsAssignee::getGroup(xcptref<SmartObject> project, XString& group, XString& department) const
{
  if (!project)
    return false;
  xcptref<SameAsAssignee> last;
  bool unassigned = false;
  xcptref<Assignee> const found = followChain(project, last, unassigned);
  return found && found->getGroup(project, group, department);
}

bool SameAsAssignee::askLeader(xcptref<SmartObject> const& project, XString2XStringMap* visited, bool group) const
{
  if (!project)
    return false;
  XString2XStringMap local(127);
  XString2XStringMap& map = visited ? *visited : local;
  XString const key(taskIndex, false);
  if (map.hasKey(key))
    return false;
  map.setAt(key, "", nullptr);
  xcptref<Assignee> const next = getLeaderAssignee(project);
  if (!next)
    return false;
  return group ? next->isGroup(project, &map) : next->isIndividual(project, &map);
}

bool SameAsAssignee::isGroup(xcptref<SmartObject> project, XString2XStringMap* visited) const
{
  return askLeader(project, visited, true);
}

bool SameAsAssignee::isIndividual(xcptref<SmartObject> project, XString2XStringMap* visited) const
{
  return askLeader(project, visited, false);
}
