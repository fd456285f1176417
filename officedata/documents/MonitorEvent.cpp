#include "officedata/documents/MonitorEvent.h"

MonitorEvent::MonitorEvent(char const* eventName, char const* eventType, xcptref<SmartObject> eventObject)
  : name(eventName ? eventName : ""), type(eventType ? eventType : ""), object(std::move(eventObject))
{
}
