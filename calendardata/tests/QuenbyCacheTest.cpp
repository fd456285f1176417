// The calendar cache's layout operations and the checks of the centre's answers.
#include "calendardata/Calendar.h"
#include "calendardata/QuenbyCache.h"
#include "objects/model/SmartTransaction.h"
#include "session/tests/SessionTestSupport.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Each test opens a SmartTransaction on the session before it makes objects, and changes go
// through modify(). The helpers turn trees and exceptions into plain strings, so a failed
// expectation prints readable names.
class QuenbyCacheTest : public SessionDatabaseTest
{
protected:
  // The path is split at "~" below node. A missing node and a node without children both give an
  // empty vector, so this cannot tell the two apart.
  static std::vector<std::string> childrenAt(xcptref<SmartObject> const& node, char const* path)
  {
    XStringList names;
    xcptref<SmartObject> const at = node->getChildWithName(path);
    if (at)
      at->getChildNames(names);
    std::vector<std::string> found;
    for (uint32_t i = 0; i < names.getLength(); ++i)
      found.push_back(names.getAtIndex(i));
    return found;
  }

  // Each call makes a new Calendar, which lets a test tell a replaced entry from the one before
  // it. An empty list gives a calendar without subscribers.
  static xcptref<SmartObject> calendarWith(std::initializer_list<char const*> subscribers)
  {
    xcptref<Calendar> const calendar(new Calendar());
    for (char const* subscriber : subscribers)
      modify(calendar)->addSubscriber(subscriber);
    return xcptref<SmartObject>(calendar);
  }

  // The check comes as a function pointer so that the three Check functions share one path. An
  // empty result means the answer passed; an exception other than XException leaves the helper and
  // fails the test.
  static std::string checkFailure(void (*check)(xcptref<SmartObject> const&), xcptref<SmartObject> const& answer)
  {
    try {
      check(answer);
    } catch (XException const& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(QuenbyCacheTest, CalendarsAndGroupsAreAddedRenamedAndReplacedInTheirLayout)
{
  SmartTransaction making(session);
  xcptref<QuenbyCache> const cache(new QuenbyCache());
  // The owner stands before the name in both forms, although the name is the first argument. The
  // list name is the path without its "Calendars" level.
  EXPECT_EQ(QuenbyCache::GetCalendarPath("Team", "ann"), "Calendars~ann~Team");
  EXPECT_EQ(QuenbyCache::GetListName("Team", "ann"), "ann~Team");
  // "~" parts the levels, so "Te~am" would become two levels below ann. Such a name is refused,
  // and so is an empty one, before a path is built.
  EXPECT_THROW(QuenbyCache::GetCalendarPath("Te~am", "ann"), XException);
  EXPECT_THROW(QuenbyCache::GetGroupPath(""), XException);

  xcptref<SmartObject> const team = calendarWith({});
  modify(cache)->addCalendar(team, "Team", "ann");
  modify(cache)->addCalendar(calendarWith({}), "Trips", "ann");
  EXPECT_EQ(cache->getCalendar("Team", "ann"), team);
  EXPECT_TRUE(cache->getCalendar("Team", "bob").isNull());

  // The arguments are new name, owner, old name. The second call finds no Team left and returns
  // false.
  EXPECT_TRUE(modify(cache)->renameCalendar("Crew", "ann", "Team"));
  EXPECT_FALSE(modify(cache)->renameCalendar("Crew", "ann", "Team"));
  // The rename moves the calendar object itself, so the entry under Crew is still team.
  EXPECT_EQ(cache->getCalendar("Crew", "ann"), team);
  EXPECT_THAT(childrenAt(xcptref<SmartObject>(cache), "Calendars~ann"), ElementsAre("Crew", "Trips"));

  // A fetched calendar replaces its entry and, after a rename, the old one.
  xcptref<SmartObject> const fetched = calendarWith({"bob"});
  modify(cache)->updateCalendar("Staff", "ann", fetched, XString("Crew"));
  EXPECT_THAT(childrenAt(xcptref<SmartObject>(cache), "Calendars~ann"), ElementsAre("Staff", "Trips"));
  // An empty old name means there was no rename: Trips is replaced under its own name and no
  // further entry appears.
  modify(cache)->updateCalendar("Trips", "ann", calendarWith({}), XString());
  EXPECT_THAT(childrenAt(xcptref<SmartObject>(cache), "Calendars~ann"), ElementsAre("Staff", "Trips"));

  // A group holds owners, and below them the calendars' names as plain nodes; the calendars' data
  // stay in the Calendars branch.
  xcptref<SmartObject> const group(new SmartObject());
  modify(group)->setNode("ann~Staff", new SmartObject());
  modify(cache)->addCalendarGroup(QuenbyCache::kDefaultMyGroup, group);
  EXPECT_EQ(cache->getCalendarGroup("My Calendars"), group);
  // The group still hangs under My Calendars here, so a deep clone stands for the fetched one.
  // Naming the old group removes it, which leaves Work alone.
  modify(cache)->updateCalendarGroup("Work", group->deepClone(true), XString("My Calendars"));
  EXPECT_THAT(childrenAt(xcptref<SmartObject>(cache), "Groups"), ElementsAre("Work"));
  EXPECT_TRUE(modify(cache)->removeCalendarGroup("Work"));
  EXPECT_FALSE(modify(cache)->removeCalendarGroup("Work"));
  EXPECT_TRUE(modify(cache)->removeCalendar("Trips", "ann"));
  EXPECT_FALSE(modify(cache)->removeCalendar("Trips", "ann"));
}

TEST_F(QuenbyCacheTest, SubscribersOfSeveralCalendarsAreTheirUnion)
{
  SmartTransaction making(session);
  xcptref<QuenbyCache> const cache(new QuenbyCache());
  modify(cache)->addCalendar(calendarWith({"bob", "cal"}), "Team", "ann");
  modify(cache)->addCalendar(calendarWith({"cal", "dee"}), "Trips", "ann");
  modify(cache)->addCalendar(calendarWith({}), "Home", "jo");
  XString2XStringMap subscribers;
  // The entries have the form of GetListName. An unknown calendar, a lone separator and a name
  // without one add nothing and do not throw.
  cache->getSubscribersOf(XStringList("ann~Team", "ann~Trips", "jo~Home", "ann~Gone", "~", "plain"), subscribers);
  XStringList keys;
  subscribers.getKeyList(keys);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < keys.getLength(); ++i)
    names.push_back(keys.getAtIndex(i));
  // cal subscribes to Team and to Trips but is one key in the map. The order of the keys is left
  // open.
  EXPECT_THAT(names, UnorderedElementsAre("bob", "cal", "dee"));
  EXPECT_STREQ(subscribers.lookup("cal"), "1");
}

TEST_F(QuenbyCacheTest, AnswersThatCannotStandAsWhatWasAskedForAreRefused)
{
  SmartTransaction making(session);
  xcptref<QuenbyCache> const good(new QuenbyCache());
  modify(good)->addCalendar(calendarWith({"bob"}), "Team", "ann");
  modify(good)->setNode("Groups~Work~ann~Team", new SmartObject());
  EXPECT_EQ(checkFailure(&QuenbyCache::CheckCache, xcptref<SmartObject>(good)), "");
  // A cache without branches passes: having no calendars is a valid answer.
  EXPECT_EQ(checkFailure(&QuenbyCache::CheckCache, new QuenbyCache()), "");
  EXPECT_EQ(checkFailure(&QuenbyCache::CheckCalendar, calendarWith({})), "");
  EXPECT_EQ(checkFailure(&QuenbyCache::CheckGroup, good->getCalendarGroup("Work")), "");

  xcptref<QuenbyCache> const plainCalendar(new QuenbyCache());
  // The path is right but the node is not a Calendar, so the check has to look at the class as
  // well as the layout.
  modify(plainCalendar)->setNode("Calendars~ann~Team", new SmartObject());
  xcptref<QuenbyCache> const unknownBranch(new QuenbyCache());
  modify(unknownBranch)->setNode("Extras~x", new SmartObject());
  xcptref<QuenbyCache> const deepGroup(new QuenbyCache());
  // A group ends at the calendar's name, here Team; "deeper" is one level too many.
  modify(deepGroup)->setNode("Groups~Work~ann~Team~deeper", new SmartObject());
  struct Case
  {
    char const* name;
    void (*check)(xcptref<SmartObject> const&);
    xcptref<SmartObject> answer;
    std::string error;
  };
  // The whole message is compared. CheckCache reports a bad calendar or group inside the list in
  // the same words as CheckCalendar and CheckGroup use for one alone.
  std::vector<Case> const cases = {
    {"nothing", &QuenbyCache::CheckCache, nullptr, "The calendar centre sent no list of calendars."},
    {"wrong class", &QuenbyCache::CheckCache, new SmartObject(), "The calendar centre sent no list of calendars."},
    {"plain calendar", &QuenbyCache::CheckCache, xcptref<SmartObject>(plainCalendar),
     "The calendar centre sent no calendar."},
    {"unknown branch", &QuenbyCache::CheckCache, xcptref<SmartObject>(unknownBranch),
     "The calendar centre sent an unknown branch in its list of calendars."},
    {"deep group", &QuenbyCache::CheckCache, xcptref<SmartObject>(deepGroup),
     "The calendar centre sent a calendar group of an unknown layout."},
    {"no calendar", &QuenbyCache::CheckCalendar, new QuenbyCache(), "The calendar centre sent no calendar."},
    {"no group", &QuenbyCache::CheckGroup, nullptr, "The calendar centre sent no calendar group."},
    {"deep group alone", &QuenbyCache::CheckGroup, deepGroup->getCalendarGroup("Work"),
     "The calendar centre sent a calendar group of an unknown layout."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkFailure(c.check, c.answer), c.error);
  }
}

} // namespace
