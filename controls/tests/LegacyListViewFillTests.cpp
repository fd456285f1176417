/*
 * Checks that rows put into a LegacyListView during a fill end up exactly as if they had joined
 * one by one. The main tests run the same steps on two FillViews, one plain and one inside the
 * scope of a LegacyListView::Fill, then compare their trees, selections and insertion counts. The
 * rows join when the Fill object is destroyed, so those comparisons stand after the closing brace.
 * Further tests cover held rows that are cleared, painting in a visible view, rows said to share a
 * height or to be sorted already, and the order that SortedOrder gives.
 */
#include "controls/LegacyListView.h"

#include "controls/QtMIMEfactory.h"
#include "controls/tests/ListViewTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A view of two columns, sorted or not, that counts the model's insertions.
struct FillView
{
  // A sortColumn of -1 switches sorting off, and the rows then stay where they were put in.
  explicit FillView(int sortColumn, bool ascending = true)
  {
    view.addColumn("Name");
    view.addColumn("Size");
    view.setSorting(sortColumn, ascending);
  }

  // Without a row to follow, the new one goes to the top. It is made before its texts are set, so
  // in a sorted view the sort key arrives after the row does.
  LegacyListViewItem* add(QString const& name, QString const& size, LegacyListViewItem* after = nullptr)
  {
    auto* row = new LegacyListViewItem(&view, after);
    row->setText(0, name);
    row->setText(1, size);
    return row;
  }

  // Every row of the tree, depth first, with its depth and selection.
  QStringList tree() const
  {
    QStringList rows;
    // A std::function, because the lambda calls itself for the children. A selected top-level row
    // named "Row 3" with size 3 gives "Row 3/3*", and deeper rows get one leading space per level.
    std::function<void(LegacyListViewItem*)> walk = [&](LegacyListViewItem* row) {
      for (; row; row = row->nextSibling()) {
        rows << QString(row->depth(), QLatin1Char(' ')) + row->text(0) + "/" + row->text(1) +
                  (row->isSelected() ? "*" : "");
        walk(row->firstChild());
      }
    };
    walk(view.firstChild());
    return rows;
  }

  LegacyListView view;
  // Declared after the view because members are built in order and the spy needs its model; it is
  // also destroyed first.
  QSignalSpy inserted{view.model(), &QAbstractItemModel::rowsInserted};
};

// Fills the view: rows put in first and after the last one, equal keys among them, a branch.
void fillRows(FillView& list)
{
  LegacyListViewItem* last = nullptr;
  for (int i = 0; i < 40; ++i) {
    QString const name = QString("Row %1").arg(i % 7);
    // Every third row goes to the top and the two after it follow it, so six unsorted rows read 3
    // 4 5 0 1 2. The remainder by 7 repeats the names: rows 0, 7 and 14 are all "Row 0", told
    // apart by their size.
    last = i % 3 == 0 ? list.add(name, QString::number(i)) : list.add(name, QString::number(i), last);
  }
  // The branch hangs on row 39, the last one put in, so the fill has to carry children and an open
  // state as well as top-level rows.
  auto* child = new LegacyListViewItem(last);
  child->setText(0, "child");
  last->setOpen(true);
}

class LegacyListFill : public testing::Test, public WithApplication
{
};

TEST_F(LegacyListFill, RowsOfAFillJoinInOneInsertionAsTheyWouldOneByOne)
{
  struct Case
  {
    char const* name;
    int sortColumn;
    bool ascending;
  };
  Case const cases[] = {
    {"unsorted", -1, true},
    {"sorted on the names, equal names among them", 0, true},
    {"sorted on the sizes, descending", 1, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    FillView oneByOne(c.sortColumn, c.ascending);
    fillRows(oneByOne);
    FillView filled(c.sortColumn, c.ascending);
    {
      // The object needs a name: an unnamed temporary would be destroyed at the end of its own
      // statement, and the fill would be over before the first row.
      LegacyListView::Fill const filling(filled.view);
      fillRows(filled);
      EXPECT_EQ(filled.inserted.count(), 0) << "nothing joined before the fill's end";
    }
    EXPECT_EQ(filled.inserted.count(), 1);
    // A lower bound, since forty top-level rows join singly and the child may add an insertion of
    // its own.
    EXPECT_GE(oneByOne.inserted.count(), 40);
    EXPECT_EQ(filled.tree(), oneByOne.tree());
    EXPECT_EQ(filled.view.topLevelItemCount(), 40);

    // Rows not yet walked when sorting is switched off stay in the order they were put in.
    FillView unwalked(c.sortColumn, c.ascending);
    fillRows(unwalked);
    // Sorting goes off before anything has walked the tree, so tree() shows what order the rows
    // were left in; the filled view below must agree with it.
    unwalked.view.setSorting(-1);
    FillView unwalkedFill(c.sortColumn, c.ascending);
    {
      LegacyListView::Fill const filling(unwalkedFill.view);
      fillRows(unwalkedFill);
    }
    unwalkedFill.view.setSorting(-1);
    EXPECT_EQ(unwalkedFill.tree(), unwalked.tree());
  }
}

TEST_F(LegacyListFill, WhatIsAskedDuringAFillIsAnsweredAsWithoutIt)
{
  // Each question runs halfway through the fill; its answer and the tree after the fill are those of
  // the same fill made row by row.
  struct Case
  {
    char const* name;
    // Given the last row put in.
    std::function<QString(FillView&, LegacyListViewItem*)> ask;
  };
  Case const cases[] = {
    {"a walk and a count",
     [](FillView& list, LegacyListViewItem*) { return list.view.firstChild()->nextSibling()->text(1) + QString::number(list.view.childCount()); }},
    {"a row found by its text", [](FillView& list, LegacyListViewItem*) { return list.view.findItem("Row 3", 0)->text(1); }},
    {"a row selected through the view, with its signal",
     [](FillView& list, LegacyListViewItem* last) {
       // The spy is made inside the question, so it counts the signals of this one call.
       // qOverload<>() picks the selectionChanged that has no arguments.
       QSignalSpy changed(&list.view, qOverload<>(&LegacyListView::selectionChanged));
       list.view.setSelected(last, true);
       return QString::number(changed.count()) + list.view.selectedItem()->text(1);
     }},
    {"a row selected through itself, silently",
     [](FillView& list, LegacyListViewItem* last) {
       list.view.setSelectionMode(LegacyListView::Multi);
       QSignalSpy changed(&list.view, qOverload<>(&LegacyListView::selectionChanged));
       last->setSelected(true);
       return QString::number(changed.count()) + (last->isSelected() ? "selected" : "");
     }},
    {"a row made current", [](FillView& list, LegacyListViewItem* last) {
       list.view.setCurrentItem(last);
       return list.view.currentItem()->text(1);
     }},
    {"a row deleted and one taken out",
     [](FillView& list, LegacyListViewItem* last) {
       delete last;
       LegacyListViewItem* const taken = list.view.firstChild();
       // Once taken out, the row is no longer the view's to delete, so the question deletes it
       // after reading its text.
       list.view.takeItem(taken);
       QString const text = taken->text(1);
       delete taken;
       return text;
     }},
    {"a row taken out, given a child and put back first",
     [](FillView& list, LegacyListViewItem* last) {
       list.view.takeItem(last);
       QString const out = last->listView() ? "in" : "out";
       (new LegacyListViewItem(last))->setText(0, "child");
       list.view.insertItem(last);
       return out + QString::number(list.view.childCount());
     }},
    {"a row taken out to be deleted later, and put back",
     [](FillView& list, LegacyListViewItem* last) {
       list.view.takeItem(last);
       LegacyListView::deleteItemLater(last);
       list.view.insertItem(last);
       // Runs queued work while the row is back in the view. The count and the first name then
       // show what became of it, and both ways of filling must agree.
       QApplication::processEvents();
       return QString::number(list.view.childCount()) + list.view.firstChild()->text(0);
     }},
    {"the last item, and a row moved after it",
     [](FillView& list, LegacyListViewItem* last) {
       LegacyListViewItem* const bottom = list.view.lastItem();
       auto* const moved = new LegacyListViewItem(&list.view);
       moved->setText(0, "moved");
       // Unsorted rows run from 19 at the top to 0 at the bottom. After the two moves the list
       // ends with 0, moved, 19, so a row can follow one that was itself just moved.
       moved->moveItem(bottom);
       last->moveItem(moved);
       return bottom->text(1);
     }},
    {"the sort changed", [](FillView& list, LegacyListViewItem*) {
       list.view.setSorting(1, false);
       return list.view.firstChild()->text(1);
     }},
    {"the event loop ran", [](FillView& list, LegacyListViewItem*) {
       QApplication::processEvents();
       return QString::number(list.view.topLevelItemCount());
     }},
  };
  for (int sortColumn : {-1, 0}) {
    for (Case const& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (sortColumn < 0 ? ", unsorted" : ", sorted"));
      // One lambda does both fills, so the steps cannot differ: twenty rows, the question, twenty
      // more. The second half does not use last, which the question may have deleted.
      auto fill = [&](FillView& list) {
        LegacyListViewItem* last = nullptr;
        for (int i = 0; i < 20; ++i)
          last = list.add(QString("Row %1").arg(i % 5), QString::number(i));
        QString const answer = c.ask(list, last);
        for (int i = 20; i < 40; ++i)
          list.add(QString("Row %1").arg(i % 5), QString::number(i));
        return answer;
      };
      FillView oneByOne(sortColumn);
      QString const expected = fill(oneByOne);
      FillView filled(sortColumn);
      QString answer;
      {
        LegacyListView::Fill const filling(filled.view);
        answer = fill(filled);
      }
      EXPECT_EQ(answer, expected);
      EXPECT_EQ(filled.tree(), oneByOne.tree());
      EXPECT_EQ(filled.view.topLevelItemCount(), oneByOne.view.topLevelItemCount());
      // tree() reads the selection from the items; this compares the selection model too, so the
      // two records cannot drift apart unnoticed.
      EXPECT_EQ(filled.view.selectionModel()->selectedRows().size(), oneByOne.view.selectionModel()->selectedRows().size());
    }
  }
}

TEST_F(LegacyListFill, RowsHeldByAFillGoWithAClearOrTheView)
{
  auto view = std::make_unique<LegacyListView>();
  view->addColumn("Name");
  // No end of the fill is called here, so clear() and the view's destructor meet a row that has
  // not joined. A LegacyItemRef turns false once its item is deleted.
  view->beginFill();
  LegacyItemRef const first(new LegacyListViewItem(view.get()));
  view->clear();
  EXPECT_FALSE(first) << "cleared";
  LegacyItemRef const second(new LegacyListViewItem(view.get()));
  view.reset();
  EXPECT_FALSE(second) << "deleted with the view";
}

TEST_F(LegacyListFill, AShownViewPaintsTheFilledRows)
{
  FillView list(0);
  // The view is visible before the fill starts, so the rows join a view that has already been laid
  // out empty.
  showView(list.view, QSize(320, 400));
  {
    LegacyListView::Fill const filling(list.view);
    fillRows(list);
  }
  list.view.viewport()->repaint();
  QApplication::processEvents();
  EXPECT_TRUE(list.view.itemRect(list.view.firstChild()).isValid());
  EXPECT_EQ(list.view.firstChild()->text(0), "Row 0");
  saveScreenshot(list.view, "filled-in-one-go");
}

// Counts its own measures.
class CountedItem : public LegacyListViewItem
{
public:
  using LegacyListViewItem::LegacyListViewItem;
  // Counts the call and then lets the base class do the measuring, without which the row would not
  // get its height.
  void setup() override
  {
    ++measures;
    LegacyListViewItem::setup();
  }

  // One counter for all items, so it is set back to 0 before each pass.
  static inline int measures = 0;
};

TEST_F(LegacyListFill, RowsSaidToShareAHeightAreLaidOutByItWithoutMeasuringEach)
{
  QPixmap const picture = QtMIMEfactory::GetPixmap("contact48.png");
  // The expected row height is the picture's 48 and 2 more, 50 in all, so 200 rows make contents
  // 10000 high. Both passes must reach it, whether or not the rows are said to share a height.
  int const pictured = 48 + 2 * 1;
  for (bool said : {false, true}) {
    SCOPED_TRACE(said ? "said" : "not said");
    LegacyListView list;
    list.addColumn("Name");
    list.setSorting(-1);
    list.setRowsShareHeight(said);
    showView(list, QSize(300, 400));
    CountedItem::measures = 0;
    for (int i = 0; i < 200; ++i) {
      auto* row = new CountedItem(&list);
      row->setText(0, QString("Row %1").arg(i));
      row->setPixmap(0, picture);
    }
    list.viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(list.contentsHeight(), 200 * pictured);
    EXPECT_EQ(list.itemRect(list.firstChild()).height(), pictured);
    // Just the view that was told of the shared height has to save measures. The bound leaves room
    // for a few rows to be measured all the same.
    if (said)
      EXPECT_LT(CountedItem::measures, 200) << "rows are not measured one by one";
    saveScreenshot(list, said ? "shared-height-said" : "shared-height-measured");
  }
}

} // namespace

// The word is taken as given: rows said to be in order join as they were put in, and the view sorts
// again at its next change, as it would have. A row held or moved after the word takes it back.
TEST_F(LegacyListFill, RowsSaidToBeSortedJoinWithoutTheFirstSort)
{
  struct Case
  {
    char const* name;
    std::function<void(FillView&, LegacyListViewItem* top, LegacyListViewItem* bottom)> afterWord;
    QStringList joined;
  };
  // The rows are held as c, a, b. Joining in that order shows that the first sort was left out, as
  // sorting on the names would give a, b, c.
  Case const cases[] = {
    {"nothing after the word", [](FillView&, LegacyListViewItem*, LegacyListViewItem*) {}, {"c/1", "a/2", "b/3"}},
    {"a row held after it", [](FillView& list, LegacyListViewItem*, LegacyListViewItem*) { list.add("d", "4"); },
     {"a/2", "b/3", "c/1", "d/4"}},
    {"a held row moved after it",
     [](FillView&, LegacyListViewItem* top, LegacyListViewItem* bottom) { top->moveItem(bottom); },
     {"a/2", "b/3", "c/1"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    FillView list(0);
    {
      LegacyListView::Fill const filling(list.view);
      // Each goes first: the last one put in is the top row.
      LegacyListViewItem* const bottom = list.add("b", "3");
      list.add("a", "2");
      LegacyListViewItem* const top = list.add("c", "1");
      list.view.heldRowsAreSorted();
      c.afterWord(list, top, bottom);
    }
    EXPECT_EQ(list.tree(), c.joined);
    EXPECT_EQ(list.inserted.count(), 1);
    // The next row sorts the whole list, as before.
    list.add("0", "5");
    QStringList expected = c.joined;
    expected << "0/5";
    // The names all differ, so sorting the whole lines gives the same order as sorting on the
    // first column: 0/5, a/2, b/3, c/1 in the first case.
    expected.sort();
    EXPECT_EQ(list.tree(), expected);
  }
}

TEST_F(LegacyListFill, TheSortedOrderOfManyTextsIsTheViewsOwnSort)
{
  // Enough texts to be keyed in parts: accents, letter case, equal and empty texts, told apart by
  // their second column.
  QStringList const pool{"\u00C9mile", "emile", "Emile", "", "Zo\u00EB", "zoe", "\u0141ukasz", "Lukas",
                         "\u00C5ngstr\u00F6m", "angstrom", "Smith", "smith", "Smith & Co", "10", "9"};
  // Fifteen words, with or without one of eleven numbers, make at most 180 different texts among
  // 40000, so ties are everywhere. Text 1 takes word 7, "Lukas"; text 13 takes (91 + 1) % 15 = 2,
  // "Emile".
  QList<QString> texts;
  for (int i = 0; i < 40000; ++i)
    texts.append(pool.at((i * 7 + i / 13) % pool.size()) + (i % 5 == 0 ? QString::number(i % 11) : QString()));
  for (bool const ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    FillView list(0, ascending);
    {
      LegacyListView::Fill const filling(list.view);
      LegacyListViewItem* last = nullptr;
      // Each row follows the one before, so the rows are held in the order of their numbers, and
      // the second column tells equal texts apart.
      for (int i = 0; i < texts.size(); ++i)
        last = list.add(texts.at(i), QString::number(i), last);
    }
    QStringList sorted;
    // SortedOrder gives positions in texts, and a row's size is that same position, so each line
    // built here matches one of tree(). Equal texts must therefore come in the same order on both
    // sides, descending as well as ascending.
    for (size_t const at : LegacyListViewItem::SortedOrder(texts, ascending))
      sorted << texts.at(qsizetype(at)) + "/" + QString::number(at);
    EXPECT_EQ(list.tree(), sorted);
  }
}
