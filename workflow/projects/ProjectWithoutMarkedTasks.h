#pragma once
// The project as it will be once its tasks marked for deletion are gone, for resolving task
// positions: a deep copy without those tasks, discarded with the holder, or the project itself
// when none is marked.
#include "objects/model/SmartTransaction.h"
#include "objects/model/xcptref.h"
#include "workflowdata/model/WorkflowProject.h"

class SmartManager;

class ProjectWithoutMarkedTasks
{
public:
  ProjectWithoutMarkedTasks(SmartManager& db, xcptref<WorkflowProject> project) : mDb(db), mProject(project)
  {
    if (!project || !project->hasMarkedTasks())
      return;
    SmartTransaction copying(db);
    mCopy = xcptref<WorkflowProject>(project->deepClone(true));
    modify(mCopy)->removeMarkedTasks(false);
  }

  ~ProjectWithoutMarkedTasks()
  {
    if (!mCopy)
      return;
    SmartTransaction discarding(mDb);
    modify(mCopy)->shatter();
  }

  ProjectWithoutMarkedTasks(ProjectWithoutMarkedTasks const&) = delete;
  ProjectWithoutMarkedTasks& operator=(ProjectWithoutMarkedTasks const&) = delete;

  xcptref<WorkflowProject> get() const { return mCopy ? mCopy : mProject; }

private:
  SmartManager& mDb;
  xcptref<WorkflowProject> mProject;
  xcptref<WorkflowProject> mCopy;
};
