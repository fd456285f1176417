#pragma once
// SameAsAssignee: the assignee of another task of the project, the leader task, named by its
// position among the children of the project's "Tasks" collection (tasks marked for deletion
// counted). Through the project it answers as whatever the leader is assigned to, following a
// chain of such assignees; a chain that closes a cycle or leads nowhere ends on the token
// "#SameAs:" position "#". Without a project it answers with its token.
#include "workflowdata/model/Assignee.h"

#include <cstdint>

class WorkflowTask;

class SameAsAssignee : public Assignee
{
  SMART_CLASS(SameAsAssignee, Assignee)

public:
  static char const* const kTaskIndex;

  explicit SameAsAssignee(uint32_t taskIndex);

  uint32_t getTaskIndex() const { return taskIndex; }
  void setTaskIndex(uint32_t index) { taskIndex = index; }
  // One lower; 0 stays 0.
  void decrementTaskIndex();
  // "#SameAs:", the position in decimal and "#".
  XString getToken() const;
  bool willAssignTo(uint32_t position) const { return taskIndex == position; }
  // The leader: the task at the position in project (a WorkflowProject), unless the position is
  // past the last task or following it would close a cycle of same-as assignments of the task
  // that holds this assignee (the project's ineligible targets of that task, counting marked
  // tasks when includeMarked is set). Null in those cases and for any other project.
  xcptref<WorkflowTask> getLeaderTask(xcptref<SmartObject> project, bool includeMarked) const;

  using Assignee::getAssignee;
  // Without a project the token; through it, the text of the first assignee down the chain of
  // leaders that is no same-as assignee (empty when a leader is not assigned), or the token of
  // the last same-as assignee reached when the chain cannot be followed further.
  XString getAssignee(xcptref<SmartObject> project) const override;
  // The group of the assignee the chain leads to; false at a dead end.
  bool getGroup(xcptref<SmartObject> project, XString& group, XString& department) const override;
  // The answer of the assignee the chain leads to; false without a project, at a cycle (a
  // position already in visited, which gains every position passed) or at a dead end.
  bool isGroup(xcptref<SmartObject> project, XString2XStringMap* visited) const override;
  bool isIndividual(xcptref<SmartObject> project, XString2XStringMap* visited) const override;

private:
  // The leader's assignee, or null.
  xcptref<Assignee> getLeaderAssignee(xcptref<SmartObject> const& project) const;
  // Follows the chain from this assignee to the first assignee that is no same-as assignee.
  // Null at a dead end; then last is the same-as assignee where the chain ended, and
  // unassigned tells whether it ended on a leader without an assignee.
  xcptref<Assignee> followChain(xcptref<SmartObject> const& project, xcptref<SameAsAssignee>& last,
                                bool& unassigned) const;
  // isGroup or isIndividual, one step at a time with the visited positions.
  bool askLeader(xcptref<SmartObject> const& project, XString2XStringMap* visited, bool group) const;

  uint32_t taskIndex = 0;
};
