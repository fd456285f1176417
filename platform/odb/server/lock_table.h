#pragma once
// The locks, versions and watches of one storage, shared by its sessions (see wire.h for what
// the clients see of them).
//
// Locks: per object a writer or any number of readers, and a queue of waiting requests, each
// with its time limit. A request that must wait asks the holders that stand in its way to give
// their locks back (revoke), once per lock granted; a holder that answers with a weaker lock
// than it holds (it had not yet read the grant of the stronger one) is asked again. Waiting
// requests are granted in order, except that a session that holds the read lock and asks to
// write (a promotion) goes before others; two sessions that both wait to promote their read
// locks of one object would wait for each other for ever, so the second is refused at once
// (deadlock).
//
// Versions: every commit has a number, and each object it stores takes that number as its
// version. Versions are kept in memory for the objects changed since the start; any other
// object has the base version. When the table grows past its limit it is emptied and the base
// becomes the last commit's number: images older than that are then taken as stale once, which
// costs a reload and never a lost change.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <memory_resource>
#include <unordered_map>
#include <vector>

class client_session;

class lock_table
{
public:
  lock_table();
  ~lock_table();
  lock_table(lock_table const&) = delete;
  lock_table& operator=(lock_table const&) = delete;

  // A lock request (wire::lock_mode, promotion flag, time limit). Answers with a wire::lock_status
  // and the object's current version; a queued request is settled later with a lock_result.
  uint8_t request(client_session& s, uint32_t index, uint8_t mode, bool promotion,
                  uint32_t limit_ms, uint64_t& version);
  // Gives a lock that was just granted back (the object turned out not to exist).
  void withdraw(client_session& s, uint32_t index);
  // Before a record goes to a client: its version, and the read lock when wanted and free
  // (`held` is the mode the session then holds). False when the object is being collected
  // and must be sent as missing.
  bool admit(client_session& s, uint32_t index, bool with_lock, uint8_t& held, uint64_t& version);
  // Gives locks back: each index with the mode the client gave back (a stronger lock, granted
  // meanwhile, stays).
  void release(client_session& s, std::vector<std::pair<uint32_t, uint8_t>> const& locks);
  // Everything of a session that ends: its locks, waiting requests and watches.
  void release_all(client_session& s);

  // Whether a commit of that session may store that object (it holds the write lock).
  bool holds_write(client_session& s, uint32_t index);
  // A commit's objects are stored: they take a new version, which is returned; the other
  // sessions that watch any of them are told.
  uint64_t committed(client_session& s, std::vector<uint32_t> const& indexes);
  // The session's read locks of the new objects that its commit just stored, each where no
  // other session holds or waits for a lock of it; returns those that could not be given.
  std::vector<uint32_t> grant_read_of_new(client_session& s, std::vector<uint32_t> const& indexes);
  // Watches an object for the session; an out-of-date version is reported at once.
  void watch(client_session& s, uint32_t index, uint64_t client_version);

  // Garbage collection: while tracking, every object admitted, locked, committed or watched
  // is noted, and so is every object that a commit writes (`written`, called while the commit
  // holds the storage's writer); `take_touched` and `take_written` hand the notes over. While
  // `condemned` is set, objects for which it answers true count as missing.
  void track(bool on);
  void written(std::vector<uint32_t> const& indexes);
  std::vector<uint32_t> take_touched();
  std::vector<uint32_t> take_written();
  void set_condemned(std::function<bool(uint32_t)> test);

  // Drops every lock, watch and version (after a recovery, when no session is left).
  void reset();

  // How many versions are kept before the base moves up.
  static size_t max_versions;

private:
  struct waiter
  {
    client_session* session;
    uint8_t mode;
    bool promotion;
    std::chrono::steady_clock::time_point deadline;
  };
  // The sessions that hold the read lock of an object: nearly always one, kept in place, so
  // that the read locks of a commit's new objects cost no allocation of their own.
  class reader_list
  {
  public:
    bool empty() const { return first == nullptr; }
    bool contains(client_session* s) const;
    // Whether a session other than s is among them.
    bool has_other_than(client_session* s) const;
    void add(client_session* s);
    void remove(client_session* s);
    template <typename Visit> void each(Visit visit) const
    {
      if (first)
        visit(first);
      for (client_session* reader : more)
        visit(reader);
    }

  private:
    client_session* first = nullptr;
    std::vector<client_session*> more;
  };
  struct entry
  {
    client_session* writer = nullptr;
    reader_list readers;
    std::vector<waiter> queue;
  };
  using timer_map =
    std::multimap<std::chrono::steady_clock::time_point, std::pair<uint32_t, client_session*>>;

  uint64_t version_of(uint32_t index) const;
  bool grantable(entry const& e, client_session* s, uint8_t mode) const;
  void grant(entry& e, client_session* s, uint8_t mode, uint32_t index);
  void drop_holder(entry& e, client_session* s);
  // Gives the session the read lock when nobody holds or waits for a lock of the object.
  bool take_free_read(client_session& s, uint32_t index);
  void revoke_in_the_way(entry& e, client_session* s, uint8_t mode, uint32_t index);
  void pump(uint32_t index);
  void drop_if_unused(uint32_t index);
  void touch(uint32_t index);
  void result(client_session* s, uint32_t index, uint8_t status);
  void expire_loop();

  std::mutex lock;
  // The tables' nodes come from a pool kept for the table's life (used under `lock` only): a
  // commit's new objects each get an entry and a version, which would otherwise be an allocation
  // of their own each.
  std::pmr::unsynchronized_pool_resource nodes;
  std::pmr::unordered_map<uint32_t, entry> entries{&nodes};
  std::pmr::unordered_map<uint32_t, uint64_t> versions{&nodes};
  uint64_t base_version = 0;
  uint64_t last_commit = 0;
  std::unordered_map<uint32_t, std::vector<client_session*>> watchers;
  bool tracking = false;
  std::vector<uint32_t> touched;
  std::vector<uint32_t> rewritten;
  std::function<bool(uint32_t)> condemned;

  timer_map timers;
  std::condition_variable timers_changed;
  bool stopping = false;
  std::thread expirer;
};
