// The calendar tree, offscreen, filled by jo's real dispatcher from the stand-in calendar centre
// into the calendar cache in a real Marlobase2; its group requests go through jo's real outbox to
// the same stand-in, whose recorder shows what each copy, cut, paste, drop and rename asked for.
#include "calendar/dialogs/InvitationPanel.h"
#include "calendar/tree/CalendarTreeDockWindow.h"
#include "calendar/tree/CalendarTreePanel.h"
#include "calendar/tree/CalendarsCheckListItem.h"
#include "calendar/tree/CalendarsListView.h"

#include "calendardata/QuenbyCache.h"
#include "controls/LegacyHeader.h"
#include "calendar/tests/CalendarWindowTestSupport.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTextEdit>

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
class CalendarTreePanelTest : public CalendarWindowTest
{
protected:
  void TearDown() override
  {
    dock.reset();
    CalendarWindowTest::TearDown();
  }

  // ann's Team shared with jo, jo's Home and Work; "My Calendars", "Shared Calendars" and Play.
  void putOffice()
  {
    centre.putCalendar("ann", "Team", 0xffffff, 0x0a246a, {"jo"});
    centre.putCalendar("jo", "Home");
    centre.putCalendar("jo", "Work", 0x800000, 0xe0ffe0);
    centre.putInGroup(QuenbyCache::kDefaultMyGroup, "jo", "Home");
    centre.putInGroup(QuenbyCache::kDefaultMyGroup, "jo", "Work");
    centre.putInGroup(QuenbyCache::kDefaultSharedGroup, "ann", "Team");
    centre.putInGroup("Play", "jo", "Home");
  }

  void openTree()
  {
    dock = std::make_unique<CalendarTreeDockWindow>(nullptr, "mCalendarTree");
    dock->resize(260, 300);
    dock->show();
    panel = dock->mTree;
    QObject::connect(panel, &CalendarTreePanel::calendarToggled, panel,
                     [this](char const* name, char const* owner) { toggled.push_back(std::string(owner) + "~" + name); });
  }

  // The dispatcher fetches the calendars; the tree rebuilds from the cache it fills.
  void fetch()
  {
    askForCalendars();
    ASSERT_TRUE(RunEventsUntil([&] { return row("Play") != nullptr; }));
    // Only calendars the member can see are copied: the groups are opened.
    for (LegacyListViewItem* top = view()->firstChild(); top; top = top->nextSibling())
      top->setOpen(true);
  }

  CalendarsListView* view() const { return panel->mCalendars; }

  // The top-level row of that text, or the calendar row of that text under it.
  CalendarsCheckListItem* row(char const* group, char const* calendar = nullptr) const
  {
    for (LegacyListViewItem* top = view()->firstChild(); top; top = top->nextSibling()) {
      if (top->text(0) != QString::fromUtf8(group))
        continue;
      if (!calendar)
        return dynamic_cast<CalendarsCheckListItem*>(top);
      for (LegacyListViewItem* child = top->firstChild(); child; child = child->nextSibling())
        if (child->text(0) == QString::fromUtf8(calendar))
          return dynamic_cast<CalendarsCheckListItem*>(child);
    }
    return nullptr;
  }

  void select(std::initializer_list<LegacyListViewItem*> rows)
  {
    view()->clearSelection();
    for (LegacyListViewItem* selected : rows)
      view()->setSelected(selected, true);
  }

  void trigger(char const* action)
  {
    QAction* const found = panel->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
  }

  std::string note() { return agent->statusBar()->currentMessage().toStdString(); }

  // Sends what is queued and waits until the outbox is empty.
  void send()
  {
    ASSERT_TRUE(eventually([] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
  }

  // Drops the data on the row as the view would.
  static void drop(CalendarsCheckListItem* target, QMimeData const& data)
  {
    QDropEvent event(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    if (target->acceptDrop(&data))
      target->dropped(&event);
  }

  static InvitationPanel* openInvitation()
  {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* const invitation = qobject_cast<InvitationPanel*>(window))
        return invitation;
    return nullptr;
  }

  std::unique_ptr<CalendarTreeDockWindow> dock;
  CalendarTreePanel* panel = nullptr;
  std::vector<std::string> toggled;
};

TEST_F(CalendarTreePanelTest, BeforeTheFirstCacheTheTreeSaysItIsSyncingAndOffersNothing)
{
  openTree();
  ASSERT_NE(view()->firstChild(), nullptr);
  EXPECT_EQ(view()->firstChild()->text(0), "syncing with server");
  EXPECT_EQ(view()->firstChild()->nextSibling(), nullptr);
  panel->contextMenuRequested(view()->firstChild(), QPoint(5, 5), 0);
  EXPECT_EQ(panel->findChild<QMenu*>(), nullptr);
  EXPECT_TRUE(QApplication::activePopupWidget() == nullptr);
  panel->toggleCalendar(view()->firstChild());
  EXPECT_THAT(toggled, IsEmpty());
  EXPECT_EQ(panel->windowTitle(), "CalendarTreePanel");
  EXPECT_EQ(view()->columnText(0), "Calendars");
  EXPECT_EQ(view()->columnText(1), "Owner");
}

TEST_F(CalendarTreePanelTest, TheGroupsShowTheirCalendarsWithTheBoxesOfTheOmittedOption)
{
  putOffice();
  QuenbyDazizuzo::OmitCalendar(session, "jo", "Work", "jo", true);
  openTree();
  fetch();
  ASSERT_NE(row(QuenbyCache::kDefaultMyGroup, "Home"), nullptr);
  EXPECT_EQ(row(QuenbyCache::kDefaultMyGroup, "Home")->text(1), "jo");
  EXPECT_TRUE(row(QuenbyCache::kDefaultMyGroup, "Home")->isOn());
  EXPECT_FALSE(row(QuenbyCache::kDefaultMyGroup, "Work")->isOn());
  EXPECT_TRUE(row(QuenbyCache::kDefaultSharedGroup, "Team")->isOn());
  EXPECT_TRUE(row("Play", "Home")->isCalendarRow());
  EXPECT_TRUE(row("Play")->isGroupRow());
  // A group's box shows how many of its calendars are shown, from the first fill on.
  EXPECT_EQ(row(QuenbyCache::kDefaultMyGroup)->state(), LegacyCheckListItem::NoChange);
  EXPECT_EQ(row(QuenbyCache::kDefaultSharedGroup)->state(), LegacyCheckListItem::On);

  // Each column fits its bold title and every row's text in the font the row is drawn in.
  view()->viewport()->repaint();
  QApplication::processEvents();
  LegacyHeader* const header = view()->header();
  EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
  QFont groupFont = view()->font();
  groupFont.setBold(true);
  QFont calendarFont = view()->font();
  calendarFont.setFamily("Lucida Console");
  calendarFont.setPointSize(8);
  calendarFont.setWeight(QFont::Light);
  for (LegacyListViewItem* top = view()->firstChild(); top; top = top->nextSibling()) {
    auto* const group = static_cast<CalendarsCheckListItem*>(top);
    EXPECT_GE(header->sectionSize(0),
              view()->treeStepSize() + group->LegacyCheckListItem::width(QFontMetrics(groupFont), view(), 0))
      << group->text(0).toStdString();
    for (LegacyListViewItem* child = top->firstChild(); child; child = child->nextSibling()) {
      auto* const calendar = static_cast<CalendarsCheckListItem*>(child);
      EXPECT_GE(header->sectionSize(0),
                2 * view()->treeStepSize() + calendar->LegacyCheckListItem::width(QFontMetrics(calendarFont), view(), 0))
        << calendar->text(0).toStdString();
      EXPECT_GE(header->sectionSize(1), calendar->LegacyCheckListItem::width(QFontMetrics(calendarFont), view(), 1));
    }
  }
  saveScreenshot(*dock, "tree");

  // Unchecking a calendar writes it into the option once; a click that leaves the box writes nothing.
  row(QuenbyCache::kDefaultSharedGroup, "Team")->setOn(false);
  panel->toggleCalendar(row(QuenbyCache::kDefaultSharedGroup, "Team"));
  panel->toggleCalendar(row(QuenbyCache::kDefaultSharedGroup, "Team"));
  EXPECT_THAT(toggled, ElementsAre("ann~Team"));
  EXPECT_THAT(shown(), ElementsAre("jo~Home"));

  // A group's box switches its calendars: one signal per calendar that changed.
  toggled.clear();
  row(QuenbyCache::kDefaultMyGroup)->setOn(true);
  panel->toggleCalendar(row(QuenbyCache::kDefaultMyGroup));
  EXPECT_THAT(toggled, ElementsAre("jo~Work"));

  // Hide Others on a calendar row leaves exactly its calendar on; Show All brings all back.
  toggled.clear();
  select({row("Play", "Home")});
  trigger("hide others");
  EXPECT_TRUE(row("Play", "Home")->isOn());
  EXPECT_FALSE(row(QuenbyCache::kDefaultMyGroup, "Work")->isOn());
  EXPECT_THAT(toggled, ElementsAre("jo~Home", "jo~Work"));
  toggled.clear();
  trigger("show all");
  EXPECT_THAT(toggled, ElementsAre("jo~Home", "jo~Work", "ann~Team"));
  EXPECT_THAT(shown(), ElementsAre("ann~Team", "jo~Home", "jo~Work"));
}

TEST_F(CalendarTreePanelTest, TheMenuOffersWhatFitsTheRow)
{
  putOffice();
  centre.putCalendar("zed", "Agenda");
  centre.putInGroup("Play", "zed", "Agenda");
  openTree();
  fetch();
  // The view keeps its rows sorted by name, whatever the owners' order in the cache.
  std::vector<std::string> order;
  for (LegacyListViewItem* shown = view()->firstChild(); shown; shown = shown->itemBelow())
    order.push_back(shown->text(0).toStdString());
  EXPECT_THAT(order, ElementsAre("My Calendars", "Home", "Work", "Play", "Agenda", "Home", "Shared Calendars", "Team"));
  struct Case
  {
    char const* group;
    char const* calendar;
    std::vector<std::string> entries;
  };
  for (Case const& c : {Case{QuenbyCache::kDefaultMyGroup, "Work", {"C&ut", "&Copy as Shared", "", "&Show All", "&Hide Others"}},
                        Case{QuenbyCache::kDefaultMyGroup, nullptr, {"&Paste", "", "&Show All", "&Hide Others"}},
                        Case{QuenbyCache::kDefaultSharedGroup, nullptr, {"&Paste", "", "&Show All", "&Hide Others"}},
                        Case{"Play", nullptr, {"&Paste", "&Rename", "", "&Show All", "&Hide Others"}}}) {
    SCOPED_TRACE(c.group);
    panel->contextMenuRequested(row(c.group, c.calendar), QPoint(10, 10), 0);
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "CalendarTreePanelMenu");
    std::vector<std::string> entries;
    for (QAction* action : menu->actions())
      entries.push_back(action->text().toStdString());
    EXPECT_EQ(entries, c.entries);
    if (c.calendar)
      saveScreenshot(*menu, "menu");
    menu->close();
  }
  EXPECT_EQ(panel->findChild<QAction*>("paste")->shortcut(), QKeySequence("Ctrl+V"));
  EXPECT_EQ(panel->findChild<QAction*>("copy as shared")->shortcut(), QKeySequence("Ctrl+Shift+C"));
}

TEST_F(CalendarTreePanelTest, CutCopyAndPasteQueueTheGroupRequestsWithTheirNotes)
{
  putOffice();
  openTree();
  fetch();
  select({row(QuenbyCache::kDefaultMyGroup)});
  trigger("cut");
  EXPECT_EQ(note(), "0 calendar being cut");

  select({row(QuenbyCache::kDefaultMyGroup, "Home"), row(QuenbyCache::kDefaultMyGroup, "Work")});
  trigger("copy as shared");
  EXPECT_EQ(note(), "2 calendars copied as shared");
  // Paste on a calendar row does nothing; on a group row every copied calendar joins it.
  trigger("paste");
  select({row(QuenbyCache::kDefaultSharedGroup)});
  trigger("paste");
  send();
  EXPECT_THAT(centre.queriesFor("addCalendarToGroup"),
              ElementsAre("&function=addCalendarToGroup&name=Home&newGroup=Shared+Calendars&owner=jo",
                          "&function=addCalendarToGroup&name=Work&newGroup=Shared+Calendars&owner=jo"));

  select({row("Play", "Home")});
  trigger("cut");
  EXPECT_EQ(note(), "1 calendar being cut");
  send();
  EXPECT_THAT(centre.queriesFor("removeCalendarFromGroup"),
              ElementsAre("&function=removeCalendarFromGroup&name=Home&oldGroup=Play&owner=jo"));
  EXPECT_THAT(centre.groupEntries("Play"), IsEmpty());
}

TEST_F(CalendarTreePanelTest, OnlyTheTreesOwnCalendarDragMovesCalendarsAndOnlyOnGroups)
{
  putOffice();
  openTree();
  fetch();
  select({row(QuenbyCache::kDefaultMyGroup, "Work")});
  std::unique_ptr<QMimeData> const dragged(view()->dragObject());
  EXPECT_EQ(dragged->text(), "Calendars\njo~Work~My Calendars");
  drop(row("Play"), *dragged);
  // On a calendar row, or from outside the tree: nothing.
  drop(row("Play", "Home"), *dragged);
  QMimeData outside;
  outside.setText("Calendars\nann~Team~Shared Calendars\nshort~line\n" + QString(5000, QLatin1Char('x')));
  drop(row("Play"), outside);
  send();
  EXPECT_THAT(centre.queriesFor("removeCalendarFromGroup"),
              ElementsAre("&function=removeCalendarFromGroup&name=Work&oldGroup=My+Calendars&owner=jo"));
  EXPECT_THAT(centre.queriesFor("addCalendarToGroup"),
              ElementsAre("&function=addCalendarToGroup&name=Work&newGroup=Play&owner=jo"));

  // Contacts: an invitation to the calendar they are dropped on; on a group, nothing.
  QMimeData contacts;
  contacts.setText("Contacts\nC1\nC2");
  drop(row("Play"), contacts);
  EXPECT_EQ(openInvitation(), nullptr);
  drop(row("Play", "Home"), contacts);
  std::unique_ptr<InvitationPanel> const invitation(openInvitation());
  ASSERT_NE(invitation, nullptr);
  EXPECT_THAT(invitation->findChild<QTextEdit*>("mSendBody")->toHtml().toStdString(), HasSubstr("share my &quot;Home&quot; Marovant"));

  // Lines of the panel's own calls with fewer than three fields, or blank ones, queue nothing.
  panel->postRemoveCalendarFromGroupMessages("ann~Team\n~~\nann~~Play\n");
  send();
  EXPECT_EQ(centre.queriesFor("removeCalendarFromGroup").size(), 1u);
}

TEST_F(CalendarTreePanelTest, NewAndRenamedGroupsAreQueuedAndBadNamesRefused)
{
  putOffice();
  openTree();
  fetch();
  struct Case
  {
    char const* name;
    bool queued;
  };
  for (Case const& c : {Case{"Trips", true}, Case{"", false}, Case{"   ", false}, Case{"a~b", false}}) {
    SCOPED_TRACE(c.name);
    auto* const fresh = new CalendarsCheckListItem(panel, panel->getCalendars());
    panel->onItemRenamed(fresh, 0, QString::fromUtf8(c.name));
    EXPECT_EQ(row(c.name), nullptr);
  }
  panel->onItemRenamed(row("Play"), 0, "Fun & Games");
  EXPECT_NE(row("Play"), nullptr);
  panel->onItemRenamed(row("Play"), 0, "  ");
  send();
  EXPECT_THAT(centre.queriesFor("createCalendarGroup"), ElementsAre("&function=createCalendarGroup&newGroup=Trips"));
  EXPECT_THAT(centre.queriesFor("renameCalendarGroup"),
              ElementsAre("&function=renameCalendarGroup&newGroup=Fun+%26+Games&oldGroup=Play"));

  // Escape while naming a new group removes its row; while renaming a group keeps it.
  auto* const fresh = new CalendarsCheckListItem(panel, panel->getCalendars());
  fresh->cancelRename(0);
  EXPECT_EQ(view()->firstChild()->text(0).isEmpty(), false);
  CalendarsCheckListItem* const mine = row(QuenbyCache::kDefaultMyGroup);
  mine->cancelRename(0);
  EXPECT_EQ(row(QuenbyCache::kDefaultMyGroup), mine);
}
TEST_F(CalendarTreePanelTest, AClosedTreesGroupRequestsStillGoOutAndAnswerNobody)
{
  putOffice();
  openTree();
  fetch();
  Outbox::Get().setInternetConnection(false);
  select({row("Play", "Home")});
  trigger("cut");
  // A refusal would be posted to the panel as an error event.
  centre.answer("removeCalendarFromGroup", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("No such group");
  });
  dock.reset();
  Outbox::Get().setInternetConnection(true);
  send();
  QApplication::processEvents();
  EXPECT_THAT(centre.queriesFor("removeCalendarFromGroup"),
              ElementsAre("&function=removeCalendarFromGroup&name=Home&oldGroup=Play&owner=jo"));
}
} // namespace
