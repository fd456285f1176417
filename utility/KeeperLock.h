#pragma once
// The lock of the one process that keeps a set of files (a state file, a database's storages):
// an exclusive flock on a lock file beside them, held for the keeper's life, which a second copy
// that could write the same files takes first and is refused at once. The keeper writes who it is
// ("process <pid>, port <port>") into the lock file, so that a copy refused can name it. The lock
// goes with the process however it ends (a kill, a crash); the lock file stays, as removing it
// would let a later copy lock a file of its own while a third still holds the old one.
#include <memory>
#include <string>

class KeeperLock
{
public:
  enum class Outcome
  {
    taken,        // this process keeps the files
    heldElsewhere // another process keeps them: refusal names it
  };

  // Takes the lock of the file at path (made, mode 0600, with its folder); who describes this
  // process ("process <pid>" when empty). heldElsewhere, with the keeper's description in holder,
  // when another process holds it; taken, with no lock held (null), when no lock file can be made
  // there (a folder this user may not write, where nothing can be written either).
  static Outcome Take(std::string const& path, std::string const& who, std::unique_ptr<KeeperLock>& lock,
                      std::string& holder);
  ~KeeperLock();
  KeeperLock(KeeperLock const&) = delete;
  KeeperLock& operator=(KeeperLock const&) = delete;

  // Says who keeps the files from now on, for copies refused later (a port learnt after the lock).
  void describe(std::string const& who);
  std::string const& path() const { return file; }

  // "process <pid of this process>".
  static std::string ThisProcess();

private:
  KeeperLock(std::string path, int descriptor);

  std::string file;
  int fd = -1;
};
