// The calendar's buddies dock, offscreen: jo's buddy list in a real Marlobase2 filtered by the
// subscribers of the calendars jo shows, which jo's real dispatcher fetches from the stand-in
// calendar centre; status notes in a main window's status bar; message windows to the selection.
#include "calendar/docks/BuddiesDockWindow.h"
#include "calendar/docks/BuddiesPanel.h"

#include "calendar/tests/CalendarWindowTestSupport.h"
#include "controls/LegacyListViewItem.h"
#include "messenger/BuddiesListView.h"
#include "messenger/SendPanel.h"
#include "controls/QtComboBox.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "messengerdata/BuddyStatus.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class BuddiesDockTest : public CalendarWindowTest
{
protected:
  void TearDown() override
  {
    dock.reset();
    // Found first: a message window takes its own top-level helpers with it.
    while (SendPanel* const message = openMessage())
      delete message;
    CalendarWindowTest::TearDown();
  }

  // ann owns Team, which bob and jo take; jo's Work is taken by cy; dee takes nothing.
  void putOffice()
  {
    centre.putCalendar("ann", "Team", 0, 0xfff7e5, {"jo", "bob"});
    centre.putCalendar("jo", "Work", 0, 0xfff7e5, {"cy"});
    AddBuddy(session, "jo", "bob", BuddyStatus::kOnline, "", 4102444800);
    AddBuddy(session, "jo", "cy", BuddyStatus::kNotConnected, "at lunch", 4102444800);
    AddBuddy(session, "jo", "dee", BuddyStatus::kOnline);
  }

  // Waits until the cache shows that many of jo's calendars.
  void fetch(size_t shownCalendars = 2)
  {
    askForCalendars();
    ASSERT_TRUE(eventually([this, shownCalendars] { return shown().size() == shownCalendars; }));
  }

  void openDock()
  {
    dock = std::make_unique<BuddiesDockWindow>(nullptr, "mBuddiesWindow");
    dock->resize(180, 240);
    dock->show();
  }

  BuddiesListView* list() const { return dock->mPanel->mInOutList; }

  std::vector<std::string> listed() const
  {
    std::vector<std::string> names;
    for (LegacyListViewItem* row = list()->firstChild(); row; row = row->nextSibling())
      names.push_back(row->text(0).toStdString());
    return names;
  }

  LegacyListViewItem* rowOf(char const* name) const
  {
    for (LegacyListViewItem* row = list()->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == QString::fromUtf8(name))
        return row;
    return nullptr;
  }

  static SendPanel* openMessage()
  {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* const panel = qobject_cast<SendPanel*>(window))
        return panel;
    return nullptr;
  }

  std::unique_ptr<BuddiesDockWindow> dock;
};

TEST_F(BuddiesDockTest, OnlyBuddiesWhoTakeAShownCalendarAreListedAndTheListFollowsTheShownOnes)
{
  putOffice();
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Work", "jo", true);
  openDock();
  // Before the calendars are known nobody is listed.
  EXPECT_THAT(listed(), IsEmpty());
  fetch(1);
  ASSERT_TRUE(RunEventsUntil([this] { return listed() == std::vector<std::string>{"bob"}; }));
  EXPECT_EQ(list()->columnText(0), "Buddy");
  EXPECT_EQ(dock->mPanel->windowTitle(), "BuddiesPanel");
  EXPECT_EQ(dock->listView(), list());

  // Switching Work on lists cy once the tab window asks the dock.
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Work", "jo", false);
  dock->update("Work", "jo");
  EXPECT_THAT(listed(), ElementsAre("bob", "cy"));
  // The working collection only borrowed them: jo's buddy list still holds all three.
  EXPECT_EQ(Buddy::GetBuddyList(session, "jo")->getNumChildren(), 3u);
  saveScreenshot(*dock, "buddies");
}

TEST_F(BuddiesDockTest, TheStatusNoteGivesTheReturnTimeOnlyWhenNotOnlineAndTheCommentLast)
{
  putOffice();
  fetch();
  openDock();
  ASSERT_TRUE(RunEventsUntil([this] { return listed().size() == 2; }));
  PTime back;
  back.setUTC(4102444800);
  std::string const when = back.toString(nullptr, PTime::kDefaultMaxDateStringLen).getConst();

  dock->mPanel->buddyClicked(rowOf("bob"));
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "Status: Available");
  dock->mPanel->buddyClicked(rowOf("cy"));
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "Status: Away; will return " + when + "; at lunch");
  // A null row says nothing.
  agent->statusBar()->clearMessage();
  dock->mPanel->buddyClicked(nullptr);
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "");
}

TEST_F(BuddiesDockTest, ComposingWritesToTheSelectedBuddiesAndWithoutASelectionOpensNothing)
{
  putOffice();
  fetch();
  openDock();
  ASSERT_TRUE(RunEventsUntil([this] { return listed().size() == 2; }));
  emit list()->composeMessage();
  EXPECT_EQ(openMessage(), nullptr);

  list()->selectAll(true);
  emit list()->composeMessage();
  SendPanel* const message = openMessage();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->objectName(), "Send Message");
  EXPECT_TRUE(message->isModal());
  EXPECT_TRUE(message->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(message->mToEditableCombo->currentText().toStdString(), "bob,cy");
  saveScreenshot(*message, "buddies-message");
}

TEST_F(BuddiesDockTest, AClosedDockLeavesNoCallbackAndLaterNoticesReachNobody)
{
  uint32_t const buddyLists = BuddyUpdateMessage::MbuddyListHasChangedCBs.getLength();
  uint32_t const calendarLists = QuenbyDazizuzo::McalendarUpdatedCBs.getLength();
  uint32_t const cacheLists = QuenbyDazizuzo::McalendarsUpdatedCBs.getLength();
  openDock();
  EXPECT_EQ(BuddyUpdateMessage::MbuddyListHasChangedCBs.getLength(), buddyLists + 1);
  EXPECT_EQ(QuenbyDazizuzo::McalendarUpdatedCBs.getLength(), calendarLists + 1);
  EXPECT_EQ(QuenbyDazizuzo::McalendarsUpdatedCBs.getLength(), cacheLists + 1);
  dock.reset();
  EXPECT_EQ(BuddyUpdateMessage::MbuddyListHasChangedCBs.getLength(), buddyLists);
  EXPECT_EQ(QuenbyDazizuzo::McalendarUpdatedCBs.getLength(), calendarLists);
  EXPECT_EQ(QuenbyDazizuzo::McalendarsUpdatedCBs.getLength(), cacheLists);
  // A calendar update after the close posts to no one (the sanitizer would see a dead panel).
  putOffice();
  fetch();
  QApplication::processEvents();
}

} // namespace
