#pragma once
// SmartTask: a persistent task that a TaskScheduler runs at or after the time for which it was
// queued. A task class overrides execute, or createDelegate to have a delegate run it; the
// scheduler deletes the delegate after the run. Both run under write access to the task, on the
// scheduler's session.
#include "objects/model/SmartObject.h"

class SmartManager;
class SmartTaskDelegate;
class TaskScheduler;

class SmartTask : public SmartObject
{
  SMART_CLASS(SmartTask, SmartObject)

public:
  // The reference to a task: throws the typecast SmartException when object is none (a null
  // reference stays null).
  static xcptref<SmartTask> From(xcptref<SmartObject> const& object);

  // A new delegate that runs the task instead of execute, owned by the caller; null here.
  virtual SmartTaskDelegate* createDelegate() const;
  // Does nothing here.
  virtual void execute(SmartManager& session, TaskScheduler& scheduler);
};

// What runs a task that supplies it.
class SmartTaskDelegate
{
public:
  SmartTaskDelegate();
  virtual ~SmartTaskDelegate();
  SmartTaskDelegate(SmartTaskDelegate const&) = delete;
  SmartTaskDelegate& operator=(SmartTaskDelegate const&) = delete;

  // Does nothing here.
  virtual void execute(xcptref<SmartTask> task, SmartManager& session, TaskScheduler& scheduler);
};
