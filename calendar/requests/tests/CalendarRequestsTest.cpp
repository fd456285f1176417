// The calendar windows' requests, carried out by jo's real outbox worker against the stand-in
// calendar centre: their exact queries, their answers as events, failures as 1000 and nothing
// after a cancel.
#include "calendar/requests/CalendarGroupMessage.h"
#include "calendar/requests/CalendarRequest.h"
#include "calendar/requests/CalendarRequestMessages.h"
#include "calendardata/CalendarInvitation.h"
#include "skillsdk/tests/RequestMessageTestSupport.h"
#include "tests/support/CalendarCentreStandIn.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

#include <functional>
#include <initializer_list>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// Fixture for the calendar requests. The service and the outbox helpers come from
// RequestMessageTest; the calendar centre is put on top of that service.
class CalendarRequestsTest : public RequestMessageTest
{
protected:
  void TearDown() override
  {
    // The outbox goes first, while what the base fixture set up for it still stands.
    Outbox::Destroy();
    RequestMessageTest::TearDown();
  }

  // Carries the requests out and delivers their answers.
  void carryOutAndDeliver(std::initializer_list<xcptref<Message>> requests)
  {
    carryOut(requests);
    // The answers are posted as Qt events and no event loop runs here, so they must be sent by
    // hand before a test looks at what a window received.
    QCoreApplication::sendPostedEvents();
  }

  static ServiceStandIn::Handler answering(std::string text)
  {
    // The text is captured by value because the handler is called long after this function has
    // returned.
    return [text](Request const&) { return Answer::text(text); };
  }

  // Built from the base class's service, which exists by then because base classes are constructed
  // before members.
  CalendarCentreStandIn centre{service};
};

TEST_F(CalendarRequestsTest, AcceptingACalendarSendsItsNamesURLSafeAndAnswersWithItsEvent)
{
  // The calendar has to exist, or the centre would refuse with "No such calendar". The space and
  // the & in the names are what the URL-safe form has to change.
  centre.putCalendar("ann smith", "Team & Co");
  RecordingWindow window;
  carryOutAndDeliver({make<AcceptCalendarMessage>(&window, 1002, [](AcceptCalendarMessage& m) {
    m.accept("Team & Co", "ann smith", "jo");
  })});
  EXPECT_THAT(centre.queriesFor("acceptCalendar"),
              ElementsAre("&function=acceptCalendar&calendar=Team+%26+Co&owner=ann+smith&recipient=jo"));
  // The subscription under the original names shows that the escaped query was read back
  // correctly.
  EXPECT_THAT(centre.subscribersOf("ann smith", "Team & Co"), ElementsAre("jo"));
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0].type, 1002);
  EXPECT_THAT(window.received[0].values, IsEmpty());
  // The login is added from the member's identity and not by the message's own query.
  EXPECT_EQ(service.requestsFor("acceptCalendar").at(0).param("login"), "jo");
}

TEST_F(CalendarRequestsTest, EachGroupOperationCarriesItsParametersInOrderOnlyWhenSet)
{
  // A fixed "200 OK" for the five functions keeps the centre's own group rules out of this test,
  // so a case may name groups that don't exist.
  for (char const* function : {"addCalendarToGroup", "createCalendarGroup", "moveCalendarToGroup",
                                "removeCalendarFromGroup", "renameCalendarGroup"})
    centre.answer(function, answering("200 OK"));
  struct Case
  {
    char const* name;
    // Null for the fresh case, which sends the message just as it was constructed.
    std::function<void(CalendarGroupMessage&)> fill;
    std::string query;
  };
  std::vector<Case> const cases = {
    {"fresh", nullptr, "&function=createCalendarGroup"},
    {"add", [](CalendarGroupMessage& m) { m.addToGroup("Team & Co", "ann", "My Work"); },
     "&function=addCalendarToGroup&name=Team+%26+Co&newGroup=My+Work&owner=ann"},
    {"create", [](CalendarGroupMessage& m) { m.createGroup("Work"); }, "&function=createCalendarGroup&newGroup=Work"},
    {"move", [](CalendarGroupMessage& m) { m.moveCalendar("Team", "Work", "Play"); },
     "&function=moveCalendarToGroup&name=Team&newGroup=Play&oldGroup=Work"},
    {"remove", [](CalendarGroupMessage& m) { m.removeCalendar("Team", "ann", "Play"); },
     "&function=removeCalendarFromGroup&name=Team&oldGroup=Play&owner=ann"},
    {"rename", [](CalendarGroupMessage& m) { m.renameGroup("Play", "Fun & Games"); },
     "&function=renameCalendarGroup&newGroup=Fun+%26+Games&oldGroup=Play"},
    {"create keeps the owner",
     [](CalendarGroupMessage& m) {
       // The second call clears newName and oldGroup but not owner, so "ann" from the first call
       // is still sent while "Team" is gone.
       m.addToGroup("Team", "ann", "Work");
       m.createGroup("New");
     },
     "&function=createCalendarGroup&newGroup=New&owner=ann"},
    {"move keeps the owner",
     [](CalendarGroupMessage& m) {
       // Here too "ann" stays from the first call; moveCalendar then sets the other three fields
       // anew.
       m.removeCalendar("Team", "ann", "Work");
       m.moveCalendar("Team", "Work", "Play");
     },
     "&function=moveCalendarToGroup&name=Team&newGroup=Play&oldGroup=Work&owner=ann"},
  };
  RecordingWindow tree;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases use the same function, createCalendarGroup three times, so earlier requests
    // must be cleared for ElementsAre to find exactly one query.
    service.clearRequests();
    carryOutAndDeliver({make<CalendarGroupMessage>(&tree, 1003, c.fill)});
    // "&function=" has 10 characters, and the search starts at 1 to skip the leading &. For the
    // add case the next & is at 28, so 18 characters are taken: addCalendarToGroup. With no
    // further &, find gives npos and the huge count is cut at the end of the text.
    std::string const function = c.query.substr(std::string("&function=").size(), c.query.find('&', 1) - 10);
    EXPECT_THAT(centre.queriesFor(function), ElementsAre(c.query));
  }
  // Success tells the tree nothing.
  EXPECT_THAT(tree.received, IsEmpty());
}

TEST_F(CalendarRequestsTest, AGroupOperationThatFailsPostsTheCentresTextAsAnError)
{
  RecordingWindow tree;
  carryOutAndDeliver({make<CalendarGroupMessage>(&tree, 1003, [](CalendarGroupMessage& m) { m.createGroup("Work"); })});
  // The centre's own state proves the success, since the tree gets no event for it.
  EXPECT_THAT(centre.groups(), ElementsAre("Work"));
  EXPECT_THAT(tree.received, IsEmpty());

  // Only "Work" exists, so renaming "Gone" is refused. The tree was still empty before this, which
  // makes the error its first event.
  carryOutAndDeliver({make<CalendarGroupMessage>(&tree, 1003, [](CalendarGroupMessage& m) { m.renameGroup("Gone", "Fun"); })});
  ASSERT_EQ(tree.received.size(), 1u);
  EXPECT_EQ(tree.received[0].type, 1000);
  EXPECT_EQ(tree.received[0].error, "The group cannot be renamed");
  EXPECT_EQ(tree.received[0].title, "");
}

TEST_F(CalendarRequestsTest, AMovedEventSendsItsTaskAndDayAsNumbers)
{
  RecordingWindow panel;
  PTime day;
  // 5 March 2025, which getDate gives as the number 20250305.
  day.buildDate(2025, 3, 5);
  carryOutAndDeliver({make<ChangeEventMessage>(&panel, 1005, [&](ChangeEventMessage& m) { m.moveToDate(day.getDate(), 501); })});
  EXPECT_THAT(centre.queriesFor("changeEvent"), ElementsAre("&function=changeEvent&taskID=501&newDate=20250305"));
  ASSERT_EQ(panel.received.size(), 1u);
  EXPECT_EQ(panel.received[0].type, 1005);
}

TEST_F(CalendarRequestsTest, ANewCalendarIsBlackOnCreamUnlessColoured)
{
  RecordingWindow dialog;
  // Both messages go out in one run: the first keeps the default colours, the second sets white on
  // red. The queries are expected in the order of queuing.
  carryOutAndDeliver({make<NewCalendarMessage>(&dialog, 1009, [](NewCalendarMessage& m) { m.setCalendarName("Team & Co"); }),
            make<NewCalendarMessage>(&dialog, 1009, [](NewCalendarMessage& m) {
              m.setCalendarName("Red");
              m.setColors(0xffffff, 0xff0000);
              EXPECT_EQ(m.getCalendarName(), "Red");
            })});
  EXPECT_THAT(centre.queriesFor("createCalendar"),
              ElementsAre("&function=createCalendar&name=Team+%26+Co&fontColor=00000000&backColor=00fff7e5",
                          "&function=createCalendar&name=Red&fontColor=00ffffff&backColor=00ff0000"));
  // Listed as owner~name, with "Red" first although "Team & Co" was requested first.
  EXPECT_THAT(centre.calendars(), ElementsAre("jo~Red", "jo~Team & Co"));
  ASSERT_EQ(dialog.received.size(), 2u);
  EXPECT_EQ(dialog.received[0].type, 1009);

  // A name taken already: the centre's refusal.
  carryOutAndDeliver({make<NewCalendarMessage>(&dialog, 1009, [](NewCalendarMessage& m) { m.setCalendarName("Red"); })});
  // The dialog keeps its two earlier events, so the refusal is the third, at index 2.
  ASSERT_EQ(dialog.received.size(), 3u);
  EXPECT_EQ(dialog.received[2].type, 1000);
  EXPECT_EQ(dialog.received[2].error, "A calendar of that name exists already");
}

TEST_F(CalendarRequestsTest, AnInvitationIsPutAsItsExportAndOneWithoutFailsWithTheNullReference)
{
  RecordingWindow panel;
  // The setters run one after another on the same message and must all reach one invitation, as
  // the checks on the body below rely on.
  xcptref<Message> const invite = make<CalendarInviteMessage>(&panel, 1007, [this](CalendarInviteMessage& m) {
    m.setCalendarName("Team");
    m.setContactIDs(XStringList("c1", "c2"));
    xcptref<Message> const mail(new Message());
    modify(mail)->setSubject("Join my calendar");
    m.takeMessage(mail);
    // Starts with one entry to show that getContactIDs appends: "kept" and the two invitees make
    // 3.
    XStringList ids("kept");
    m.getContactIDs(ids);
    EXPECT_EQ(ids.getLength(), 3u);
  });
  carryOutAndDeliver({invite});
  ASSERT_EQ(centre.invitations().size(), 1u);
  std::string const body = centre.invitations()[0];
  EXPECT_THAT(body, HasSubstr("CalendarInvitation"));
  EXPECT_THAT(body, HasSubstr("Join my calendar"));
  EXPECT_EQ(service.requestsFor("inviteToCalendar").at(0).method, "PUT");
  ASSERT_EQ(panel.received.size(), 1u);
  EXPECT_EQ(panel.received[0].type, 1007);

  // No setter runs, so the message has no invitation child and the list below keeps its single
  // entry.
  xcptref<Message> const empty = make<CalendarInviteMessage>(&panel, 1007);
  XStringList untouched("kept");
  xcptref<CalendarInviteMessage>(empty)->getContactIDs(untouched);
  EXPECT_EQ(untouched.getLength(), 1u);
  carryOutAndDeliver({empty});
  ASSERT_EQ(panel.received.size(), 2u);
  EXPECT_EQ(panel.received[1].type, 1000);
  // The text of the null reference's own exception, thrown while the body is being built.
  EXPECT_EQ(panel.received[1].error, "NULL SmartRef read dereference");
  // Still the one from the first message: the failing request stopped before its put.
  EXPECT_EQ(centre.invitations().size(), 1u);
}

TEST_F(CalendarRequestsTest, ACancelledRequestPostsNothingAndAFailingOnePostsError1000)
{
  // A refusal is prepared for the move as well, so if the cancelled message were sent after all,
  // it would show up as an extra error.
  centre.answer("changeEvent", answering("Event is locked"));
  RecordingWindow panel;
  // Started offline, so the messages wait in the outbox and the first can be cancelled before the
  // worker gets to it; goOnline then lets the rest run.
  start(false);
  // The name given by the outbox is kept because cancelMessage finds the message by it.
  XString const name = Outbox::Get().saveMessageToOutbox(
    make<ChangeEventMessage>(&panel, 1005, [](ChangeEventMessage& m) { m.moveToDate(20250305, 501); }));
  Outbox::Get().saveMessageToOutbox(
    make<CalendarGroupMessage>(&panel, 1003, [](CalendarGroupMessage& m) { m.renameGroup("Gone", "Fun"); }));
  Outbox::Get().cancelMessage(name.getConst());
  queue(make<AcceptCalendarMessage>(&panel, 1002, [](AcceptCalendarMessage& m) { m.accept("Gone", "ann", "jo"); }));
  goOnline();
  // The outbox must be empty before events are sent, or an answer posted later would be missed.
  ASSERT_TRUE(waitForEmptyOutbox());
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(service.requestsFor("changeEvent").empty());
  // Three messages were queued and one cancelled, leaving two errors in queue order: the rename,
  // then the accept.
  ASSERT_EQ(panel.received.size(), 2u);
  EXPECT_EQ(panel.received[0].type, 1000);
  EXPECT_EQ(panel.received[0].error, "The group cannot be renamed");
  EXPECT_EQ(panel.received[1].type, 1000);
  EXPECT_EQ(panel.received[1].error, "No such calendar");
}

// Calls the start step directly, without restarting an outbox.
TEST_F(CalendarRequestsTest, RequestsMadeForAWindowAreDroppedAtTheNextStart)
{
  RecordingWindow window;
  EXPECT_TRUE(CalendarRequest::IsRemovedAtStart(make<NewCalendarMessage>(&window, 1009)));
  EXPECT_TRUE(CalendarRequest::IsRemovedAtStart(make<CalendarGroupMessage>(&window, 1003)));
  // The same type and event number as the first case but with no window to answer, so it stays in
  // the outbox.
  EXPECT_FALSE(CalendarRequest::IsRemovedAtStart(make<NewCalendarMessage>(nullptr, 1009)));
  // A plain Message is not one of the calendar request types, so the step leaves it alone.
  EXPECT_FALSE(CalendarRequest::IsRemovedAtStart(xcptref<SmartObject>(new Message())));
}
} // namespace
