/*
 * Drives a ScannedPageView with mouse drags and direct calls, and checks selection, zoom, crop,
 * rotation and saving. SetUp() fixes the visible area at 600 by 400 pixels, from which the
 * expected zoom factors follow. Message boxes are answered by a BoxAnswers object, which has to
 * exist before the call that opens the box and records what was asked. Results are read from the
 * view's state, from pixels of the grabbed viewport and from the page file on disk.
 */
#include "scanning/ScannedPageView.h"
#include "scanning/tests/ScanningTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>

namespace
{
class ScannedPageViewTest : public WidgetApplication, public testing::Test
{
protected:
  void SetUp() override
  {
    // Scroll bars or a frame would take pixels from the viewport, and factors such as 600/100
    // would no longer hold.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(600, 400);
    view.show();
  }
  // A scroll area gets its mouse events through the viewport, so positions count from the
  // viewport's corner.
  void drag(QPoint from, QPoint to) { dragMouse(view.viewport(), from, to); }

  ScannedPageView view{nullptr, nullptr, "PageView"};
};
} // namespace

TEST_F(ScannedPageViewTest, ASelectionFromThePagesCornerZoomsToFitTheVisibleArea)
{
  view.open(QString::fromStdString(writePage("zoom", QSize(1000, 800))));
  drag(QPoint(0, 0), QPoint(99, 49));
  ASSERT_TRUE(view.hasSelection()) << "a selection from the top-left pixel is a selection";
  // Both corners belong to the selection: 0 to 99 and 0 to 49 make 100 by 50 pixels.
  EXPECT_EQ(QRect(QPoint(0, 0), QPoint(99, 49)), view.getSelection(1.0));
  view.zoomSelection();
  EXPECT_DOUBLE_EQ(6.0, view.getZoom()) << "the smaller of 600/100 and 400/50";
  // The corner points themselves are scaled: 99 * 6 is 594 and 49 * 6 is 294. The outline's bottom
  // edge therefore runs through row 294, which the pixels below are taken from.
  EXPECT_EQ(QRect(QPoint(0, 0), QPoint(594, 294)), view.getSelection(view.getZoom()));
  QApplication::processEvents();
  saveScreenshot(view, "zoomed-selection");
  QImage shown = view.viewport()->grab().toImage();
  EXPECT_EQ(QColor(Qt::black), shown.pixelColor(300, 294)) << "the one-pixel outline of the selection";
  EXPECT_NE(QColor(Qt::black), shown.pixelColor(300, 296));
}

TEST_F(ScannedPageViewTest, ClicksSelectNothingAndCropThenAsks)
{
  BoxAnswers boxes;
  view.open(QString::fromStdString(writePage("click", QSize(300, 200))));
  drag(QPoint(50, 50), QPoint(54, 54));
  EXPECT_FALSE(view.hasSelection()) << "8 pixels from the press";
  view.crop();
  view.zoomSelection();
  // Without a selection, crop() and zoomSelection() each ask once and leave the page alone.
  ASSERT_EQ(2u, boxes.captions.size());
  EXPECT_EQ("Select a region to crop", boxes.captions[0].toStdString());
  EXPECT_EQ("<html><body>Before selecting the Crop tool, select a region by left-clicking with the mouse then "
            "dragging the rubber band.</body></html>",
            boxes.texts[0].toStdString());
  EXPECT_EQ("Select a region to zoom", boxes.captions[1].toStdString());
  EXPECT_FALSE(view.isModified());
  EXPECT_EQ(300, view.getPageWidth());
}

TEST_F(ScannedPageViewTest, RotationsCropAndTheFitFactors)
{
  view.open(QString::fromStdString(writePage("rotate", QSize(100, 200))));
  view.rotate(90);
  EXPECT_EQ(QSize(200, 100), view.getPage().size());
  EXPECT_TRUE(view.isModified());
  // The turned page is 200 by 100: 600/200 is 3 and 400/100 is 4, and the best fit is the smaller
  // one.
  EXPECT_DOUBLE_EQ(3.0, view.getBestWidthZoom());
  EXPECT_DOUBLE_EQ(4.0, view.getBestHeightZoom());
  EXPECT_DOUBLE_EQ(3.0, view.getBestFitZoom());

  view.setZoom(0.5);
  drag(QPoint(10, 5), QPoint(60, 40)); // page (20, 10) to (120, 80)
  view.crop();
  // Both end pixels are kept, so the width is 120 - 20 + 1 = 101 and the height 80 - 10 + 1 = 71.
  EXPECT_EQ(QSize(101, 71), view.getPage().size());
  view.rotate(270);
  EXPECT_EQ(QSize(71, 101), view.getPage().size());
  QApplication::processEvents();
  saveScreenshot(view, "cropped-page");
  QImage shown = view.viewport()->grab().toImage();
  // Even at a zoom of 1 the page covers just 71 by 101 pixels, so both points lie outside it.
  EXPECT_EQ(QColor(Qt::lightGray), shown.pixelColor(200, 20)) << "beyond the page";
  EXPECT_EQ(QColor(Qt::lightGray), shown.pixelColor(20, 200));
}

TEST_F(ScannedPageViewTest, AZoomOfZeroIsIgnoredAndAnEmptyViewKeepsItsFactor)
{
  EXPECT_DOUBLE_EQ(1.0, view.getBestFitZoom()) << "no page: the current factor";
  view.open(QString::fromStdString(writePage("zero", QSize(100, 100))));
  view.setZoom(2.0);
  view.resize(0, 0);
  EXPECT_DOUBLE_EQ(0.0, view.getBestFitZoom());
  // With no visible area the best fit is 0. Taking it over would shrink the page to nothing, so
  // setZoom() must keep 2.
  view.setZoom(view.getBestFitZoom());
  EXPECT_DOUBLE_EQ(2.0, view.getZoom());
  drag(QPoint(0, 0), QPoint(30, 30)); // no visible area: no division by zero either
  view.resize(600, 400);
}

TEST_F(ScannedPageViewTest, UnreadablePagesShowGrayAndEditNothing)
{
  std::string folder = TestFolder::make("broken");
  std::string truncated = folder + "/truncated.bmp";
  TestFolder::writeFile(truncated, TestFolder::readFile(writePage("whole", QSize(50, 50))).substr(0, 20));
  for (std::string path : {truncated, folder + "/missing.bmp"})
  {
    view.open(QString::fromStdString(path));
    view.abortSelection();
    EXPECT_EQ(0, view.getPageWidth()) << path;
    view.rotate(90);
    // This drag is long enough to select on a readable page, so it is the lack of a page that
    // leaves no selection.
    drag(QPoint(5, 5), QPoint(80, 80));
    EXPECT_FALSE(view.isModified()) << path;
    EXPECT_FALSE(view.hasSelection()) << path;
  }
  QApplication::processEvents();
  QImage shown = view.viewport()->grab().toImage();
  EXPECT_EQ(QColor(Qt::lightGray), shown.pixelColor(10, 10));
}

TEST_F(ScannedPageViewTest, SaveChangesAnswers)
{
  struct Case
  {
    QString answer;
    bool goesOn;
    bool written;
    bool modified;
  };
  for (Case c : {Case{"Save", true, true, false}, Case{"Discard", true, false, false}, Case{"Cancel", false, false, true}})
  {
    std::string path = writePage("answer-" + c.answer.toStdString(), QSize(100, 200));
    // The mode is narrowed before the page is opened, so the check further down shows whether
    // saving keeps it.
    ASSERT_EQ(0, chmod(path.c_str(), 0600));
    view.open(QString::fromStdString(path));
    QSignalSpy saved(&view, &ScannedPageView::pageSaved);
    view.rotate(90);
    BoxAnswers boxes({c.answer});
    EXPECT_EQ(c.goesOn, view.handleModifiedPage()) << c.answer.toStdString();
    ASSERT_EQ(1u, boxes.captions.size());
    EXPECT_EQ("Save changes?", boxes.captions[0].toStdString());
    EXPECT_EQ(c.modified, view.isModified());
    // The file is read again from disk: 200 by 100 if the rotated page was written, 100 by 200 if
    // not.
    EXPECT_EQ(c.written ? QSize(200, 100) : QSize(100, 200), QImage(QString::fromStdString(path)).size());
    EXPECT_EQ(c.written ? 1 : 0, saved.size());
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777) << "the page file stays private";
    if (c.modified)
    {
      // Cancel keeps the page modified, so it is given up here through a second question.
      // `discard` sets its own answerer in place of that of `boxes`, whose one answer is used up.
      BoxAnswers discard({"Discard"});
      EXPECT_TRUE(view.handleModifiedPage());
    }
  }
}

TEST_F(ScannedPageViewTest, AFailedSaveIsReportedAndKeepsThePageModified)
{
  std::string folder = TestFolder::make("gone");
  std::string path = folder + "/page.bmp";
  // The page is copied to a folder of its own, because writePage() puts its files in one shared
  // folder and renaming that would take the other tests' pages away.
  ASSERT_TRUE(QFile::copy(QString::fromStdString(writePage("lost", QSize(40, 60))), QString::fromStdString(path)));
  view.open(QString::fromStdString(path));
  view.rotate(90);
  // The page's folder goes away under the editor (even root cannot write there then).
  std::string moved = folder + "-moved";
  ASSERT_EQ(0, rename(folder.c_str(), moved.c_str()));
  QSignalSpy saved(&view, &ScannedPageView::pageSaved);
  BoxAnswers boxes;
  EXPECT_FALSE(view.save());
  ASSERT_EQ(1u, boxes.captions.size());
  EXPECT_TRUE(boxes.texts[0].contains(QString::fromStdString(path))) << boxes.texts[0].toStdString();
  EXPECT_TRUE(view.isModified());
  EXPECT_EQ(0, saved.size());
  // A written page would be 60 by 40 after the rotation.
  EXPECT_EQ(QSize(40, 60), QImage(QString::fromStdString(moved + "/page.bmp")).size()) << "the file is as it was";

  // "Save" answers the question. In the failure box "Discard" counts only if there is such a
  // button; otherwise the default is clicked.
  BoxAnswers answers({"Save", "Discard"});
  EXPECT_FALSE(view.handleModifiedPage()) << "a page that cannot be saved is not given up";
  EXPECT_EQ(2u, answers.captions.size()) << "the question, then the failure";
}
