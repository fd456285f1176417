#pragma once
// CalendarEvents: the events of every calendar the member sees. Its children are named by owner;
// each holds one TaskBundle per calendar, named by the calendar, whose bundled task summaries are
// that calendar's events. The bundles are synchronised with the calendar centre's "getEvents".
#include "session/VeskserverComm.h"
#include "workflowdata/client/TaskList.h"

class Dispatch;
class WorkflowTask;

class CalendarEvents : public TaskList
{
  SMART_CLASS(CalendarEvents, TaskList)

public:
  // The workflow task group of a calendar's events: "Events: " and the calendar's name.
  static XString GetGroupName(char const* calendar);
  // The calendar of the event: the one whose group it is assigned to; empty for a task of no
  // calendar's group.
  static XString GetCalendarName(xcptref<WorkflowTask> const& event);

  // Calls fn with each event of the calendar of owner, in child order; nothing when there is
  // no bundle for them.
  void iterateOverEvents(void (*fn)(char const* name, xcptref<SmartObject> event, void const* arg),
                         char const* calendar, char const* owner, void const* arg) const;
  // The events of the calendar of owner have been fetched (its bundle is there).
  bool hasEventsOf(char const* calendar, char const* owner) const;
  // Brings the bundle of the calendar that the dispatched UpdateEventsMessage names up to date
  // over the dispatcher's session; calendar and owner receive the message's names. Makes the
  // owner child and the bundle first when missing. The result is the synchronisation's: true
  // when revisions came (their names appended to changes), false for a whole bundle. A failed
  // fetch throws and leaves the bundle as it was.
  // The events are read and changed only inside guard, which runs its argument under the lock of
  // their readers; no request is made inside it, nor with the events' own access held.
  static bool UpdateBundle(xcptref<CalendarEvents> const& events, Dispatch* dispatch, XString& calendar,
                           XString& owner, XStringList& changes, VeskserverComm::ReaderGuard const& guard);
};
