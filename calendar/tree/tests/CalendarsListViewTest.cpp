// The calendar tree's list view and drag object, offscreen, on calendar records of a real
// Marlobase2: which calendars are copied and dragged, and as what text.
#include "calendar/tree/CalendarsCheckListItem.h"
#include "calendar/tree/CalendarsDragObject.h"
#include "calendar/tree/CalendarsListView.h"

#include "calendardata/Calendar.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartCheckListItem.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include <QMimeData>

#include <gmock/gmock.h>

#include <memory>

namespace
{
// Builds the two-column view by hand, without a panel. The helpers add rows to it, and `records`
// keeps the calendar records they create so that TearDown can remove them again.
class CalendarsListViewTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    view = std::make_unique<CalendarsListView>(nullptr, "mCalendars");
    view->addColumn("Calendars");
    view->addColumn("Owner");
    view->setSelectionMode(LegacyListView::Extended);
  }

  void TearDown() override
  {
    // The view goes first, taking its rows and their references along, before the records are
    // shattered. The base class comes last because the transaction still needs the session.
    view.reset();
    {
      SmartTransaction dropping(session);
      for (xcptref<SmartObject>& record : records)
        modify(record)->shatter();
      records.clear();
    }
    SkillSetDatabaseTest::TearDown();
  }

  // The group row gets no object, so copying passes over it even when it is selected. It is opened
  // so that its calendars are on display and can be copied.
  SmartCheckListItem* group(char const* name)
  {
    auto* const row = new SmartCheckListItem(view.get(), LegacyCheckListItem::CheckBoxController);
    row->setText(0, QString::fromUtf8(name));
    row->setOpen(true);
    return row;
  }

  SmartCheckListItem* calendar(SmartCheckListItem* group, char const* name, char const* owner, bool bound = true)
  {
    auto* const row = new SmartCheckListItem(view.get(), group, LegacyCheckListItem::CheckBox);
    row->setText(0, QString::fromUtf8(name));
    row->setText(1, QString::fromUtf8(owner));
    // With `bound` false the row has its texts but no record, the case that copySelectedItemsTo()
    // must leave out.
    if (bound) {
      SmartTransaction making(session);
      records.push_back(xcptref<SmartObject>(new Calendar()));
      row->setObjectRef(records.back());
    }
    return row;
  }

  // `start` is text already in the string, which shows that copying appends and does not
  // overwrite.
  std::string copied(char const* start = "")
  {
    XString out(start);
    view->copySelectedItemsTo(out);
    return out.getConst();
  }

  std::unique_ptr<CalendarsListView> view;
  std::vector<xcptref<SmartObject>> records;
};

TEST_F(CalendarsListViewTest, SelectedCalendarsOfOpenGroupsAreCopiedAsOwnerCalendarGroupLines)
{
  SmartCheckListItem* const mine = group("My Calendars");
  SmartCheckListItem* const work = calendar(mine, "Work", "ann");
  SmartCheckListItem* const home = calendar(mine, "Home", "jo");
  SmartCheckListItem* const team = group("Team");
  SmartCheckListItem* const trips = calendar(team, "Trips", "ann");
  SmartCheckListItem* const unbound = calendar(team, "Lost", "ann", false);
  SmartCheckListItem* const closed = group("Closed");
  SmartCheckListItem* const hidden = calendar(closed, "Hidden", "bob");
  // Nothing is selected yet, so the string comes back as it was.
  EXPECT_EQ(copied("kept"), "kept");

  // Six rows are selected but three lines are expected: Lost has no record, Team is a group row,
  // and Hidden lies in the group closed next.
  for (SmartCheckListItem* row : {work, home, trips, unbound, hidden, team})
    view->setSelected(row, true);
  // Closing the group takes Hidden out of the itemBelow() walk.
  closed->setOpen(false);
  // Display order: the view sorts by name.
  EXPECT_EQ(copied("kept"), "keptjo~Home~My Calendars\nann~Work~My Calendars\nann~Trips~Team");
  EXPECT_EQ(CalendarsListView::GetGroupName(trips).getConst(), std::string("Team"));

  view->clearSelection();
  view->setSelected(work, true);
  std::unique_ptr<QMimeData> const drag(view->dragObject());
  EXPECT_EQ(drag->objectName(), "calendars");
  EXPECT_EQ(drag->text(), "Calendars\nann~Work~My Calendars");
  EXPECT_TRUE(view->isOwnDrag(drag.get()));
  // The same text in another object is not the view's own drag, since the object's address is what
  // counts.
  QMimeData outside;
  outside.setText(drag->text());
  EXPECT_FALSE(view->isOwnDrag(&outside));
  EXPECT_FALSE(view->isOwnDrag(nullptr));
  // The first painting widens the columns to their texts; the second shows them.
  view->grab();
  saveScreenshot(*view, "tree");
}

// Neither row has an object, so neither counts as a calendar or a group row. Ghost still has a
// parent, which sends it through the colour branch of paintCell() with a null record. The null
// panel does no harm because painting never uses it.
TEST_F(CalendarsListViewTest, ACalendarRowWithoutItsRecordIsDrawnInTheDefaultColours)
{
  auto* const play = new CalendarsCheckListItem(nullptr, view.get());
  play->setText(0, "Play");
  play->setOpen(true);
  auto* const ghost = new CalendarsCheckListItem(nullptr, view.get(), play);
  ghost->setText(0, "Ghost");
  ghost->setText(1, "zed");
  EXPECT_FALSE(ghost->isCalendarRow());
  EXPECT_FALSE(play->isGroupRow());
  view->resize(200, 100);
  // grab() paints the view at once, so paintCell() runs for both rows before the check.
  QImage const shown = view->grab().toImage();
  EXPECT_FALSE(shown.isNull());
  saveScreenshot(*view, "ghost");
}

TEST_F(CalendarsListViewTest, TheDragObjectOffersItsOneFormatWithoutDataAndSplitsEntriesOfThreeFields)
{
  XStringList entries;
  entries.addLast("ann\nWork\nMy Calendars");
  entries.addLast("two\nfields");
  CalendarsDragObject const drag(entries);
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_EQ(drag.numCalendars(), 2u);
  EXPECT_STREQ(drag.format(0), "application/Veskcalendars");
  EXPECT_EQ(drag.format(1), nullptr);
  // Even the format it offers itself yields no bytes.
  EXPECT_TRUE(drag.encodedData("application/Veskcalendars").isEmpty());
  EXPECT_EQ(drag.formats(), QStringList{"application/Veskcalendars"});

  // The seeds make an untouched result visible. The two-field entry is read first, while a, b and
  // c still hold them; after entry 0 has been read, "abc" could no longer show that nothing was
  // written.
  XString a("a"), b("b"), c("c");
  drag.get(1, a, b, c);
  EXPECT_EQ(std::string(a.getConst()) + b.getConst() + c.getConst(), "abc");
  drag.get(0, a, b, c);
  EXPECT_EQ(std::string(a.getConst()) + "|" + b.getConst() + "|" + c.getConst(), "ann|Work|My Calendars");
}
} // namespace
