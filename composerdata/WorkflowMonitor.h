#pragma once
// A workflow monitor: a stored query that watches one kind of event ("MEvent") on one kind of
// object ("MType": MonitorEvent's "TContact", "TProject" or "TTask") and performs its action
// (the child "MAction") when such an event concerns an object that satisfies the query.
// Monitors are kept on the "Vevoruv" expert and arrive as imported branches.
//
// The caller holds read access for the getters and do_event, write access for the setters.
// getName and setName name the monitor's "MName" value, not the object's own name (which
// SmartObject::getName(Buffer&) still gives).
#include "composerdata/MonitorAction.h"
#include "objects/model/SmartQuery.h"

class MonitorEvent;

class WorkflowMonitor : public SmartQuery
{
  SMART_CLASS(WorkflowMonitor, SmartQuery)

public:
  static constexpr char const* kName = "MName";
  static constexpr char const* kType = "MType";
  static constexpr char const* kEvent = "MEvent";
  static constexpr char const* kAction = "MAction";

  using SmartObject::getName;
  // The values; empty when missing.
  XString getName() const;
  XString getEventType() const;
  XString getEvent() const;
  void setName(char const* name);
  void setEventType(char const* type);
  void setEvent(char const* event);

  // The child "MAction"; null when there is none.
  xcptref<MonitorAction> getAction() const;
  // action becomes the one child "MAction", in place of any earlier one.
  void setAction(xcptref<MonitorAction> action);

  // Fires when the event's type and name equal the monitor's (exactly), the event names an
  // object and the query holds for it: performs the action under write access and returns
  // true. A monitor that fires without an action throws "NULL SmartRef write dereference".
  virtual bool do_event(MonitorEvent& event) const;
};
