#include "composerdata/WorkflowMonitor.h"

#include "officedata/documents/MonitorEvent.h"

SMART_REGISTER_CLASS(WorkflowMonitor)

// Everything a monitor holds is in its values and its action child.
bool WorkflowMonitor::write(char const*, GOODSinOut&)
{
  return true;
}

XString WorkflowMonitor::getName() const
{
  return getXString(kName, "");
}

XString WorkflowMonitor::getEventType() const
{
  return getXString(kType, "");
}

XString WorkflowMonitor::getEvent() const
{
  return getXString(kEvent, "");
}

void WorkflowMonitor::setName(char const* name)
{
  setValue(kName, name);
}

void WorkflowMonitor::setEventType(char const* type)
{
  setValue(kType, type);
}

void WorkflowMonitor::setEvent(char const* event)
{
  setValue(kEvent, event);
}

xcptref<MonitorAction> WorkflowMonitor::getAction() const
{
  xcptref<SmartObject> const action = getChildWithName(kAction);
  if (action && !action->isDerivedFrom(MonitorAction::GetType()))
    ThrowBadXcptRefTypecast(action.getHandle(), MonitorAction::self_class);
  return xcptref<MonitorAction>(action);
}

void WorkflowMonitor::setAction(xcptref<MonitorAction> action)
{
  if (getChildWithName(kAction))
    deleteChild(kAction);
  addChild(kAction, action);
}

bool WorkflowMonitor::do_event(MonitorEvent& event) const
{
  if (event.getType() != getEventType() || event.getName() != getEvent())
    return false;
  xcptref<SmartObject> const object = event.getObject();
  if (!object)
    return false;
  if (!evaluate(object))
    return false;
  modify(getAction())->action();
  return true;
}
