/*
 * Merges updates that arrive on one thread until another takes them, a mutex guarding both calls;
 * once an every-task update is pending, later names are dropped, since it covers them.
 */
#include "skillsets/workflow/PendingTaskChanges.h"

bool PendingTaskChanges::add(XStringList const* names)
{
  std::lock_guard<std::mutex> const guard(lock);
  // Read before the flag is set, so of several adds between two takes just the first returns true.
  bool const tell = !pending;
  pending = true;
  if (!names) {
    every = true;
    changed.clear();
    seen.clear();
  } else if (!every) {
    for (MeatIter it = names->getFirstHook(); !it.isNull();)
      if (char const* const name = names->getNext(it); seen.insert(name).second)
        changed.addLast(name);
  }
  return tell;
}

PendingTaskChanges::Taken PendingTaskChanges::take(XStringList& names)
{
  std::lock_guard<std::mutex> const guard(lock);
  Taken const taken = !pending ? Taken::Nothing : every ? Taken::Every : Taken::Names;
  names.addLast(changed);
  pending = every = false;
  changed.clear();
  seen.clear();
  return taken;
}
