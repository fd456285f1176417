/*
 * Builds the paths of the calendar tree, checks fetched answers against its layout, and looks up,
 * replaces and collects entries in it. The static checks belong before an answer is stored,
 * because the update methods put what they are given under its path without looking at it. The
 * path builders are shared by lookup, adding and removal, so these agree on where an entry lives.
 * Nothing here locks.
 */
#include "calendardata/QuenbyCache.h"

#include "calendardata/Calendar.h"
#include "objects/model/SmartIterator.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <cstring>
#include <functional>

SMART_REGISTER_CLASS(QuenbyCache)

char const* const QuenbyCache::kCalendars = "Calendars";
char const* const QuenbyCache::kGroups = "Groups";
char const* const QuenbyCache::kDefaultMyGroup = "My Calendars";
char const* const QuenbyCache::kDefaultSharedGroup = "Shared Calendars";

namespace {

// Calls visit with each abstract child of node and its name, in child order.
void eachCacheChild(xcptref<SmartObject> const& node, std::function<void(XString const&, xcptref<SmartObject> const&)> const& visit)
{
  // The loop header has no step because next both returns the child and moves on.
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    visit(name, child);
  }
}

// A name of the cache's layout must stand as one branch of a path.
void checkCacheName(XString const& name, char const* what)
{
  // A name holding the separator would shift the levels: a calendar "a~b" of owner x would be
  // looked for as b below a.
  if (name.isEmpty() || std::strchr(name.getConst(), SmartPath::GetSeparator()))
    throw XException("The calendar centre sent a ") << what << " without a usable name.";
}

bool hasAbstractChildren(xcptref<SmartObject> const& node)
{
  return !node->getIterToFirstAbstractChild().isNull();
}

// Expects exactly the two levels owner and calendar; the first bad name or record throws and ends
// the walk.
void checkCalendarsBranch(xcptref<SmartObject> const& calendars)
{
  eachCacheChild(calendars, [](XString const& owner, xcptref<SmartObject> const& ofOwner) {
    checkCacheName(owner, "calendar owner");
    eachCacheChild(ofOwner, [](XString const& name, xcptref<SmartObject> const& calendar) {
      checkCacheName(name, "calendar");
      QuenbyCache::CheckCalendar(calendar);
    });
  });
}

} // namespace

bool QuenbyCache::write(char const*, GOODSinOut&)
{
  return true;
}

// The arguments come calendar first but the path owner first: ("Work", "ann") gives
// Calendars~ann~Work.
SmartPath QuenbyCache::GetCalendarPath(char const* calendar, char const* owner)
{
  SmartPath path(kCalendars);
  path.addBranch(owner);
  path.addBranch(calendar);
  return path;
}

SmartPath QuenbyCache::GetGroupPath(char const* group)
{
  SmartPath path(kGroups);
  path.addBranch(group);
  return path;
}

// Joins without checking the names, unlike GetCalendarPath, and takes null as empty. An empty
// calendar is of use: ("", "ann") gives "ann~", the prefix of all of ann's entries.
XString QuenbyCache::GetListName(char const* calendar, char const* owner)
{
  XString name(owner ? owner : "");
  char const separator[] = {SmartPath::GetSeparator(), 0};
  name << separator << (calendar ? calendar : "");
  return name;
}

void QuenbyCache::CheckCache(xcptref<SmartObject> const& answer)
{
  if (!answer || !answer->isOfType(GetType()))
    throw XException("The calendar centre sent no list of calendars.");
  // Both branches are optional, so a cache without children passes as a member without calendars;
  // a branch of another name is refused.
  eachCacheChild(answer, [](XString const& name, xcptref<SmartObject> const& branch) {
    if (name == kCalendars)
      checkCalendarsBranch(branch);
    else if (name == kGroups)
      eachCacheChild(branch, [](XString const& group, xcptref<SmartObject> const& entry) {
        checkCacheName(group, "calendar group");
        CheckGroup(entry);
      });
    else
      throw XException("The calendar centre sent an unknown branch in its list of calendars.");
  });
}

void QuenbyCache::CheckCalendar(xcptref<SmartObject> const& answer)
{
  if (!answer || !answer->isDerivedFrom(Calendar::GetType()))
    throw XException("The calendar centre sent no calendar.");
}

void QuenbyCache::CheckGroup(xcptref<SmartObject> const& answer)
{
  // Unlike a calendar, a group needs no particular class; its layout alone is checked.
  if (!answer)
    throw XException("The calendar centre sent no calendar group.");
  eachCacheChild(answer, [](XString const& owner, xcptref<SmartObject> const& ofOwner) {
    checkCacheName(owner, "calendar owner");
    eachCacheChild(ofOwner, [](XString const& name, xcptref<SmartObject> const& entry) {
      checkCacheName(name, "calendar");
      // An entry only marks membership, so one with children of its own does not fit the layout.
      if (hasAbstractChildren(entry))
        throw XException("The calendar centre sent a calendar group of an unknown layout.");
    });
  });
}

xcptref<SmartObject> QuenbyCache::getCalendar(char const* calendar, char const* owner) const
{
  return getChildWithName(GetCalendarPath(calendar, owner).getConst());
}

xcptref<SmartObject> QuenbyCache::getCalendarGroup(char const* group) const
{
  return getChildWithName(GetGroupPath(group).getConst());
}

void QuenbyCache::addCalendar(xcptref<SmartObject> calendar, char const* name, char const* owner)
{
  setNode(GetCalendarPath(name, owner).getConst(), calendar);
}

void QuenbyCache::addCalendarGroup(char const* group, xcptref<SmartObject> entry)
{
  setNode(GetGroupPath(group).getConst(), entry);
}

bool QuenbyCache::removeCalendar(char const* calendar, char const* owner)
{
  return deleteBranch(GetCalendarPath(calendar, owner).getConst());
}

bool QuenbyCache::removeCalendarGroup(char const* group)
{
  return deleteBranch(GetGroupPath(group).getConst());
}

bool QuenbyCache::renameCalendar(char const* newName, char const* owner, char const* oldName)
{
  // Looked up before the removal, since the old path leads nowhere afterwards.
  xcptref<SmartObject> const calendar = getCalendar(oldName, owner);
  if (!calendar)
    return false;
  removeCalendar(oldName, owner);
  addCalendar(calendar, newName, owner);
  return true;
}

// Adding comes after both removals, so the fetched calendar stays even if oldName equals calendar.
// After a rename from "Work" to "Job", both places are cleared and only "Job" is filled.
void QuenbyCache::updateCalendar(char const* calendar, char const* owner, xcptref<SmartObject> fetched,
                                 XString const& oldName)
{
  removeCalendar(calendar, owner);
  if (!oldName.isEmpty())
    removeCalendar(oldName.getConst(), owner);
  addCalendar(fetched, calendar, owner);
}

// Keeps the same order as updateCalendar, for the same reason.
void QuenbyCache::updateCalendarGroup(char const* group, xcptref<SmartObject> fetched, XString const& oldName)
{
  removeCalendarGroup(group);
  if (!oldName.isEmpty())
    removeCalendarGroup(oldName.getConst());
  addCalendarGroup(group, fetched);
}

void QuenbyCache::getSubscribersOf(XStringList const& calendars, XString2XStringMap& subscribers) const
{
  for (uint32_t i = 0; i < calendars.getLength(); ++i) {
    XStringList parts;
    parts.split(calendars.getAtIndex(i), SmartPath::GetSeparator());
    // Entries without an owner or a calendar, such as "Work" or "~Work", are skipped before a path
    // is made of them.
    if (parts.getLength() < 2 || !*parts.getFirst() || !*parts.getLast())
      continue;
    xcptref<SmartObject> const calendar = getChildWithName(SmartPath(kCalendars, parts.getFirst(), parts.getLast()).getConst());
    // A listed calendar that is not in the cache, or has no subscribers branch, adds nothing.
    xcptref<SmartObject> const ofCalendar = calendar ? calendar->getChildWithName(Calendar::kSubscribers) : nullptr;
    if (!ofCalendar)
      continue;
    XStringList names;
    ofCalendar->getChildNames(names);
    // The names become keys, so a member who subscribes to two of the calendars is entered once.
    subscribers.mergeFromList(names, "1");
  }
}
