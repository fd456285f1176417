/*
 * Grants, queues and takes back locks on objects, and numbers commits so that stale images show.
 * The public calls take the one mutex and hand over to private helpers, which expect it held and,
 * apart from the expirer's loop, do not take it. Who holds a lock is recorded twice, in the
 * object's entry and in the session's `held`, and both must change together. What frees a lock or
 * removes a waiting request then calls `pump`, which grants what has become possible. Entries,
 * queues, timers and watchers keep plain session pointers, so `release_all` must run before a
 * session is destroyed.
 */
#include "platform/odb/server/lock_table.h"

#include "platform/odb/server/client_session.h"
#include "platform/odb/wire.h"

#include <algorithm>

size_t lock_table::max_versions = size_t(1) << 20;

namespace {

uint8_t mode_held(client_session const& s, uint32_t index)
{
  // The stored byte also carries the revoke_sent flag; the mask leaves just the mode, so that
  // modes can be compared by size.
  auto found = s.held.find(index);
  return found == s.held.end() ? wire::lock_none : (found->second & 3);
}

// Room in a hash table for that many more entries at once, so that a large commit grows it once
// instead of once per doubling; still by doubling at least, so that small commits do not grow it
// by a few buckets each.
template <typename Table>
void make_room(Table& table, size_t added)
{
  size_t const wanted = table.size() + added;
  // With 128 buckets, a load factor of 1 and 100 entries, adding 10 changes nothing, while adding
  // 50 reserves max(150, 200) = 200.
  if (static_cast<float>(wanted) > static_cast<float>(table.bucket_count()) * table.max_load_factor())
    table.reserve(std::max(wanted, 2 * table.size()));
}

std::string index_list(std::vector<uint32_t> const& indexes)
{
  wire::writer out;
  out.u32(static_cast<uint32_t>(indexes.size()));
  for (uint32_t index : indexes)
    out.u32(index);
  return out.bytes;
}

} // namespace

// The thread runs as soon as it is constructed, so `expirer` must stay the last member declared:
// the loop uses the mutex, the timers and `stopping` at once.
lock_table::lock_table() : expirer([this] { expire_loop(); })
{
}

lock_table::~lock_table()
{
  {
    // Set under the lock, or the loop could test `stopping`, miss the change and then sleep
    // through the notification. The guard ends before the join, because the loop needs the lock to
    // wake up and leave.
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  timers_changed.notify_all();
  expirer.join();
}

uint64_t lock_table::version_of(uint32_t index) const
{
  auto found = versions.find(index);
  return found == versions.end() ? base_version : found->second;
}

void lock_table::touch(uint32_t index)
{
  if (tracking)
    touched.push_back(index);
}

bool lock_table::reader_list::contains(client_session* s) const
{
  return first == s || std::find(more.begin(), more.end(), s) != more.end();
}

bool lock_table::reader_list::has_other_than(client_session* s) const
{
  return (first && first != s) || std::any_of(more.begin(), more.end(), [s](client_session* reader) {
           return reader != s;
         });
}

// Does not look for duplicates: the caller makes sure that the session is not in the list yet.
void lock_table::reader_list::add(client_session* s)
{
  if (!first)
    first = s;
  else
    more.push_back(s);
}

void lock_table::reader_list::remove(client_session* s)
{
  more.erase(std::remove(more.begin(), more.end(), s), more.end());
  if (first != s)
    return;
  // The place in front must be refilled, since `empty` looks at `first` alone. Removing A from A,
  // {B, C} leaves B, {C}.
  first = nullptr;
  if (!more.empty()) {
    first = more.front();
    more.erase(more.begin());
  }
}

// Looks at the holders and not at the queue; whether a request may pass others is for the caller
// to decide. The session's own read lock does not stand in the way of its write.
bool lock_table::grantable(entry const& e, client_session* s, uint8_t mode) const
{
  if (e.writer && e.writer != s)
    return false;
  return mode != wire::lock_write || !e.readers.has_other_than(s);
}

void lock_table::grant(entry& e, client_session* s, uint8_t mode, uint32_t index)
{
  if (mode == wire::lock_write) {
    e.readers.remove(s);
    e.writer = s;
  } else if (e.writer != s && !e.readers.contains(s)) {
    e.readers.add(s);
  }
  uint8_t& held = s->held[index];
  // The larger mode stays, so a read granted to a writer does not weaken it. The mask also clears
  // revoke_sent: the holder of a fresh grant may be asked for it again.
  held = std::max<uint8_t>(held & 3, mode);
}

// Changes the entry alone; the caller removes the lock from the session's `held`.
void lock_table::drop_holder(entry& e, client_session* s)
{
  if (e.writer == s)
    e.writer = nullptr;
  e.readers.remove(s);
}

void lock_table::revoke_in_the_way(entry& e, client_session* s, uint8_t mode, uint32_t index)
{
  auto ask = [&](client_session* holder) {
    auto found = holder->held.find(index);
    // The flag keeps a holder from being asked once per waiting request, however often `pump`
    // comes by.
    if (found == holder->held.end() || (found->second & client_session::revoke_sent))
      return;
    found->second |= client_session::revoke_sent;
    holder->post(wire::revoke, index_list({index}));
  };
  if (e.writer && e.writer != s)
    ask(e.writer);
  if (mode == wire::lock_write) {
    e.readers.each([&](client_session* reader) {
      if (reader != s)
        ask(reader);
    });
  }
}

void lock_table::result(client_session* s, uint32_t index, uint8_t status)
{
  wire::writer out;
  out.u32(index);
  out.u8(status);
  out.u64(version_of(index));
  s->post(wire::lock_result, out.bytes);
}

// Erasing the entry ends every reference to it, so callers do this as their last step with it.
void lock_table::drop_if_unused(uint32_t index)
{
  auto found = entries.find(index);
  if (found != entries.end() && !found->second.writer && found->second.readers.empty() &&
      found->second.queue.empty())
    entries.erase(found);
}

// Grants what waits in order; a promotion may pass requests that cannot go yet.
void lock_table::pump(uint32_t index)
{
  auto found = entries.find(index);
  if (found == entries.end())
    return;
  entry& e = found->second;
  bool blocked = false;
  for (size_t i = 0; i < e.queue.size();) {
    // A copy, because the erase below moves the queue's elements.
    waiter const w = e.queue[i];
    // Say A reads, B waits to write and A then waits to promote. B cannot go and sets `blocked`;
    // A, the sole reader, passes it as a promotion. A plain request behind B would stay, even if
    // it were grantable.
    if (grantable(e, w.session, w.mode) && (!blocked || w.promotion)) {
      // The index stays as it is, since the next request moves into this place. The granted
      // request's timer is left behind; the expirer finds no match for it and drops it.
      e.queue.erase(e.queue.begin() + static_cast<std::ptrdiff_t>(i));
      grant(e, w.session, w.mode, index);
      result(w.session, index, wire::lock_granted);
      continue;
    }
    blocked = true;
    ++i;
  }
  // The grants above may have made new holders that stand in the way of those still waiting, so
  // these are asked right away.
  for (waiter const& w : e.queue)
    revoke_in_the_way(e, w.session, w.mode, index);
  drop_if_unused(index);
}

uint8_t lock_table::request(client_session& s, uint32_t index, uint8_t mode, bool promotion,
                            uint32_t limit_ms, uint64_t& version)
{
  std::lock_guard<std::mutex> guard(lock);
  touch(index);
  version = version_of(index);
  // The test runs with the mutex held, so it must not call back into this table.
  if (condemned && condemned(index))
    return wire::lock_gone;
  if (mode_held(s, index) >= mode)
    return wire::lock_granted;
  entry& e = entries[index];
  for (waiter const& w : e.queue) {
    if (w.session == &s)
      return wire::lock_queued; // the client asks once; a repeated request joins the first
  }
  // A newcomer queues behind those that wait even when the holders would allow it; otherwise a
  // stream of readers could keep a waiting writer out.
  if (grantable(e, &s, mode) && (e.queue.empty() || promotion)) {
    grant(e, &s, mode, index);
    return wire::lock_granted;
  }
  if (promotion) {
    for (waiter const& w : e.queue) {
      if (w.promotion)
        return wire::lock_deadlock;
    }
  }
  // A limit of zero means not to wait at all: nothing is queued and no holder is asked to give its
  // lock back.
  if (limit_ms == 0) {
    drop_if_unused(index);
    return wire::lock_timed_out;
  }
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  e.queue.push_back(waiter{&s, mode, promotion, deadline});
  // Worked out before the insertion. The expirer sleeps until the first deadline, so it needs
  // waking just when this one comes before it.
  bool const earliest = timers.empty() || deadline < timers.begin()->first;
  timers.emplace(deadline, std::make_pair(index, &s));
  if (earliest)
    timers_changed.notify_all();
  revoke_in_the_way(e, &s, mode, index);
  return wire::lock_queued;
}

void lock_table::withdraw(client_session& s, uint32_t index)
{
  // Names the strongest mode, so that `release` does not take it for a weaker lock given back and
  // keep the lock.
  release(s, {{index, wire::lock_write}});
}

bool lock_table::admit(client_session& s, uint32_t index, bool with_lock, uint8_t& held,
                       uint64_t& version)
{
  std::lock_guard<std::mutex> guard(lock);
  touch(index);
  // On this refusal `held` and `version` are left as the caller had them.
  if (condemned && condemned(index))
    return false;
  version = version_of(index);
  held = mode_held(s, index);
  if (with_lock && held == wire::lock_none && take_free_read(s, index))
    held = wire::lock_read;
  return true;
}

bool lock_table::take_free_read(client_session& s, uint32_t index)
{
  auto [found, made] = entries.try_emplace(index);
  entry& e = found->second;
  // Other readers do not matter here, but a waiting request does. A refusal implies that the entry
  // existed before, so no empty one is left behind. Callers check first that the session holds
  // nothing, or it would be listed twice.
  if (!made && (e.writer || !e.queue.empty()))
    return false;
  e.readers.add(&s);
  s.held[index] = wire::lock_read;
  return true;
}

std::vector<uint32_t> lock_table::grant_read_of_new(client_session& s,
                                                    std::vector<uint32_t> const& indexes)
{
  std::lock_guard<std::mutex> guard(lock);
  std::vector<uint32_t> refused;
  make_room(entries, indexes.size());
  make_room(s.held, indexes.size());
  for (uint32_t index : indexes) {
    // Objects that the session already holds in some mode are skipped and do not count as refused.
    if (mode_held(s, index) == wire::lock_none && !take_free_read(s, index))
      refused.push_back(index);
  }
  return refused;
}

void lock_table::release(client_session& s, std::vector<std::pair<uint32_t, uint8_t>> const& locks)
{
  std::lock_guard<std::mutex> guard(lock);
  for (auto const& [index, mode] : locks) {
    // An index that is not held, or is named twice, is passed over. A request of the session that
    // still waits for the object stays in the queue.
    auto mine = s.held.find(index);
    if (mine == s.held.end())
      continue;
    // A read lock given back while a write lock was being granted stays a write lock. When the
    // client was asked for the lock meanwhile, it may have taken the request for the read lock
    // it knew of, before it read the grant: it is asked again, or the requests that wait for
    // the lock would wait for one that nobody gives back.
    if ((mine->second & 3) > mode) {
      if (mine->second & client_session::revoke_sent) {
        // Cleared before `pump`, which would otherwise skip this holder as already asked.
        mine->second &= static_cast<uint8_t>(~client_session::revoke_sent);
        pump(index);
      }
      continue;
    }
    s.held.erase(mine);
    auto found = entries.find(index);
    if (found == entries.end())
      continue;
    drop_holder(found->second, &s);
    pump(index);
  }
}

void lock_table::release_all(client_session& s)
{
  std::lock_guard<std::mutex> guard(lock);
  std::vector<uint32_t> affected;
  // Each waiting request has a timer until it is settled, so the timers lead to all queues the
  // session is in. Timers left over from granted requests go too, and with them the last pointers
  // to the session there.
  for (auto timer = timers.begin(); timer != timers.end();) {
    if (timer->second.second != &s) {
      ++timer;
      continue;
    }
    uint32_t const index = timer->second.first;
    auto found = entries.find(index);
    if (found != entries.end()) {
      std::vector<waiter>& queue = found->second.queue;
      queue.erase(std::remove_if(queue.begin(), queue.end(),
                                 [&](waiter const& w) { return w.session == &s; }),
                  queue.end());
      affected.push_back(index);
    }
    timer = timers.erase(timer);
  }
  for (auto const& [index, mode] : s.held) {
    auto found = entries.find(index);
    if (found != entries.end()) {
      drop_holder(found->second, &s);
      affected.push_back(index);
    }
  }
  s.held.clear();
  // Pumped after all the session's requests and locks are gone, so that nothing is granted to a
  // session that is ending. An index listed twice does no harm, as `pump` returns when the entry
  // is gone.
  for (uint32_t index : affected)
    pump(index);
  for (uint32_t index : s.watched) {
    auto found = watchers.find(index);
    if (found == watchers.end())
      continue;
    std::vector<client_session*>& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), &s), list.end());
    if (list.empty())
      watchers.erase(found);
  }
  s.watched.clear();
}

bool lock_table::holds_write(client_session& s, uint32_t index)
{
  std::lock_guard<std::mutex> guard(lock);
  // A writer that was asked to give its lock back still counts until it has released it.
  return mode_held(s, index) == wire::lock_write;
}

uint64_t lock_table::committed(client_session& s, std::vector<uint32_t> const& indexes)
{
  std::lock_guard<std::mutex> guard(lock);
  uint64_t const version = ++last_commit;
  // Gathered per session, so that each watcher gets one message for the whole commit.
  std::unordered_map<client_session*, std::vector<uint32_t>> told;
  make_room(versions, indexes.size());
  for (uint32_t index : indexes) {
    versions[index] = version;
    touch(index);
    if (watchers.empty())
      continue;
    auto found = watchers.find(index);
    if (found == watchers.end())
      continue;
    std::vector<client_session*>& list = found->second;
    for (auto w = list.begin(); w != list.end();) {
      if (*w == &s) {
        ++w;
        continue;
      }
      // A watch ends with its first report, and the session must call `watch` again for the next.
      // The committing session's own watches stay.
      told[*w].push_back(index);
      (*w)->watched.erase(index);
      w = list.erase(w);
    }
    if (list.empty())
      watchers.erase(found);
  }
  for (auto const& [watcher, changed] : told)
    watcher->post(wire::modified, index_list(changed));
  if (versions.size() > max_versions) {
    // This commit's objects keep the right version without their entries: after commit 500 every
    // object reads as 500, and an image of version 321 no longer matches.
    base_version = version;
    versions.clear();
  }
  return version;
}

void lock_table::watch(client_session& s, uint32_t index, uint64_t client_version)
{
  std::lock_guard<std::mutex> guard(lock);
  touch(index);
  // Compared and registered under one lock, so no commit can slip in between unnoticed. An
  // outdated image is reported instead of being watched.
  if (client_version != wire::no_version && client_version != version_of(index)) {
    s.post(wire::modified, index_list({index}));
    return;
  }
  if (s.watched.insert(index).second)
    watchers[index].push_back(&s);
}

void lock_table::track(bool on)
{
  std::lock_guard<std::mutex> guard(lock);
  tracking = on;
  // Notes are dropped on switching either way, so take them before tracking is turned off.
  touched.clear();
  rewritten.clear();
}

void lock_table::written(std::vector<uint32_t> const& indexes)
{
  std::lock_guard<std::mutex> guard(lock);
  if (tracking)
    rewritten.insert(rewritten.end(), indexes.begin(), indexes.end());
}

std::vector<uint32_t> lock_table::take_written()
{
  std::lock_guard<std::mutex> guard(lock);
  std::vector<uint32_t> result;
  result.swap(rewritten);
  return result;
}

std::vector<uint32_t> lock_table::take_touched()
{
  std::lock_guard<std::mutex> guard(lock);
  std::vector<uint32_t> result;
  result.swap(touched);
  return result;
}

void lock_table::set_condemned(std::function<bool(uint32_t)> test)
{
  std::lock_guard<std::mutex> guard(lock);
  condemned = std::move(test);
}

void lock_table::reset()
{
  std::lock_guard<std::mutex> guard(lock);
  entries.clear();
  versions.clear();
  // The count goes on rather than back to zero: with a last commit of 40 the base becomes 41,
  // which no image handed out earlier can match. The sessions' own `held` and `watched` are not
  // touched.
  base_version = ++last_commit;
  watchers.clear();
  timers.clear();
}

void lock_table::expire_loop()
{
  std::unique_lock<std::mutex> guard(lock);
  while (!stopping) {
    if (timers.empty()) {
      // Every wake-up goes back to the top, as the timers may have changed or `stopping` been set
      // meanwhile.
      timers_changed.wait(guard);
      continue;
    }
    auto const next = timers.begin()->first;
    if (std::chrono::steady_clock::now() < next) {
      timers_changed.wait_until(guard, next);
      continue;
    }
    // Plain names, not a structured binding: the lambda below captures them.
    auto const index = timers.begin()->second.first;
    auto const session = timers.begin()->second.second;
    timers.erase(timers.begin());
    auto found = entries.find(index);
    if (found == entries.end())
      continue;
    std::vector<waiter>& queue = found->second.queue;
    // The deadline is compared too, because the session may have been granted this request and
    // queued anew. A timer for 5000 ms must not end a later request that runs until 7000 ms.
    auto w = std::find_if(queue.begin(), queue.end(), [&](waiter const& candidate) {
      return candidate.session == session && candidate.deadline == next;
    });
    if (w == queue.end())
      continue;
    queue.erase(w);
    result(session, index, wire::lock_timed_out);
    // The expired request may have held up others: with a reader in place and a writer timed out,
    // a reader queued behind it can now go.
    pump(index);
  }
}
