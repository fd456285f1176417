/*
 * Keeps event bundles in a tree of owner, then calendar, and refreshes one bundle from the server
 * when an update message names it. Readers walk the same two levels but create nothing, while
 * UpdateBundle makes missing levels. Events are tied to their calendar through an assigned group
 * whose name carries a fixed prefix.
 */
#include "calendardata/CalendarEvents.h"

#include "calendardata/CalendarUpdateMessages.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartBundle.h"
#include "objects/services/SyncedBundle.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstring>

SMART_REGISTER_CLASS(CalendarEvents)

bool CalendarEvents::write(char const*, GOODSinOut&)
{
  return true;
}

XString CalendarEvents::GetGroupName(char const* calendar)
{
  XString name("Events: ");
  // Null yields the bare prefix, which GetCalendarName relies on to recognise and strip it.
  name << (calendar ? calendar : "");
  return name;
}

XString CalendarEvents::GetCalendarName(xcptref<WorkflowTask> const& event)
{
  XString group;
  XString department;
  XString const prefix = GetGroupName(nullptr);
  if (!event || !event->getAssignedGroup(group, department) || std::strncmp(group.getConst(), prefix.getConst(), prefix.getLength()) != 0)
    return XString();
  // "Events: Holidays" loses its 8 prefix characters and gives "Holidays"; a group of just the
  // prefix gives an empty name, the same result as for a task that is no event.
  return XString(group.getConst() + prefix.getLength());
}

void CalendarEvents::iterateOverEvents(void (*fn)(char const* name, xcptref<SmartObject> event, void const* arg),
                                       char const* calendar, char const* owner, void const* arg) const
{
  // Both names are needed as path steps, so fn is not called if either is null or empty.
  if (!calendar || !*calendar || !owner || !*owner)
    return;
  xcptref<SmartObject> const ownerEvents = getChildWithName(owner);
  if (!ownerEvents)
    return;
  xcptref<SmartObject> const bundle = ownerEvents->getChildWithName(calendar);
  if (!bundle)
    return;
  xcptref<SmartObject> const events = bundle->getChildWithName(SmartBundle::kBundledChildren);
  if (events)
    events->iterateChildren(fn, arg);
}

// Tells whether a bundle exists, even one without events; the lookup goes by owner first, despite
// the parameter order.
bool CalendarEvents::hasEventsOf(char const* calendar, char const* owner) const
{
  xcptref<SmartObject> const ownerEvents = getChildWithName(owner);
  return ownerEvents && ownerEvents->getChildWithName(calendar);
}

bool CalendarEvents::UpdateBundle(xcptref<CalendarEvents> const& events, Dispatch* dispatch, XString& calendar,
                                  XString& owner, XStringList& changes, VeskserverComm::ReaderGuard const& guard)
{
  xcptref<Message> const message = dispatch->getMessage();
  calendar = message->getXString(UpdateEventsMessage::kCalendar, "");
  owner = message->getXString(UpdateEventsMessage::kOwner, "");
  XString arguments("&calendar=");
  // Escaping keeps an & or = inside a name from being read as a parameter separator.
  arguments << DadavediVuraraAPI::URLsafe(calendar.getConst()).getConst() << "&owner=" << DadavediVuraraAPI::URLsafe(owner.getConst()).getConst();
  Dispatcher& comm = dispatch->getDispatcher();
  // Finding or creating the bundle and running the merge both happen inside the caller's guard,
  // with the transaction object alive until run returns. The lambda captures by reference, so
  // calendar and owner must be filled before synchronizeBundle gets it.
  VeskserverComm::BundleGuard const bundleGuard = [&](auto const& run) {
    guard([&] {
      SmartTransaction merging(comm.getDB());
      xcptref<SmartObject> const ownerEvents = modify(events)->getChildWithNameNoFail(owner.getConst(), nullptr);
      xcptref<SmartObject> const bundle =
        modify(ownerEvents)->getChildWithNameNoFail(calendar.getConst(), TaskBundle::GetType());
      run(SyncedBundle::From(bundle));
    });
  };
  return comm.synchronizeBundle(bundleGuard, "getEvents", arguments.getConst(), &changes);
}
