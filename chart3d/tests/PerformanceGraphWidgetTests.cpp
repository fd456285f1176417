// The chart's Qt widget, container and designer entry on a real GL context; the turn's timer runs
// under QTest::qWait.
#include "chart3d/QtPerformanceGraph.h"
#include "chart3d/QtPerformanceGraphPlugin.h"
#include "chart3d/QtPerformanceGraphWidget.h"
#include "tests/support/WidgetTestSupport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// Window side in pixels. Six model units span it, so one unit is 400 / 6 = 66.7 pixels.
constexpr int kWidgetSide = 400;
constexpr double kWidgetDegree = std::numbers::pi / 180;

// Gives a test its own widget and watches it from outside: frames counts buffer swaps, and
// lowestBar keeps the deepest bar offset met at a swap. A value the widget passes through between
// two swaps goes unseen.
class PerformanceGraphWidgetTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Square, because pointOf applies one scale to both axes.
    widget.resize(kWidgetSide, kWidgetSide);
    QObject::connect(&widget, &QOpenGLWidget::frameSwapped, [this] {
      ++frames;
      lowestBar = std::min(lowestBar, widget.perfGraph.barOffset);
    });
  }

  // Returns void because the ASSERT_ macros leave a function without a value. It has to run before
  // clicks and paint checks, since the widget has no valid GL context until it has been shown.
  void show()
  {
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    ASSERT_TRUE(widget.isValid());
    // At ratio 1 a widget point is also a framebuffer pixel, so points worked out from kWidgetSide
    // hold in both.
    ASSERT_EQ(widget.devicePixelRatio(), 1);
    // The timer's paint after construction.
    QTest::qWait(100);
  }

  // The window point of a model point (x, y): the square view spans -3..3 both ways.
  QPoint pointOf(double x, double y) const
  {
    // Qt's y grows downwards, hence 3 - y. The model point (0, 2.3) gives x = 3 / 6 * 400 = 200
    // and y = 0.7 / 6 * 400 = 46.7, cut to 46.
    return QPoint(int((x + 3) / 6 * kWidgetSide), int((3 - y) / 6 * kWidgetSide));
  }

  // A point on primary wedge i of n as the ring stands now (wedge 0 starts at the top).
  QPoint onWedge(int i, int n) const
  {
    // Angles run counter-clockwise from +x. Wedge 1 of 7 stands at 90 + 51.4 = 141.4 degrees while
    // spinAngle is 0, and at 90 again once the ring has turned by -51.4. Radius 2.3 lies on the
    // primary ring of a one-ring chart both with the core (2.11 to 2.83) and without it (1.65 to
    // 2.75).
    double const angle = (90 + 360.0 / n * i + widget.perfGraph.spinAngle) * kWidgetDegree;
    return pointOf(2.3 * std::cos(angle), 2.3 * std::sin(angle));
  }

  // Replaces the demonstration ring by n wedges W0, W1 and so on, with the names doubling as tips.
  // The order and the spin go back to their start so that wedge 0 is in front, and resetGraph
  // comes last so that it works from the finished fields.
  void useRing(int n)
  {
    // The first index is the kind of status and the second the wedge, the layout setPrimaryRing
    // takes.
    int status[5][createGraph::kMaxWedges] = {};
    QStringList names;
    for (int i = 0; i < n; ++i)
      names << QStringLiteral("W%1").arg(i);
    widget.setPrimaryRing(n, names, status, names);
    widget.perfGraph.initWedgePos();
    widget.perfGraph.spinAngle = 0;
    widget.resetGraph();
  }

  // As the window system delivers one: press and release, then the double click.
  void doubleClickAt(QPoint where)
  {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, where);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, where);
  }

  // qWaitFor runs the event loop, which lets the turn's timer fire, and gives up with false after
  // 20 seconds. It also returns true at once when no turn is under way, so the tests check for the
  // start of a turn separately.
  bool turnEnds() { return QTest::qWaitFor([this] { return !widget.animationRunning && widget.inputReady == 1; }, 20000); }

  QtPerformanceGraphWidget widget;
  int frames = 0;
  // Starts at the resting offset, so it stays 0 unless a frame shows the bar lower.
  float lowestBar = 0;
};
} // namespace

// The fields are checked before show(), so they are what the constructor alone has set. The data
// differ from glPerfGraph::setupDemoGraph, which turns the core on and picks background 2.
TEST_F(PerformanceGraphWidgetTest, AFreshWidgetShowsTheDemonstrationChart)
{
  glPerfGraph const& graph = widget.perfGraph;
  EXPECT_EQ(widget.inputReady, 1);
  EXPECT_FALSE(widget.animationRunning);
  EXPECT_EQ(widget.graphicsQuality, 1.0f);
  EXPECT_TRUE(widget.animTimer->isSingleShot());
  // Still pending because no event loop has run since construction.
  EXPECT_TRUE(widget.animTimer->isActive());
  EXPECT_EQ(widget.animTimer->interval(), 50);
  EXPECT_EQ(graph.bckgrndColor, 1);
  EXPECT_EQ(graph.ringNum, 1);
  EXPECT_EQ(graph.coreRender, 0);
  EXPECT_EQ(graph.numWedges, 6);
  // The name list is longer than the ring: 20 names stand ready while 6 wedges are drawn.
  EXPECT_EQ(graph.wedgeNames.size(), 20);
  EXPECT_EQ(graph.wedgeNames.value(0), QStringLiteral("This is a long test"));
  EXPECT_EQ(graph.wedgeNames.value(5), QStringLiteral("T6"));
  EXPECT_EQ(graph.wedgeNames.value(19), QStringLiteral("T20"));
  EXPECT_EQ(graph.wedgeTips.value(1), QStringLiteral("Pension & Tax:\nThis is a Pension & Tax\ntooltip"));
  EXPECT_EQ(graph.wedgeTips.value(6), QStringLiteral("Test7:\nThis is a test7\ntooltip"));
  EXPECT_EQ(graph.wedgeTips.value(19), QStringLiteral("Test20:\nThis is a test20\ntooltip"));
  // The table's rows: the wedge's own code, then CASH, CUSTOMERS, RETURN, GROWTH.
  int const table[6][5] = {{2, 2, 0, 1, 0}, {1, 3, 3, 3, 3}, {0, 7, 7, 7, 7},
                           {2, 5, 5, 5, 5}, {1, 6, 6, 6, 6}, {0, 0, 1, 3, 3}};
  // Column 0 goes to wedgeStatus, and columns 1 to 4 go to the quadrants 0 to 3 of
  // wedgeCoreStatus.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(graph.wedgeStatus[i], table[i][0]) << i;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(graph.wedgeCoreStatus[i][k], table[i][k + 1]) << i << " " << k;
  }
  show();
  saveScreenshot(widget, "demonstration");
  EXPECT_GT(frames, 0);
}

// Rows 0 to 3 of the caller's array end up as the quadrants of a wedge, and row 4 as the wedge's
// own status. So wedgeCoreStatus[7][2] is status[2][7] = 20 + 7 = 27, and wedgeStatus[19] is
// status[4][19] = 40 + 19 = 59.
TEST_F(PerformanceGraphWidgetTest, RingsTakeAtMostTwentyWedgesAndTheStatusTransposed)
{
  int status[5][createGraph::kMaxWedges] = {};
  for (int i = 0; i < createGraph::kMaxWedges; ++i)
    for (int k = 0; k < 5; ++k)
      status[k][i] = 10 * k + i;
  int secondary[30];
  for (int j = 0; j < 30; ++j)
    secondary[j] = 100 + j;
  // With -1 in place beforehand, the 119 found below must have come from setSecondaryRing.
  std::fill(std::begin(widget.perfGraph.secStatus), std::end(widget.perfGraph.secStatus), -1);

  // The count must be cut to 20 before the copy, because the status array has just 20 columns.
  // Name and tip lists shorter than the ring are accepted.
  widget.setPrimaryRing(35, {QStringLiteral("a")}, status, {});
  widget.setSecondaryRing(30, {}, secondary, {});
  EXPECT_EQ(widget.perfGraph.numWedges, 20);
  EXPECT_EQ(widget.perfGraph.numSecWedges, 20);
  EXPECT_EQ(widget.perfGraph.wedgeCoreStatus[7][2], 27);
  EXPECT_EQ(widget.perfGraph.wedgeStatus[19], 59);
  EXPECT_EQ(widget.perfGraph.secStatus[19], 119);

  widget.setSecondaryRing(3, {}, secondary, {});
  EXPECT_EQ(widget.perfGraph.numSecWedges, 3);
  // A negative count becomes an empty ring.
  widget.setPrimaryRing(-4, {}, status, {});
  EXPECT_EQ(widget.perfGraph.numWedges, 0);
}

TEST_F(PerformanceGraphWidgetTest, GraphicsQualityBelowTwoIsOnePass)
{
  struct Row
  {
    int asked;
    float passes;
  } const rows[] = {{0, 1}, {1, 1}, {-3, 1}, {2, 2}, {8, 8}};
  // The last row leaves the widget at eight passes, and the paints below depend on that.
  for (Row const& row : rows) {
    widget.setGraphicsQuality(row.asked);
    EXPECT_EQ(widget.graphicsQuality, row.passes) << row.asked;
    EXPECT_EQ(widget.perfGraph.smoothQuality, row.passes) << row.asked;
  }
  // A still paint at eight passes is smoothed, and picks are open after it.
  show();
  // repaint() on a visible widget paints before it returns, so the next checks see the state after
  // a paint.
  widget.repaint();
  EXPECT_EQ(widget.perfGraph.smoothQuality, 8.0f);
  EXPECT_EQ(widget.inputReady, 1);
  saveScreenshot(widget, "eight-passes");
}

// A step on seven wedges is 360 / 7 = 51.43 degrees, which whole steps of 20 degrees cannot meet.
// The last step has to be cut short, or the ring would stop at -60 and drift a little further with
// each turn.
TEST_F(PerformanceGraphWidgetTest, OneStepOnSevenWedgesEndsExactlyOnItsAngle)
{
  useRing(7);
  show();
  QTest::mouseClick(&widget, Qt::LeftButton, {}, onWedge(1, 7));
  // The first frame ran within the press.
  EXPECT_TRUE(widget.animationRunning);
  // Picks stay closed during the turn, so a second click cannot change its target.
  EXPECT_EQ(widget.inputReady, 0);
  EXPECT_EQ(widget.perfGraph.animating, 1);
  EXPECT_FLOAT_EQ(widget.perfGraph.spinAngle, -20);
  ASSERT_TRUE(turnEnds());
  EXPECT_NEAR(widget.perfGraph.spinAngle, -360.0 / 7, 1e-4);
  // frontWedge keeps the result of the turn, while the target, the angle and the progress return
  // to 0 for the next one.
  EXPECT_EQ(widget.perfGraph.frontWedge, 1);
  EXPECT_EQ(widget.perfGraph.targetWedge, 0);
  EXPECT_EQ(widget.perfGraph.rotAngle, 0);
  EXPECT_EQ(widget.perfGraph.animating, 0);
  EXPECT_EQ(widget.animProgress, 0);
  // Its return begins past half the turn: one step down, one back.
  EXPECT_FLOAT_EQ(lowestBar, -0.025f);
  // At 20 degrees the turn is short of its half, 25.7, and the bar sinks by 0.025; the next step
  // is past the half and lifts it back to 0.
  EXPECT_EQ(widget.perfGraph.barOffset, 0);
  // The timer rests after the turn, so the next frame needs a new cause, here resetGraph.
  EXPECT_FALSE(widget.animTimer->isActive());
  saveScreenshot(widget, "turned-seven");

  // Later data from the window repaint again.
  int const before = frames;
  widget.resetGraph();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frames > before; }, 5000));
}

TEST_F(PerformanceGraphWidgetTest, ALongTurnLowersTheBarAndRaisesItBackBeforeTheEnd)
{
  widget.setCore(1);
  widget.resetGraph();
  show();
  // Wedge 3 of six: half a turn. The bar sinks for four frames (the return waits for half the
  // turn), then rises back by the end.
  QTest::mouseClick(&widget, Qt::LeftButton, {}, onWedge(3, 6));
  // Three steps either way are equally short, and the tie goes to direction 0, the negative one.
  EXPECT_EQ(widget.perfGraph.rotDir, 0);
  ASSERT_TRUE(turnEnds());
  EXPECT_FLOAT_EQ(lowestBar, -0.1f);
  EXPECT_FLOAT_EQ(widget.perfGraph.barOffset, 0);
  EXPECT_FLOAT_EQ(widget.perfGraph.spinAngle, -180);
  EXPECT_EQ(widget.perfGraph.frontWedge, 3);

  // Wedge 1 now sits four places on from the front: it turns two steps the positive way.
  QTest::mouseClick(&widget, Qt::LeftButton, {}, onWedge(1, 6));
  EXPECT_EQ(widget.perfGraph.rotDir, 1);
  ASSERT_TRUE(turnEnds());
  // Two steps of 60 back from -180 give -60. That puts wedge 1, which started at 90 + 60, at the
  // top.
  EXPECT_NEAR(widget.perfGraph.spinAngle, -60, 1e-4);
  EXPECT_EQ(widget.perfGraph.frontWedge, 1);
}

// The points are the front wedge, the core's cash quadrant, and a window corner. The corner is
// about 4.2 units from the centre, well outside the ring, and stands for a click that hits
// nothing.
TEST_F(PerformanceGraphWidgetTest, ClicksOnTheFrontWedgeOrTheCoreStartNoTurn)
{
  widget.setCore(1, {QStringLiteral("cash"), QStringLiteral("customers"), QStringLiteral("return"),
                     QStringLiteral("growth")});
  widget.resetGraph();
  show();
  for (QPoint where : {onWedge(0, 6), pointOf(0.6, 1.55), QPoint(2, 2)}) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, where);
    EXPECT_FALSE(widget.animationRunning);
    EXPECT_EQ(widget.perfGraph.rotating, 0);
    EXPECT_EQ(widget.inputReady, 1);
  }
  QTest::mouseClick(&widget, Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(widget.perfGraph.mouseButton, 1);
  // The middle button leaves the 1 of the right click before it, so the order of the two clicks
  // matters.
  QTest::mouseClick(&widget, Qt::MiddleButton, {}, QPoint(2, 2));
  EXPECT_EQ(widget.perfGraph.mouseButton, 1);
}

// The signal carries the front wedge's name first and the quadrant's name second. A hit on the
// front wedge itself leaves the second one empty.
TEST_F(PerformanceGraphWidgetTest, DoubleClicksDrillDownFromTheFrontWedgeAndTheCoreOnly)
{
  widget.setCore(1);
  widget.resetGraph();
  show();
  QSignalSpy drillDowns(&widget, &QtPerformanceGraphWidget::drillDownRequested);

  // The quadrants are centred on the axes, not on the diagonals: (0.6, 1.55) is at 69 degrees,
  // within 47.5 to 132.5, and (1.55, 0.6) at 21 degrees belongs to the next one. The points are
  // worked out once, which holds because no row starts a turn.
  struct Row
  {
    QPoint where;
    char const* core;
  } const rows[] = {
    {onWedge(0, 6), ""},
    {pointOf(0.6, 1.55), "Cash"},
    {pointOf(-1.55, -0.6), "Customers"},
    {pointOf(-0.6, -1.55), "Return"},
    {pointOf(1.55, 0.6), "Growth"},
  };
  for (Row const& row : rows) {
    drillDowns.clear();
    doubleClickAt(row.where);
    ASSERT_EQ(drillDowns.size(), 1) << row.core;
    EXPECT_EQ(drillDowns[0][0].toString(), QStringLiteral("This is a long test"));
    EXPECT_EQ(drillDowns[0][1].toString(), QString::fromLatin1(row.core));
  }

  // A side wedge: its press turns it to the front, and the double click itself is ignored.
  drillDowns.clear();
  doubleClickAt(onWedge(2, 6));
  EXPECT_TRUE(drillDowns.isEmpty());
  EXPECT_TRUE(widget.animationRunning);
  ASSERT_TRUE(turnEnds());
  EXPECT_EQ(widget.perfGraph.frontWedge, 2);
  // Asked again after the turn, in case the signal came late.
  EXPECT_TRUE(drillDowns.isEmpty());
}

TEST(PerformanceGraphContainerTest, AFramedChartWithTwoPixelMarginsInsideAndOut)
{
  QtPerformanceGraph container;
  EXPECT_EQ(container.parent(), nullptr);
  EXPECT_TRUE(container.objectName().isEmpty());
  ASSERT_NE(container.graphWidget, nullptr);
  EXPECT_EQ(container.graphWidget->objectName(), QStringLiteral("perfgraph1"));
  EXPECT_EQ(container.graphWidget->perfGraph.numWedges, 6);
  auto* frame = container.findChild<QFrame*>(QStringLiteral("frame1"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(container.graphWidget->parentWidget(), frame);
  EXPECT_EQ(frame->frameStyle(), 0x32);
  EXPECT_EQ(frame->lineWidth(), 2);
  for (char const* name : {"flayout1", "flayout2"}) {
    auto* layout = container.findChild<QHBoxLayout*>(QLatin1String(name));
    ASSERT_NE(layout, nullptr) << name;
    EXPECT_EQ(layout->spacing(), 2);
    EXPECT_EQ(layout->contentsMargins(), QMargins(2, 2, 2, 2));
  }
  EXPECT_EQ(frame->layout()->objectName(), QStringLiteral("flayout1"));
  EXPECT_EQ(container.layout()->objectName(), QStringLiteral("flayout2"));

  // The second size shows that the layouts follow a later resize.
  for (QSize size : {QSize(300, 200), QSize(520, 410)}) {
    container.resize(size);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    QTest::qWait(60);
    // For 300 x 200 the frame is 296 x 196. The chart loses 6 pixels a side, 2 outside the frame,
    // 2 of line and 2 inside, which leaves 288 x 188. Its corner is (4, 4) because geometry counts
    // from the parent frame.
    EXPECT_EQ(frame->geometry(), QRect(2, 2, size.width() - 4, size.height() - 4));
    // Inside the 2-pixel frame line, 2 pixels of margin.
    EXPECT_EQ(container.graphWidget->geometry(), QRect(4, 4, size.width() - 12, size.height() - 12));
  }
  saveScreenshot(container, "container");

  // Declared after its parent, so it is destroyed first and leaves the parent's child list. In the
  // other order the parent would delete an object on the stack.
  QtPerformanceGraph named(&container, "chart");
  EXPECT_EQ(named.objectName(), QStringLiteral("chart"));
  // The host is the inner frame, not the container.
  EXPECT_EQ(named.graphWidget->perfGraph.hostWidget, named.findChild<QFrame*>(QStringLiteral("frame1")));
}

TEST(PerformanceGraphPluginTest, AnswersForItsOneKeyAndNullForOthers)
{
  // The unique_ptr owns the plugin object; the cast pointer below only borrows it.
  std::unique_ptr<QObject> const made(ucm_instantiate());
  auto* plugin = dynamic_cast<QtPerformanceGraphPlugin*>(made.get());
  ASSERT_NE(plugin, nullptr);
  QString const key = QStringLiteral("QtPerformanceGraph");
  EXPECT_EQ(plugin->keys(), QStringList{key});
  EXPECT_EQ(plugin->group(key), QStringLiteral("Varsket Custom Widgets"));
  EXPECT_EQ(plugin->includeFile(key), QStringLiteral("QtPerformanceGraph.h"));
  EXPECT_EQ(plugin->toolTip(key), QStringLiteral("Performance Graph"));
  EXPECT_EQ(plugin->whatsThis(key), QStringLiteral("A widget for an OpenGL rendered Performance Graph"));
  EXPECT_FALSE(plugin->isContainer(key));
  // The lower-case key shows that keys are compared with regard to case. Unknown keys get null
  // strings and no widget, yet still an icon of the usual size.
  for (QString const& other : {QStringLiteral("qtperformancegraph"), QStringLiteral("QtDateEdit")}) {
    EXPECT_TRUE(plugin->group(other).isNull());
    EXPECT_TRUE(plugin->includeFile(other).isNull());
    EXPECT_TRUE(plugin->toolTip(other).isNull());
    EXPECT_TRUE(plugin->whatsThis(other).isNull());
    EXPECT_FALSE(plugin->isContainer(other));
    EXPECT_EQ(plugin->create(other, nullptr, "x"), nullptr);
    EXPECT_EQ(plugin->iconSet(other).pixmap(22, 22).size(), QSize(22, 22));
  }
  QImage const icon = plugin->iconSet(key).pixmap(22, 22).toImage();
  EXPECT_EQ(icon.size(), QSize(22, 22));

  QWidget parent;
  // The parent passed in owns the created widget and deletes it at the end of the test.
  QWidget* const created = plugin->create(key, &parent, "graph");
  ASSERT_NE(dynamic_cast<QtPerformanceGraph*>(created), nullptr);
  EXPECT_EQ(created->parent(), &parent);
  EXPECT_EQ(created->objectName(), QStringLiteral("graph"));
  EXPECT_NE(std::string(qt_ucm_query_verification_data()).find("version=" QT_VERSION_STR), std::string::npos);
}
