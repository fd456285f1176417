// The icon view: items with their indices, the current item, the arrangements and the signals that
// carry the items.
#include "controls/LegacyIconView.h"

#include "controls/tests/ListViewTestSupport.h"

#include <QContextMenuEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

// Base classes are built before members, so whatever WithApplication sets up in its constructor is
// there before the view member, a widget that needs a QApplication.
class IconViewTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    // The items take the view as their parent and the vector just points at them. A place in the
    // vector is also the index in the view until a test deletes an item.
    for (char const* text : {"report.pdf", "photo.png", "notes.txt"})
      items.push_back(new LegacyIconViewItem(&view, QString::fromLatin1(text), picture));
  }

  QPoint centreOf(LegacyIconViewItem* item) { return view.visualItemRect(item).center(); }

  LegacyIconView view{nullptr, "attachments"};
  std::vector<LegacyIconViewItem*> items;
};

TEST_F(IconViewTest, ItemsKnowTheirIndexAndTheViewKnowsTheCurrentOne)
{
  EXPECT_EQ(view.objectName(), "attachments");
  ASSERT_EQ(view.count(), 3);
  EXPECT_EQ(view.firstItem(), items[0]);
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(items[size_t(index)]->index(), index);
    EXPECT_EQ(view.index(items[size_t(index)]), index);
    EXPECT_EQ(view.item(index), items[size_t(index)]);
    EXPECT_EQ(items[size_t(index)]->iconView(), &view);
  }
  EXPECT_FALSE(items[1]->pixmap().isNull());
  EXPECT_EQ(view.item(3), nullptr);
  EXPECT_EQ(view.index(nullptr), -1);

  // The stranger has a place in its own view, so -1 shows that an index is given for the items of
  // the asked view alone. It is declared after its view and is therefore destroyed before it.
  LegacyIconView other;
  LegacyIconViewItem stranger(&other, "elsewhere");
  EXPECT_EQ(view.index(&stranger), -1);

  view.setCurrentItem(items[2]);
  EXPECT_EQ(view.currentItem(), items[2]);
  // With row 0 gone, the item that was 2 answers 1, while the current item stays the same item
  // rather than the same number. items[0] dangles from here on.
  delete items[0];
  EXPECT_EQ(items[2]->index(), 1);
  EXPECT_EQ(view.currentItem(), items[2]);
  view.clear();
  EXPECT_EQ(view.currentItem(), nullptr);
  EXPECT_EQ(view.firstItem(), nullptr);
}

TEST_F(IconViewTest, ArrangementAndTextPositionChooseTheFlow)
{
  EXPECT_EQ(view.arrangement(), LegacyIconView::LeftToRight);
  EXPECT_EQ(view.itemTextPos(), LegacyIconView::Bottom);
  EXPECT_EQ(view.viewMode(), QListView::IconMode);
  view.setItemTextPos(LegacyIconView::Right);
  view.setArrangement(LegacyIconView::TopToBottom);
  EXPECT_EQ(view.flow(), QListView::TopToBottom);
  EXPECT_EQ(view.viewMode(), QListView::ListMode);
  EXPECT_TRUE(view.isWrapping());

  // The rectangles compared below depend on the size the view is laid out at. The height must hold
  // at least two items, or wrapping would put the second one in a new column.
  showView(view, QSize(300, 200));
  // Top to bottom: the second item sits below the first, not beside it.
  EXPECT_GT(view.visualItemRect(items[1]).top(), view.visualItemRect(items[0]).top());
  EXPECT_EQ(view.visualItemRect(items[1]).left(), view.visualItemRect(items[0]).left());
  saveScreenshot(view, "top-to-bottom");
}

TEST_F(IconViewTest, DoubleClickAndContextMenuCarryTheItem)
{
  showView(view, QSize(300, 200));
  QSignalSpy doubleClicks(&view, &LegacyIconView::doubleClicked);
  QSignalSpy menus(&view, &LegacyIconView::contextMenuRequested);

  // As the platform delivers a double click: a click, then the second press as a double click.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(items[1]));
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(items[1]));
  ASSERT_EQ(doubleClicks.size(), 1);
  EXPECT_EQ(doubleClicks[0][0].value<LegacyIconViewItem*>(), items[1]);

  QPoint const onItem = centreOf(items[2]);
  QContextMenuEvent overItem(QContextMenuEvent::Mouse, onItem, view.viewport()->mapToGlobal(onItem));
  QApplication::sendEvent(view.viewport(), &overItem);
  // A point two pixels inside the far corner, away from the three items. The assertion on findItem
  // stops the test if an item lies there, since the second menu would then carry it.
  QPoint const empty(view.viewport()->width() - 2, view.viewport()->height() - 2);
  ASSERT_EQ(view.findItem(empty), nullptr);
  QContextMenuEvent overNothing(QContextMenuEvent::Mouse, empty, view.viewport()->mapToGlobal(empty));
  QApplication::sendEvent(view.viewport(), &overNothing);
  view.setCurrentItem(items[0]);
  // A keyboard request brings no position of its own, so item and place have to come from the
  // current item: the signal is expected to carry items[0] and the centre of its rectangle.
  QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QApplication::sendEvent(view.viewport(), &fromKeyboard);

  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0][0].value<LegacyIconViewItem*>(), items[2]);
  EXPECT_EQ(menus[0][1].toPoint(), view.viewport()->mapToGlobal(onItem));
  EXPECT_EQ(menus[1][0].value<LegacyIconViewItem*>(), nullptr);
  EXPECT_EQ(menus[2][0].value<LegacyIconViewItem*>(), items[0]);
  EXPECT_EQ(menus[2][1].toPoint(), view.viewport()->mapToGlobal(view.visualItemRect(items[0]).center()));
  saveScreenshot(view, "icons");
}

} // namespace
