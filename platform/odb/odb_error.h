#pragma once
#include <stdexcept>
#include <string>

// A failure of the object database: lost or refused connection, a refused commit, an object
// whose class this process does not know, a malformed record.
class odb_error : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// A commit that the storage server refused because the disk of its file has no room: nothing of
// the transaction is stored, and the session goes on.
class odb_full_error : public odb_error
{
public:
  using odb_error::odb_error;
};

// A lock that could not be had. The message begins with one of the texts below, followed by a
// colon and the object ("Lock wait timed out: object 0:65537 ..."), so callers may tell the two
// apart by text as well as by `reason`. The transaction that asked goes on; what it locked
// before stays locked until it ends.
class odb_lock_error : public odb_error
{
public:
  enum reason_t
  {
    // Another transaction (of this process or another session) held a conflicting lock for
    // longer than pessimistic_metaobject::lock_timeout_ms.
    timed_out,
    // Waiting would never end: the transactions that hold the object wait for this one.
    deadlock,
  };

  static constexpr char const* timeout_text = "Lock wait timed out";
  static constexpr char const* deadlock_text = "Deadlock";

  odb_lock_error(reason_t why, std::string const& object_name)
    : odb_error(why == timed_out
                  ? std::string(timeout_text) + ": object " + object_name +
                      " stayed locked by another transaction"
                  : std::string(deadlock_text) + ": object " + object_name +
                      " is locked by a transaction that waits for this one"),
      why(why)
  {
  }

  reason_t reason() const { return why; }

private:
  reason_t why;
};
