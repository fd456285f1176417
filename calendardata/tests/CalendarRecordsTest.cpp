// The calendar records: a calendar's defaults, subscribers and copy, the events' group name and
// walk, the invitation's and event's lists, and the event's time by its four-decimal rule.
#include "calendardata/Calendar.h"
#include "calendardata/CalendarEvents.h"
#include "calendardata/CalendarInvitation.h"
#include "calendardata/DiscussionNote.h"
#include "calendardata/WorkflowEvent.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartBundle.h"
#include "officedata/contacts/ContactSummary.h"
#include "session/Message.h"
#include "session/tests/SessionTestSupport.h"
#include "utility/PLibrary.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflowdata/client/TaskBundle.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CalendarRecordsTest : public SessionDatabaseTest
{
protected:
  static std::vector<std::string> entries(XStringList const& list)
  {
    std::vector<std::string> found;
    for (uint32_t i = 0; i < list.getLength(); ++i)
      found.push_back(list.getAtIndex(i));
    return found;
  }

  static std::string exported(xcptref<SmartObject> const& object)
  {
    XString text;
    object->exportTo(text);
    return text.getConst();
  }

  FixedClock clock{"EST5EDT,M3.2.0,M11.1.0"};
};

TEST_F(CalendarRecordsTest, ANewCalendarIsBlackOnCreamPrivateAndOfVersionZero)
{
  SmartTransaction making(session);
  xcptref<Calendar> const calendar(new Calendar());
  EXPECT_EQ(calendar->getFontColor(), 0x000000u);
  EXPECT_EQ(calendar->getBackColor(), 0xfff7e5u);
  EXPECT_EQ(calendar->getCalendarType(), Calendar::kPrivate);
  EXPECT_EQ(calendar->getVersion(), 0u);
  // The schema names the kinds.
  std::string const text = exported(xcptref<SmartObject>(calendar));
  EXPECT_THAT(text, testing::HasSubstr("kPrivate"));
  EXPECT_THAT(text, testing::HasSubstr("BackColor"));

  struct Kind
  {
    xcptref<SmartObject> object;
    char const* type;
    char const* base;
  };
  std::vector<Kind> const kinds = {
    {xcptref<SmartObject>(calendar), "Calendar", "SmartObject"},
    {new CalendarEvents(), "CalendarEvents", "TaskList"},
    {new CalendarInvitation(), "CalendarInvitation", "SmartObject"},
    {new DiscussionNote(), "DiscussionNote", "ProgressNote"},
    {new WorkflowEvent(), "WorkflowEvent", "WorkflowTask"},
  };
  for (Kind const& kind : kinds) {
    SCOPED_TRACE(kind.type);
    EXPECT_STREQ(kind.object->getType(), kind.type);
    EXPECT_TRUE(kind.object->isOfType(kind.type));
    EXPECT_FALSE(kind.object->isOfType(kind.base));
    EXPECT_TRUE(kind.object->isDerivedFrom(kind.base));
    EXPECT_EQ(std::string(SmartObject::CreateOfType(kind.type)->getType()), kind.type);
  }
}

TEST_F(CalendarRecordsTest, SubscribingCountsEveryCallAndTheCopyHasSubscribersOfItsOwn)
{
  SmartTransaction making(session);
  xcptref<Calendar> const calendar(new Calendar(0x112233, 0x445566));
  // No subscribers: the copy has none either.
  xcptref<SmartObject> const bare = calendar->getCopy();
  EXPECT_TRUE(bare->getChildWithName(Calendar::kSubscribers).isNull());
  EXPECT_EQ(xcptref<Calendar>(bare)->getBackColor(), 0x445566u);

  PTime::SetClockOverride(1000);
  modify(calendar)->addSubscriber("ann");
  PTime::SetClockOverride(2000);
  modify(calendar)->addSubscriber("ann");
  EXPECT_EQ(calendar->getVersion(), 2u);
  XStringList names;
  calendar->getChildWithName(Calendar::kSubscribers)->getChildNames(names);
  EXPECT_THAT(entries(names), ElementsAre("ann"));
  EXPECT_EQ(calendar->getUint32("Subscribers~ann"), 2000u);

  xcptref<SmartObject> const copy = calendar->getCopy();
  EXPECT_EQ(xcptref<Calendar>(copy)->getVersion(), 2u);
  EXPECT_EQ(xcptref<Calendar>(copy)->getFontColor(), 0x112233u);
  modify(copy)->setValue("Subscribers~bob", uint32_t(3000));
  XStringList originals;
  calendar->getChildWithName(Calendar::kSubscribers)->getChildNames(originals);
  EXPECT_THAT(entries(originals), ElementsAre("ann"));
  EXPECT_NE(copy->getChildWithName(Calendar::kSubscribers), calendar->getChildWithName(Calendar::kSubscribers));
}

TEST_F(CalendarRecordsTest, EventsAreWalkedPerBundleAndAMissingBundleCallsNothing)
{
  EXPECT_EQ(CalendarEvents::GetGroupName("Team"), "Events: Team");
  SmartTransaction making(session);
  xcptref<CalendarEvents> const events(new CalendarEvents());
  xcptref<SmartObject> const bundle(new TaskBundle());
  modify(bundle)->setNode((std::string(SmartBundle::kBundledChildren) + "~000000501").c_str(), new SmartObject());
  modify(bundle)->setNode((std::string(SmartBundle::kBundledChildren) + "~000000502").c_str(), new SmartObject());
  modify(events)->setNode("ann~Team", bundle);

  std::vector<std::string> walked;
  auto const collect = [](char const* name, xcptref<SmartObject>, void const* arg) {
    static_cast<std::vector<std::string>*>(const_cast<void*>(arg))->push_back(name);
  };
  events->iterateOverEvents(collect, "Team", "ann", &walked);
  EXPECT_THAT(walked, ElementsAre("000000501", "000000502"));
  walked.clear();
  events->iterateOverEvents(collect, "Team", "bob", &walked);
  events->iterateOverEvents(collect, "Trips", "ann", &walked);
  events->iterateOverEvents(collect, "", "", &walked);
  EXPECT_THAT(walked, IsEmpty());
}

TEST_F(CalendarRecordsTest, ListsAreLinesWithoutAnEmptyLastEntry)
{
  SmartTransaction making(session);
  xcptref<CalendarInvitation> const invitation(new CalendarInvitation());
  xcptref<WorkflowEvent> const event(new WorkflowEvent());
  XStringList got;
  invitation->getContactIDs(got);
  event->getParticipants(got);
  EXPECT_THAT(entries(got), IsEmpty());

  modify(invitation)->setContactIDs(XStringList());
  EXPECT_EQ(invitation->getXString(CalendarInvitation::kContactIDs), "");
  modify(invitation)->setContactIDs(XStringList("c1", "c2"));
  EXPECT_EQ(invitation->getXString(CalendarInvitation::kContactIDs), "c1\nc2");
  invitation->getContactIDs(got);
  EXPECT_THAT(entries(got), ElementsAre("c1", "c2"));

  modify(event)->setValue(WorkflowEvent::kParticipants, "c1:1\nc2\n");
  got.clear();
  event->getParticipants(got);
  EXPECT_THAT(entries(got), ElementsAre("c1:1", "c2"));
  XStringList none;
  modify(event)->setParticipants(none);
  EXPECT_EQ(event->getXString(WorkflowEvent::kParticipants), "");

  // The mail is replaced, the summaries are found by identifier.
  modify(invitation)->setCalendarName("Team");
  EXPECT_EQ(invitation->getCalendarName(), "Team");
  EXPECT_TRUE(invitation->getMessage().isNull());
  xcptref<Message> const first(new Message());
  modify(first)->setSubject("first");
  modify(invitation)->takeMessage(first);
  xcptref<Message> const second(new Message());
  modify(second)->setSubject("second");
  modify(invitation)->takeMessage(second);
  EXPECT_EQ(invitation->getMessage()->getSubject(), "second");
  EXPECT_EQ(invitation->getNumChildren(), 3u);

  EXPECT_TRUE(event->getParticipantSummaryWithID("c1").isNull());
  modify(event)->setNode("ParticipantSummaries~c1", new ContactSummary());
  EXPECT_FALSE(event->getParticipantSummaryWithID("c1").isNull());
  EXPECT_TRUE(event->getParticipantSummaryWithID("c2").isNull());
  EXPECT_TRUE(event->getParticipantSummaryWithID("c1~x").isNull());
  modify(event)->setEventName("Review");
  modify(event)->setNotes("Bring the file");
  EXPECT_EQ(event->getTaskName(), "Review");
  EXPECT_EQ(event->getDescription(), "Bring the file");
}

TEST_F(CalendarRecordsTest, AnEventStartsItsEstimatedTimeBeforeItsDueDate)
{
  struct Case
  {
    double estimate;
    unsigned long hours, minutes;
    uint32_t startHour, startMinute;
  };
  // Due 2025-03-05 11:00.
  std::vector<Case> const cases = {
    {1.5, 1, 30, 9, 30}, {2.0, 2, 0, 9, 0}, {0.25, 0, 15, 10, 45},
    {1.49999999, 1, 30, 9, 30}, {0.0, 0, 0, 11, 0}, {-3.0, 0, 0, 11, 0},
  };
  SmartTransaction making(session);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.estimate);
    xcptref<WorkflowEvent> const event(new WorkflowEvent());
    PTime due;
    due.buildDateTime(2025, 3, 5, 11, 0, 0);
    modify(event)->setDueDate(due, WorkflowTask::kDoNotChange);
    modify(event)->setValue(WorkflowTask::kEstimatedTimeInHours, c.estimate);
    PTime start;
    unsigned long hours = 99;
    unsigned long minutes = 99;
    EXPECT_TRUE(event->getTime(start, hours, minutes));
    EXPECT_EQ(hours, c.hours);
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(start.getHour(), c.startHour);
    EXPECT_EQ(start.getMinute(), c.startMinute);
  }

  xcptref<WorkflowEvent> const event(new WorkflowEvent());
  PTime start;
  start.buildDateTime(2025, 3, 5, 9, 30, 0);
  modify(event)->setTime(start, 1, 30);
  EXPECT_DOUBLE_EQ(event->getTimeInHours(), 1.5);
  EXPECT_EQ(event->getDueDate().getHour(), 11u);
  EXPECT_EQ(event->getDueDate().getMinute(), 0u);
  EXPECT_EQ(event->getDueDate().getDate(), 20250305u);
}

TEST_F(CalendarRecordsTest, TheModuleEntryGivesAPlainLibrary)
{
  PLibrary* library = PLibrary::LoadModule(STOLVIN_PATH, nullptr, nullptr);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(typeid(*library), typeid(PLibrary));
  PLibrary::FreeLibrary(&library);
  EXPECT_EQ(library, nullptr);
}

} // namespace
