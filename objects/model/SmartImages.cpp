#include "objects/model/SmartImages.h"

#include "objects/model/SmartObject.h"
#include "platform/odb/database.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/storage.h"

void SmartImages::Drop(std::span<xcptref<SmartObject> const> objects)
{
  for (xcptref<SmartObject> const& object : objects) {
    object_handle* const handle = object.getHandle();
    // The monitor is taken for one object at a time: the other tasks go on between them.
    monitor_section const locked(object_monitor::global_cs);
    if (handle && handle->is_persistent())
      handle->storage->get_database()->get_cache().drop_with_dependents(handle);
  }
}
