#pragma once
// MonitorEvent: what a workflow monitor is told of: the event's name, the type of what it
// concerns (kContactType, kProjectType, kTaskType) and that object, when there is one.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class MonitorEvent
{
public:
  static constexpr char const* kContactType = "TContact";
  static constexpr char const* kProjectType = "TProject";
  static constexpr char const* kTaskType = "TTask";

  MonitorEvent(char const* name = nullptr, char const* type = nullptr,
               xcptref<SmartObject> object = xcptref<SmartObject>());
  MonitorEvent(MonitorEvent const& other) = default;
  MonitorEvent& operator=(MonitorEvent const& other) = default;

  XString const& getName() const { return name; }
  XString const& getType() const { return type; }
  xcptref<SmartObject> getObject() const { return object; }

private:
  XString name;
  XString type;
  xcptref<SmartObject> object;
};
