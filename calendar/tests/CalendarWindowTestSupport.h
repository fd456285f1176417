#pragma once
// What the tests of the calendar windows share, over the calendar data's: the test's database made
// the program's, an agent window whose status bar shows the notes, and jo asking for his calendars
// as the calendar tab does, through his running outbox and dispatcher.
#include "calendardata/tests/CalendarTestSupport.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QMainWindow>

#include <memory>

class CalendarWindowTest : public CalendarDataTest
{
protected:
  CalendarWindowTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    CalendarDataTest::SetUp();
    ProgramDatabase::use(&session);
    agent = std::make_unique<QMainWindow>();
    SkillSetManager::MagentDlg = agent.get();
  }

  void TearDown() override
  {
    SkillSetManager::MagentDlg = nullptr;
    agent.reset();
    ProgramDatabase::use(nullptr);
    CalendarDataTest::TearDown();
  }

  // jo's dispatcher and outbox run, and a calendars request from jo to jo is queued.
  void askForCalendars()
  {
    goOnline();
    ASSERT_TRUE(eventually([] { return !sessionsEstablished().empty(); }));
    xcptref<Message> const watch = messageOf<GetCalendarsMessage>();
    modify(watch)->setSender("jo");
    modify(watch)->setRecipient("jo");
    Outbox::Get().saveWatcherMessageToOutbox(watch);
  }

  std::unique_ptr<QMainWindow> agent;
};
