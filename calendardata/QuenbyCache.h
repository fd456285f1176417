#pragma once
// QuenbyCache: every calendar and calendar group the member can see, as the calendar centre
// sends it whole:
//
//   Calendars~owner~calendar        one Calendar per calendar
//   Groups~group~owner~calendar     one entry per calendar of the group (the record itself is
//                                   the one under "Calendars")
//
// Lists name a calendar owner~calendar. Every operation works on the cache object itself: the
// caller holds the access it needs (read for the const ones). The checks say whether an answer of
// the centre can stand as a cache, a calendar or a group; they throw XException with the reason.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "utility/XString.h"

class XString2XStringMap;
class XStringList;

class QuenbyCache : public SmartObject
{
  SMART_CLASS(QuenbyCache, SmartObject)

public:
  static char const* const kCalendars;
  static char const* const kGroups;
  // The two groups the calendar tree always shows.
  static char const* const kDefaultMyGroup;
  static char const* const kDefaultSharedGroup;

  // "Calendars"~owner~calendar; SmartException for an empty name or one holding "~".
  static SmartPath GetCalendarPath(char const* calendar, char const* owner);
  // "Groups"~group, with the same check.
  static SmartPath GetGroupPath(char const* group);
  // owner~calendar, as lists name calendars.
  static XString GetListName(char const* calendar, char const* owner);

  // The answer of "getCalendars": a QuenbyCache holding nothing but the two branches, each in
  // its layout, every calendar a Calendar and every name a single branch.
  static void CheckCache(xcptref<SmartObject> const& answer);
  // The answer of "getCalendar": a Calendar.
  static void CheckCalendar(xcptref<SmartObject> const& answer);
  // The answer of "getCalendarGroup": owners holding calendar entries, nothing below those.
  static void CheckGroup(xcptref<SmartObject> const& answer);

  xcptref<SmartObject> getCalendar(char const* calendar, char const* owner) const;
  xcptref<SmartObject> getCalendarGroup(char const* group) const;
  void addCalendar(xcptref<SmartObject> calendar, char const* name, char const* owner);
  void addCalendarGroup(char const* group, xcptref<SmartObject> entry);
  bool removeCalendar(char const* calendar, char const* owner);
  bool removeCalendarGroup(char const* group);
  // Moves the calendar oldName of owner to newName; false when there is none.
  bool renameCalendar(char const* newName, char const* owner, char const* oldName);
  // The fetched calendar replaces calendar of owner, and oldName of owner when not empty.
  void updateCalendar(char const* calendar, char const* owner, xcptref<SmartObject> fetched, XString const& oldName);
  void updateCalendarGroup(char const* group, xcptref<SmartObject> fetched, XString const& oldName);
  // Enters the subscribers of every listed calendar there is, with the value "1".
  void getSubscribersOf(XStringList const& calendars, XString2XStringMap& subscribers) const;
};
