#include "officedata/documents/NewRecordHold.h"

#include "objects/model/SmartObject.h"
#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"

NewRecordHold::NewRecordHold(SmartObject* made) : handle(made->hnd)
{
  monitor_section locked(object_monitor::global_cs);
  ++handle->count;
}

NewRecordHold::~NewRecordHold()
{
  // Not object_handle::release: at 0 that would free the object its maker is about to take.
  monitor_section locked(object_monitor::global_cs);
  --handle->count;
}
