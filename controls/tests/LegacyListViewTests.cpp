/*
 * Checks the order, selection, search, open state and row heights of the list view by building
 * items, changing them and comparing the texts, signals and sizes that result. The tests share a
 * fixture with two columns and a helper that adds items. The view sorts ascending on column 0
 * until a test calls setSorting(-1), so a test about insertion order has to do that before it adds
 * items. Layout is done late, so tests of heights first show the view, repaint it and let events
 * run. Small subclasses give items their own comparison or height and count the view's layouts.
 */
#include "controls/LegacyListView.h"

#include "controls/LegacyCheckListItem.h"
#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "controls/tests/ListViewTestSupport.h"

#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Leaves sorting at the view's default, column 0 ascending. Whatever WithApplication sets up
// exists before the view, since bases are constructed before members.
class LegacyLayer : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    view.addColumn("Name");
    view.addColumn("Size");
  }

  // A null parent makes a top-level item, and a null item to follow puts it first. The text is set
  // after the item has joined, so in a sorted view it is setText that brings the row to its place.
  LegacyListViewItem* add(QString const& text, LegacyListViewItem* parent = nullptr, LegacyListViewItem* after = nullptr)
  {
    auto* item = parent ? new LegacyListViewItem(parent, after) : new LegacyListViewItem(&view, after);
    item->setText(0, text);
    return item;
  }

  LegacyListView view;
};

// Insertion order without sorting: A, B and C added in turn read C, B, A. Naming an item to follow
// puts the new one directly behind it, among the same siblings.
TEST_F(LegacyLayer, ANewItemGoesFirstUnlessAnItemToFollowIsGiven)
{
  view.setSorting(-1);
  LegacyListViewItem* a = add("A");
  add("B");
  add("C");
  EXPECT_EQ(topTexts(view), (QStringList{"C", "B", "A"}));
  add("after A", nullptr, a);
  EXPECT_EQ(topTexts(view), (QStringList{"C", "B", "A", "after A"}));
  LegacyListViewItem* child = add("a1", a);
  add("a0", a);
  add("a1b", a, child);
  // a1 went in first, a0 in front of it, and a1b was told to follow a1.
  EXPECT_EQ(childTexts(a), (QStringList{"a0", "a1", "a1b"}));
  EXPECT_EQ(a->childCount(), 3);
  EXPECT_EQ(child->parent(), a);
  // Top-level items have depth 0.
  EXPECT_EQ(child->depth(), 1);
  EXPECT_EQ(child->listView(), &view);

  // An item that follows an item of another branch goes first.
  add("stray", nullptr, child);
  EXPECT_EQ(topTexts(view).first(), "stray");
}

// Rows sort by the member's language; a locale that names none sorts as Unicode does by default,
// not by the characters' codes.
TEST_F(LegacyLayer, RowsSortInTheOrderOfTheMembersLanguage)
{
  struct Case
  {
    QLocale locale;
    QStringList sorted;
  };
  // A QLocale made without arguments copies the current default, which is put back at the end.
  QLocale const before;
  // By character codes Ł would come after Z, so "Zoë" would precede "Łukasz"; the first case rules
  // that out. The same two names then swap places: Ö sorts with O in German and after Z in
  // Swedish.
  for (Case const& each : {Case{QLocale::c(), {"Anna", "Łukasz Żółć", "Zoë"}},
                           Case{QLocale(QLocale::German), {"Öberg", "Zander"}},
                           Case{QLocale(QLocale::Swedish), {"Zander", "Öberg"}}}) {
    // Set before the rows go in, so that they are sorted under this language.
    QLocale::setDefault(each.locale);
    view.clear();
    for (QString const& text : each.sorted)
      add(text);
    EXPECT_EQ(topTexts(view), each.sorted) << each.locale.name().toStdString();
  }
  // The default locale belongs to the whole process, so later tests would otherwise sort in
  // Swedish. Failed EXPECTs do not leave the test, so this line is still reached.
  QLocale::setDefault(before);
}

// Keeps a plain list of texts in step with the view through every change, so that a sibling link
// left wrong by one of them shows as a difference.
TEST_F(LegacyLayer, SiblingWalksStayRightAsItemsComeAndGo)
{
  view.setSorting(-1);
  std::vector<LegacyListViewItem*> items;
  // Each item goes in front of the last, so the view reads 499 down to 0 while items[i] still
  // holds the text i.
  for (int i = 0; i < 500; ++i)
    items.push_back(add(QString::number(i)));
  QStringList expected;
  for (int i = 499; i >= 0; --i)
    expected << QString::number(i);
  EXPECT_EQ(topTexts(view), expected);

  // Taken from the middle, from the front, put after an item in the middle, deleted.
  view.takeItem(items[250]);
  expected.removeOne("250");
  view.takeItem(items[499]);
  expected.removeOne("499");
  // Lands between 100 and 99, as the rows count downwards.
  add("new", nullptr, items[100]);
  expected.insert(expected.indexOf("100") + 1, "new");
  // Rows 0 and 1 stand at the very end, so the last row is deleted twice in a row.
  delete items[0];
  expected.removeOne("0");
  delete items[1];
  expected.removeOne("1");
  EXPECT_EQ(topTexts(view), expected);
  // A taken item keeps no link to its former view or neighbours, so a walk that starts from it
  // ends at once.
  EXPECT_EQ(items[250]->listView(), nullptr);
  EXPECT_EQ(items[250]->nextSibling(), nullptr);

  // Taken items can come back, first.
  view.insertItem(items[250]);
  EXPECT_EQ(topTexts(view).first(), "250");
  // Taken out and never put back, so it belongs to no view and has to be deleted here. Item 250
  // has gone back to the view.
  delete items[499];
}

// One set of rows goes through each change that can reorder a sorted view: a changed text, a new
// direction, clicks on the header and sorting switched off.
TEST_F(LegacyLayer, SortedOnColumnZeroAscendingUntilSortingIsOff)
{
  LegacyListViewItem* b = add("b");
  add("a");
  add("c");
  b->setText(1, "1");
  EXPECT_EQ(topTexts(view), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(view.sortColumn(), 0);

  // A changed text of the sort column places the item anew.
  b->setText(0, "d");
  EXPECT_EQ(topTexts(view), (QStringList{"a", "c", "d"}));
  LegacyListViewItem* child = add("z", b);
  add("y", b);
  // The children appear among the rows only while their parent is open.
  b->setOpen(true);
  EXPECT_EQ(rowTexts(view), (QStringList{"a", "c", "d", "y", "z"}));
  // Sorting relinks the siblings: z was added before y but now comes last.
  EXPECT_EQ(child->nextSibling(), nullptr);

  // The direction holds for branches too, so the children turn round along with the top level.
  view.setSorting(0, false);
  EXPECT_EQ(rowTexts(view), (QStringList{"d", "z", "y", "c", "a"}));

  // A click on a header sorts on its column; a second click turns the order round.
  view.findItem("a", 0)->setText(1, "3");
  view.findItem("c", 0)->setText(1, "2");
  // The header needs its real geometry before a click can be aimed at a section.
  showView(view);
  // Aimed five pixels into section 1 and at half the header's height, clear of the section's edge.
  QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(view.header()->sectionViewportPosition(1) + 5, view.header()->height() / 2));
  EXPECT_EQ(view.sortColumn(), 1);
  // Column 1 holds 1 for d, 2 for c and 3 for a. Clicking a new column sorts ascending, although
  // the order before was descending.
  EXPECT_EQ(topTexts(view), (QStringList{"d", "c", "a"}));
  QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(view.header()->sectionViewportPosition(1) + 5, view.header()->height() / 2));
  EXPECT_EQ(topTexts(view), (QStringList{"a", "c", "d"}));
  saveScreenshot(view, "sorted-on-size");

  // Unsorted: new items go first and the order stays as it is.
  view.setSorting(-1);
  add("0");
  EXPECT_EQ(topTexts(view), (QStringList{"0", "a", "c", "d"}));
  // With sorting off, a click on the header must not switch it on again.
  QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, view.header()->height() / 2));
  EXPECT_EQ(topTexts(view), (QStringList{"0", "a", "c", "d"}));
}

// The two routes differ in what they announce: setSelected on the item changes the state silently,
// while the view's setSelected also moves the current item and sends the signals.
TEST_F(LegacyLayer, SelectingThroughTheItemIsSilentThroughTheViewItSignals)
{
  view.setSorting(-1);
  LegacyListViewItem* c = add("c");
  LegacyListViewItem* b = add("b");
  LegacyListViewItem* a = add("a");
  QSignalSpy changed(&view, qOverload<>(&LegacyListView::selectionChanged));
  QSignalSpy changedItem(&view, qOverload<LegacyListViewItem*>(&LegacyListView::selectionChanged));
  QSignalSpy current(&view, &LegacyListView::currentChanged);

  b->setSelected(true);
  EXPECT_TRUE(b->isSelected());
  EXPECT_TRUE(view.isSelected(b));
  // The sum is zero only if none of the three signals was sent.
  EXPECT_EQ(changed.count() + changedItem.count() + current.count(), 0);
  b->setSelected(false);
  EXPECT_FALSE(b->isSelected());
  EXPECT_EQ(changed.count(), 0);

  // Single mode: the view's selection makes the item current and the only one selected.
  view.setSelected(a, true);
  EXPECT_EQ(changed.count(), 1);
  ASSERT_EQ(changedItem.count(), 1);
  EXPECT_EQ(changedItem.at(0).at(0).value<LegacyListViewItem*>(), a);
  ASSERT_EQ(current.count(), 1);
  EXPECT_EQ(current.at(0).at(0).value<LegacyListViewItem*>(), a);
  EXPECT_EQ(view.currentItem(), a);
  EXPECT_EQ(view.selectedItem(), a);
  // In Single mode, selecting c takes the selection away from a.
  view.setSelected(c, true);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(c->isSelected());
  EXPECT_EQ(view.selectedItem(), c);

  // An item that cannot be selected stays unselected.
  b->setSelectable(false);
  b->setSelected(true);
  // Neither route gets round the item's own refusal.
  view.setSelected(b, true);
  EXPECT_FALSE(b->isSelected());

  // Multi mode: selections add up.
  view.setSelectionMode(LegacyListView::Multi);
  // c is still selected from the Single mode part, so the two are now selected together.
  view.setSelected(a, true);
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(c->isSelected());
  EXPECT_EQ(view.selectedItem(), nullptr) << "only in Single mode";
  // Earlier signals are dropped, so the one counted below is clearSelection's: one signal,
  // although two items lose their selection.
  changed.clear();
  view.clearSelection();
  EXPECT_FALSE(a->isSelected());
  EXPECT_FALSE(c->isSelected());
  EXPECT_EQ(changed.count(), 1);
}

// The search starts with the current item itself, goes down through closed branches as well, and
// goes on from the top when it reaches the end.
TEST_F(LegacyLayer, FindItemStartsAtTheCurrentItemAndWrapsOnce)
{
  view.setSorting(-1);
  // Added from last to first, so the view reads Report 1, report 2 with its child Deep Report,
  // Report 3.
  LegacyListViewItem* third = add("Report 3");
  LegacyListViewItem* second = add("report 2");
  LegacyListViewItem* first = add("Report 1");
  LegacyListViewItem* hidden = add("Deep Report", second);
  ASSERT_FALSE(second->isOpen());

  EXPECT_EQ(view.findItem("Report 1", 0), first);
  EXPECT_EQ(view.findItem("report 1", 0), nullptr) << "exact and case-sensitive by default";
  // Giving a match mode without CaseSensitive ignores case, unlike the default above.
  EXPECT_EQ(view.findItem("report 1", 0, LegacyListView::ExactMatch), first);
  EXPECT_EQ(view.findItem("Deep Report", 0), hidden) << "closed branches are searched too";
  EXPECT_EQ(view.findItem("Report", 0, LegacyListView::BeginsWith | LegacyListView::CaseSensitive), first);

  view.setCurrentItem(third);
  // The current item counts as the first candidate, so Report 3 is found before the search wraps
  // round to Report 1.
  EXPECT_EQ(view.findItem("Report", 0, LegacyListView::BeginsWith | LegacyListView::CaseSensitive), third);
  EXPECT_EQ(view.findItem("Report 1", 0), first) << "wraps to the top";
  EXPECT_EQ(view.findItem("port", 0, LegacyListView::Contains | LegacyListView::CaseSensitive), third);
  // A begins-with match wins over an earlier contains match.
  view.setCurrentItem(second);
  EXPECT_EQ(view.findItem("Deep", 0, LegacyListView::Contains | LegacyListView::BeginsWith | LegacyListView::CaseSensitive),
            hidden);
  // The search starts at "report 2", whose small r does not match. Its child "Deep Report" comes
  // next and ends with the text.
  EXPECT_EQ(view.findItem("Report", 0, LegacyListView::EndsWith | LegacyListView::Contains | LegacyListView::CaseSensitive),
            hidden);
  EXPECT_EQ(view.findItem("nothing", 0, LegacyListView::Contains), nullptr);
  EXPECT_EQ(view.findItem("", 0, LegacyListView::Contains), nullptr);
}

// Rows are the items on show, walked with itemBelow and itemAbove. The walks step into open
// branches and skip hidden items, and must agree with each other in both directions.
TEST_F(LegacyLayer, RowsFollowOpenBranchesTheLastItemDoesNot)
{
  view.setSorting(-1);
  LegacyListViewItem* b = add("B");
  LegacyListViewItem* a = add("A");
  LegacyListViewItem* a2 = add("A2", a);
  LegacyListViewItem* a1 = add("A1", a);
  LegacyListViewItem* b1 = add("B1", b);

  EXPECT_EQ(rowTexts(view), (QStringList{"A", "B"}));
  EXPECT_EQ(a->itemBelow(), b);
  EXPECT_EQ(b->itemAbove(), a);
  EXPECT_EQ(view.lastItem(), b1) << "the last item descends into closed branches";

  a->setOpen(true);
  EXPECT_EQ(rowTexts(view), (QStringList{"A", "A1", "A2", "B"}));
  EXPECT_EQ(a->itemBelow(), a1);
  // A2 is the last child, so the row below it is found through its parent's next sibling.
  EXPECT_EQ(a2->itemBelow(), b);
  // Going up from B leads to the last row of A's open branch, not to A itself.
  EXPECT_EQ(b->itemAbove(), a2);
  EXPECT_EQ(a1->itemAbove(), a);
  EXPECT_EQ(a->itemAbove(), nullptr);

  a1->setVisible(false);
  EXPECT_EQ(rowTexts(view), (QStringList{"A", "A2", "B"}));
  EXPECT_EQ(a2->itemAbove(), a);

  // Open state is the item's own: it holds while the item is out of the view and comes back with it.
  view.takeItem(a);
  EXPECT_EQ(rowTexts(view), (QStringList{"B"}));
  // Sorting is off, so A comes back at the top. Its child A1 is still hidden, as that state is the
  // item's own too.
  view.insertItem(a);
  EXPECT_EQ(rowTexts(view), (QStringList{"A", "A2", "B"}));
  // The tree view keeps its own record of expanded rows, which has to be brought back in line with
  // the item.
  EXPECT_TRUE(view.isExpanded(view.model()->index(0, 0)));

  // ensureItemVisible opens the ancestors.
  view.ensureItemVisible(b1);
  EXPECT_TRUE(b->isOpen());
  EXPECT_EQ(rowTexts(view), (QStringList{"A", "A2", "B", "B1"}));
}

// Open state lives both in the item and in the tree view, and either side can be asked to change
// it. The test makes sure that the two agree and that a real change is signalled once.
TEST_F(LegacyLayer, OpeningSignalsAndADisabledItemStaysClosed)
{
  LegacyListViewItem* a = add("A");
  add("A1", a);
  QSignalSpy expanded(&view, qOverload<LegacyListViewItem*>(&LegacyListView::expanded));
  QSignalSpy collapsed(&view, qOverload<LegacyListViewItem*>(&LegacyListView::collapsed));
  view.setOpen(a, true);
  EXPECT_EQ(expanded.count(), 1);
  view.setOpen(a, true);
  EXPECT_EQ(expanded.count(), 1) << "no change, no signal";
  a->setOpen(false);
  EXPECT_EQ(collapsed.count(), 1);

  // Opened through the tree view itself (the branch sign, the keyboard): the item hears of it.
  view.expand(view.model()->index(0, 0));
  EXPECT_TRUE(a->isOpen());
  // Two in all: the first setOpen and this expansion. The repeated setOpen added none.
  EXPECT_EQ(expanded.count(), 2);

  // Closed first, so that the disabled item has something to refuse.
  a->setOpen(false);
  a->setEnabled(false);
  a->setOpen(true);
  EXPECT_FALSE(a->isOpen());
  view.expand(view.model()->index(0, 0));
  EXPECT_FALSE(a->isOpen());
  // The refusal also has to reach the tree view, or it would show as open a branch whose item says
  // closed.
  EXPECT_FALSE(view.isExpanded(view.model()->index(0, 0)));
}

} // namespace

namespace
{

// Items that sort by number, as windows do for sizes and dates.
class NumberItem : public LegacyListViewItem
{
public:
  NumberItem(LegacyListView* view, int number)
    : LegacyListViewItem(view)
  {
    // The text is set in this body, where the object is already a NumberItem, so the sort it
    // causes uses compare below. While the base constructor runs, it would not.
    setText(0, QString::number(number));
  }
  // In no view yet.
  explicit NumberItem(int number)
    : LegacyListViewItem(static_cast<LegacyListViewItem*>(nullptr))
  {
    // The cast above picks the constructor for a parent item; a bare null would fit the one for a
    // view as well. Without a view nothing is sorted yet.
    setText(0, QString::number(number));
  }
  // Negative, zero or positive, as less, equal or greater: 9 against 10 gives -1, while as texts
  // "10" would come before "9". The direction is ignored, since the view turns the order round
  // itself. Text that is no number counts as 0, and the difference has to fit an int.
  int compare(LegacyListViewItem* other, int column, bool ascending) const override
  {
    return text(column).toInt() - other->text(column).toInt();
  }
};

// The numbers are chosen so that sorting them as text would give 1, 10, 100, 9.
TEST_F(LegacyLayer, ItemsSortByTheirOwnComparison)
{
  for (int number : {10, 9, 100, 1})
    new NumberItem(&view, number);
  EXPECT_EQ(topTexts(view), (QStringList{"1", "9", "10", "100"}));
  view.setSorting(0, false);
  EXPECT_EQ(topTexts(view), (QStringList{"100", "10", "9", "1"}));

  // A branch sorted once, on another column, while the view does not sort.
  view.setSorting(-1);
  LegacyListViewItem* parent = add("parent");
  for (char const* name : {"b", "c", "a"})
    add(name, parent)->setText(1, QString::number(3 - int(name[0] - 'a')));
  // Column 1 holds 3 for a, 2 for b and 1 for c, so ascending order there is c, b, a, the reverse
  // of their names.
  parent->sortChildItems(1, true);
  EXPECT_EQ(childTexts(parent), (QStringList{"c", "b", "a"}));
  EXPECT_EQ(view.sortColumn(), -1);
}

// A select-all selects the rows shown: every row of a flat list, open branches' children, no hidden
// row and no row that cannot be selected; the view's own record of each row agrees with the
// selection's.
TEST_F(LegacyLayer, SelectAllSelectsTheRowsShownThatCanBeSelected)
{
  struct Case
  {
    char const* list;
    // Changes the four rows before the select-all. It gets them from top to bottom, so rows[0] is
    // a and rows[3] is d.
    std::function<void(QList<LegacyListViewItem*> const&)> shape;
    QStringList selected;
  };
  auto const flat = [](QList<LegacyListViewItem*> const&) {};
  for (Case const& each : {
         Case{"flat", flat, {"a", "b", "c", "d"}},
         Case{"a hidden row", [](auto const& rows) { rows[1]->setVisible(false); }, {"a", "c", "d"}},
         Case{"a row that cannot be selected", [](auto const& rows) { rows[2]->setSelectable(false); }, {"a", "b", "d"}},
         Case{"an open branch",
              [](auto const& rows) {
                (new LegacyListViewItem(rows[0]))->setText(0, "a1");
                rows[0]->setOpen(true);
              },
              {"a", "a1", "b", "c", "d"}},
         Case{"a closed branch", [](auto const& rows) { (new LegacyListViewItem(rows[3]))->setText(0, "d1"); },
              {"a", "b", "c", "d"}},
       }) {
    // The cases share one view, so each starts by emptying it.
    view.clear();
    // Selecting several rows needs a mode that allows it; the fixture's view starts in Single.
    view.setSelectionMode(LegacyListView::Extended);
    QList<LegacyListViewItem*> rows;
    for (char const* name : {"d", "c", "b", "a"})
      rows.prepend(add(name));
    each.shape(rows);
    view.selectAll(true);
    // Taken from the selection itself, to be compared with what each item says of itself.
    QList<LegacyListViewItem*> const inSelection = view.selectedRows();
    QStringList selected;
    QStringList recorded;
    // This walk meets only rows on show, so a hidden or closed-away row that was selected by
    // mistake would not appear in either list. The comparison of sizes below catches that one.
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow()) {
      if (inSelection.contains(row))
        selected << row->text(0);
      if (row->isSelected())
        recorded << row->text(0);
    }
    EXPECT_EQ(selected, each.selected) << each.list;
    EXPECT_EQ(recorded, each.selected) << each.list;
    EXPECT_EQ(inSelection.size(), each.selected.size()) << each.list;
    view.selectAll(false);
    EXPECT_TRUE(view.selectedRows().isEmpty()) << each.list;
  }
}

// A finished item joins a view that is already filled. In a sorted view it goes to its place,
// ahead of rows that compare equal; in an unsorted one it goes to the top.
TEST_F(LegacyLayer, AnItemPutInOrderJoinsWhereTheSortHasItAndBeforeItsEquals)
{
  struct Case
  {
    // Column -1 stands for a view that does not sort.
    int column;
    bool ascending;
    QStringList expected;
  };
  // The new ones are marked; 20 joins a listed 20. While the view does not sort, each goes first.
  for (Case const& each : {Case{0, true, {"5", "10", "20*", "20", "25*", "30", "40*"}},
                           Case{0, false, {"40*", "30", "25*", "20*", "20", "10", "5"}},
                           Case{-1, true, {"20*", "40*", "25*", "5", "10", "20", "30"}}}) {
    view.clear();
    // Every case first sorts ascending on column 0, so all start from 5, 10, 20, 30 whatever the
    // case before left behind.
    view.setSorting(0, true);
    for (int number : {10, 30, 20, 5})
      new NumberItem(&view, number);
    ASSERT_EQ(topTexts(view), (QStringList{"5", "10", "20", "30"}));
    // Changing to descending turns the listed rows round. Switching sorting off leaves them in
    // place, which is why 5, 10, 20, 30 still stand in that order in the last case.
    view.setSorting(each.column, each.ascending);
    for (int number : {25, 40, 20}) {
      auto* const item = new NumberItem(number);
      // Marks the new item in a column that is not sorted on, so that the new 20 can be told from
      // the listed one.
      item->setText(1, "*");
      // Unsorted, 25, 40 and 20 each go to the top in turn and end up as 20, 40, 25.
      view.insertItemInOrder(item);
    }
    QStringList shown;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling())
      shown << row->text(0) + row->text(1);
    EXPECT_EQ(shown, each.expected) << each.column << each.ascending;
  }
}

// A section's number stays with its column while its position may change. The header has to
// translate both ways once the two differ.
TEST_F(LegacyLayer, TheHeaderUnderQtThreesNames)
{
  view.addColumn("Date", 90);
  showView(view);
  LegacyHeader* header = view.header();
  EXPECT_EQ(header->count(), 3);
  EXPECT_EQ(header->label(2), "Date");
  // Moves the Date column from the last position to the first; its section number stays 2.
  header->moveSection(2, 0);
  EXPECT_EQ(header->mapToActual(2), 0);
  EXPECT_EQ(header->mapToSection(0), 2);
  EXPECT_EQ(header->cellPos(0), 0);
  EXPECT_EQ(header->sectionPos(2), 0);
  // Section 0 now starts behind the moved column, which is 90 wide.
  EXPECT_EQ(header->sectionPos(0), 90);
  // Attached after the move, so the count below holds the resize alone. The signal carries the
  // section, the old width and the new one.
  QSignalSpy sizes(header, &LegacyHeader::sizeChange);
  view.setColumnWidth(2, 120);
  ASSERT_EQ(sizes.count(), 1);
  EXPECT_EQ(sizes.at(0).at(0).toInt(), 2);
  EXPECT_EQ(sizes.at(0).at(1).toInt(), 90);
  EXPECT_EQ(sizes.at(0).at(2).toInt(), 120);
  saveScreenshot(view, "moved-column");
}

} // namespace

namespace
{

// An item of its own height, as a subclass's setup gives it.
class TallItem : public LegacyListViewItem
{
public:
  using LegacyListViewItem::LegacyListViewItem;
  // The base class is not called, so 40 is the whole height, whatever the font or the margin.
  void setup() override { setHeight(40); }
};

// Covers three sources of a row's height: a picture, the line of text, and the item's own setup,
// which is known only once the row is about to be shown.
TEST_F(LegacyLayer, RowsTakeTheirItemsHeights)
{
  view.setSorting(-1);
  for (int i = 0; i < 50; ++i)
    add(QString("Row %1").arg(i));
  LegacyListViewItem* pictured = add("With a picture");
  pictured->setPixmap(0, QtMIMEfactory::GetPixmap("contact48.png"));
  showView(view, QSize(300, 400));
  // The picture's 48 pixels with the item margin above and below.
  EXPECT_EQ(view.itemRect(pictured).height(), 48 + 2 * view.itemMargin());
  LegacyListViewItem* plain = view.firstChild()->nextSibling();
  // The font's height plus 2, rounded up to an even number: a font of 15 gives 15 + 2 + 1 = 18,
  // and one of 16 gives 16 + 2 + 0 = 18.
  EXPECT_EQ(view.itemRect(plain).height(), QFontMetrics(view.font()).height() + 2 + (QFontMetrics(view.font()).height() % 2));

  // A height that only the item's own setup knows: found as the row is shown, and laid out.
  LegacyListView other;
  other.addColumn("Name");
  for (int i = 0; i < 20; ++i)
    (new LegacyListViewItem(&other))->setText(0, QString("Row %1").arg(i));
  auto* tall = new TallItem(&other);
  tall->setText(0, "Tall");
  showView(other);
  // This view sorts by name, so Tall comes after every Row and has to be scrolled into sight
  // before its setup can count.
  other.ensureItemVisible(tall);
  // The first paint may find the new height, and the layout that follows needs events and another
  // paint, hence several rounds.
  for (int i = 0; i < 3; ++i) {
    other.viewport()->repaint();
    QApplication::processEvents();
  }
  EXPECT_EQ(other.itemRect(tall).height(), 40);
  // The 20 plain rows at their common height and the tall one at 40, so the scroll range follows
  // the odd row too.
  EXPECT_EQ(other.contentsHeight(), 20 * other.firstChild()->height() + 40);
  QImage const shot = other.viewport()->grab().toImage();
  EXPECT_NE(shot.pixelColor(10, other.itemRect(tall).center().y()), shot.pixelColor(10, 0)) << "rows painted, not empty area";
  saveScreenshot(other, "own-height");
  saveScreenshot(view, "heights");
}

// A branch filled while it is out of the view joins it in one step, sorted and measured.
TEST_F(LegacyLayer, ABranchFilledOutOfTheViewJoinsItSortedAndAtItsRowsHeights)
{
  QPixmap const picture = QtMIMEfactory::GetPixmap("contact48.png");
  add("Before");
  LegacyListViewItem* const branch = add("Branch");
  // Out of the view, the branch has no sorting or layout to follow while its children are added.
  view.takeItem(branch);
  for (char const* name : {"b", "c", "a"}) {
    auto* row = new LegacyListViewItem(branch);
    row->setText(0, name);
    row->setPixmap(0, picture);
  }
  // Set while the branch is in no view; the item keeps it and takes it along when it goes back.
  branch->setOpen(true);
  view.insertItem(branch);
  showView(view, QSize(300, 400));
  for (int i = 0; i < 3; ++i) {
    view.viewport()->repaint();
    QApplication::processEvents();
  }
  EXPECT_TRUE(branch->isOpen());
  QStringList order;
  for (LegacyListViewItem* row = branch->firstChild(); row; row = row->nextSibling()) {
    order << row->text(0);
    EXPECT_EQ(view.itemRect(row).height(), 48 + 2 * view.itemMargin()) << row->text(0).toStdString();
  }
  // Added as b, c, a: the children were put in order as the branch joined, without being added one
  // by one to a sorted view.
  EXPECT_EQ(order, QStringList({"a", "b", "c"}));
  saveScreenshot(view, "joined-branch");
}

// Rows that all show one picture taller than a line share its height; a row that comes to differ
// from them is laid out at its own height all the same.
TEST_F(LegacyLayer, RowsSharingAPicturesHeightAreLaidOutByItAndAnOddOneByItsOwn)
{
  QPixmap const picture = QtMIMEfactory::GetPixmap("contact48.png");
  // The height all rows share at first, 48 plus the margin above and below.
  int const pictured = 48 + 2 * view.itemMargin();
  int const line = QFontMetrics(view.font()).height() + 2 * view.itemMargin();
  // Rounded up to an even number: a line of 17 gives a row of 18.
  int const plain = line + line % 2;
  struct Case
  {
    char const* name;
    // Makes one row differ and returns it. Some cases add a new row, the others change the one
    // passed in, which is the third from the top.
    std::function<LegacyListViewItem*(LegacyListView&, LegacyListViewItem* among)> makeOdd;
    // Zero means that the height is not known beforehand and is read from the item once it has
    // been shown.
    int oddHeight;
  };
  Case const cases[] = {
    {"a row put in without a picture",
     [](LegacyListView& list, LegacyListViewItem*) {
       auto* row = new LegacyListViewItem(&list);
       row->setText(0, "Plain");
       return row;
     },
     plain},
    {"a row whose picture is taken away",
     [](LegacyListView&, LegacyListViewItem* among) {
       // A null pixmap takes the picture away and leaves a row of plain text height among the
       // pictured ones.
       among->setPixmap(0, QPixmap());
       return among;
     },
     plain},
    {"a row of its own setup's height",
     [](LegacyListView& list, LegacyListViewItem*) {
       auto* row = new TallItem(&list);
       row->setText(0, "Tall");
       return static_cast<LegacyListViewItem*>(row);
     },
     40},
    {"a row of two lines",
     [](LegacyListView&, LegacyListViewItem* among) {
       among->setMultiLinesEnabled(true);
       // Long enough that the row's height differs from the pictured one, which the test insists
       // on below.
       among->setText(1, "one\ntwo\nthree\nfour\nfive");
       return among;
     },
     0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyListView list;
    list.addColumn("Name");
    list.addColumn("Size");
    list.setSorting(-1);
    for (int i = 0; i < 100; ++i) {
      auto* row = new LegacyListViewItem(&list);
      row->setText(0, QString("Row %1").arg(i));
      row->setPixmap(0, picture);
    }
    showView(list, QSize(300, 400));
    QApplication::processEvents();
    // With this flag the tree view measures one row and uses its height for the rest. That holds
    // only while no row differs.
    EXPECT_TRUE(list.uniformRowHeights()) << "one height for every row";
    EXPECT_EQ(list.contentsHeight(), 100 * pictured);
    LegacyListViewItem* const among = list.firstChild()->nextSibling()->nextSibling();
    LegacyListViewItem* const odd = c.makeOdd(list, among);
    // An added row goes to the top and a changed one is near it. The odd row has to be on show for
    // its height to be found.
    list.ensureItemVisible(odd);
    for (int i = 0; i < 3; ++i) {
      list.viewport()->repaint();
      QApplication::processEvents();
    }
    int const oddHeight = c.oddHeight > 0 ? c.oddHeight : odd->height();
    // Guards the test itself: if the odd height matched the others, the checks below would prove
    // nothing.
    EXPECT_NE(oddHeight, pictured);
    EXPECT_EQ(list.itemRect(odd).height(), oddHeight);
    // 99 when an existing row was changed, 100 when a row was added.
    int const others = list.childCount() - 1;
    // A view still working with one shared height would give a multiple of it here, not the sum
    // with the odd row.
    EXPECT_EQ(list.contentsHeight(), others * pictured + oddHeight);
    // The distance from the start of the table is the case's index, so every case gets a picture
    // of its own.
    saveScreenshot(list, "one-height-" + std::to_string(&c - cases));
  }
}

} // namespace

namespace
{

// Counts the tree view's layouts.
class LayoutCountingView : public LegacyListView
{
public:
  // Counts before passing on, so the number covers every layout that goes through this virtual
  // call.
  void doItemsLayout() override
  {
    ++layouts;
    LegacyListView::doItemsLayout();
  }

  int layouts = 0;
};

// Adding rows must only mark the layout as due. Laying out again for each of the 200 rows would
// make filling a long list slow down with the square of its length.
TEST_F(LegacyLayer, FillingAShownViewLaysItsRowsOutOnceNotPerRow)
{
  LayoutCountingView counted;
  counted.addColumn("Name");
  counted.setSorting(-1);
  showView(counted);
  // Showing the empty view may already have laid it out, so the count starts again here.
  counted.layouts = 0;
  for (int i = 0; i < 200; ++i) {
    auto* row = new LegacyListViewItem(&counted);
    row->setText(0, QString("Row %1").arg(i));
    // A row whose flags change is repainted; that must not lay out every row again.
    row->setDragEnabled(true);
  }
  // No events have run since the first row went in, so a layout counted here would have been done
  // directly while filling.
  EXPECT_EQ(counted.layouts, 0);
  for (int i = 0; i < 3; ++i) {
    counted.viewport()->repaint();
    QApplication::processEvents();
  }
  // The postponed layout has run by now. Its exact number is left open, since painting may call
  // for another.
  EXPECT_GE(counted.layouts, 1);
  EXPECT_EQ(counted.firstChild()->text(0), "Row 199");
  EXPECT_TRUE(counted.itemRect(counted.firstChild()).isValid()) << "the rows are laid out and shown";
  saveScreenshot(counted, "filled");
}

} // namespace
