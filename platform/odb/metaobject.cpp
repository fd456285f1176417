#include "platform/odb/metaobject.h"

#include "platform/odb/object_monitor.h"
#include "platform/odb/task.h"
#include "platform/odb/transaction.h"

pessimistic_metaobject pessimistic_scheme;
bool pessimistic_metaobject::abort_on_read_lock_promotion = false;
std::atomic<uint32_t> pessimistic_metaobject::lock_timeout_ms{30000};
int cache_manager::cooperative_mode = 0;

namespace {

// Closes one level of the calling task's transaction; the outermost level is closed through the
// task's cache manager, so that a subclass sees every end of a transaction.
void end_level(task_transaction& transaction)
{
  if (transaction.nesting == 0)
    return;
  if (transaction.nesting == 1)
    cache_manager::current().end_transaction();
  else
    --transaction.nesting;
}

// An access counts as a level of the transaction from its begin, so that a failure to lock or
// load gives up what the begin took.
template<class Lock>
void begin_level(Lock lock)
{
  task_transaction& transaction = task_transaction::current();
  ++transaction.nesting;
  try {
    lock(transaction);
  } catch (...) {
    end_level(transaction);
    throw;
  }
}

} // namespace

metaobject::~metaobject() = default;

void optimistic_metaobject::begin_transaction()
{
  cache_manager::current().begin_transaction();
}

void optimistic_metaobject::end_transaction()
{
  cache_manager::current().end_transaction();
}

void optimistic_metaobject::abort_transaction()
{
  cache_manager::current().abort_transaction();
}

void pessimistic_metaobject::begin_read(object_handle* handle)
{
  monitor_section locked(object_monitor::global_cs);
  begin_level([handle](task_transaction& t) { t.lock_for_read(handle); });
}

void pessimistic_metaobject::end_read(object_handle*)
{
  monitor_section locked(object_monitor::global_cs);
  end_level(task_transaction::current());
}

void pessimistic_metaobject::begin_write(object_handle* handle)
{
  monitor_section locked(object_monitor::global_cs);
  begin_level([handle](task_transaction& t) { t.lock_for_write(handle); });
}

void pessimistic_metaobject::end_write(object_handle*)
{
  monitor_section locked(object_monitor::global_cs);
  end_level(task_transaction::current());
}

cache_manager::cache_manager() = default;

cache_manager::~cache_manager() = default;

void cache_manager::begin_transaction()
{
  monitor_section locked(object_monitor::global_cs);
  ++task_transaction::current().nesting;
}

transaction_isolation_level cache_manager::end_transaction()
{
  monitor_section locked(object_monitor::global_cs);
  task_transaction& transaction = task_transaction::current();
  if (transaction.nesting > 0 && --transaction.nesting == 0)
    transaction.finish();
  return serializable;
}

void cache_manager::abort_transaction()
{
  monitor_section locked(object_monitor::global_cs);
  task_transaction& transaction = task_transaction::current();
  if (transaction.nesting == 0)
    return;
  transaction.abandon();
  transaction.aborting = true;
  try {
    end_transaction();
  } catch (...) {
    transaction.aborting = false;
    throw;
  }
  transaction.aborting = false;
}

bool cache_manager::in_transaction()
{
  monitor_section locked(object_monitor::global_cs);
  return task_transaction::current().nesting > 0;
}

cache_manager& cache_manager::current()
{
  static cache_manager fallback;
  cache_manager* manager = task_internals::tlsIndex;
  return manager ? *manager : fallback;
}
