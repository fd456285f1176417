#include "platform/odb/ref.h"

#include "platform/odb/console.h"
#include "platform/odb/transaction.h"

object* object_access::begin(object_handle* handle, bool write, bool& counted)
{
  task_transaction& transaction = task_transaction::current();
  if (transaction.enter_held(handle, write)) {
    counted = false;
    return handle->obj;
  }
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
  // The lock just taken counts for the access that an outer level encloses; the outermost one
  // keeps its count, since its end gives the lock back.
  counted = transaction.nesting <= 1 || !transaction.holds_at_once(handle, write);
  if (!counted)
    object_handle::release(handle);
  return handle->obj;
}

void object_access::end(object_handle* handle, metaobject* mop, bool write, bool counted, int exceptions_at_begin)
{
  if (!counted && task_transaction::current().leave_inner())
    return;
  monitor_section locked(object_monitor::global_cs);
  try {
    if (write)
      mop->end_write(handle);
    else
      mop->end_read(handle);
  } catch (std::exception const& failure) {
    if (counted)
      object_handle::release(handle);
    if (std::uncaught_exceptions() == exceptions_at_begin)
      throw;
    console::to_log("The end of a transaction failed while another error was handled: %s\n",
                    failure.what());
    return;
  } catch (...) {
    if (counted)
      object_handle::release(handle);
    throw;
  }
  if (counted)
    object_handle::release(handle);
}

object* object_access::lock(object_handle* handle, bool write)
{
  if (task_transaction::current().holds_at_once(handle, write))
    return handle->obj;
  bool counted = true;
  object* image = begin(handle, write, counted);
  end(handle, image->mop, write, counted, std::uncaught_exceptions());
  return handle->obj;
}
