#include "objects/model/SmartConstructionHold.h"

#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"

SmartConstructionHold::SmartConstructionHold(object* made) : handle(made ? made->hnd : nullptr)
{
  if (!handle)
    return;
  monitor_section locked(object_monitor::global_cs);
  ++handle->count;
}

SmartConstructionHold::~SmartConstructionHold()
{
  if (!handle)
    return;
  // Back to the count the object had, and never freed here: its maker has yet to take it.
  monitor_section locked(object_monitor::global_cs);
  --handle->count;
}
