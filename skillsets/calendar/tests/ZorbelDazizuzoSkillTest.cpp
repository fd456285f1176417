// The calendar skill set and its tab, offscreen: jo's real outbox and dispatcher against the stand-in
// post office and calendar centre on a real Marlobase2; ".ICI" files in the test's folder and the
// file type in its private desktop data folder.
#include "skillsets/calendar/ZorbelDazizuzoDlg.h"
#include "skillsets/calendar/ZorbelDazizuzoSkill.h"

#include "calendar/docks/BuddiesDockWindow.h"
#include "calendar/docks/ContactsDockWindow.h"
#include "calendar/event/EventDetailsDlg.h"
#include "calendar/event/EventDetailsPanel.h"
#include "calendar/requests/CalendarRequestMessages.h"
#include "calendar/tests/CalendarWindowTestSupport.h"
#include "calendar/tree/CalendarTreeDockWindow.h"
#include "calendar/tree/CalendarTreePanel.h"
#include "calendar/views/MiniCalendarDockWindow.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "calendardata/QuenbyCache.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtAVevent.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtDateEdit.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventTime.h"
#include "controls/QtEventWeek.h"
#include "controls/QtTimeEdit.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "tests/support/TestFolder.h"
#include "windows/DesktopEntry.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class TestSkill : public ZorbelDazizuzoSkill
{
public:
  using ZorbelDazizuzoSkill::registerICIfiles;
  using ZorbelDazizuzoSkill::reportError;
  using ZorbelDazizuzoSkill::updateCalendarGUI;
  void free() { delete this; }
};

class ZorbelDazizuzoSkillTest : public CalendarWindowTest
{
protected:
  void SetUp() override
  {
    CalendarWindowTest::SetUp();
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    RuzizorEdezivu::InitializePrimary(session, "jo");
    // Another skill set runs the dispatcher: the test decides when jo goes online.
    Dispatcher::InitializePrimary(session);
    tabs = new QTabWidget(agent.get());
    agent->setCentralWidget(tabs);
    tabs->addTab(new QWidget(tabs), "RuzizorEdezivu");
    agent->resize(1100, 760);
    skill = new TestSkill();
    skill->addTabbedPage(agent.get(), tabs);
    page = skill->getDlg();
    tabs->setCurrentWidget(page);
    agent->show();
  }

  void TearDown() override
  {
    delete page;
    skill->free();
    RuzizorEdezivu::Destroy();
    ModalQuestion::SetAnswerer(nullptr);
    CalendarWindowTest::TearDown();
  }

  static std::string dataHome() { return std::getenv("XDG_DATA_HOME"); }

  std::string file(char const* name, std::string const& content)
  {
    std::string const path = std::string(std::getenv("TMPDIR")) + "/" + name;
    TestFolder::writeFile(path, content);
    return path;
  }

  // The calendar, owner and recipient of each subscription waiting in the outbox.
  std::vector<std::string> subscriptions()
  {
    std::vector<std::string> found;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const message = it.next(nullptr);
      if (std::string(message->getType()) == "AcceptCalendarMessage")
        found.push_back(std::string(message->getXString(AcceptCalendarMessage::kCalendarName, "").getConst()) + "|" +
                        message->getXString(AcceptCalendarMessage::kOwner, "").getConst() + "|" +
                        message->getXString(AcceptCalendarMessage::kRecipient, "").getConst());
    }
    return found;
  }

  QAction* entry(char const* text)
  {
    for (QAction* action : page->getMenu()->actions())
      if (action->text() == QString::fromUtf8(text))
        return action;
    return nullptr;
  }

  // An event of the calendar at the centre, due at that local time, lasting hours.
  void putTimedEvent(char const* owner, char const* calendar, uint32_t id, char const* name, uint64_t due, float hours)
  {
    putEvent(owner, calendar, id, name);
    xcptref<SyncedBundle> const bundle = master(eventsKey(owner, calendar), TaskBundle::GetType());
    SmartTransaction changing(session);
    xcptref<SmartObject> const summary = modify(bundle)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
    modify(xcptref<TaskSummary>(summary))->setDueDate(due);
    modify(summary)->setValue(TaskSummary::kEstimatedTimeInHours, hours);
    modify(bundle)->recordRevision(summary);
  }

  // May 2007 in the panel, which was made before the test's clock was set, and at the centre jo's
  // "Work" and ann's "Team", shared with jo.
  void showMayWithWorkAndTeam()
  {
  page->navPanel()->mYear->setCurrentText("2007");
  page->navPanel()->mMonth->setCurrentIndex(4);
  page->navPanel()->monthActivated(4);
  centre.putCalendar("ann", "Team", 0xffffff, 0x0a246a, {"jo"});
  centre.putCalendar("jo", "Work", 0x800000, 0xe0ffe0);
  centre.putInGroup(QuenbyCache::kDefaultMyGroup, "jo", "Work");
  centre.putInGroup(QuenbyCache::kDefaultSharedGroup, "ann", "Team");
  }

  QTabWidget* tabs = nullptr;
  TestSkill* skill = nullptr;
  ZorbelDazizuzoDlg* page = nullptr;
  std::vector<std::string> asked;
};

TEST_F(ZorbelDazizuzoSkillTest, TheTabComesLastAsksForTheCalendarsAndRegistersTheSubscriptionFiles)
{
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "ZorbelDazizuzo");
  EXPECT_EQ(tabs->widget(1), page);
  EXPECT_EQ(skill->getVendor(), std::string("VSK"));
  EXPECT_EQ(skill->createMenu(), page->getMenu());
  EXPECT_TRUE(QuenbyDazizuzo::IsPrimaryInitialized());
  EXPECT_THAT(waiting(), ElementsAre("GetCalendarsMessage::"));
  EXPECT_THAT(asked, IsEmpty());

  std::string const package = TestFolder::readFile(dataHome() + "/mime/packages/vesk-ICI.Import.xml");
  EXPECT_NE(package.find("<mime-type type=\"application/vesk_ICIimport\">"), std::string::npos) << package;
  EXPECT_NE(package.find("<glob pattern=\"*.ici\"/>"), std::string::npos) << package;
  std::string const entryPath = dataHome() + "/applications/vesk-ICI.Import.desktop";
  std::string const entryText = TestFolder::readFile(entryPath);
  EXPECT_NE(entryText.find("\nExec=" + DesktopEntry::ExecArgument(FileFP::GetAppPath().getConst()) + " %f\n"),
            std::string::npos)
    << entryText;

  // The desktop knows the type in either letter case and opens it with the program, unless the
  // member chose another program for it, which a later start leaves as chosen.
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    std::string const invitation = file("Team.ICI", "Team\nann\njo\n");
    EXPECT_EQ(QMimeDatabase().mimeTypeForFile(QString::fromStdString(invitation)).name(), "application/vesk_ICIimport");
  }
  // The desktop's lookups read the types of the applications from the cache of their folder.
  if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
    std::string const cache = TestFolder::readFile(dataHome() + "/applications/mimeinfo.cache");
    EXPECT_NE(cache.find("\napplication/vesk_ICIimport=vesk-ICI.Import.desktop;"), std::string::npos) << cache;
  }
  std::string const choices = std::string(std::getenv("XDG_CONFIG_HOME")) + "/mimeapps.list";
  TestFolder::writeFile(choices, "[Default Applications]\napplication/vesk_ICIimport=other.desktop\n");
  skill->registerICIfiles();
  EXPECT_EQ(TestFolder::readFile(choices), "[Default Applications]\napplication/vesk_ICIimport=other.desktop\n");
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(ZorbelDazizuzoSkillTest, OnlyAValidSubscriptionFileOfTheMemberSubscribesAndNothingElseIsSent)
{
  struct Case
  {
    char const* name;
    std::string content;
    char const* subscription; // "" for none
    char const* note;         // part of the warning; "" for none
  };
  std::string const invalid = ZorbelDazizuzoSkill::kInvalidFile;
  Case const cases[] = {
    {"Team.ici", "Team\nann\njo\n", "Team|ann|jo", ""},
    {"Team upper.ICI", "Team\nann\njo", "Team|ann|jo", ""},
    {"Trips & Co.Ici", "Trips & Co\nann\njo\nanything after\n", "Trips & Co|ann|jo", ""},
    {"bob.ici", "Team\nann\nbob\n", "", "\"bob\""},
    // A carriage return stays in its line: "jo\r" is not jo.
    {"crlf.ici", "Team\r\nann\r\njo\r\n", "", "not for \"jo\""},
    {"short.ici", "Team\nann\n", "", "not valid"},
    {"empty.ici", "", "", "not valid"},
    {"blank.ici", "\nann\njo\n", "", "not valid"},
    {"tilde.ici", "ann~Team\nann\njo\n", "", "not valid"},
    {"binary.ici", std::string("Team\0\nann\njo\n", 13), "", "not valid"},
    {"latin1.ici", "Caf\xe9\nann\njo\n", "", "not valid"},
    {"huge.ici", "Team\nann\njo\n" + std::string(70000, 'x'), "", "not valid"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    std::size_t const before = subscriptions().size();
    std::string const path = file(c.name, c.content);
    std::string const line = "CommandLine: /opt/vesk/Veskoffice \"" + path + "\"";
    bool const taken = skill->handleMessage(line.c_str());
    EXPECT_EQ(taken, *c.subscription != 0);
    std::vector<std::string> const sent = subscriptions();
    if (*c.subscription) {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back(), c.subscription);
      EXPECT_THAT(asked, IsEmpty());
    } else {
      EXPECT_EQ(sent.size(), before);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_THAT(asked[0], ::testing::HasSubstr(c.note));
      if (std::string(c.note) == "not valid") {
        EXPECT_EQ(asked[0], "ZorbelDazizuzo: " + invalid);
      }
    }
  }
  // Other command lines are not the calendar's: a text file, a missing file name, nothing at all.
  asked.clear();
  std::size_t const before = subscriptions().size();
  for (char const* line : {"CommandLine: x \"/tmp/notes.txt\"", "CommandLine: x \"unclosed", "", "CommandLine: x .ici"})
    EXPECT_FALSE(skill->handleMessage(line)) << line;
  EXPECT_FALSE(skill->handleMessage(nullptr));
  EXPECT_EQ(subscriptions().size(), before);
}

TEST_F(ZorbelDazizuzoSkillTest, NoticesOfTheCalendarDataBecomeRedrawsAndErrorBoxesOfTheTab)
{
  struct Watcher : QObject
  {
    std::vector<std::string> seen;
    bool eventFilter(QObject*, QEvent* e) override
    {
      if (e->type() == QEvent::Type(QuenbyCalendarNavPanel::kRedrawEvent)) {
        auto* const redraw = static_cast<QtAVevent*>(e);
        seen.push_back(redraw->getKeyList().join(",").toStdString() + "=" +
                       redraw->getValueFor("calendar").toStdString() + "/" + redraw->getValueFor("owner").toStdString());
      }
      return false;
    }
  } watcher;
  page->installEventFilter(&watcher);
  XString const both("Team\nann");
  XString const alone("Team");
  skill->updateCalendarGUI(&both);
  skill->updateCalendarGUI(&alone);
  skill->reportError("The calendar centre did not answer.");
  QApplication::processEvents();
  EXPECT_THAT(watcher.seen, ElementsAre("calendar,owner=Team/ann", "calendar=Team/"));
  EXPECT_THAT(asked, ElementsAre("ZorbelDazizuzo error: The calendar centre did not answer."));
  page->removeEventFilter(&watcher);

  // Without the contact data the contacts dock stays away and says why.
  RuzizorEdezivu::Destroy();
  entry("Show Contacts")->trigger();
  EXPECT_EQ(page->contactsDock(), nullptr);
  EXPECT_FALSE(entry("Show Contacts")->isChecked());
  EXPECT_EQ(agent->statusBar()->currentMessage(), "The contacts are shown once the contact manager runs.");
  RuzizorEdezivu::InitializePrimary(session, "jo");
}

TEST_F(ZorbelDazizuzoSkillTest, TheMenuIsMadeOnceAndEachShowEntryTogglesItsDockAndItsMark)
{
  QMenu* const menu = page->getMenu();
  EXPECT_EQ(page->getMenu(), menu);
  EXPECT_EQ(menu->objectName(), "ZorbelDazizuzo Bar Menu");
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, (QStringList{"New &Event...", "&New Calendar...", "New Calendar &Group", "Show Buddies",
                                "Show Contacts", "Show Mini-Calendar"}));
  struct Toggle
  {
    char const* entry;
    std::function<QDockWidget*()> dock;
    char const* name;
    Qt::DockWidgetArea area;
  };
  Toggle const toggles[] = {
    {"Show Buddies", [this] { return page->buddiesDock(); }, "mBuddiesWindow", Qt::LeftDockWidgetArea},
    {"Show Contacts", [this] { return page->contactsDock(); }, "mContactsWindow", Qt::BottomDockWidgetArea},
    {"Show Mini-Calendar", [this] { return page->miniCalendarDock(); }, "mMiniCalendarWindow", Qt::LeftDockWidgetArea},
  };
  for (Toggle const& t : toggles) {
    SCOPED_TRACE(t.entry);
    QAction* const action = entry(t.entry);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isChecked());
    action->trigger();
    ASSERT_NE(t.dock(), nullptr);
    EXPECT_EQ(t.dock()->objectName(), t.name);
    EXPECT_EQ(page->dockWidgetArea(t.dock()), t.area);
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(page->getMenu(), menu);
  }
  QApplication::processEvents();
  saveScreenshot(*agent, "all-docks");
  for (Toggle const& t : toggles) {
    SCOPED_TRACE(t.entry);
    entry(t.entry)->trigger();
    EXPECT_EQ(t.dock(), nullptr);
    EXPECT_FALSE(entry(t.entry)->isChecked());
  }
  EXPECT_EQ(page->findChild<BuddiesDockWindow*>(), nullptr);
}

TEST_F(ZorbelDazizuzoSkillTest, TheShownCalendarsAreDrawnInTheirColoursAndNothingOpensWithoutTheContactSkillSet)
{
  FixedClock clock("UTC");
  clock.setNow(20070510090000ull);
  showMayWithWorkAndTeam();
  putTimedEvent("ann", "Team", 501, "Planning", 20070514110000ull, 2.0f);
  putTimedEvent("jo", "Work", 502, "Review", 20070521160000ull, 1.0f);
  putTimedEvent("jo", "Work", 503, "Next month", 20070620100000ull, 1.0f);
  // The tree's "syncing" row is current until the calendars come.
  EXPECT_EQ(page->getCurrentCalendar(), XString("syncing with server"));
  askForCalendars();
  auto const drawn = [this] {
    std::vector<std::string> texts;
    for (QtCalendarEvent* widget : page->navPanel()->monthlyView()->findChildren<QtCalendarEvent*>())
      texts.push_back(widget->text().toStdString() + "@" + widget->palette().color(QPalette::Window).name().toStdString());
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  // The events of both shown calendars, each in its calendar's background colour; June's is not.
  ASSERT_TRUE(RunEventsUntil([&] { return drawn().size() == 2; }));
  EXPECT_THAT(drawn(), ElementsAre("3pm Review@#e0ffe0", "9am Planning@#0a246a"));
  QApplication::processEvents();
  saveScreenshot(*agent, "calendar-tab");

  // Without the contact manager's skill set, opening a contact does nothing.
  entry("Show Contacts")->trigger();
  emit page->contactsDock()->listView()->doubleClicked(static_cast<LegacyListViewItem*>(nullptr));
  EXPECT_THAT(asked, IsEmpty());
  // With no current row there is no current calendar.
  page->treeDock()->mTree->getCalendars()->clear();
  EXPECT_EQ(page->getCurrentCalendar(), XString(""));
}

// A day lists its events in the order of their starts, whatever calendar each is of and in
// whatever order the calendar centre keeps them.
TEST_F(ZorbelDazizuzoSkillTest, ADaysEventsAreListedInTheOrderOfTheirStarts)
{
  FixedClock clock("UTC");
  clock.setNow(20070510090000ull);
  showMayWithWorkAndTeam();
  putTimedEvent("ann", "Team", 601, "Movie night", 20070514200000ull, 2.0f);
  putTimedEvent("jo", "Work", 602, "Month close", 20070514160000ull, 2.0f);
  putTimedEvent("jo", "Work", 603, "Stand-up", 20070514093000ull, 0.5f);
  askForCalendars();
  auto const listed = [this] {
    std::vector<std::string> texts;
    QLayout* const list = page->navPanel()->monthlyView()->getDate(14)->eventBox()->layout();
    for (int i = 0; i < list->count(); ++i)
      if (auto* const event = qobject_cast<QtCalendarEvent*>(list->itemAt(i)->widget()))
        texts.push_back(event->text().toStdString());
    return texts;
  };
  ASSERT_TRUE(RunEventsUntil([&] { return listed().size() == 3; }));
  EXPECT_THAT(listed(), ElementsAre("9am Stand-up", "2pm Month close", "6pm Movie night"));
  QApplication::processEvents();
  saveScreenshot(*agent, "time-order");
}

// A time chosen in the week view on a day of the next month starts the event on that day, not on
// that day number of the shown month.
TEST_F(ZorbelDazizuzoSkillTest, ATimeChosenInTheWeekOnADayOfTheNextMonthStartsTheEventThere)
{
  FixedClock clock("UTC");
  clock.setNow(20070510090000ull);
  // May 2007 ends on a Thursday: its last week runs to Saturday 2 June.
  showMayWithWorkAndTeam();
  QuenbyCalendarNavPanel* const panel = page->navPanel();
  panel->mWeeklyButton->setChecked(true);
  panel->mWeek->setCurrentIndex(panel->mWeek->count() - 1);
  panel->weekActivated(panel->mWeek->currentIndex());
  QApplication::processEvents();
  QtEventTime* const friday = panel->weeklyView()->cellOf(QDate(2007, 6, 1));
  ASSERT_NE(friday, nullptr);
  QTest::mouseClick(friday, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10 * QtEventTime::kPixelsPerHour + 2));
  EventDetailsDlg* dialog = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* const found = qobject_cast<EventDetailsDlg*>(window))
      dialog = found;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->detailsPanel()->mEventDate->date(), QDate(2007, 6, 1));
  EXPECT_EQ(dialog->detailsPanel()->mEventTime->time(), QTime(10, 0));
  delete dialog;
}

} // namespace
