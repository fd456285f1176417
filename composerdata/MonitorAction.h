#pragma once
// What a workflow monitor does when it fires; subclasses do real work in action().
#include "objects/model/SmartObject.h"

class MonitorAction : public SmartObject
{
  SMART_CLASS(MonitorAction, SmartObject)

public:
  // Writes the log line "Action performed". The caller holds write access.
  virtual void action();
};
