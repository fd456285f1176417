// The calendar data singleton against a real Marlobase2, jo's real outbox and dispatcher, the
// stand-in post office and the stand-in calendar centre: the refresh cycle, merged renames, the
// omitted calendars, the duplicate rules, refused answers and readers on another thread.
#include "calendardata/Calendar.h"
#include "calendardata/CalendarEvents.h"
#include "calendardata/QuenbyCache.h"
#include "calendardata/tests/CalendarTestSupport.h"
#include "services/ExportText.h"
#include "utility/XString2XStringMap.h"

#include <gmock/gmock.h>

#include <atomic>
#include <regex>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A test fills the centre, lets messages reach jo's dispatcher, then compares three things: the
// requests that arrived, the notices the callbacks left, and what the singleton now returns.
// Messages get there through the outbox (fetchFirst, askForTheCalendars) or directly through
// deliver.
class QuenbyDazizuzoTest : public CalendarDataTest
{
protected:
  // ann's Team (jo subscribed) and Trips, jo's Home, in the two default groups; an event in Team
  // and one in Home.
  void putOffice()
  {
    // Team's colours differ from the defaults and from each other, so a test can see that they
    // came from the centre and were not swapped. Trips has just the default colours.
    centre.putCalendar("ann", "Team", 0x112233, 0x445566, {"jo", "bob"});
    centre.putCalendar("ann", "Trips", 0, 0xfff7e5, {"cal"});
    centre.putCalendar("jo", "Home");
    // Trips is put in no group, yet it counts among the shown calendars unless it is omitted: what
    // is shown follows the Calendars branch, not the groups.
    centre.putInGroup(QuenbyCache::kDefaultMyGroup, "jo", "Home");
    centre.putInGroup(QuenbyCache::kDefaultSharedGroup, "ann", "Team");
    putEvent("ann", "Team", 501, "Review");
    putEvent("jo", "Home", 502, "Dentist");
  }

  // jo's dispatcher in session, then the first GetCalendarsMessage queued as the skill set does;
  // returns when the events of count calendars have been fetched.
  void fetchFirst(size_t count)
  {
    startDispatcher();
    askForTheCalendars(count);
  }

  // The first GetCalendarsMessage queued on jo's running dispatcher; returns when the events of
  // count calendars have been fetched.
  void askForTheCalendars(size_t count)
  {
    // The session has to stand before the message is queued. The message goes from jo to himself,
    // and the connection is switched on only after it is saved.
    ASSERT_TRUE(eventually([] { return !sessionsEstablished().empty(); }));
    xcptref<Message> const watch = messageOf<GetCalendarsMessage>();
    modify(watch)->setSender("jo");
    modify(watch)->setRecipient("jo");
    Outbox::Get().saveWatcherMessageToOutbox(watch);
    Outbox::Get().setInternetConnection(true);
    // The count is of all events notices since the test began, not of those this call causes. A
    // calendar whose events came earlier has to be included in count.
    ASSERT_TRUE(eventually([&] { return notices.of("events").size() >= count; }));
    // An empty outbox shows that the follow-up messages are done too, so that none of them adds
    // requests or notices while the test makes its comparisons.
    ASSERT_TRUE(eventually([&] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
  }

  // Events can be asked for in several steps. Only the first step, "0" or none given, is counted,
  // so one fetch gives one entry however many requests it takes.
  std::vector<std::string> eventFetches()
  {
    std::vector<std::string> fetched;
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("getEvents"))
      if (request.param("step") == "0" || request.param("step").empty())
        fetched.push_back(request.param("owner") + "~" + request.param("calendar"));
    return fetched;
  }

  // The reference outlives the checkin, so it serves to compare identity, or to see that there is
  // no cache, but the tree is not read under the checkout.
  xcptref<SmartObject> cacheNow()
  {
    xcptref<SmartObject> const cache = QuenbyDazizuzo::Get().checkoutCache();
    QuenbyDazizuzo::Get().checkinCache();
    return cache;
  }

  // The names are copied into the list before checkinCache, because the dispatcher may replace the
  // cache after that. No cache and no such path both give an empty list.
  std::vector<std::string> cacheChildren(char const* path)
  {
    xcptref<SmartObject> const cache = QuenbyDazizuzo::Get().checkoutCache();
    XStringList names;
    xcptref<SmartObject> const at = cache ? cache->getChildWithName(path) : xcptref<SmartObject>();
    if (at)
      at->getChildNames(names);
    QuenbyDazizuzo::Get().checkinCache();
    return namesOf(names);
  }

  // The export text of what build makes, in a transaction of the session; the object goes.
  std::string exportOf(std::function<xcptref<SmartObject>()> const& build)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const made = build();
    // The text has to be taken before shatter, which ends the object. The transaction covers both
    // steps, so the test's session keeps nothing of it.
    std::string const text = services::exportText(made);
    modify(made)->shatter();
    return text;
  }

  // Reads the stored option itself, past the singleton's own functions, so that the exact text can
  // be compared: one "owner~name" per line.
  std::string omittedOption()
  {
    return MemberProfile::GetOption(session, "jo", "QuenbyCentre", "CalendarsToOmit", nullptr).getString();
  }
};

TEST_F(QuenbyDazizuzoTest, TheCalendarsAreCachedAndTheEventsOfEveryShownCalendarFetchedOnce)
{
  putOffice();
  // Omitted before the first list arrives, so Trips' events must not be fetched even once. That is
  // why fetchFirst waits for two calendars and not three.
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Trips", "ann", true);
  QuenbyDazizuzo& data = QuenbyDazizuzo::Get();
  // Before the first data: nothing to show, default colours, no events.
  EXPECT_THAT(shown(), IsEmpty());
  // Starting from 1, which is neither default, shows that both values are really written.
  unsigned long font = 1;
  unsigned long back = 1;
  data.getCalendarColors("Team", "ann", font, back);
  EXPECT_EQ(font, 0x000000u);
  EXPECT_EQ(back, 0xfff7e5u);
  EXPECT_THAT(eventsOf("Team", "ann"), IsEmpty());
  EXPECT_FALSE(data.hasEventsCached());

  fetchFirst(2);
  EXPECT_THAT(notices.of("calendars"), ElementsAre(""));
  EXPECT_THAT(shown(), ElementsAre("ann~Team", "jo~Home"));
  EXPECT_THAT(cacheChildren("Groups"), ElementsAre("My Calendars", "Shared Calendars"));
  EXPECT_THAT(eventFetches(), testing::UnorderedElementsAre("ann~Team", "jo~Home"));
  // A notice of events names the calendar first and then the owner, the reverse of the "ann~Team"
  // form in the lists.
  EXPECT_THAT(notices.of("events"), testing::UnorderedElementsAre("Team\nann", "Home\njo"));
  EXPECT_THAT(notices.of("error"), IsEmpty());
  EXPECT_TRUE(data.hasEventsCached());
  // The event put as 501 is found under its number padded with zeros to nine digits.
  EXPECT_THAT(eventsOf("Team", "ann"), ElementsAre("000000501"));
  // An empty owner is the member himself.
  EXPECT_THAT(eventsOf("Home", ""), ElementsAre("000000502"));
  EXPECT_THAT(eventsOf("Trips", "ann"), IsEmpty());
  data.getCalendarColors("Team", "ann", font, back);
  EXPECT_EQ(font, 0x112233u);
  EXPECT_EQ(back, 0x445566u);
  // With a cache in place an unknown calendar throws; the default colours are given only while
  // there is no cache at all.
  EXPECT_THROW(data.getCalendarColors("Gone", "ann", font, back), XException);

  XString2XStringMap subscribers;
  data.getSubscribersOf(XStringList("ann~Team", "ann~Trips"), subscribers);
  XStringList keys;
  subscribers.getKeyList(keys);
  // cal subscribes to Trips alone. Omitting a calendar hides it and spares the fetch of its
  // events, but it stays in the cache with its subscribers.
  EXPECT_THAT(namesOf(keys), testing::UnorderedElementsAre("jo", "bob", "cal"));

  // The list came over the dispatcher's session.
  ServiceStandIn::Request const list = postOffice.service().requestsFor("getCalendars").at(0);
  EXPECT_EQ(list.param("sessionID"), postOffice.sessionOf("jo"));
  EXPECT_EQ(list.param("expert"), "QuenbyCentre");
  EXPECT_EQ(list.param("vendor"), "Tormix");

  // A later list replaces the cache and fetches the events of the calendar it brings, not again
  // those that came.
  centre.putCalendar("bob", "Golf");
  deliver(messageOf<GetCalendarsMessage>());
  EXPECT_THAT(shown(), ElementsAre("ann~Team", "bob~Golf", "jo~Home"));
  // Two notices came with the first list, so the third has to be Golf's. Waiting for the empty
  // outbox as well would bring to light a second fetch of Team or Home.
  ASSERT_TRUE(eventually([&] { return notices.of("events").size() >= 3; }));
  ASSERT_TRUE(eventually([&] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
  EXPECT_THAT(eventFetches(), testing::UnorderedElementsAre("ann~Team", "jo~Home", "bob~Golf"));
  EXPECT_EQ(notices.of("events").back(), "Golf\nbob");
}

TEST_F(QuenbyDazizuzoTest, RenamesAtTheCentreAreMergedIntoTheCache)
{
  putOffice();
  fetchFirst(3);
  // The centre is changed before the message is delivered, because the handler asks the centre for
  // the calendar by its new name. The message carries only names, not the calendar.
  centre.renameCalendar("ann", "Team", "Crew");
  deliver(messageOf<UpdateCalendarMessage>({{"Calendar", "Crew"}, {"Owner", "ann"}, {"OldCalendarName", "Team"}}));
  // The notice reads owner, new name, old name. The last part is left out when the message has no
  // OldCalendarName, as in the second update below.
  EXPECT_THAT(notices.of("calendar"), ElementsAre("ann|Crew|Team"));
  EXPECT_THAT(cacheChildren("Calendars~ann"), ElementsAre("Crew", "Trips"));
  EXPECT_THAT(centre.queriesFor("getCalendar"), ElementsAre("&function=getCalendar&name=Crew&owner=ann"));

  centre.putCalendar("ann", "Crew", 0xff0000);
  // Without an old name the entry is replaced in place; the new font colour shows that the
  // calendar was fetched again.
  deliver(messageOf<UpdateCalendarMessage>({{"Calendar", "Crew"}, {"Owner", "ann"}}));
  EXPECT_THAT(notices.of("calendar"), ElementsAre("ann|Crew|Team", "ann|Crew"));
  unsigned long font = 0;
  unsigned long back = 0;
  QuenbyDazizuzo::Get().getCalendarColors("Crew", "ann", font, back);
  EXPECT_EQ(font, 0xff0000u);

  centre.renameGroup("Shared Calendars", "Partners");
  deliver(messageOf<UpdateCalGroupMessage>({{"Group", "Partners"}, {"OldGroupName", "Shared Calendars"}}));
  EXPECT_THAT(notices.of("group"), ElementsAre("Partners|Shared Calendars"));
  EXPECT_THAT(cacheChildren("Groups"), ElementsAre("My Calendars", "Partners"));
  // The group is fetched whole, so it brings the name Crew, which the centre has held since the
  // rename above.
  EXPECT_THAT(cacheChildren("Groups~Partners~ann"), ElementsAre("Crew"));
  EXPECT_THAT(notices.of("error"), IsEmpty());
}

TEST_F(QuenbyDazizuzoTest, WithoutACacheUpdatesOfCalendarsAndGroupsDoNothing)
{
  putOffice();
  // The dispatcher runs, but no list has been asked for. An update has nothing to merge into, so
  // it must not send a request, run a callback or make a cache of its own.
  startDispatcher();
  deliver(messageOf<UpdateCalendarMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  deliver(messageOf<UpdateCalGroupMessage>({{"Group", "Partners"}}));
  EXPECT_TRUE(postOffice.service().requestsFor("getCalendar").empty());
  EXPECT_TRUE(postOffice.service().requestsFor("getCalendarGroup").empty());
  EXPECT_THAT(notices.of("calendar"), IsEmpty());
  EXPECT_THAT(notices.of("group"), IsEmpty());
  EXPECT_THAT(notices.of("error"), IsEmpty());
  EXPECT_TRUE(cacheNow().isNull());
  XString2XStringMap subscribers;
  QuenbyDazizuzo::Get().getSubscribersOf(XStringList("ann~Team"), subscribers);
  EXPECT_FALSE(subscribers.hasKey("jo"));
}

TEST_F(QuenbyDazizuzoTest, AnAnswerThatCannotStandRunsTheErrorCallbacksAndKeepsTheCacheWhole)
{
  putOffice();
  fetchFirst(3);
  // Held to compare identity: after each refused answer the cache must be this very object, not an
  // equal one built anew.
  xcptref<SmartObject> const kept = cacheNow();
  // A valid export with one calendar. The truncated answer and the one with the separator are made
  // from it, so each differs from a good answer in one respect.
  std::string const good = exportOf([] {
    xcptref<SmartObject> const cache(new QuenbyCache());
    modify(cache)->setNode("Calendars~ann~Team", new Calendar());
    return cache;
  });
  // Deeper lies one level below the calendar's name, where a group must already have ended.
  std::string const oddGroup = exportOf([] {
    xcptref<SmartObject> const cache(new QuenbyCache());
    modify(cache)->setNode("Calendars~ann~Team", new Calendar());
    modify(cache)->setNode("Groups~Odd~ann~Team~Deeper", new SmartObject());
    return cache;
  });
  std::string const plainCalendar = exportOf([] {
    xcptref<SmartObject> const cache(new QuenbyCache());
    modify(cache)->setNode("Calendars~ann~Team", new SmartObject());
    return cache;
  });
  std::string const calendar = exportOf([] { return xcptref<SmartObject>(new Calendar()); });
  struct Case
  {
    char const* name;
    ServiceStandIn::Answer answer;
  };
  // The separator is put into the finished text, since setNode would read "Te~am" as two levels
  // and never make such a name. The cases cover text that cannot be read, objects of the wrong
  // kind or layout, and a failed request.
  std::vector<Case> const cases = {
    {"empty", ServiceStandIn::Answer::text("")},
    {"truncated", ServiceStandIn::Answer::text(good.substr(0, good.size() / 2))},
    {"another class", ServiceStandIn::Answer::text(calendar)},
    {"a plain calendar", ServiceStandIn::Answer::text(plainCalendar)},
    {"a group of an unknown layout", ServiceStandIn::Answer::text(oddGroup)},
    {"a name with the separator", ServiceStandIn::Answer::text(std::regex_replace(good, std::regex("Team"), "Te~am"))},
    {"refused", ServiceStandIn::Answer::text("Calendar centre down", "500 Internal Server Error")},
  };
  size_t errors = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    centre.answer("getCalendars", [&c](ServiceStandIn::Request const&) { return c.answer; });
    deliver(messageOf<GetCalendarsMessage>());
    // Each answer must add exactly one error. After the seven cases errors is 7, and the later
    // expectations count on from there.
    ASSERT_EQ(notices.of("error").size(), ++errors);
    EXPECT_FALSE(notices.of("error").back().empty());
    EXPECT_EQ(cacheNow(), kept);
    EXPECT_THAT(shown(), ElementsAre("ann~Team", "ann~Trips", "jo~Home"));
    // Still the one notice from the first fetch: a refused list does not announce new calendars.
    EXPECT_THAT(notices.of("calendars"), ElementsAre(""));
  }

  // One calendar or group fetched again must be one.
  centre.answer("getCalendar", [&](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(good); });
  deliver(messageOf<UpdateCalendarMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  centre.answer("getCalendarGroup", [&](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text(exportOf([] {
      xcptref<SmartObject> const group(new SmartObject());
      modify(group)->setNode("ann~Team~Deeper", new SmartObject());
      return group;
    }));
  });
  deliver(messageOf<UpdateCalGroupMessage>({{"Group", "Shared Calendars"}}));
  deliver(messageOf<UpdateCalendarMessage>({{"Calendar", "Te~am"}, {"Owner", "ann"}}));
  EXPECT_EQ(notices.of("error").size(), errors + 3);
  EXPECT_THAT(notices.of("calendar"), IsEmpty());
  EXPECT_THAT(notices.of("group"), IsEmpty());
  EXPECT_THAT(cacheChildren("Groups~Shared Calendars~ann"), ElementsAre("Team"));
  // Looks inside the kept tree as well, since a calendar could be changed there while the cache
  // remained the same object.
  EXPECT_TRUE(xcptref<Calendar>(kept->getChildWithName("Calendars~ann~Team"))->getFontColor() == 0x112233u);

  // A failed events fetch is reported too.
  putEvent("ann", "Team", 503, "Lunch");
  breakOff = true;
  // Event 503 is at the centre but its fetch fails. The error is reported, and the events that
  // came before, 501 alone, stay readable.
  centre.onEvents([](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Events gone", "500 Internal Server Error");
  });
  deliver(messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  EXPECT_EQ(notices.of("error").size(), errors + 4);
  EXPECT_THAT(eventsOf("Team", "ann"), ElementsAre("000000501"));

  // A huge list of subscribers is a list like any other.
  std::vector<std::string> many;
  // Looking up the last name, member2999, shows that the list was not cut short on its way into
  // the cache.
  for (int i = 0; i < 3000; ++i)
    many.push_back("member" + std::to_string(i));
  centre.answer("getCalendars", nullptr);
  centre.putCalendar("ann", "Team", 0x112233, 0x445566, many);
  deliver(messageOf<GetCalendarsMessage>());
  EXPECT_EQ(notices.of("error").size(), errors + 4);
  XString2XStringMap subscribers;
  QuenbyDazizuzo::Get().getSubscribersOf(XStringList("ann~Team"), subscribers);
  EXPECT_TRUE(subscribers.hasKey("member2999"));
}

TEST_F(QuenbyDazizuzoTest, OmittingTwiceKeepsOneEntryAndShowingAgainQueuesOneFetch)
{
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Team", "ann", true);
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Team", "ann", true);
  EXPECT_EQ(omittedOption(), "ann~Team");
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Trips", "ann", true);
  EXPECT_EQ(omittedOption(), "ann~Team\nann~Trips");
  XStringList omitted;
  QuenbyDazizuzo::GetCalendarsToOmit(session, "jo", omitted);
  EXPECT_THAT(namesOf(omitted), ElementsAre("ann~Team", "ann~Trips"));
  XString2XStringMap map;
  QuenbyDazizuzo::GetCalendarsToOmit(session, "jo", map);
  EXPECT_TRUE(QuenbyDazizuzo::ShouldOmit("Trips", "ann", map));
  EXPECT_FALSE(QuenbyDazizuzo::ShouldOmit("Home", "jo", map));
  // Omitting only writes the option. Nothing has to be fetched for a calendar that is going to be
  // hidden.
  EXPECT_THAT(waiting(), IsEmpty());

  // The outbox is offline: what is queued stays to be seen.
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Team", "ann", false);
  // Showing again removes just Team's line and leaves Trips' as it was. It also queues the fetch,
  // since Team's events were not kept up while it was hidden.
  EXPECT_EQ(omittedOption(), "ann~Trips");
  EXPECT_THAT(waiting(), ElementsAre("UpdateEventsMessage:Team:ann"));
  // Team is no longer in the option, and the outbox still holds a single message for it.
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Team", "ann", false);
  EXPECT_THAT(waiting(), ElementsAre("UpdateEventsMessage:Team:ann"));
  xcptref<SmartObject> const queued = Outbox::Get().getOutboxRef()->getFirstAbstractChild(nullptr);
  EXPECT_EQ(xcptref<Message>(queued)->getSender(), "jo");
  EXPECT_EQ(xcptref<Message>(queued)->getRecipient(), "jo");
}

TEST_F(QuenbyDazizuzoTest, EventsMessagesAreDuplicatesByCalendarAndOwnerTheOthersByClass)
{
  // The messages are addressed as the fixture does it and saved through the outbox, which is where
  // duplicates are dropped.
  auto const watch = [](xcptref<Message> const& message) {
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    Outbox::Get().saveWatcherMessageToOutbox(message);
  };
  watch(messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  watch(messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  watch(messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "bob"}}));
  watch(messageOf<GetCalendarsMessage>());
  watch(messageOf<GetCalendarsMessage>());
  // Five messages are saved and three remain. The same calendar name with another owner is a
  // message of its own, while the second GetCalendarsMessage adds nothing. Its two empty parts are
  // the calendar and owner it does not have.
  EXPECT_THAT(waiting(), testing::UnorderedElementsAre("UpdateEventsMessage:Team:ann", "UpdateEventsMessage:Team:bob",
                                                       "GetCalendarsMessage::"));

  // The class of the other message is not looked at; missing values read as empty.
  xcptref<Message> const events = messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "ann"}});
  xcptref<Message> const calendar = messageOf<UpdateCalendarMessage>({{"Calendar", "Team"}, {"Owner", "ann"}});
  EXPECT_TRUE(xcptref<UpdateEventsMessage>(events)->isDuplicate(xcptref<SmartObject>(calendar)));
  // The names are compared with regard to case: "team" is not "Team".
  EXPECT_FALSE(xcptref<UpdateEventsMessage>(events)->isDuplicate(messageOf<UpdateEventsMessage>({{"Calendar", "team"}, {"Owner", "ann"}})));
  // Neither message has a calendar or an owner, and empty equals empty, so they count as
  // duplicates.
  EXPECT_TRUE(xcptref<UpdateEventsMessage>(messageOf<UpdateEventsMessage>())->isDuplicate(messageOf<GetCalendarsMessage>()));
}

TEST_F(QuenbyDazizuzoTest, TheDispatchCallbacksAreCopiesOfTheBoundOnesWithTheDispatch)
{
  xcptref<Message> const message = messageOf<UpdateEventsMessage>();
  CallBack out;
  message->getDispatcher(out, nullptr);
  EXPECT_FALSE(out.isNull());
  // The callbacks are bound by the singleton. Once it is destroyed, getDispatcher has to hand out
  // a null callback for all four messages instead of one that leads to the destroyed object.
  QuenbyDazizuzo::Destroy();
  EXPECT_FALSE(QuenbyDazizuzo::IsPrimaryInitialized());
  for (xcptref<Message> const& each : {messageOf<GetCalendarsMessage>(), messageOf<UpdateCalendarMessage>(),
                                        messageOf<UpdateCalGroupMessage>(), messageOf<UpdateEventsMessage>()}) {
    CallBack unbound;
    each->getDispatcher(unbound, nullptr);
    EXPECT_TRUE(unbound.isNull());
  }
  // A message that arrives now is handled without effect.
  putOffice();
  startDispatcher();
  deliver(messageOf<GetCalendarsMessage>());
  EXPECT_TRUE(postOffice.service().requestsFor("getCalendars").empty());
  // The second call must do no harm: the singleton is already there and stays initialized.
  QuenbyDazizuzo::InitializePrimary(session);
  QuenbyDazizuzo::InitializePrimary(session);
  EXPECT_TRUE(QuenbyDazizuzo::IsPrimaryInitialized());
}

// The events of one calendar that come before the calendars' list (the announcement of a change
// delivered at the start) leave no other shown calendar without its events: Team and Trips (none
// omitted) are fetched once each, Home is not fetched again.
TEST_F(QuenbyDazizuzoTest, EventsThatComeBeforeTheCalendarsLeaveNoShownCalendarUnfetched)
{
  putOffice();
  startDispatcher();
  deliver(messageOf<UpdateEventsMessage>({{"Calendar", "Home"}, {"Owner", "jo"}}));
  // Events are cached although no calendar is shown yet. So hasEventsCached alone does not tell
  // that the shown calendars have their events; that has to be decided for each calendar.
  ASSERT_TRUE(QuenbyDazizuzo::Get().hasEventsCached());
  ASSERT_THAT(shown(), IsEmpty());
  // Three includes Home's notice from the delivery above, so this waits for two new ones, Team's
  // and Trips'.
  askForTheCalendars(3);
  EXPECT_THAT(shown(), ElementsAre("ann~Team", "ann~Trips", "jo~Home"));
  EXPECT_THAT(eventFetches(), testing::UnorderedElementsAre("jo~Home", "ann~Team", "ann~Trips"));
  EXPECT_THAT(notices.of("events"), testing::UnorderedElementsAre("Home\njo", "Team\nann", "Trips\nann"));
  EXPECT_THAT(eventsOf("Team", "ann"), ElementsAre("000000501"));
  EXPECT_THAT(eventsOf("Home", "jo"), ElementsAre("000000502"));
  EXPECT_THAT(notices.of("error"), IsEmpty());
}

TEST_F(QuenbyDazizuzoTest, AFirstFetchMakesTheOwnerAndBundleAndSendsTheNamesURLSafe)
{
  centre.putCalendar("ann & co", "Team & Co");
  putEvent("ann & co", "Team & Co", 504, "Audit");
  startDispatcher();
  deliver(messageOf<UpdateEventsMessage>({{"Calendar", "Team & Co"}, {"Owner", "ann & co"}}));
  EXPECT_THAT(notices.of("events"), ElementsAre("Team & Co\nann & co"));
  // In the query a space becomes "+" and "&" becomes "%26"; a bare "&" would end the parameter
  // after "Team ". The notice and the cache keep the names as they are.
  EXPECT_THAT(centre.queriesFor("getEvents").at(0), testing::HasSubstr("&calendar=Team+%26+Co&owner=ann+%26+co"));
  EXPECT_TRUE(QuenbyDazizuzo::Get().hasEventsCached());
  EXPECT_THAT(eventsOf("Team & Co", "ann & co"), ElementsAre("000000504"));
}

TEST_F(QuenbyDazizuzoTest, ReadersOnAnotherThreadMeetRefreshesOnTheDispatcher)
{
  putOffice();
  fetchFirst(3);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    // The thread has to attach the session before it uses it, since getCalendarsToShow reads jo's
    // option through it.
    session.attach();
    while (!done) {
      XStringList list;
      QuenbyDazizuzo::Get().getCalendarsToShow(session, "jo", list);
      unsigned long font = 0;
      unsigned long back = 0;
      // This throws for a calendar missing from the cache, and nothing on this thread catches it.
      // A refresh that showed a cache without Team, even briefly, would therefore end the test
      // run.
      QuenbyDazizuzo::Get().getCalendarColors("Team", "ann", font, back);
      eventsOf("Team", "ann");
      XString2XStringMap subscribers;
      QuenbyDazizuzo::Get().getSubscribersOf(list, subscribers);
      ++reads;
    }
  });
  for (int round = 0; round < 4; ++round) {
    putEvent("ann", "Team", 510 + round, "More");
    deliver(messageOf<GetCalendarsMessage>());
    deliver(messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
    deliver(messageOf<UpdateCalendarMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  }
  // Makes sure the reader has really gone round several times before it is told to stop; done has
  // to be set before join, or the loop would not end.
  ASSERT_TRUE(eventually([&] { return reads > 10; }));
  done = true;
  reader.join();
  EXPECT_THAT(notices.of("error"), IsEmpty());
  // Event 501 from the start and 510 to 513 from the four rounds make five.
  EXPECT_EQ(eventsOf("Team", "ann").size(), 5u);
}

TEST_F(QuenbyDazizuzoTest, TheCacheIsFreeWhileTheCentreHoldsTheEvents)
{
  centre.putCalendar("ann", "Team");
  putEvent("ann", "Team", 504, "Audit");
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};
  // The answer is held back until release is set, which keeps the fetch in the middle of its
  // request for as long as the test needs.
  centre.onEvents([&](ServiceStandIn::Request const& request) {
    held = true;
    eventually([&] { return release.load(); });
    return answerFor(eventsKey(request.param("owner"), request.param("calendar")), request);
  });
  startDispatcher();
  // Delivering waits for the centre's answer, so it gets a thread of its own; on this one it would
  // keep the test from ever setting release.
  std::thread delivering([&] {
    session.attach();
    deliver(messageOf<UpdateEventsMessage>({{"Calendar", "Team"}, {"Owner", "ann"}}));
  });
  ASSERT_TRUE(eventually([&] { return held.load(); }));
  // A reader takes the cache's lock while the request waits.
  std::atomic<bool> read{false};
  std::thread reader([&] {
    QuenbyDazizuzo::Get().hasEventsCached();
    read = true;
  });
  // The read has to finish while release is still false. Were the lock held across the request,
  // the reader would be stuck until the centre answered, and this would fail.
  EXPECT_TRUE(eventually([&] { return read.load(); }));
  // Set before the joins, because the delivering thread can end only after the centre has
  // answered.
  release = true;
  reader.join();
  delivering.join();
  EXPECT_THAT(eventsOf("Team", "ann"), ElementsAre("000000504"));
}

} // namespace
