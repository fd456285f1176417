#pragma once
// Metaobjects: how the accesses to an object lock it, and the transactions of a task.
//
// Each task (thread) has one transaction at a time. Its nesting counts the open
// begin_transaction calls and the open accesses; when the outermost one ends, the transaction
// commits: every stored object it wrote is stored, with every new object that those objects
// reach, and its locks are released. A task's cache manager (the task slot
// task_internals::tlsIndex, or the process's default manager while the slot is empty) is told
// each time a transaction of the task ends.
//
// The operations below are called with object_monitor::global_cs held (the reference layer
// holds it around every begin and end of an access that takes a lock); they may give it up while
// they wait. An access to an object whose lock the transaction holds already does not reach
// them: it only counts a level of the transaction (task_transaction::enter_held).
#include <atomic>
#include <cstddef>
#include <cstdint>

class object_handle;

enum transaction_isolation_level
{
  // Objects are read and written under locks held to the end of the transaction.
  serializable = 0,
};

class metaobject
{
public:
  virtual ~metaobject();

  virtual void begin_read(object_handle* handle) = 0;
  virtual void end_read(object_handle* handle) = 0;
  virtual void begin_write(object_handle* handle) = 0;
  virtual void end_write(object_handle* handle) = 0;
};

// Transactions without object locks: begin and end of a task's transaction, which every scheme
// shares.
class optimistic_metaobject : public metaobject
{
public:
  // Opens a (nested) transaction of the calling task.
  void begin_transaction();
  // Closes it; the outermost end commits. Throws odb_error when the commit is refused, or when
  // the transaction was abandoned at an inner level (then nothing is stored).
  void end_transaction();
  // Closes it without committing: nothing that the transaction wrote is stored (the written
  // images are dropped, to load again as stored) and its locks are released at its outermost
  // end, which an abort at an inner level makes an abort too. For a transaction that failed
  // part of the way, such as one that an exception leaves.
  void abort_transaction();
};

// Shared read and exclusive write locks per object, held by the task's transaction until it
// ends. A task that holds the read lock of an object may ask for its write lock (promotion).
class pessimistic_metaobject : public optimistic_metaobject
{
public:
  void begin_read(object_handle* handle) override;
  void end_read(object_handle* handle) override;
  void begin_write(object_handle* handle) override;
  void end_write(object_handle* handle) override;

  // A diagnostic: a promotion from a read lock to a write lock is logged and ends the process.
  static bool abort_on_read_lock_promotion;

  // How long an access waits for a lock that another transaction holds, in this process or at
  // the storage server, before it fails with odb_lock_error (milliseconds; 30 seconds unless
  // changed). A wait that could never end (transactions of this process that wait for each
  // other, or two sessions that both wait to promote their read locks of one object) fails at
  // once.
  static std::atomic<uint32_t> lock_timeout_ms;
};

extern pessimistic_metaobject pessimistic_scheme;

// The transaction cache of a database session: the hook through which a task's transactions
// end. One manager may serve every task attached to a session; the transaction state itself
// belongs to the calling task.
class cache_manager
{
public:
  cache_manager();
  virtual ~cache_manager();
  cache_manager(cache_manager const&) = delete;
  cache_manager& operator=(cache_manager const&) = delete;

  // Opens a (nested) transaction of the calling task.
  void begin_transaction();
  // Closes the calling task's innermost transaction; the outermost end commits. Throws
  // odb_error when the commit is refused (the task's locks are released all the same).
  virtual transaction_isolation_level end_transaction();
  // Closes it without committing (see optimistic_metaobject::abort_transaction); the end goes
  // through end_transaction, so that a subclass sees it.
  void abort_transaction();

  // The manager of the calling task: its slot, or the process's default manager.
  static cache_manager& current();
  // Whether the calling task has a transaction open.
  static bool in_transaction();

  // Accepted for the callers' sake: tasks are threads that run at once, so every task always
  // has a transaction of its own whatever the value.
  static int cooperative_mode;
};
