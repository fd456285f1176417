#pragma once
// The transaction of one task: its nesting, the object locks it holds and the objects it
// wrote. The metaobjects and the cache manager drive it; every operation runs with the object
// monitor held.
//
// A lock of a stored object is taken in this process first, then from the storage server for
// the session (unless the session holds it already from earlier work). Waits are limited by
// pessimistic_metaobject::lock_timeout_ms; a wait for transactions of this process that wait,
// directly or through others, for this one fails at once as a deadlock.
//
// A commit stores all that the transaction wrote or nothing, also when it writes several
// storages: those of one server commit together in two steps (wire::prepare), and a server
// that stops in between settles them when it starts again. Storages served by different
// servers cannot share a transaction: such a commit is refused, and nothing of it is stored.
// The commits of the process go one at a time; the object monitor is given up while they wait
// for the server.
#include <array>
#include <cstdint>
#include <vector>

class object;
class object_handle;

class task_transaction
{
public:
  // The calling task's transaction.
  static task_transaction& current();

  task_transaction() = default;
  // A task that ends inside a transaction gives up its locks; what it wrote is not stored.
  ~task_transaction();
  task_transaction(task_transaction const&) = delete;
  task_transaction& operator=(task_transaction const&) = delete;

  // Takes the object's read or write lock for this transaction unless it already holds it,
  // waiting while another transaction holds a conflicting one; the object is resident and its
  // image current on return. A transaction that holds the read lock of an object may take its
  // write lock. Throws odb_lock_error when the lock cannot be had (nothing is then taken).
  void lock_for_read(object_handle* handle);
  void lock_for_write(object_handle* handle);
  bool holds_write_lock(object_handle* handle) const;
  // Whether the transaction holds the object's write lock, or (without `write`) either lock, as
  // far as its table of held locks tells at once: false may still mean held. Read by the calling
  // task alone, without the monitor: only this task changes its transaction's locks.
  bool holds_at_once(object_handle* handle, bool write) const
  {
    uintptr_t const entry = held_table[held_slot(handle)];
    return entry == (reinterpret_cast<uintptr_t>(handle) | 1) ||
           (!write && entry == reinterpret_cast<uintptr_t>(handle));
  }
  // Opens a level for an access of an object whose lock the open transaction holds already, and
  // returns true; false (nothing done) when none is open or the lock is not known to be held.
  // Without the monitor: the lock keeps the object resident and counted, current for this
  // session, and out of other transactions' writes until the transaction ends.
  bool enter_held(object_handle* handle, bool write)
  {
    if (nesting == 0 || !holds_at_once(handle, write))
      return false;
    ++nesting;
    return true;
  }
  // Closes an inner level without the monitor and returns true; false (nothing done) for the
  // outermost one, whose end commits.
  bool leave_inner()
  {
    if (nesting <= 1)
      return false;
    --nesting;
    return true;
  }
  // How many locks the transaction has taken: a mark for give_back_read_locks.
  size_t lock_count() const { return locks.size(); }
  // Gives back the read locks (not the write locks) taken since the mark and that of `object`
  // before the transaction ends, for a lookup that took them and found that the object must
  // change: asking for its write lock afresh then waits behind another transaction that holds
  // the read lock and wants the write lock too, where promoting a read lock would be a
  // deadlock. The caller looks again under the write lock.
  void give_back_read_locks(size_t mark, object_handle* object);

  // An image that `become` replaced: freed when the transaction ends.
  void retire(object* image);

  // Ends the outermost level: commits, then releases every lock. When the commit fails the
  // locks are released all the same and the failure is thrown. A transaction that was
  // abandoned stores nothing: its written images are dropped and its locks released, and,
  // unless this end is itself an abort (`aborting`), odb_error tells the caller.
  void finish();
  // Marks the transaction abandoned: its outermost end stores nothing.
  void abandon();

  unsigned nesting = 0;
  bool aborting = false; // the end under way is an abort

private:
  // A lock taken by this transaction. The transaction holds one count on the handle per lock,
  // except for the write lock that a promotion added to a read lock.
  struct held
  {
    object_handle* handle;
    bool write;
    bool counted;
  };

  bool holds_read_lock(object_handle* handle) const;
  // Waits until no other transaction of this process holds a lock that conflicts with a read
  // (or, with `write`, any) lock of this one.
  void wait_in_process(object_handle* handle, bool write);
  bool blocked_by_others(object_handle* handle, bool write) const;
  bool waits_for_me(object_handle* handle, bool write, std::vector<task_transaction const*>& seen) const;
  void server_lock(object_handle* handle, bool write, bool promotion);
  void add_reader(object_handle* handle);
  void remove_reader(object_handle* handle);
  void ensure_resident(object_handle* handle);
  void commit();
  void drop_written();
  void release_all();
  static void release_written(object_handle* handle);

  // The held locks by handle for holds_at_once: a direct-mapped table of handles (the low bit
  // marks the write lock), filled as locks are taken and emptied as they go back. A lock that
  // another one pushed out of its slot is only looked up the long way.
  static constexpr size_t held_slots = 256;
  static size_t held_slot(object_handle const* handle)
  {
    auto const bits = reinterpret_cast<uintptr_t>(handle);
    return ((bits >> 4) ^ (bits >> 12)) % held_slots;
  }
  static constexpr size_t first_lock_room = 16;
  void add_lock(held lock);
  void note_held(object_handle* handle, bool write);
  void forget_held(object_handle* handle);

  std::vector<held> locks;
  std::array<uintptr_t, held_slots> held_table{};
  object_handle* waiting_for = nullptr; // while it waits in this process
  bool waiting_to_write = false;
  std::vector<object_handle*> written; // the stored objects written, in order of first write
  std::vector<object*> retired;
  bool abandoned = false;
};
