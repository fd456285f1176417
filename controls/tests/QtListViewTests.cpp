#include "controls/QtListView.h"

#include "controls/LegacyHeader.h"
#include "controls/QtListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtMetalStyle.h"
#include "controls/tests/ListViewTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace
{

class QtListViewTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    view.addColumn("Name", 120);
    view.addColumn("Owner", 100);
    view.setSorting(-1);
    // Rows: A, A1 (child of A, closed at first), B, C.
    c = add("C");
    b = add("B");
    a = add("A");
    a1 = add("A1", a);
  }

  QtListViewItem* add(QString const& text, QtListViewItem* parent = nullptr)
  {
    auto* item = parent ? new QtListViewItem(parent) : new QtListViewItem(&view);
    item->setText(0, text);
    item->setText(1, text.toLower() + "@firm");
    return item;
  }

  QtListView view;
  QtListViewItem* a = nullptr;
  QtListViewItem* a1 = nullptr;
  QtListViewItem* b = nullptr;
  QtListViewItem* c = nullptr;
};

TEST_F(QtListViewTest, PositionsCountOnlyRowsOfOpenBranches)
{
  EXPECT_EQ(view.getCount(), 3u);
  EXPECT_EQ(view.getItemAtIndex(1), b);
  EXPECT_EQ(view.getFirstItem("C", 0), 2);
  EXPECT_EQ(view.getFirstItem("A1", 0), -1) << "under a closed item: no row";
  a1->setSelected(true);
  EXPECT_EQ(view.getSelectedCount(), 0u);
  EXPECT_EQ(view.getItemIndex(), -1);

  a->setOpen(true);
  EXPECT_EQ(view.getCount(), 4u);
  EXPECT_EQ(view.getItemAtIndex(1), a1);
  EXPECT_EQ(view.getFirstItem("C", 0), 3);
  EXPECT_EQ(view.getSelectedCount(), 1u);
  EXPECT_EQ(view.getItemIndex(), 1);
  EXPECT_EQ(view.getFirstSelectedItem(), a1);
  EXPECT_EQ(view.getFirstSelectedText(1), "a1@firm");
  a1->setText(0, "C");
  EXPECT_EQ(view.getNumItemsWithText("C", 0), 2u);
}

// The first selected row is the first of the rows shown, in the order the list sorts them to; a
// hidden row or one of a closed branch is not a selected row.
TEST_F(QtListViewTest, TheFirstSelectedRowIsTheFirstShownInTheSortedOrder)
{
  view.setSelectionMode(LegacyListView::Extended);
  view.setSorting(0, true);
  c->setSelected(true);
  EXPECT_EQ(view.getFirstSelectedItem(), c);
  EXPECT_EQ(view.getSelectedCount(), 1u);
  b->setSelected(true);
  EXPECT_EQ(view.getFirstSelectedItem(), b);
  // B sorts after C once renamed: C is first.
  b->setText(0, "D");
  EXPECT_EQ(view.getFirstSelectedItem(), c);
  EXPECT_EQ(view.getSelectedCount(), 2u);
  c->setVisible(false);
  EXPECT_EQ(view.getFirstSelectedItem(), b) << "a hidden row is no row";
  EXPECT_EQ(view.getSelectedCount(), 1u);
  b->setVisible(false);
  a1->setSelected(true);
  EXPECT_EQ(view.getFirstSelectedItem(), nullptr) << "under a closed item: no row";
  EXPECT_EQ(view.getSelectedCount(), 0u);
  a->setOpen(true);
  EXPECT_EQ(view.getFirstSelectedItem(), a1);
  a->setVisible(false);
  EXPECT_EQ(view.getFirstSelectedItem(), nullptr) << "under a hidden item: no row";
}

TEST_F(QtListViewTest, PositionEdges)
{
  EXPECT_EQ(view.getCurrentItemIndex(), 3) << "no current item: the number of rows";
  for (auto [index, expected] : {std::pair{0, a}, {-5, a}, {1, b}, {99, c}}) {
    view.setItemAsCurrent(index);
    EXPECT_EQ(view.currentItem(), expected) << index;
  }
  EXPECT_EQ(view.getCurrentItemIndex(), 2);
  EXPECT_EQ(view.getItemAtIndex(3), nullptr);
  EXPECT_EQ(view.getItemAtIndex(-1), a);
  view.setCurrentItem(a1);
  EXPECT_EQ(view.getCurrentItemIndex(), -1) << "the current item is no row";
  EXPECT_TRUE(a1->isSelected()) << "Single mode: the current item is selected";
  EXPECT_TRUE(view.getFirstSelectedText(0).isNull()) << "but it is no row";

  QtListView empty;
  EXPECT_EQ(empty.getCount(), 0u);
  EXPECT_EQ(empty.getCurrentItemIndex(), 0);
  EXPECT_EQ(empty.getItemAtIndex(0), nullptr);
  EXPECT_TRUE(empty.getFirstSelectedText(0).isNull());
  empty.setItemAsCurrent(0);
  EXPECT_EQ(empty.currentItem(), nullptr);
}

TEST_F(QtListViewTest, FindingItemsByText)
{
  EXPECT_EQ(view.getItemWithText("A1", 0, nullptr), a1) << "the whole view";
  EXPECT_EQ(view.getItemWithText("A1", 0, a), a1);
  EXPECT_EQ(view.getItemWithText("A1", 0, b), nullptr) << "direct children of the parent only";
  EXPECT_EQ(view.getItemWithText("b@firm", 1, nullptr), b);
  EXPECT_EQ(view.getRootItemWithName("A1", 0), nullptr);
  EXPECT_EQ(view.getRootItemWithName("c@firm", 1), c);
  EXPECT_EQ(view.getChildItemWithName(a, "A1"), a1);
  EXPECT_EQ(view.getChildItemWithName(b, "A1"), nullptr);
  EXPECT_EQ(view.getChildItemWithName(nullptr, "A"), nullptr);

  QSignalSpy selection(&view, qOverload<>(&LegacyListView::selectionChanged));
  EXPECT_TRUE(view.selectItemWithText("B", 0, nullptr));
  EXPECT_TRUE(b->isSelected());
  EXPECT_EQ(selection.count(), 1) << "selected through the view";
  EXPECT_FALSE(view.selectItemWithText("Z", 0, nullptr));
  EXPECT_FALSE(view.selectItemWithText("B", 0, a));
  EXPECT_TRUE(b->isSelected());
  view.setItemText(c, 1, "owner");
  EXPECT_EQ(c->text(1), "owner");
}

TEST_F(QtListViewTest, SelectingByPositions)
{
  view.setSelectionMode(LegacyListView::Multi);
  QList<int> positions{2, 0};
  view.selectItemsAtIndices(positions);
  EXPECT_FALSE(a->isSelected()) << "a list that is not ascending stops at its first drop";
  EXPECT_TRUE(c->isSelected());
  view.selectItemsAtIndices({});
  view.selectItemsAtIndices({0, 1});
  QList<int> selected{99};
  view.getSelectedItemIndices(selected);
  EXPECT_EQ(selected, (QList<int>{0, 1, 2}));

  QSignalSpy selection(&view, qOverload<>(&LegacyListView::selectionChanged));
  view.unselectAllBut(b);
  EXPECT_EQ(view.getSelectedCount(), 1u);
  EXPECT_TRUE(b->isSelected());
  view.unselectAllBut(nullptr);
  EXPECT_EQ(view.getSelectedCount(), 0u);
  EXPECT_EQ(selection.count(), 0) << "silent";
}

TEST_F(QtListViewTest, AddingFirstAndLast)
{
  LegacyListViewItem* first = view.addFirst("ignored");
  EXPECT_EQ(view.firstChild(), first);
  EXPECT_TRUE(first->text(0).isEmpty());
  // The last item lies in a branch: the new item still goes last among the top-level items.
  add("C1", c);
  LegacyListViewItem* last = view.addLast(nullptr);
  EXPECT_EQ(topTexts(view), (QStringList{"", "A", "B", "C", ""}));
  EXPECT_EQ(view.lastItem(), last);
}

TEST_F(QtListViewTest, FindingAndTrimmingColumns)
{
  QtListView columns;
  for (char const* title : {"Full Name", "Name", "", "Phone", "Fax"})
    columns.addColumn(title);
  EXPECT_EQ(columns.getColumnWithText("Name", true), 0) << "the first header that contains the text";
  EXPECT_EQ(columns.getColumnWithText("Name", false), 0);
  EXPECT_EQ(columns.getColumnWithText("Phone", true), 3);
  EXPECT_EQ(columns.getColumnWithText("Mobile", true), -1);

  columns.removeColumnsAfter("Phone");
  EXPECT_EQ(columns.columns(), 4);
  columns.removeColumnsAfter("Nothing");
  EXPECT_EQ(columns.columns(), 3) << "stops at a column without title";
  columns.removeLastColumn();
  columns.removeColumnsAfter("Nothing");
  EXPECT_EQ(columns.columns(), 0) << "a title that no header has: every column goes";
  columns.removeLastColumn();
  columns.removeColumnsAfter("Nothing");
  EXPECT_EQ(columns.getColumnWithText("Name", true), -1);
}

TEST_F(QtListViewTest, RemovedRowsGoWithTheirBranchesAndAreDeletedLater)
{
  auto* a2 = add("A2", a);
  a->setOpen(true);
  view.setSelectionMode(LegacyListView::Multi);
  // A (open, with its selected child A2) and C are selected; the walk goes on past A's branch.
  for (QtListViewItem* item : {a, a2, c})
    item->setSelected(true);
  LegacyItemRef removedA(a);
  LegacyItemRef removedA2(a2);
  LegacyItemRef removedC(c);
  view.removeSelectedItems();
  EXPECT_EQ(rowTexts(view), QStringList{"B"});
  EXPECT_EQ(view.getSelectedCount(), 0u);
  EXPECT_TRUE(removedA && removedC) << "not deleted at once";
  EXPECT_FALSE(removedA->isSelected());
  QApplication::processEvents();
  EXPECT_FALSE(removedA || removedA2 || removedC);

  // A row that removes itself from its own click handler: still there while the handler runs.
  LegacyItemRef clickedRow;
  QObject::connect(&view, qOverload<LegacyListViewItem*>(&LegacyListView::clicked), [&](LegacyListViewItem* item) {
    clickedRow = LegacyItemRef(item);
    view.removeSelectedItems();
    EXPECT_TRUE(clickedRow);
  });
  showView(view);
  clickRow(view, b);
  EXPECT_EQ(view.childCount(), 0);
  QApplication::processEvents();
  EXPECT_FALSE(clickedRow);
}

TEST_F(QtListViewTest, InSingleModeOnlyTheSelectedRowGoes)
{
  // Taking the row out makes the next one current, which single selection also selects.
  view.setSelectionMode(LegacyListView::Single);
  for (QtListViewItem* chosen : {a, b}) {
    view.setSelected(chosen, true);
    view.removeSelectedItems();
  }
  EXPECT_EQ(rowTexts(view), QStringList{"C"});
}

TEST_F(QtListViewTest, DeletingAChildByNameTakesItOutNowAndDeletesItLater)
{
  LegacyItemRef child(a1);
  EXPECT_FALSE(view.deleteChildItemWithName(nullptr, "A1"));
  EXPECT_FALSE(view.deleteChildItemWithName(a, "B"));
  EXPECT_TRUE(view.deleteChildItemWithName(a, "A1"));
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_TRUE(child);
  EXPECT_EQ(child->listView(), nullptr);
  QApplication::processEvents();
  EXPECT_FALSE(child);
}

TEST_F(QtListViewTest, APressOnTheHeaderEndsARename)
{
  showView(view);
  b->setRenameEnabled(0, true);
  view.setSelected(b, true);
  b->startRename(0);
  ASSERT_TRUE(view.isRenaming());
  view.viewport()->findChild<QLineEdit*>("qt_renamebox")->setText("Changed");
  QTest::mousePress(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
  EXPECT_FALSE(view.isRenaming());
  QTest::mouseRelease(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
  QApplication::processEvents();
  EXPECT_EQ(b->text(0), "B") << "ended as a loss of focus: rejected by default";
}

TEST_F(QtListViewTest, APressOnTheHeaderLeavesARenameRunningWhileNoRowIsSelected)
{
  view.setSelectionMode(LegacyListView::Multi);
  showView(view);
  b->setRenameEnabled(0, true);
  view.clearSelection();
  b->startRename(0);
  ASSERT_TRUE(view.isRenaming());
  ASSERT_EQ(view.getSelectedCount(), 0u);
  auto* const editor = view.viewport()->findChild<QLineEdit*>("qt_renamebox");
  editor->setText("Changed");
  QTest::mousePress(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
  QTest::mouseRelease(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
  QApplication::processEvents();
  EXPECT_TRUE(view.isRenaming()) << "nothing selected: the rename goes on";
  EXPECT_TRUE(editor->hasFocus());
  saveScreenshot(view, "renaming-after-header-press");

  // Once a row is selected, the same press ends it.
  view.setSelected(c, true);
  ASSERT_TRUE(view.isRenaming());
  QTest::mousePress(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
  EXPECT_FALSE(view.isRenaming());
  QTest::mouseRelease(view.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
  QApplication::processEvents();
  EXPECT_EQ(b->text(0), "B");
}

TEST_F(QtListViewTest, StyledTextAndStyleFlags)
{
  a->setBold(true);
  a->setUnderline(true);
  EXPECT_TRUE(a->bold());
  EXPECT_TRUE(a->underline());
  EXPECT_FALSE(a->italic());
  a->setBold(false);
  EXPECT_FALSE(a->bold());
  EXPECT_TRUE(a->underline()) << "each flag on its own";
  a->setBold(true);

  // The same text plain and bold underlined: the styled row has more ink, and a line under the text.
  b->setText(0, "Wwwww");
  c->setText(0, "Wwwww");
  c->setBold(true);
  c->setUnderline(true);
  showView(view);
  QImage const shot = view.viewport()->grab().toImage();
  saveScreenshot(view, "bold-underlined");
  auto ink = [&](QtListViewItem* item) {
    QRect const row = view.itemRect(item).intersected(QRect(0, 0, 100, shot.height()));
    int dark = 0;
    int lowest = -1;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x)
        if (qGray(shot.pixel(x, y)) < 100) {
          ++dark;
          lowest = y - row.top();
        }
    return std::pair{dark, lowest};
  };
  auto const [plain, plainLowest] = ink(b);
  auto const [styled, styledLowest] = ink(c);
  EXPECT_GT(styled, plain * 5 / 4);
  EXPECT_GT(styledLowest, plainLowest) << "the underline lies below the letters";
}

TEST_F(QtListViewTest, MultipleLinesMakeTheRowAsTallAsItsWrappedText)
{
  QString const longText = "Several words that together are far wider than the hundred pixels of this column";
  QtListView narrow;
  narrow.addColumn("Note", 100);
  auto* wrapped = new QtListViewItem(&narrow);
  wrapped->setText(0, longText);
  wrapped->setMultiLinesEnabled(true);
  auto* single = new QtListViewItem(&narrow);
  single->setText(0, longText);
  showView(narrow);
  saveScreenshot(narrow, "wrapped");
  QFontMetrics const metrics(narrow.font());
  int const wrappedHeight = metrics.boundingRect(QRect(0, 0, 100, 10000), Qt::TextWordWrap, longText).height();
  EXPECT_GT(wrappedHeight, 3 * metrics.height());
  EXPECT_EQ(wrapped->height(), wrappedHeight);
  EXPECT_TRUE(wrapped->multiLinesEnabled());
  EXPECT_LT(single->height(), 2 * metrics.height()) << "the standard height";
  EXPECT_EQ(narrow.itemRect(wrapped).height(), wrappedHeight);
}

TEST_F(QtListViewTest, MenuActionsWithPicturesAndOverlays)
{
  QMenu menu;
  QObject owner;
  QAction* open = QtListView::SetMenuItem(&menu, "Open", "&Open", QKeySequence("Ctrl+O"), &owner, "open.png", nullptr);
  EXPECT_EQ(open->parent(), &owner);
  EXPECT_EQ(open->objectName(), "Open");
  EXPECT_EQ(open->text(), "&Open");
  EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_FALSE(open->icon().isNull());
  EXPECT_FALSE(open->isCheckable());
  EXPECT_EQ(menu.actions(), QList<QAction*>{open});

  QAction* shared = QtListView::SetMenuItem(&menu, "Share", "&Share", QKeySequence(), nullptr, "folder24.png", "shared.png");
  EXPECT_EQ(shared->parent(), &menu);
  QImage const picture = shared->icon().pixmap(24, 24).toImage();
  QImage const folder = QtMIMEfactory::GetPixmap("folder24.png").toImage();
  QImage const overlay = QtMIMEfactory::GetPixmap("shared.png").toImage();
  ASSERT_EQ(picture.size(), QSize(24, 24));
  for (QPoint at : {QPoint(8, 8), QPoint(2, 14)}) {
    if (qAlpha(overlay.pixel(at)) == 255) {
      EXPECT_EQ(picture.pixel(at), overlay.pixel(at)) << "the overlay shows over the top-left 16 by 16";
    }
  }
  EXPECT_EQ(picture.pixel(20, 20), folder.pixel(20, 20)) << "outside it, the picture";
  EXPECT_TRUE(QtListView::SetMenuItem(&menu, "Plain", "Plain", QKeySequence(), nullptr, nullptr, nullptr)->icon().isNull());
}

TEST_F(QtListViewTest, UnderTheMetalStyleTheEmptyAreaIsTheGradient)
{
  showView(view, QSize(300, 200));
  QPoint below(view.viewport()->width() / 2, view.viewport()->height() - 5);
  QImage const before = view.viewport()->grab().toImage();
  EXPECT_EQ(before.pixelColor(below), view.palette().color(QPalette::Base));

  QApplication::setStyle(new QtMetalStyle);
  QApplication::processEvents();
  view.viewport()->repaint();
  QImage const metal = view.viewport()->grab().toImage();
  saveScreenshot(view, "metal-gradient");
  below = QPoint(view.viewport()->width() / 2, view.viewport()->height() - 5);
  // The view's own background colour to its darker shade, by where a pixel lies in the view widget.
  QColor const background = view.palette().color(view.backgroundRole());
  QPoint const inView = below + view.viewport()->pos();
  QColor const expected = QtMetalStyle::ColorLine(background, background.darker(150), inView.x() + inView.y(),
                                                  view.width() + view.height());
  EXPECT_EQ(metal.pixelColor(below), expected);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(QtMetalStyleGradient, TheBlendAndTheDiagonals)
{
  ensureWidgetApplication();
  QColor const from(10, 200, 100);
  QColor const to(250, 20, 100);
  EXPECT_EQ(QtMetalStyle::ColorLine(from, to, 5, 0), from);
  EXPECT_EQ(QtMetalStyle::ColorLine(from, to, 7, 7), to);
  // Truncated toward zero: 10 + 240 * 1 / 4 = 70; 200 - 180 / 4 = 155 (not 154).
  EXPECT_EQ(QtMetalStyle::ColorLine(from, to, 1, 2), QColor(70, 155, 100));
  EXPECT_EQ(QtMetalStyle::ColorLine(from, to, 3000, 3000), to) << "no overflow on large widgets";

  QWidget white;
  white.resize(100, 50);
  QPalette palette = white.palette();
  palette.setColor(white.backgroundRole(), Qt::white);
  white.setPalette(palette);
  QImage image(100, 50, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    QtMetalStyle::DrawBackGradient(&painter, &white, QRect(0, 0, 100, 50));
  }
  QColor const light(199, 220, 239);
  for (QPoint at : {QPoint(0, 0), QPoint(99, 49), QPoint(30, 7), QPoint(7, 30)})
    EXPECT_EQ(image.pixelColor(at), QtMetalStyle::ColorLine(Qt::white, light, at.x() + at.y(), 150)) << at.x() << "," << at.y();

  // A piece painted apart lines up by the brush origin, which says where the piece lies in the widget.
  QImage piece(20, 10, QImage::Format_RGB32);
  {
    QPainter painter(&piece);
    painter.setBrushOrigin(-40, -20);
    QtMetalStyle::DrawBackGradient(&painter, &white, QRect(0, 0, 20, 10));
  }
  EXPECT_EQ(piece.pixelColor(0, 0), image.pixelColor(40, 20));
  EXPECT_EQ(piece.pixelColor(19, 9), image.pixelColor(59, 29));

  palette.setColor(white.backgroundRole(), QColor(200, 100, 50));
  white.setPalette(palette);
  {
    QPainter painter(&image);
    QtMetalStyle::DrawBackGradient(&painter, &white, QRect(0, 0, 100, 50));
  }
  EXPECT_EQ(image.pixelColor(10, 10), QtMetalStyle::ColorLine(QColor(200, 100, 50), QColor(200, 100, 50).darker(150), 20, 150));
}

} // namespace
