#pragma once
// What the inbox changed in a task list since the page last took it: every task (a whole
// transfer) or the tasks of some names. The inbox's updates come on its own thread, each at once;
// the page is told once and takes all that came meanwhile in one go, so that a burst of updates
// costs the window one refresh, not one per update waiting in its queue.
#include "utility/XStringList.h"

#include <mutex>
#include <string>
#include <unordered_set>

class PendingTaskChanges
{
public:
  enum class Taken
  {
    Nothing,
    Names,
    Every
  };

  // Notes an update: the changed names, or every task when names is null. True when nothing was
  // pending, so that the page must be told (any thread).
  bool add(XStringList const* names);
  // Takes what is pending, leaving nothing: the names are appended to names, each once, in the
  // order they first came (none with Every).
  Taken take(XStringList& names);

private:
  std::mutex lock;
  bool pending = false;
  bool every = false;
  XStringList changed;
  std::unordered_set<std::string> seen;
};
