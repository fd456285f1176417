/*
 * Drives the chart renderer and its builder directly, without a widget, and reads the results back
 * from GL state, feedback vertices and selection names. A test sets the fields,
 * createPerformanceGraph compiles display lists into graph.graph, and paintGL draws them. Picks
 * arrive as numbers: 0 to 3 are the core quadrants, 4 + i is primary wedge i, and the secondary
 * wedges follow after 4 + numWedges. calcRotDir works from the wedge order that earlier turns have
 * left, so initWedgePos comes before it when a test needs a known start.
 */
#include "chart3d/glPerfGraph.h"
#include "chart3d/tests/ChartTestSupport.h"

#include <QWhatsThis>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
class RendererTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(gl.valid()); }

  // Frees the renderer's GL objects while the context is still there. gl is declared before graph,
  // so it is also destroyed after it.
  void TearDown() override
  {
    graph.cleanup();
    graph.fontCleanup();
  }

  CurrentGLContext gl;
  glPerfGraph graph;
};

struct Box
{
  double left, right, bottom, top;
};

// Solves the orthographic matrix for the model coordinates that land on -1 and 1. At 800 x 400,
// m[0] is 1 / 6 and m[12] is 0, which gives -6 and 6.
Box projectionBox()
{
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  // An orthographic matrix: m[0] = 2 / (r - l), m[12] = -(r + l) / (r - l), likewise for y.
  return {(-1 - m[12]) / m[0], (1 - m[12]) / m[0], (-1 - m[13]) / m[5], (1 - m[13]) / m[5]};
}
} // namespace

TEST_F(RendererTest, ResizeGivesAnOrthographicBoxWhoseShorterSideSpansSixUnits)
{
  struct Case
  {
    int width, height;
    Box box;
    int storedHeight;
  };
  // The longer side grows with the aspect: 800 / 400 * 3 = 6. Height 0 is stored as 1, which
  // avoids a division by zero and gives 800 * 3 = 2400.
  for (Case const& c : {Case{800, 400, {-6, 6, -3, 3}, 400}, Case{400, 800, {-3, 3, -6, 6}, 800},
                        Case{800, 0, {-2400, 2400, -3, 3}, 1}, Case{300, 300, {-3, 3, -3, 3}, 300}}) {
    graph.resizeGL(c.width, c.height);
    Box const box = projectionBox();
    EXPECT_NEAR(box.left, c.box.left, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(box.right, c.box.right, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(box.bottom, c.box.bottom, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(box.top, c.box.top, 1e-3) << c.width << "x" << c.height;
    EXPECT_EQ(graph.viewHeight, c.storedHeight);
    // viewRight is a separate value and not the edge of the box: at 800 x 400 it is 0.637 * 2 * 6
    // = 7.64, where the box ends at 6.
    EXPECT_NEAR(graph.viewRight, std::tan(32.5 * std::numbers::pi / 180) * c.width / c.storedHeight * 6, 1e-3);
    EXPECT_EQ(graph.viewLeft, -graph.viewRight);
  }
  GLint mode;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  // Later transforms expect the modelview matrix to be current; left on projection, they would
  // distort the box.
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(RendererTest, BackgroundCodes)
{
  // Codes outside 0 to 2, negative ones included, fall back to white.
  for (auto [code, grey] : {std::pair{0, 1.0f}, {1, 0.975f}, {2, 0.95f}, {7, 1.0f}, {-1, 1.0f}}) {
    graph.bckgrndColor = code;
    graph.setBackgroundColor();
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], grey) << code;
    EXPECT_FLOAT_EQ(clear[2], grey) << code;
    EXPECT_FLOAT_EQ(clear[3], 1) << code;
  }
}

// With five wedges a step is 72 degrees. Wedge 2 is two steps away in direction 0, 144 degrees;
// wedge 3 would need three that way, so it takes two in direction 1. At an exact half, as with
// wedge 2 of 4, direction 0 wins.
TEST_F(RendererTest, TurnsTakeTheShorterWayAndReorderThePositions)
{
  struct Case
  {
    int wedges, clicked, direction;
    float angle;
  };
  for (Case const& c : {Case{5, 2, 0, 144}, Case{5, 3, 1, 144}, Case{4, 2, 0, 180}, Case{6, 1, 0, 60}, Case{6, 5, 1, 60}}) {
    graph.numWedges = c.wedges;
    // Positions are reset for each case, because calcRotDir counts its steps from the current
    // order.
    graph.initWedgePos();
    graph.calcRotDir(c.clicked);
    EXPECT_EQ(graph.rotDir, c.direction) << c.wedges << "/" << c.clicked;
    EXPECT_FLOAT_EQ(graph.rotAngle, c.angle) << c.wedges << "/" << c.clicked;
    EXPECT_EQ(graph.frontWedge, c.clicked);
    EXPECT_EQ(graph.targetWedge, c.clicked);
    for (int p = 0; p < c.wedges; ++p)
      EXPECT_EQ(graph.wedgePos[p], (c.clicked + p) % c.wedges);
  }
  // From the new order: wedge 0 now stands at position 3 of 5, two steps counter-clockwise.
  graph.numWedges = 5;
  graph.initWedgePos();
  // The order is now 2, 3, 4, 0, 1.
  graph.calcRotDir(2);
  graph.calcRotDir(0);
  EXPECT_EQ(graph.rotDir, 1);
  EXPECT_FLOAT_EQ(graph.rotAngle, 144);
}

TEST_F(RendererTest, HitActionsByButtonClickAndName)
{
  graph.setupDemoGraph();
  graph.initWedgePos();
  graph.calcRotDir(2);
  // Clicks are ignored while a turn runs, so the flag is cleared to stand for a ring at rest.
  graph.rotating = 0;
  QString label = QStringLiteral("unchanged");
  QString quadrant = QStringLiteral("unchanged");

  // A double click returns the front wedge's label, whatever was hit, and the quadrant's name.
  graph.doubleClick = 1;
  // The quadrant comes from the name that was hit, the label from the front wedge, which is 2.
  graph.processWedgeHit(1, {}, label, quadrant);
  EXPECT_EQ(label, QStringLiteral("Compliance"));
  EXPECT_EQ(quadrant, QStringLiteral("Customers"));
  // Wedge 5 was hit, yet the label is still that of wedge 2; the quadrant is cleared.
  graph.processWedgeHit(4 + 5, {}, label, quadrant);
  EXPECT_EQ(label, QStringLiteral("Compliance"));
  EXPECT_EQ(quadrant, QString());
  // ... but not for a secondary wedge, nor with the right button.
  label = quadrant = QStringLiteral("unchanged");
  // With six primary wedges, 4 + 6 = 10 is the first secondary name.
  graph.processWedgeHit(4 + 6, {}, label, quadrant);
  graph.mouseButton = 1;
  graph.processWedgeHit(4, {}, label, quadrant);
  EXPECT_EQ(label, QStringLiteral("unchanged"));

  // A single left click on the front wedge or the core, or while turning, changes nothing.
  graph.doubleClick = 0;
  graph.mouseButton = 0;
  // 4 + 2 is the front wedge; 0 and 3 are core quadrants.
  for (unsigned int name : {4u + 2u, 0u, 3u}) {
    graph.processWedgeHit(name, {}, label, quadrant);
    EXPECT_EQ(graph.rotating, 0) << name;
  }
  graph.rotating = 1;
  // Wedge 4 was hit during a turn, so the target stays at 2 from the turn before.
  graph.processWedgeHit(4 + 4, {}, label, quadrant);
  EXPECT_EQ(graph.targetWedge, 2);
  // On another primary wedge it prepares the turn.
  graph.rotating = 0;
  graph.processWedgeHit(4 + 4, {}, label, quadrant);
  EXPECT_EQ(graph.rotating, 1);
  EXPECT_EQ(graph.targetWedge, 4);
  // A single click leaves the caller's strings alone; a double click fills them.
  EXPECT_EQ(label, QStringLiteral("unchanged"));

  // The right button shows the tip of what was hit; a list shorter than its ring gives no text.
  graph.coreTips = QStringList{QStringLiteral("cash tip")};
  graph.secTips = QStringList{QStringLiteral("first secondary")};
  // tipFor splits the name by the same ranges as the hits and reads from the core, primary or
  // secondary list. An index past the end of its list gives an empty string.
  EXPECT_EQ(graph.tipFor(0), QStringLiteral("cash tip"));
  EXPECT_EQ(graph.tipFor(3), QString());
  EXPECT_EQ(graph.tipFor(4 + 3), QStringLiteral("Sales:\nThis is a Sales\ntooltip"));
  EXPECT_EQ(graph.tipFor(4 + 0), QStringLiteral("Production:\nThis is a production\ntooltip"));
  EXPECT_EQ(graph.tipFor(4 + 6), QStringLiteral("first secondary"));
  EXPECT_EQ(graph.tipFor(4 + 6 + 1), QString());
  graph.mouseButton = 1;
  graph.processWedgeHit(4 + 6, {}, label, quadrant);
  // Closes the tip opened by the right click, so that it does not stay up after this test.
  QWhatsThis::hideText();
}

TEST_F(RendererTest, DemonstrationDataAndConstruction)
{
  EXPECT_EQ(graph.graph, nullptr);
  EXPECT_EQ(graph.smoothQuality, 0);
  EXPECT_EQ(graph.numWedges, 0);
  graph.setupDemoGraph();
  EXPECT_EQ(graph.ringNum, 1);
  EXPECT_EQ(graph.coreRender, 1);
  EXPECT_EQ(graph.bckgrndColor, 2);
  ASSERT_EQ(graph.numWedges, 6);
  EXPECT_EQ(graph.wedgeNames, (QStringList{"Production", "Pension & Tax", "Compliance", "Sales", "R & D", "Tech Services"}));
  EXPECT_EQ(graph.wedgeTips.value(1), QStringLiteral("Pension & Tax:\nThis is a Pension & Tax\ntooltip"));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(graph.wedgeStatus[i], i);
    EXPECT_EQ(graph.wedgeCoreStatus[i][3], 3);
  }
  EXPECT_EQ(graph.graph, nullptr);  // only fields: the host builds
}

// The arrays hold 20 wedges a ring, so counts beyond that must be cut before any loop uses them. A
// front wedge outside the ring falls back to the plain order from 0, and missing names do not stop
// the build.
TEST_F(RendererTest, CountsFromCallersAreBounded)
{
  graph.ringNum = 2;
  graph.coreRender = 1;
  graph.numWedges = 25;
  graph.numSecWedges = 99;
  graph.frontWedge = 30;
  graph.wedgeNames = QStringList{QStringLiteral("only one")};
  graph.initGL();
  graph.resizeGL(200, 200);
  graph.createPerformanceGraph();
  ASSERT_NE(graph.graph, nullptr);
  EXPECT_EQ(graph.graph->numWedges, 20);
  EXPECT_EQ(graph.graph->numSecWedges, 20);
  for (int p = 0; p < 20; ++p)
    EXPECT_EQ(graph.wedgePos[p], p);
  // 20 wedges of each ring drawn under their names, the last secondary one 4 + 20 + 19.
  GLuint names[4096];
  // The buffer has to be set before entering selection mode. Returning to GL_RENDER then gives the
  // number of hit records.
  glSelectBuffer(4096, names);
  glRenderMode(GL_SELECT);
  graph.smoothQuality = 50;
  graph.paintGL(0);
  GLint const hits = glRenderMode(GL_RENDER);
  EXPECT_GT(hits, 40);
  GLuint largest = 0;
  // A record holds its name count, two depths and then the names, so the next one starts 3 + count
  // entries further on.
  for (GLint hit = 0, at = 0; hit < hits; ++hit, at += 3 + GLint(names[at]))
    for (GLuint n = 0; n < names[at]; ++n)
      largest = std::max(largest, names[at + 3 + GLint(n)]);
  EXPECT_EQ(largest, 4u + 20u + 19u);
  // More passes than jitter offsets: eight, no more.
  graph.paintGL(3);
  graph.calcRotDir(19);
  // The order wraps at the bounded count: (19 + 1) % 20 = 0. Wrapping at 25 would give wedge 20,
  // which does not exist.
  EXPECT_EQ(graph.wedgePos[1], 0);
}

// A second ring makes the primary one smaller and narrower to leave room, and so does the core.
// The secondary half width follows the primary one, at 0.55 of it with the core and 0.5 without.
TEST_F(RendererTest, BuilderGeometryByRingsAndCore)
{
  struct Case
  {
    int rings, core;
    float coreScale, radius, halfWidth, secRadius, secHalfWidth, barWidth, barHeight, barY;
  };
  for (Case const& c : {Case{1, 1, 0.95f, 2.47f, 0.3572f, 2.75f, 0.55f * 0.3572f, 0.16f, 0.33f, 0.7f},
                        Case{1, 0, 0.95f, 2.2f, 0.55f, 2.6f, 0.5f * 0.55f, 0.16f, 0.33f, 0.7f},
                        Case{2, 1, 0.8f, 2.08f, 0.3008f, 2.75f, 0.55f * 0.3008f, 0.18f, 0.25f, 0.45f},
                        Case{2, 0, 0.8f, 1.85f, 0.3825f, 2.6f, 0.5f * 0.3825f, 0.18f, 0.25f, 0.45f}}) {
    createGraph builder;
    builder.ringNum = c.rings;
    builder.coreRender = c.core;
    builder.setGeometry();
    EXPECT_FLOAT_EQ(builder.coreScale, c.coreScale);
    EXPECT_NEAR(builder.wedgeRadius, c.radius, 1e-6);
    EXPECT_NEAR(builder.wedgeHalfWidth, c.halfWidth, 1e-6);
    EXPECT_FLOAT_EQ(builder.secRadius, c.secRadius);
    EXPECT_NEAR(builder.secHalfWidth, c.secHalfWidth, 1e-6);
    EXPECT_FLOAT_EQ(builder.barWidth, c.barWidth);
    EXPECT_FLOAT_EQ(builder.barHeight, c.barHeight);
    EXPECT_FLOAT_EQ(builder.barY, c.barY);
    // This builder stands outside the fixture's graph, so TearDown does not release its font.
    builder.font.killOutlineFont();
  }
}

TEST_F(RendererTest, BuilderListsGapsAndFrames)
{
  graph.ringNum = 1;
  graph.coreRender = 1;
  graph.numWedges = 5;
  graph.createPerformanceGraph();
  createGraph& built = *graph.graph;
  // GL never hands out list 0, so 0 stands for "not built"; secLists stays 0 with a single ring.
  for (GLuint list : {built.ringLists, built.coreLists, built.diskList, built.coreLinesList, built.wedgeLists, built.barList})
    EXPECT_NE(list, 0u);
  EXPECT_EQ(built.secLists, 0u);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FLOAT_EQ(built.font.labelRadius, 6.2f);

  // The gap pieces start (GLU angles, clockwise from +y) at 33.5, 105.5, ... and span 5 degrees.
  std::vector<FeedbackPrimitive> const gaps = captureFeedback([&] { glCallList(built.ringLists + 1); });
  std::vector<FeedbackVertex> const gapVertices = allVertices(gaps);
  ASSERT_FALSE(gapVertices.empty());
  for (int i = 0; i < 5; ++i) {
    // Five wedges are 72 degrees apart and span 67, so a gap runs from 33.5 to 38.5 on either side
    // of its centre at 36.
    double const start = 33.5 + 72 * i;
    int inPiece = 0;
    for (FeedbackVertex const& v : gapVertices) {
      // 90 - degrees turns counter-clockwise from +x into clockwise from +y. Subtracting the start
      // and half the span then gives the distance from the middle of the piece, at most 2.5 for
      // its own vertices.
      double const clockwiseFromY = std::remainder(90 - polarDegrees(v) - start - 2.5, 360.0);
      if (std::fabs(clockwiseFromY) <= 2.5 + 1e-3) {
        ++inPiece;
        EXPECT_NEAR(polarRadius(v), 2.47, 0.05 + 1e-4);
      }
    }
    EXPECT_GT(inPiece, 0) << "no gap piece at " << start;
  }
  for (FeedbackVertex const& v : gapVertices) {
    // The reverse check: folding by 72 measures from the nearest gap centre, so a vertex anywhere
    // else fails.
    double const fromGapCentre = std::remainder(90 - polarDegrees(v) - 36, 72.0);
    EXPECT_LE(std::fabs(fromGapCentre), 2.5 + 1e-3);
  }

  // The core: disk from 1.9 to 1.94, lines to 1.93.
  double diskMin = 1e9, diskMax = 0, lineMax = 0;
  for (FeedbackVertex const& v : allVertices(captureFeedback([&] { glCallList(built.diskList); }))) {
    diskMin = std::min(diskMin, polarRadius(v));
    diskMax = std::max(diskMax, polarRadius(v));
  }
  for (FeedbackVertex const& v : allVertices(captureFeedback([&] { glCallList(built.coreLinesList); })))
    lineMax = std::max(lineMax, polarRadius(v));
  EXPECT_NEAR(diskMin, 1.9, 1e-4);
  EXPECT_NEAR(diskMax, 1.94, 1e-4);
  // The lines end between the disk's edges, 1.9 and 1.94, so they reach into the ring but not
  // beyond it.
  EXPECT_NEAR(lineMax, 1.93, 1e-4);

  // A frame lies flat at z = 0 behind each wedge, except while animating.
  auto frameVertices = [&] {
    int flat = 0;
    for (FeedbackVertex const& v : allVertices(captureFeedback([&] { glCallList(graph.graph->wedgeLists + 1); })))
      flat += std::fabs(v.z) < 1e-4 ? 1 : 0;
    return flat;
  };
  EXPECT_GT(frameVertices(), 0);
  // Whether frames are drawn is settled when the lists are compiled, so the new flag needs a
  // rebuild to take effect.
  graph.animating = 1;
  graph.createPerformanceGraph();
  EXPECT_EQ(frameVertices(), 0);
}

TEST_F(RendererTest, WithoutCoreNoCoreListsAndLight2Off)
{
  // Switched on first, so that finding it off shows the build did it.
  glEnable(GL_LIGHT2);
  graph.ringNum = 1;
  graph.coreRender = 0;
  graph.numWedges = 3;
  graph.createPerformanceGraph();
  createGraph const& built = *graph.graph;
  EXPECT_EQ(built.coreLists, 0u);
  EXPECT_EQ(built.diskList, 0u);
  EXPECT_EQ(built.coreLinesList, 0u);
  EXPECT_EQ(built.barList, 0u);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
  EXPECT_FLOAT_EQ(built.font.labelRadius, 6.8f);
}

// Compares glyphs of the chart's font with those of a font that took part in no chart. A glyph
// list cut short or altered while the wedge lists were compiled would have another area.
TEST_F(RendererTest, GlyphListsStayWholeWhenTheChartIsCompiled)
{
  // Labels of one letter each, so that the wedge lists take in every glyph of these codes.
  graph.ringNum = 1;
  graph.coreRender = 1;
  graph.numWedges = 6;
  graph.wedgeNames = QStringList{"Production", "a", "S", "c", "d", "o"};
  graph.createPerformanceGraph();
  glFont fresh;
  fresh.initFont(1, "lucinda sans");
  auto glyphArea = [](GLuint list) {
    double area = 0;
    for (FeedbackPrimitive const& p : captureFeedback([&] { glCallList(list); })) {
      for (size_t i = 0; p.token == GL_POLYGON_TOKEN && i < p.vertices.size(); ++i) {
        FeedbackVertex const& a = p.vertices[i];
        FeedbackVertex const& b = p.vertices[(i + 1) % p.vertices.size()];
        area += (a.x * b.y - b.x * a.y) / 2;
      }
    }
    return std::fabs(area);
  };
  // S, o and d occur in the wedge names above; R, e and 8 do not, so glyphs the names never use
  // are covered too.
  for (unsigned char code : std::string("SodRe8")) {
    double const expected = glyphArea(fresh.outlineBase + code);
    // Two empty lists would agree with each other, so the glyph must first have some area.
    EXPECT_GT(expected, 0.05) << code;
    EXPECT_NEAR(glyphArea(graph.graph->font.outlineBase + code), expected, 1e-6) << code;
  }
  fresh.killOutlineFont();
}

TEST_F(RendererTest, GlareDrawsAtOnceAndRestoresTheState)
{
  createGraph builder;
  // Values other than GL's defaults, so that a reset to defaults would not pass for a restored
  // state.
  glEnable(GL_BLEND);
  glLineWidth(4);
  GLdouble before[16], after[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, before);
  // LensFlares draws straight away instead of filling a list, so it is captured by calling it.
  std::vector<FeedbackVertex> const drawn = allVertices(captureFeedback([&] { builder.LensFlares(); }, true));
  // The fan, the rings and the rays around (-1.2, 2.6), none farther than 0.6.
  ASSERT_GT(drawn.size(), 960u * 2u);
  for (FeedbackVertex const& v : drawn)
    ASSERT_LE(std::hypot(v.x + 1.2, v.y - 2.6), 0.6 + 1e-4);
  glGetDoublev(GL_MODELVIEW_MATRIX, after);
  // Compared exactly: undoing the moves by inverse transforms could leave rounding errors, while a
  // saved matrix comes back unchanged.
  EXPECT_TRUE(std::equal(before, before + 16, after));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  GLfloat width;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 4);
  builder.font.killOutlineFont();
}
