#pragma once
// QuenbyDazizuzo: the calendar data of the member's process, one instance. It holds the cache of
// calendars and groups (a QuenbyCache fetched whole from the calendar centre) and the events of
// the shown calendars (a CalendarEvents linked under no parent), both null until their first
// fetch, and keeps them current on the dispatcher's task when the update messages arrive:
//
//   GetCalendarsMessage     the whole cache again; the first time, one UpdateEventsMessage per
//                           shown calendar is queued
//   UpdateCalendarMessage   one calendar again (its old entry dropped after a rename)
//   UpdateCalGroupMessage   one group again
//   UpdateEventsMessage     the events bundle of one calendar
//
// The windows read on the GUI thread. The cache section, a recursive lock, guards both references
// and everything read or written through them; it is always taken before the database's object
// monitor, never inside it. Fetches run outside it, except the events fetch, which readers wait
// for. An answer that cannot stand as what was asked for changes nothing.
//
// The static callback lists tell the windows; a handler only posts an event to its window. Where
// a list passes an argument it is set on every handler for the run and null again after it:
//   McalendarsUpdatedCBs            the cache was replaced (each handler's own argument)
//   McalendarUpdatedCBs             XStringList*: owner, calendar[, old name]
//   McalendarGroupUpdatedCBs        XStringList*: group[, old name]
//   McalendarsEventsInvalidatedCBs  XString*: calendar, "\n", owner
//   McalendarErrorCBs               char const*: the error text of a failed refresh
//
// The member's "CalendarsToOmit" option (branch "QuenbyCentre") lists the hidden calendars as
// owner~calendar, one a line.
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <functional>
#include <mutex>

class CalendarEvents;
class Dispatch;
class QuenbyCache;
class SmartManager;
class SmartObject;
class XString2XStringMap;
class XStringList;

class QuenbyDazizuzo
{
public:
  using EventFn = void (*)(char const* name, xcptref<SmartObject> event, void const* arg);

  static char const* const kBranch;
  static char const* const kCalendarsToOmit;

  static CallBacks McalendarsUpdatedCBs;
  static CallBacks McalendarUpdatedCBs;
  static CallBacks McalendarGroupUpdatedCBs;
  static CallBacks McalendarsEventsInvalidatedCBs;
  static CallBacks McalendarErrorCBs;

  // Makes the instance of the member's database (a second call keeps the first) and binds the
  // update messages' callbacks to its refreshes.
  static void InitializePrimary(SmartManager& db);
  // XException "The calendar data were not initialized." when there is none.
  static QuenbyDazizuzo& Get();
  static bool IsPrimaryInitialized();
  // Unbinds the refreshes, waits for one under way and deletes the instance.
  static void Destroy();

  explicit QuenbyDazizuzo(SmartManager& db);
  virtual ~QuenbyDazizuzo();
  QuenbyDazizuzo(QuenbyDazizuzo const&) = delete;
  QuenbyDazizuzo& operator=(QuenbyDazizuzo const&) = delete;

  // Enters the cache section and gives the cache (null before the first list); every
  // checkoutCache is followed by one checkinCache on the same thread, which leaves it.
  xcptref<SmartObject> checkoutCache();
  void checkinCache();
  bool hasEventsCached();

  // Appends owner~calendar of every cached calendar the member does not omit, owners and their
  // calendars in the cache's order; nothing without a cache.
  void getCalendarsToShow(SmartManager& db, char const* member, XStringList& out);
  // The calendar a new event goes to when the member names none: the first of his own calendars
  // in his "My Calendars" group that he does not omit, else the first of his own shown; "" when
  // he shows none of his own.
  XString getDefaultCalendar(SmartManager& db, char const* member);
  // The calendar's colours; before the first list the default ones. The null-reference error
  // for a calendar the cache lacks.
  void getCalendarColors(char const* calendar, char const* owner, unsigned long& fontColor, unsigned long& backColor);
  void getSubscribersOf(XStringList const& calendars, XString2XStringMap& subscribers);
  // Calls fn with each event of the calendar; an empty owner is the member. Nothing before the
  // first events.
  void iterateOverEvents(EventFn fn, char const* calendar, char const* owner, void const* arg);

  static void GetCalendarsToOmit(SmartManager& db, char const* member, XStringList& out);
  static void GetCalendarsToOmit(SmartManager& db, char const* member, XString2XStringMap& out);
  static bool ShouldOmit(char const* calendar, char const* owner, XString2XStringMap& omitted);
  // Hides the calendar (once), or shows it again and queues a fetch of its events; the option is
  // stored again in either case.
  static void OmitCalendar(SmartManager& db, char const* member, char const* calendar, char const* owner, bool omit);

  // The refreshes, each with the Dispatch of the message that asked for it.
  void invalidateCalendars(void const* dispatch);
  void invalidateCalendar(void const* dispatch);
  void invalidateCalendarGroup(void const* dispatch);
  void invalidateEvents(void const* dispatch);

protected:
  xcptref<CalendarEvents> getEventsNoFail();
  // Queues a fetch of the events of every shown calendar whose events have not come yet.
  void postInvalidateEvents(Dispatch* dispatch);
  // Queues an UpdateEventsMessage from and to the member for the calendar, unless an equal one
  // waits.
  static void PostInvalidateEventsFor(char const* member, char const* calendar, char const* owner);

private:
  // What the update messages' callbacks are bound to: the refresh of the instance, if any.
  static void InvalidateCalendars(void const* dispatch);
  static void InvalidateCalendar(void const* dispatch);
  static void InvalidateCalendarGroup(void const* dispatch);
  static void InvalidateEvents(void const* dispatch);
  static void Refresh(void (QuenbyDazizuzo::*refresh)(void const*), void const* dispatch);
  bool hasCache();
  // Fetches the query over the dispatch's session; an answer that passes the check is handed,
  // under the section, to update with the cache, and then told runs with changed.
  using EntryUpdate = std::function<void(QuenbyCache& cache, xcptref<SmartObject> const& fetched)>;
  void replaceEntry(Dispatch const& dispatch, XString const& query, void (*check)(xcptref<SmartObject> const&),
                    EntryUpdate const& update, XStringList& changed, CallBacks& told);
  // Runs McalendarErrorCBs with the text.
  static void ReportError(char const* text);

  SmartManager& db;
  std::recursive_mutex cacheSection;
  xcptref<QuenbyCache> cache;
  xcptref<CalendarEvents> events;

  static QuenbyDazizuzo* Mprimary;
  static std::mutex MprimaryLock;
  // Held by a refresh and by Destroy, so that no refresh runs on a deleted instance.
  static std::recursive_mutex MrefreshLock;
};
