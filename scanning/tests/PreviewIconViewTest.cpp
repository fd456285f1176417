/*
 * Checks thumbnails, labels and page order of a PreviewIconView filled with page files written by
 * the test. Most pages are named by one letter, so order() can sum up the pane as a string such as
 * "AEBCD" from the file names. dropOn() plays a drop by handing the drag data straight to the
 * target item, while moves by keyboard go through QTest. Labels are checked apart from the order,
 * as they number the rows and not the files.
 */
#include "scanning/PreviewIconItem.h"
#include "scanning/PreviewIconView.h"
#include "scanning/tests/ScanningTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>

namespace
{
class PreviewIconViewTest : public WidgetApplication, public testing::Test
{
protected:
  // Five pages A to E, each a file of its own.
  void addPages(char const* letters = "ABCDE")
  {
    for (char const* c = letters; *c; ++c)
      (new PreviewIconItem(&view))->loadPreview(writePage(std::string(1, *c), QSize(100, 140)).c_str());
    view.resize(120, 600);
  }
  std::string order() const
  {
    std::string letters;
    for (int row = 0; row < view.count(); ++row)
      letters += QFileInfo(view.previewAt(row)->getPagePath()).baseName().toStdString();
    return letters;
  }
  std::vector<std::string> labels() const
  {
    std::vector<std::string> all;
    for (int row = 0; row < view.count(); ++row)
      all.push_back(view.previewAt(row)->text().toStdString());
    return all;
  }
  // Drops the drag data of the pages selected now onto the page in `row`, as the pane does with a
  // drag that starts in it.
  void dropOn(int row)
  {
    // The event holds a bare pointer to the drag data, so `data` must live until dropped() has
    // returned.
    std::unique_ptr<QMimeData> data(view.makeDragData());
    ASSERT_TRUE(data);
    QDropEvent drop(view.visualItemRect(view.item(row)).center(), Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QList<QByteArray> dragged = data->data(PreviewIconView::kDragFormat).split('\n');
    // The drag data ends in a newline: "5 of 5\n" splits into "5 of 5" and an empty part, which is
    // no label.
    dragged.removeAll(QByteArray());
    auto target = static_cast<PreviewIconItem*>(view.itemAt(drop.position().toPoint()));
    ASSERT_EQ(view.item(row), target);
    target->dropped(&drop, dragged);
  }

  PreviewIconView view{nullptr, "Previews"};
};
} // namespace

TEST(PreviewIconItemTest, ScaledSizesAndPageNumbers)
{
  struct Size
  {
    QSize image;
    int maxWidth;
    QSize scaled;
  };
  // Heights are rounded down: 3508 * 320 / 2480 is 452.6 and gives 452. A width of 0 gives an
  // empty size instead of a division by zero, and an image narrower than the limit is not
  // enlarged.
  for (Size c : {Size{{2480, 3508}, 320, {320, 452}}, Size{{320, 452}, 84, {84, 118}}, Size{{0, 50}, 84, {0, 0}},
                 Size{{60, 80}, 84, {60, 80}}, Size{{320, 452}, 16, {16, 22}}})
    EXPECT_EQ(c.scaled, PreviewIconItem::GetScaledSize(c.image, c.maxWidth)) << c.image.width() << "x" << c.image.height();

  struct Number
  {
    char const* label;
    int number;
  };
  // The number must open the label; otherwise the result is 0, which no page has, as labels count
  // from 1.
  for (Number c : {Number{"3 of 7", 3}, Number{"12 of 12", 12}, Number{"", 0}, Number{"of 7", 0}, Number{"x3", 0}})
    EXPECT_EQ(c.number, PreviewIconItem::GetPageNumber(c.label)) << c.label;
}

TEST_F(PreviewIconViewTest, ALargePageIsPreviewedAt320AndShownAtThePanesWidth)
{
  QImage large(2480, 3508, QImage::Format_Grayscale8);
  large.fill(200);
  std::string path = TestFolder::make("large") + "/page.bmp";
  ASSERT_TRUE(large.save(QString::fromStdString(path), "BMP"));
  auto page = new PreviewIconItem(&view);
  page->loadPreview(path.c_str());
  view.resize(120, 400);
  // The expected widths are the pane's width less 36: 120 gives 84 and 200 gives 164, while 40
  // would give 4 and is held at kMinWidth.
  EXPECT_EQ(QSize(84, 118), page->getThumbnail().size());
  EXPECT_EQ("1 of 1", page->text().toStdString());

  view.resize(40, 400);
  EXPECT_EQ(PreviewIconItem::kMinWidth, page->getThumbnail().width()) << "a narrow pane keeps 16 pixels";

  // Relabelling and resizing never read the file again.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  // 164 is wider than the 84 and 16 pixels before, so the thumbnail must come from a larger
  // preview kept in memory.
  view.resize(200, 400);
  EXPECT_EQ(QSize(164, 231), page->getThumbnail().size());
}

TEST_F(PreviewIconViewTest, UnreadableAndTruncatedFilesGiveEmptyThumbnails)
{
  std::string folder = TestFolder::make("bad");
  std::string whole = writePage("whole", QSize(100, 140));
  std::string truncated = folder + "/truncated.bmp";
  // Forty bytes end inside the BMP's headers (14 for the file, 40 for the image), so there are no
  // pixels to decode.
  TestFolder::writeFile(truncated, TestFolder::readFile(whole).substr(0, 40));
  for (std::string path : {folder + "/missing.bmp", truncated, folder + "/"})
    (new PreviewIconItem(&view))->loadPreview(path.c_str());
  (new PreviewIconItem(&view))->loadPreview(whole.c_str());
  view.resize(120, 600);
  for (int row = 0; row < 3; ++row)
    EXPECT_TRUE(view.previewAt(row)->getThumbnail().isNull()) << row;
  EXPECT_FALSE(view.previewAt(3)->getThumbnail().isNull());
  // Unreadable files keep their rows and are counted.
  EXPECT_EQ("4 of 4", view.previewAt(3)->text().toStdString());
}

TEST_F(PreviewIconViewTest, DropsMoveTheDroppedPageToTheTargetsPlace)
{
  addPages();
  view.show();
  saveScreenshot(view, "five-pages");

  view.setCurrentItem(view.item(4)); // E on B
  dropOn(1);
  EXPECT_EQ("AEBCD", order());
  EXPECT_EQ((std::vector<std::string>{"1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5"}), labels());
  EXPECT_EQ(view.item(1), view.currentItem());
  EXPECT_EQ(1, view.selectedItems().size()) << "the dropped page alone is selected";

  // The drag data covers the whole selection, so E must be deselected or it would be dragged along
  // with B.
  view.setCurrentItem(view.item(2), QItemSelectionModel::ClearAndSelect); // B on D
  // A page moved down ends up after its target: B leaves row 2, D slides up to row 3, and B goes
  // in at row 4, where D was.
  dropOn(4);
  EXPECT_EQ("AECDB", order());
  EXPECT_EQ("5 of 5", labels()[4]);

  view.setCurrentItem(view.item(2), QItemSelectionModel::ClearAndSelect); // onto itself: nothing
  dropOn(2);
  EXPECT_EQ("AECDB", order());
  view.previewAt(0)->dropped(nullptr, {});
  EXPECT_EQ("AECDB", order());
}

TEST_F(PreviewIconViewTest, DragDataHoldsTheSelectedLabelsInPaneOrder)
{
  addPages();
  EXPECT_EQ(nullptr, view.makeDragData()) << "no current page, no drag";
  // Page 4 is selected before page 2, yet the data must list page 2 first.
  view.setCurrentItem(view.item(3));
  view.item(1)->setSelected(true);
  std::unique_ptr<QMimeData> data(view.makeDragData());
  ASSERT_TRUE(data);
  EXPECT_EQ("2 of 5\n4 of 5\n", data->data(PreviewIconView::kDragFormat).toStdString());
}

TEST_F(PreviewIconViewTest, ShiftUpAndDownSwapWithTheNeighbourAndStopAtTheEnds)
{
  addPages();
  view.show();
  view.setCurrentItem(view.item(2));
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ("ACBDE", order());
  EXPECT_EQ(view.item(1), view.currentItem());
  // The moved page stays current, so both presses move C again: ACBDE, ABCDE, ABDCE.
  QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ("ABDCE", order());
  EXPECT_EQ((std::vector<std::string>{"1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5"}), labels());

  view.setCurrentItem(view.item(0));
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  view.setCurrentItem(view.item(4));
  QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ("ABDCE", order()) << "the first page cannot go up, nor the last down";
}
