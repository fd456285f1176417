#include "platform/odb/ref.h"

#include "platform/odb/console.h"

object* object_access::begin(object_handle* handle, bool write)
{
  monitor_section locked(object_monitor::global_cs);
  object_handle::take(handle);
  try {
    metaobject* mop = handle->obj->mop;
    if (write)
      mop->begin_write(handle);
    else
      mop->begin_read(handle);
  } catch (...) {
    object_handle::release(handle);
    throw;
  }
  return handle->obj;
}

void object_access::end(object_handle* handle, metaobject* mop, bool write, int exceptions_at_begin)
{
  monitor_section locked(object_monitor::global_cs);
  try {
    if (write)
      mop->end_write(handle);
    else
      mop->end_read(handle);
  } catch (std::exception const& failure) {
    object_handle::release(handle);
    if (std::uncaught_exceptions() == exceptions_at_begin)
      throw;
    console::to_log("The end of a transaction failed while another error was handled: %s\n",
                    failure.what());
    return;
  }
  object_handle::release(handle);
}
