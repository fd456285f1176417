#pragma once
#include "platform/registry/RegistryResult.h"
#include "platform/registry/RegistryTextFormat.h"

#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

// One registry file and the root keys it holds. Readers get a consistent snapshot without a lock (the
// file is only ever replaced whole, by rename). A change is a read-modify-write under an exclusive
// flock on "<file>.lock": the file is read afresh under the lock, so no change of another process is
// lost, and written to a temporary file in the same folder, synced and renamed over the old one; the
// temporary files of writers killed before their rename are removed at the next write.
// A file that cannot be read as a registry is renamed to "<file>.corrupt-<time>" and reported.
class RegistryHive
{
public:
  using Change = std::function<RegistryResult(RegistryRootKeys& roots, bool& changed)>;

  // `fileMode` is given to the file and its lock file (0600 for a user's own file, 0644 for one that
  // other users read); the folders made for it get the matching search rights.
  RegistryHive(std::string path, std::vector<RegistryRoot> roots, mode_t fileMode);

  std::string const& path() const { return m_path; }

  // The file's content as it stands now; a file that does not exist yet holds empty roots.
  RegistryResult read(std::shared_ptr<RegistryRootKeys const>& out);
  // Applies `change` to the current content and writes the file when the change succeeded and set `changed`.
  RegistryResult modify(Change const& change);

private:
  struct FileIdentity
  {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(FileIdentity const& other) const;
  };
  struct Snapshot
  {
    std::shared_ptr<RegistryRootKeys> roots;
    FileIdentity identity;
    std::string stamp;
  };
  enum class LoadOutcome { Loaded, Corrupt, Failed };

  bool cacheIsCurrent() const;
  LoadOutcome load(Snapshot& out, std::string& problem, RegistryResult& failure) const;
  RegistryResult lock(int& lockFd) const;
  RegistryResult setAside(std::string const& problem);
  // Removes the temporary files of earlier writes that were killed before their rename (under the lock).
  void removeStaleTemporaries() const;
  RegistryResult write(Snapshot& snapshot) const;
  void remember(Snapshot const& snapshot);

  std::string const m_path;
  std::vector<RegistryRoot> const m_roots;
  mode_t const m_fileMode;
  std::mutex m_mutex;    // one reader or writer of this object at a time; the flock orders processes
  std::shared_ptr<RegistryRootKeys const> m_cached;
  FileIdentity m_cachedIdentity;
  std::string m_cachedStamp;
};
