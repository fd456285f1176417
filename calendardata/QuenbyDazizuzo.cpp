/*
 * Holds the member's calendars and events in one singleton and renews them when refresh messages
 * arrive. A bound static callback passes through Refresh to a member function, which fetches over
 * the dispatcher's session, changes the data under cacheSection and then tells the registered
 * callbacks with that section released. MrefreshLock spans a whole refresh, while MprimaryLock
 * covers just the singleton pointer; where both are needed, MrefreshLock is taken first. A new
 * calendar list also queues event requests through the outbox, which come back later as refreshes
 * of their own.
 */
#include "calendardata/QuenbyDazizuzo.h"

#include "calendardata/Calendar.h"
#include "calendardata/CalendarEvents.h"
#include "calendardata/CalendarUpdateMessages.h"
#include "calendardata/LineList.h"
#include "calendardata/QuenbyCache.h"
#include "calendardata/QuenbyCentreAPI.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

#include <cstring>
#include <string>

char const* const QuenbyDazizuzo::kBranch = "QuenbyCentre";
char const* const QuenbyDazizuzo::kCalendarsToOmit = "CalendarsToOmit";

CallBacks QuenbyDazizuzo::McalendarsUpdatedCBs;
CallBacks QuenbyDazizuzo::McalendarUpdatedCBs;
CallBacks QuenbyDazizuzo::McalendarGroupUpdatedCBs;
CallBacks QuenbyDazizuzo::McalendarsEventsInvalidatedCBs;
CallBacks QuenbyDazizuzo::McalendarErrorCBs;

QuenbyDazizuzo* QuenbyDazizuzo::Mprimary = nullptr;
std::mutex QuenbyDazizuzo::MprimaryLock;
std::recursive_mutex QuenbyDazizuzo::MrefreshLock;

namespace {

// The fetched answer that did not pass its check goes again.
void discardAnswer(xcptref<SmartObject> const& answer)
{
  // A check may have failed because there was no answer at all; then there is nothing to discard.
  if (answer)
    SmartHammer::ShatterInstantly(answer);
}

// Fetches the query from the calendar centre over the dispatcher's session and checks the answer;
// an answer that fails the check is discarded and the check's error thrown.
xcptref<SmartObject> fetchChecked(Dispatch const& dispatch, char const* query, void (*check)(xcptref<SmartObject> const&))
{
  xcptref<SmartObject> const answer =
    dispatch.getDispatcher().getObjectsFromServer(QuenbyCentreAPI::kVendor, QuenbyCentreAPI::kExpert, query);
  // On success the answer passes to the caller; on failure no one else would hold it, so it is
  // discarded here before the same exception goes on.
  try {
    check(answer);
  } catch (XException const&) {
    discardAnswer(answer);
    throw;
  }
  return answer;
}

} // namespace

// The singleton -------------------------------------------------------------------------------------

void QuenbyDazizuzo::InitializePrimary(SmartManager& db)
{
  {
    std::lock_guard<std::mutex> const guard(MprimaryLock);
    // A second call changes nothing and does not bind again.
    if (Mprimary)
      return;
    Mprimary = new QuenbyDazizuzo(db);
  }
  // Bound only once the instance exists, so a message that arrives earlier finds an empty callback
  // instead of a missing singleton.
  CallBack bound;
  bound.setCallBack(&InvalidateCalendars, nullptr);
  RefreshCallBacks::Bind(GetCalendarsMessage::MgetCalendarsCB, bound);
  bound.setCallBack(&InvalidateCalendar, nullptr);
  RefreshCallBacks::Bind(UpdateCalendarMessage::MretrieveCalendarCB, bound);
  bound.setCallBack(&InvalidateCalendarGroup, nullptr);
  RefreshCallBacks::Bind(UpdateCalGroupMessage::MretrieveGroupCB, bound);
  bound.setCallBack(&InvalidateEvents, nullptr);
  RefreshCallBacks::Bind(UpdateEventsMessage::MretrieveEventsCB, bound);
}

QuenbyDazizuzo& QuenbyDazizuzo::Get()
{
  // The lock covers reading the pointer, not the use of the object: the reference is valid only
  // until Destroy.
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  if (!Mprimary)
    throw XException("The calendar data were not initialized.");
  return *Mprimary;
}

bool QuenbyDazizuzo::IsPrimaryInitialized()
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  return Mprimary != nullptr;
}

void QuenbyDazizuzo::Destroy()
{
  // Unbinding comes first so that newly arriving messages no longer start a refresh.
  CallBack const unbound;
  RefreshCallBacks::Bind(GetCalendarsMessage::MgetCalendarsCB, unbound);
  RefreshCallBacks::Bind(UpdateCalendarMessage::MretrieveCalendarCB, unbound);
  RefreshCallBacks::Bind(UpdateCalGroupMessage::MretrieveGroupCB, unbound);
  RefreshCallBacks::Bind(UpdateEventsMessage::MretrieveEventsCB, unbound);
  QuenbyDazizuzo* gone = nullptr;
  {
    // Waits for a refresh running on another thread to end, so the instance is not deleted under
    // it. One that starts later finds the null pointer and returns.
    std::lock_guard<std::recursive_mutex> const refreshing(MrefreshLock);
    std::lock_guard<std::mutex> const guard(MprimaryLock);
    gone = Mprimary;
    Mprimary = nullptr;
  }
  delete gone;
}

QuenbyDazizuzo::QuenbyDazizuzo(SmartManager& db) : db(db)
{
}

QuenbyDazizuzo::~QuenbyDazizuzo() = default;

void QuenbyDazizuzo::InvalidateCalendars(void const* dispatch)
{
  Refresh(&QuenbyDazizuzo::invalidateCalendars, dispatch);
}

void QuenbyDazizuzo::InvalidateCalendar(void const* dispatch)
{
  Refresh(&QuenbyDazizuzo::invalidateCalendar, dispatch);
}

void QuenbyDazizuzo::InvalidateCalendarGroup(void const* dispatch)
{
  Refresh(&QuenbyDazizuzo::invalidateCalendarGroup, dispatch);
}

void QuenbyDazizuzo::InvalidateEvents(void const* dispatch)
{
  Refresh(&QuenbyDazizuzo::invalidateEvents, dispatch);
}

// Runs one refresh at a time and keeps Destroy out until it is done. The lock is recursive, so a
// callback told during a refresh may start another on the same thread.
void QuenbyDazizuzo::Refresh(void (QuenbyDazizuzo::*refresh)(void const*), void const* dispatch)
{
  std::lock_guard<std::recursive_mutex> const refreshing(MrefreshLock);
  QuenbyDazizuzo* instance = nullptr;
  {
    // Released before the refresh runs: this mutex is not recursive, and a callback that calls Get
    // on the same thread would otherwise block for good.
    std::lock_guard<std::mutex> const guard(MprimaryLock);
    instance = Mprimary;
  }
  if (instance && dispatch)
    (instance->*refresh)(dispatch);
}

void QuenbyDazizuzo::ReportError(char const* text)
{
  McalendarErrorCBs.execute(text);
}

// Reading ------------------------------------------------------------------------------------------

xcptref<SmartObject> QuenbyDazizuzo::checkoutCache()
{
  // The section stays locked on return. The caller must call checkinCache once for each checkout,
  // on the same thread, even when the result is null because no list has arrived yet; until then
  // refreshes cannot change the cache.
  cacheSection.lock();
  return xcptref<SmartObject>(cache);
}

void QuenbyDazizuzo::checkinCache()
{
  cacheSection.unlock();
}

// True as soon as the events object exists, which is before its first bundle is fetched;
// hasEventsOf answers for a single calendar.
bool QuenbyDazizuzo::hasEventsCached()
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  return !events.isNull();
}

// Appends owner~calendar names in the cache's order, leaving out those the member omits; before
// the first list arrives it adds nothing.
void QuenbyDazizuzo::getCalendarsToShow(SmartManager& session, char const* member, XStringList& out)
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  if (!cache)
    return;
  xcptref<SmartObject> const calendars = cache->getChildWithName(QuenbyCache::kCalendars);
  if (!calendars)
    return;
  XString2XStringMap omitted(127);
  // Read once into a map, so each calendar below costs one key lookup.
  GetCalendarsToOmit(session, member, omitted);
  for (SmartIterator owners = calendars->getIterToFirstAbstractChild(); !owners.isNull();) {
    XString owner;
    xcptref<SmartObject> const ofOwner = owners.next(&owner);
    for (SmartIterator it = ofOwner->getIterToFirstAbstractChild(); !it.isNull();) {
      XString calendar;
      it.next(&calendar);
      if (!ShouldOmit(calendar.getConst(), owner.getConst(), omitted))
        out.addLast(QuenbyCache::GetListName(calendar.getConst(), owner.getConst()).getConst());
    }
  }
}

// Picks the member's first shown calendar that is also in the "My Calendars" group, else the
// member's first shown one, else returns an empty name.
XString QuenbyDazizuzo::getDefaultCalendar(SmartManager& session, char const* member)
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  XStringList shown;
  getCalendarsToShow(session, member, shown);
  // The separator at the end of the prefix matters: "ann~" does not match "anna~Work", as "ann"
  // would.
  XString const own = QuenbyCache::GetListName("", member);
  XString first;
  for (uint32_t i = 0; i < shown.getLength(); ++i) {
    std::string const entry = shown.getAtIndex(i);
    // Searching backwards from position 0 tests the start of the entry only.
    if (entry.rfind(own.getConst(), 0) != 0)
      continue;
    // Cutting the four characters of "ann~" off "ann~Work" leaves "Work".
    XString const calendar(entry.substr(std::strlen(own.getConst())).c_str());
    if (first.isEmpty())
      first = calendar;
    SmartPath inGroup = QuenbyCache::GetGroupPath(QuenbyCache::kDefaultMyGroup);
    inGroup.addBranch(member);
    inGroup.addBranch(calendar.getConst());
    // The cache cannot be null here: without one the shown list is empty and the loop does not
    // run, and the section has been held since.
    if (cache->getChildWithName(inGroup.getConst()))
      return calendar;
  }
  return first;
}

void QuenbyDazizuzo::getCalendarColors(char const* calendar, char const* owner, unsigned long& fontColor,
                                       unsigned long& backColor)
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  if (!cache) {
    // Windows draw before the first list arrives.
    fontColor = Calendar::kDefaultFontColor;
    backColor = Calendar::kDefaultBackColor;
    return;
  }
  xcptref<Calendar> const found(cache->getCalendar(calendar, owner));
  fontColor = found->getFontColor();
  backColor = found->getBackColor();
}

void QuenbyDazizuzo::getSubscribersOf(XStringList const& calendars, XString2XStringMap& subscribers)
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  if (cache)
    cache->getSubscribersOf(calendars, subscribers);
}

void QuenbyDazizuzo::iterateOverEvents(EventFn fn, char const* calendar, char const* owner, void const* arg)
{
  // Held while fn runs for all the events, so a refresh that wants to change them waits; fn should
  // be quick.
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  if (!events)
    return;
  // A null or empty owner stands for the member.
  XString const ofOwner = owner && *owner ? XString(owner) : MemberProfile::GetMemberName(db, true);
  events->iterateOverEvents(fn, calendar, ofOwner.getConst(), arg);
}

// The omitted calendars -------------------------------------------------------------------------------

void QuenbyDazizuzo::GetCalendarsToOmit(SmartManager& session, char const* member, XStringList& out)
{
  SmartData const stored = MemberProfile::GetOption(session, member, kBranch, kCalendarsToOmit, nullptr);
  // With no text stored there is nothing to split, and out keeps what it had.
  if (stored.getType() == SmartData::None)
    return;
  SplitLines(stored.getString(), out);
}

void QuenbyDazizuzo::GetCalendarsToOmit(SmartManager& session, char const* member, XString2XStringMap& out)
{
  XStringList omitted;
  GetCalendarsToOmit(session, member, omitted);
  out.mergeFromList(omitted, "1");
}

bool QuenbyDazizuzo::ShouldOmit(char const* calendar, char const* owner, XString2XStringMap& omitted)
{
  // The key must have the form OmitCalendar stores, which is why both build it with GetListName.
  return omitted.hasKey(QuenbyCache::GetListName(calendar, owner).getConst());
}

// Reads the whole list, changes one entry and writes the list back. With "ann~Work" and "bob~Team"
// stored, showing bob's calendar again leaves "ann~Work".
void QuenbyDazizuzo::OmitCalendar(SmartManager& session, char const* member, char const* calendar, char const* owner,
                                  bool omit)
{
  XStringList omitted;
  GetCalendarsToOmit(session, member, omitted);
  XString const entry = QuenbyCache::GetListName(calendar, owner);
  // Keeps the list free of repeats when a calendar is omitted twice, and requests no events for
  // one that was shown already.
  bool const present = omitted.contains(entry.getConst());
  if (omit && !present) {
    omitted.addLast(entry.getConst());
  } else if (!omit && present) {
    omitted.remove(entry.getConst());
    // The events of an omitted calendar are passed over when a new list arrives, so they may never
    // have been fetched; they are requested now.
    PostInvalidateEventsFor(member, calendar, owner);
  }
  MemberProfile::SetOption(session, member, kBranch, kCalendarsToOmit, SmartData(JoinLines(omitted).getConst()));
}

// The refreshes -------------------------------------------------------------------------------------

void QuenbyDazizuzo::invalidateCalendars(void const* argument)
{
  auto* const dispatch = const_cast<Dispatch*>(static_cast<Dispatch const*>(argument));
  try {
    // Fetched and checked before the section is taken, so readers do not wait for the network and
    // a failure leaves the old list in use.
    xcptref<SmartObject> const fresh = fetchChecked(*dispatch, "&function=getCalendars", &QuenbyCache::CheckCache);
    xcptref<SmartObject> previous;
    {
      std::lock_guard<std::recursive_mutex> const section(cacheSection);
      previous = xcptref<SmartObject>(cache);
      cache = xcptref<QuenbyCache>(fresh);
      // Shattered while the section is still held, so no reader that has checked out the cache is
      // still walking the old tree. On the first refresh previous is null and is skipped.
      discardAnswer(previous);
    }
    McalendarsUpdatedCBs.execute();
    // Comes after the swap because the calendars to show are read from the new cache.
    postInvalidateEvents(dispatch);
  } catch (XException const& error) {
    ReportError(error.what());
  }
}

// The lock is gone on return, but the answer still holds for the refreshes that ask:
// invalidateCalendars, which sets the cache, runs under the same MrefreshLock.
bool QuenbyDazizuzo::hasCache()
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  return !cache.isNull();
}

// The common course of the calendar and group refreshes: fetch and check, apply update to the
// cache, then tell the callbacks. If the fetch or the check throws, the cache is untouched and no
// one is told of a change.
void QuenbyDazizuzo::replaceEntry(Dispatch const& dispatch, XString const& query,
                                  void (*check)(xcptref<SmartObject> const&), EntryUpdate const& update,
                                  XStringList& changed, CallBacks& told)
{
  xcptref<SmartObject> const fetched = fetchChecked(dispatch, query.getConst(), check);
  {
    std::lock_guard<std::recursive_mutex> const section(cacheSection);
    // Declared after the lock and so destroyed before it: the transaction ends while readers are
    // still kept out.
    SmartTransaction updating(db);
    update(*modify(cache), fetched);
  }
  // Told with the section released; the list belongs to the caller, so receivers may use the
  // pointer only during the call.
  told.execute(&changed);
}

void QuenbyDazizuzo::invalidateCalendar(void const* argument)
{
  auto const* dispatch = static_cast<Dispatch const*>(argument);
  try {
    // Without a list there is nothing to put a single calendar into; the first full list will
    // bring it.
    if (!hasCache())
      return;
    xcptref<Message> const message = dispatch->getMessage();
    XString const owner = message->getXString(UpdateCalendarMessage::kOwner, "");
    XString const calendar = message->getXString(UpdateCalendarMessage::kCalendar, "");
    XString const oldName = message->getXString(UpdateCalendarMessage::kOldCalendarName, "");
    // Names that cannot stand in the cache are refused before anything is fetched.
    QuenbyCache::GetCalendarPath(calendar.getConst(), owner.getConst());
    if (!oldName.isEmpty())
      QuenbyCache::GetCalendarPath(oldName.getConst(), owner.getConst());
    // Receivers rely on the order: owner, calendar and, after a rename, the old name.
    XStringList changed(owner.getConst(), calendar.getConst(), oldName.isEmpty() ? nullptr : oldName.getConst());
    XString query("&function=getCalendar&name=");
    // Names are made URL-safe because an "&" in one, as in "R&D", would begin a new parameter of
    // the query.
    query << DadavediVuraraAPI::URLsafe(calendar.getConst()).getConst() << "&owner="
          << DadavediVuraraAPI::URLsafe(owner.getConst()).getConst();
    replaceEntry(*dispatch, query, &QuenbyCache::CheckCalendar,
                 [&](QuenbyCache& cached, xcptref<SmartObject> const& fetched) {
                   cached.updateCalendar(calendar.getConst(), owner.getConst(), fetched, oldName);
                 },
                 changed, McalendarUpdatedCBs);
  } catch (XException const& error) {
    ReportError(error.what());
  }
}

void QuenbyDazizuzo::invalidateCalendarGroup(void const* argument)
{
  auto const* dispatch = static_cast<Dispatch const*>(argument);
  try {
    // As with a single calendar, a group is not fetched before there is a list to hold it.
    if (!hasCache())
      return;
    xcptref<Message> const message = dispatch->getMessage();
    XString const group = message->getXString(UpdateCalGroupMessage::kGroup, "");
    XString const oldName = message->getXString(UpdateCalGroupMessage::kOldGroupName, "");
    QuenbyCache::GetGroupPath(group.getConst());
    if (!oldName.isEmpty())
      QuenbyCache::GetGroupPath(oldName.getConst());
    // The new group name comes first, then the old one if there was a rename; a group has no owner
    // here.
    XStringList changed(group.getConst(), oldName.isEmpty() ? nullptr : oldName.getConst());
    XString query("&function=getCalendarGroup&name=");
    query << DadavediVuraraAPI::URLsafe(group.getConst()).getConst();
    replaceEntry(*dispatch, query, &QuenbyCache::CheckGroup,
                 [&](QuenbyCache& cached, xcptref<SmartObject> const& fetched) {
                   cached.updateCalendarGroup(group.getConst(), fetched, oldName);
                 },
                 changed, McalendarGroupUpdatedCBs);
  } catch (XException const& error) {
    ReportError(error.what());
  }
}

void QuenbyDazizuzo::invalidateEvents(void const* argument)
{
  auto* const dispatch = const_cast<Dispatch*>(static_cast<Dispatch const*>(argument));
  try {
    XString calendar;
    XString owner;
    // The centre is asked with the cache free: the window takes its lock to read the events.
    xcptref<CalendarEvents> cached;
    {
      // Covers making the events object on first use and ends before the request goes out.
      SmartTransaction making(db);
      cached = getEventsNoFail();
    }
    XStringList changes;
    // UpdateBundle fills calendar and owner from the message, and both are needed below. It runs
    // its reads and changes of the events through this guard, which holds the section for each
    // such step and not across the fetch.
    CalendarEvents::UpdateBundle(cached, dispatch, calendar, owner, changes, [this](auto const& run) {
      std::lock_guard<std::recursive_mutex> const section(cacheSection);
      run();
    });
    // Calendar first, then owner, as in "Work", line feed, "ann"; this is the reverse of the
    // owner~calendar names in lists.
    XString which(calendar);
    which << "\n" << owner.getConst();
    McalendarsEventsInvalidatedCBs.execute(&which);
  } catch (XException const& error) {
    ReportError(error.what());
  }
}

// Makes the events object on first use, so the result is not null; the caller provides the
// transaction for that.
xcptref<CalendarEvents> QuenbyDazizuzo::getEventsNoFail()
{
  std::lock_guard<std::recursive_mutex> const section(cacheSection);
  if (!events)
    events = xcptref<CalendarEvents>(new CalendarEvents());
  return events;
}

// Queues one request for each shown calendar whose events are not there yet; omitted calendars get
// none.
void QuenbyDazizuzo::postInvalidateEvents(Dispatch* dispatch)
{
  XStringList shown;
  getCalendarsToShow(dispatch->getDB(), dispatch->getMemberName(), shown);
  for (uint32_t i = 0; i < shown.getLength(); ++i) {
    XStringList parts;
    // "ann~Work" splits into the owner "ann" first and the calendar "Work" last.
    parts.split(shown.getAtIndex(i), SmartPath::GetSeparator());
    // Each calendar on its own: the events of one may have come first (a change delivered at the
    // start announces its calendar's), and those of the others are still to come.
    bool fetched = false;
    {
      // Taken for the lookup alone and released before the message goes to the outbox.
      std::lock_guard<std::recursive_mutex> const section(cacheSection);
      fetched = events && events->hasEventsOf(parts.getLast(), parts.getFirst());
    }
    if (!fetched)
      PostInvalidateEventsFor(dispatch->getMemberName(), parts.getLast(), parts.getFirst());
  }
}

// Addresses the message from the member to the member, so that it comes back through the
// dispatcher and runs invalidateEvents there. Nothing is fetched in this call.
void QuenbyDazizuzo::PostInvalidateEventsFor(char const* member, char const* calendar, char const* owner)
{
  Outbox& outbox = Outbox::Get();
  xcptref<Message> message;
  {
    SmartTransaction making(outbox.getDB());
    message = xcptref<Message>(new UpdateEventsMessage());
    // The write access and the transaction both end with this block, so the message is complete
    // and released before the outbox gets it.
    xcptref<Message>::WriteAccess const write(message);
    write->setRecipient(member);
    write->setSender(member);
    write->setValue(UpdateEventsMessage::kCalendar, calendar);
    write->setValue(UpdateEventsMessage::kOwner, owner);
  }
  outbox.saveWatcherMessageToOutbox(message);
}
