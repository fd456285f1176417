#pragma once
// What the task editor tells the project window that opened it after a commit: a new task to add to
// the project, and how the project's due date follows the task's. The project details window
// implements it; any other opener is only posted the editor's events.
#include "utility/PTime.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#endif

class TaskEditorOwner
{
public:
  virtual ~TaskEditorOwner() = default;

  virtual void addNewTaskToProject(xcptref<SmartObject> task) = 0;
  virtual void enableWidgets() = 0;
  // The project's due date moves by dueBy seconds (or days for a template), or is set to dateTo
  // (daysTo for a template, -1 for none); existingTask is false for a task just added.
  virtual void projectTaskDetailsChanged(long dueBy, PTime dateTo, long daysTo, bool existingTask) = 0;
};
