#pragma once
// What the calendar data's tests share: the member jo (password "s3cret") with his outbox and
// dispatcher against the stand-in post office, which hands the calendar centre's functions to
// the stand-in calendar centre; the centre's "getEvents" answered from bundle masters in the
// test's database; the calendar data singleton; and a record of every run of its callback lists.
#include "calendardata/CalendarUpdateMessages.h"
#include "calendardata/QuenbyDazizuzo.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "tests/support/CalendarCentreStandIn.h"
#include "utility/XStringList.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"
#include "workflowdata/client/tests/DispatchTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

// Every run of the calendar data's callback lists, in order, with its argument as text (a list's
// entries joined by "|").
class CalendarNotices : public XObject
{
public:
  void calendarsUpdated(void const*) { note("calendars", ""); }
  void calendarUpdated(void const* list) { note("calendar", joined(list)); }
  void groupUpdated(void const* list) { note("group", joined(list)); }
  void eventsInvalidated(void const* which) { note("events", static_cast<XString const*>(which)->getConst()); }
  void error(void const* text) { note("error", static_cast<char const*>(text)); }

  // The arguments of the runs of that list, in order.
  std::vector<std::string> of(std::string const& list) const
  {
    std::lock_guard<std::mutex> const guard(lock);
    std::vector<std::string> found;
    for (auto const& [name, argument] : runs)
      if (name == list)
        found.push_back(argument);
    return found;
  }

  void listen()
  {
    using Method = CallBack::Method;
    QuenbyDazizuzo::McalendarsUpdatedCBs.add(this, static_cast<Method>(&CalendarNotices::calendarsUpdated), nullptr);
    QuenbyDazizuzo::McalendarUpdatedCBs.add(this, static_cast<Method>(&CalendarNotices::calendarUpdated), nullptr);
    QuenbyDazizuzo::McalendarGroupUpdatedCBs.add(this, static_cast<Method>(&CalendarNotices::groupUpdated), nullptr);
    QuenbyDazizuzo::McalendarsEventsInvalidatedCBs.add(this, static_cast<Method>(&CalendarNotices::eventsInvalidated),
                                                       nullptr);
    QuenbyDazizuzo::McalendarErrorCBs.add(this, static_cast<Method>(&CalendarNotices::error), nullptr);
  }
  void stopListening()
  {
    QuenbyDazizuzo::McalendarsUpdatedCBs.removeFor(this);
    QuenbyDazizuzo::McalendarUpdatedCBs.removeFor(this);
    QuenbyDazizuzo::McalendarGroupUpdatedCBs.removeFor(this);
    QuenbyDazizuzo::McalendarsEventsInvalidatedCBs.removeFor(this);
    QuenbyDazizuzo::McalendarErrorCBs.removeFor(this);
  }

private:
  static std::string joined(void const* list)
  {
    auto const* entries = static_cast<XStringList const*>(list);
    std::string text;
    for (uint32_t i = 0; i < entries->getLength(); ++i)
      text += (i ? "|" : "") + std::string(entries->getAtIndex(i));
    return text;
  }
  void note(char const* list, std::string const& argument)
  {
    std::lock_guard<std::mutex> const guard(lock);
    runs.emplace_back(list, argument);
  }

  mutable std::mutex lock;
  std::vector<std::pair<std::string, std::string>> runs;
};

class CalendarDataTest : public PostOfficeTest, protected BundleMasters
{
protected:
  CalendarDataTest() : BundleMasters(session) {}

  void SetUp() override
  {
    PostOfficeTest::SetUp();
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    for (char const* function : CalendarCentreStandIn::kDispatched)
      postOffice.on(function, centre.handler());
    centre.onEvents([this](ServiceStandIn::Request const& request) {
      return answerFor(eventsKey(request.param("owner"), request.param("calendar")), request);
    });
    Outbox::InitializePrimary(session, "jo", "s3cret");
    QuenbyDazizuzo::InitializePrimary(session);
    notices.listen();
  }

  void TearDown() override
  {
    notices.stopListening();
    Dispatcher::Destroy();
    Outbox::Destroy();
    QuenbyDazizuzo::Destroy();
    PostOfficeTest::TearDown();
  }

  static std::string eventsKey(std::string const& owner, std::string const& calendar)
  {
    return keyOf("getEvents", owner, calendar, "");
  }

  // An event (task summary) of the calendar of owner at the centre.
  void putEvent(char const* owner, char const* calendar, uint32_t id, char const* name)
  {
    putTask(eventsKey(owner, calendar), id, name);
  }

  // The message from jo to jo, delivered through the post office and handled by the dispatcher.
  void deliver(xcptref<Message> const& message) { DeliverToJo(postOffice, message, "jo"); }

  template <class Kind>
  xcptref<Message> messageOf(std::initializer_list<std::pair<char const*, char const*>> values = {})
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new Kind());
    for (auto const& [name, value] : values)
      modify(message)->setValue(name, value);
    return message;
  }

  // The calendars jo is shown, as owner~calendar.
  std::vector<std::string> shown()
  {
    XStringList list;
    QuenbyDazizuzo::Get().getCalendarsToShow(session, "jo", list);
    return namesOf(list);
  }

  // The names of the events of the calendar, in order.
  std::vector<std::string> eventsOf(char const* calendar, char const* owner)
  {
    std::vector<std::string> names;
    QuenbyDazizuzo::Get().iterateOverEvents(
      [](char const* name, xcptref<SmartObject>, void const* arg) {
        static_cast<std::vector<std::string>*>(const_cast<void*>(arg))->push_back(name);
      },
      calendar, owner, &names);
    return names;
  }

  // The classes of the messages waiting in the outbox, with their "Calendar" and "Owner".
  std::vector<std::string> waiting()
  {
    std::vector<std::string> found;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const message = it.next(nullptr);
      found.push_back(std::string(message->getType()) + ":" + message->getXString("Calendar", "").getConst() + ":" +
                      message->getXString("Owner", "").getConst());
    }
    return found;
  }

  // jo's dispatcher runs and his outbox sends.
  void goOnline()
  {
    startDispatcher();
    Outbox::Get().setInternetConnection(true);
  }

  CalendarCentreStandIn centre{postOffice.service()};
  CalendarNotices notices;
};
