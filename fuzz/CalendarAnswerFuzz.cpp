// Feeds arbitrary bytes to what the calendar data read from the calendar centre's answers, with
// every class of the calendar data registered: the import of a list of calendars or of one group
// must end in a branch or an exception (never a crash, a stall or a leak); a branch that passes
// the check of a list must stand every reading of the cache (calendars to show, colours,
// subscribers); one that passes the check of a group must merge into a cache as a group and come
// out again whole.
#include "calendardata/Calendar.h"
#include "calendardata/QuenbyCache.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every calendar of a checked list, read as the windows read it.
void readCache(xcptref<SmartObject> const& cache)
{
  XStringList names;
  xcptref<SmartObject> const calendars = cache->getChildWithName(QuenbyCache::kCalendars);
  if (calendars) {
    for (SmartIterator owners = calendars->getIterToFirstAbstractChild(); !owners.isNull();) {
      XString owner;
      xcptref<SmartObject> const ofOwner = owners.next(&owner);
      for (SmartIterator it = ofOwner->getIterToFirstAbstractChild(); !it.isNull();) {
        XString name;
        xcptref<Calendar> const calendar(it.next(&name));
        // The check let only calendars through.
        if (!calendar->isDerivedFrom(Calendar::GetType()))
          std::abort();
        if (xcptref<QuenbyCache>(cache)->getCalendar(name.getConst(), owner.getConst()).isNull())
          std::abort();
        names.addLast(QuenbyCache::GetListName(name.getConst(), owner.getConst()).getConst());
      }
    }
  }
  XString2XStringMap subscribers;
  xcptref<QuenbyCache>(cache)->getSubscribersOf(names, subscribers);
}

// A checked group, merged into a cache as the dispatcher merges it.
void mergeGroup(xcptref<SmartObject> const& group)
{
  xcptref<QuenbyCache> const cache(new QuenbyCache());
  modify(cache)->updateCalendarGroup("Fuzzed", group, XString("Old"));
  if (cache->getCalendarGroup("Fuzzed") != group)
    std::abort();
  QuenbyCache::CheckCache(xcptref<SmartObject>(cache));
  // The group is the caller's to break up.
  modify(cache)->removeCalendarGroup("Fuzzed");
  modify(cache)->shatter();
}

bool passes(void (*check)(xcptref<SmartObject> const&), xcptref<SmartObject> const& branch)
{
  try {
    check(branch);
    return true;
  } catch (XException const&) {
    return false;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  SmartManager session;
  xcptref<SmartObject> branch;
  try {
    branch = session.importFrom(XString(bytes.c_str()), nullptr, nullptr);
  } catch (XException const&) {
    return 0;
  }
  if (!passes(&QuenbyCache::CheckCache, branch) && !passes(&QuenbyCache::CheckGroup, branch) &&
      !passes(&QuenbyCache::CheckCalendar, branch)) {
    if (branch)
      modify(branch)->shatter();
    return 0;
  }
  try {
    if (passes(&QuenbyCache::CheckCache, branch))
      readCache(branch);
    else if (passes(&QuenbyCache::CheckGroup, branch))
      mergeGroup(branch);
  } catch (XException const&) {
    // A checked answer reads without an error.
    std::abort();
  }
  if (branch)
    modify(branch)->shatter();
  return 0;
}
