#include "skillsdk/VesklistView.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "controls/LegacyHeader.h"
#include "objectwidgets/SmartListViewItem.h"
#include "profiles/ProfilerRoot.h"

namespace
{
class VesklistViewTest : public MemberStateTest
{
protected:
  SmartPath at(std::initializer_list<char const*> names)
  {
    SmartPath path = ProfilerRoot::GetProfileEntityPath("jo");
    path << "ColumnSettings" << "mTasks";
    for (char const* name : names)
      path << name;
    return path;
  }

  // A list of the columns, shown and painted once.
  std::unique_ptr<VesklistView> shown(QStringList const& titles, char const* shot)
  {
    auto list = std::make_unique<VesklistView>(nullptr, "mTasks");
    for (QString const& title : titles)
      list->addColumn(title, 60);
    for (char const* text : {"Plan", "Write report"}) {
      auto* const row = list->addLast();
      row->setText(0, text);
    }
    list->resize(400, 150);
    list->show();
    runEventsUntil([&] { return list->isVisible(); });
    QApplication::processEvents();
    saveScreenshot(*list, shot);
    return list;
  }

  static QStringList visualOrder(VesklistView& list)
  {
    QStringList names;
    for (int position = 0; position < list.columns(); ++position)
      names << list.columnText(list.header()->logicalIndex(position));
    return names;
  }

  std::string positions() { return session.getXString(at({"ColumnPositions"}), "").getConst(); }
};
} // namespace

TEST_F(VesklistViewTest, NothingStoredWidensColumnsAndTheFirstChangeStoresThemAll)
{
  auto list = shown({"Task", "Due (3)"}, "first-paint");
  EXPECT_EQ(list->columnWidthMode(0), LegacyListView::Maximum);
  list->setColumnWidth(1, 90);
  EXPECT_EQ(session.getSint32(at({"Columns", "Due", "Width"}), -1), 90) << "the count is no part of the name";
  EXPECT_NE(session.getSint32(at({"Columns", "Task", "Width"}), -1), -1);
  EXPECT_EQ(positions(), "Task\nDue\n");

  // The count changes; the stored width still applies.
  auto again = shown({"Task", "Due (4)"}, "widths-restored");
  EXPECT_EQ(again->columnWidth(1), 90);
  EXPECT_EQ(again->columnWidthMode(1), LegacyListView::Manual);
}

TEST_F(VesklistViewTest, TheStoredOrderKeepsThePlacesOfAbsentColumns)
{
  session.set(at({"ColumnPositions"}), SmartData("A\nX\nB\n"));
  session.set(at({"Columns", "A", "Width"}), SmartData(uint32_t(70)));
  auto list = shown({"A", "B"}, "order-restored");
  EXPECT_EQ(visualOrder(*list), (QStringList{"A", "B"}));
  list->header()->moveSection(1, 0);
  EXPECT_EQ(visualOrder(*list), (QStringList{"B", "A"}));
  EXPECT_EQ(positions(), "B\nA\nX\n") << "moving a column stores the order at once, X keeps its place";

  // A name that matches no column does not take a place.
  session.set(at({"ColumnPositions"}), SmartData("Old\nB\n"));
  auto other = shown({"A", "B"}, "unknown-name-skipped");
  EXPECT_EQ(visualOrder(*other), (QStringList{"B", "A"}));
}

TEST_F(VesklistViewTest, TheSortIsStoredAndReappliedAndOlderEntriesAreReadByIndex)
{
  {
    auto list = shown({"Task", "Due", "Owner"}, "unsorted");
    EXPECT_FALSE(list->isCustomSorting());
    list->setSorting(1, false);
    EXPECT_TRUE(list->isCustomSorting());
    EXPECT_STREQ(session.getXString(at({"SortColumn"}), "").getConst(), "Due");
    EXPECT_FALSE(session.getBoolean(at({"SortOrder"}), true));
  }
  // An entry of the older form: child "2" with a width and a position, and no stored order.
  session.deleteBranch(at({"Columns"}));
  session.deleteBranch(at({"ColumnPositions"}));
  session.set(at({"Columns", "2", "Width"}), SmartData(int32_t(80)));
  session.set(at({"Columns", "2", "Position"}), SmartData(int32_t(0)));
  auto list = shown({"Task", "Due", "Owner"}, "older-entry");
  EXPECT_EQ(list->sortColumn(), 1) << "the stored sort is applied";
  EXPECT_EQ(visualOrder(*list), (QStringList{"Owner", "Task", "Due"}));
  EXPECT_EQ(list->columnWidth(2), 80);
  EXPECT_NE(session.getObject(at({"Columns", "2"})), nullptr) << "the width set by the load stored nothing";
  list->setColumnWidth(0, 100);
  EXPECT_EQ(session.getObject(at({"Columns", "2"})), nullptr) << "the older entry goes at the next store";
  EXPECT_EQ(session.getSint32(at({"Columns", "Owner", "Width"}), -1), 80);
  EXPECT_EQ(positions(), "Owner\nTask\nDue\n");
}
