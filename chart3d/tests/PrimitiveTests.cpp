/*
 * Draws the chart's wedges, core quadrant, bar and torus in GL feedback mode and compares the
 * vertices that come back with numbers worked out by hand. captureFeedback runs a drawing call and
 * returns its primitives, and allVertices flattens them. extentAt then picks the vertices at one
 * height and reduces them to ranges of radius and angle, which expectExtent compares. Working in
 * polar form lets a test state a shape as radii and degrees. The fixture's GL context has to be
 * current before anything is drawn.
 */
#include "chart3d/glBar.h"
#include "chart3d/glTorus.h"
#include "chart3d/glWedge.h"
#include "chart3d/tests/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <tuple>

namespace
{
constexpr double kTolerance = 1e-3;

// The ranges start inverted, so the first vertex sets both ends. If no vertex lies at the height
// asked for, they stay inverted and a comparison fails instead of passing on nothing.
struct Extent
{
  double minRadius = 1e9, maxRadius = -1e9, minDegrees = 1e9, maxDegrees = -1e9;
  int count = 0;
};

// Radii and angles of the vertices at height z (a wedge's top or foot, after its 6-unit drop).
Extent extentAt(std::vector<FeedbackVertex> const& vertices, double z)
{
  Extent extent;
  for (FeedbackVertex const& v : vertices) {
    // Feedback returns floats, so heights are matched within a small band; a wedge's top at -5.4
    // and foot at -6 stay well apart.
    if (std::fabs(v.z - z) > 1e-4)
      continue;
    double const radius = polarRadius(v);
    ++extent.count;
    extent.minRadius = std::min(extent.minRadius, radius);
    extent.maxRadius = std::max(extent.maxRadius, radius);
    // A point on the axis has no angle. It still counts for the radius, which is how a shape that
    // reaches the centre shows a minimum of 0.
    if (radius > 1e-6) {
      extent.minDegrees = std::min(extent.minDegrees, polarDegrees(v));
      extent.maxDegrees = std::max(extent.maxDegrees, polarDegrees(v));
    }
  }
  return extent;
}

void expectExtent(Extent const& extent, double minRadius, double maxRadius, double minDegrees, double maxDegrees)
{
  EXPECT_NEAR(extent.minRadius, minRadius, kTolerance);
  EXPECT_NEAR(extent.maxRadius, maxRadius, kTolerance);
  EXPECT_NEAR(extent.minDegrees, minDegrees, kTolerance);
  EXPECT_NEAR(extent.maxDegrees, maxDegrees, kTolerance);
}

class PrimitiveTest : public ::testing::Test
{
protected:
  // A fatal failure in SetUp keeps the test body from running, so nothing is drawn without a
  // context.
  void SetUp() override { ASSERT_TRUE(gl.valid()); }
  CurrentGLContext gl;
};
} // namespace

// The top is at -6 + 0.6 = -5.4, with radii 2.47 -/+ 0.3572 and angles 90 -/+ 33.5. The sides lean
// by 5 degrees, so the foot is wider by tan(5 degrees) * 0.6 = 0.0525 at both radii: 2.0603 and
// 2.8797. Its angles open by about 1.504 degrees a side.
TEST_F(PrimitiveTest, ChartWedgeSpansItsTopAndWiderFoot)
{
  glWedge wedge;
  wedge.wedgeCount = 5;
  std::vector<FeedbackVertex> const vertices = allVertices(captureFeedback([&] { wedge.makeWedge(2.47f, 0.3572f, 67, 0.6f); }));
  expectExtent(extentAt(vertices, -5.4), 2.1128, 2.8272, 56.5, 123.5);
  expectExtent(extentAt(vertices, -6), 2.0603, 2.8797, 54.996, 125.004);
}

TEST_F(PrimitiveTest, SingleWedgeIsAClosedRingOf51PairsAndItsFrameSpans364Degrees)
{
  glWedge wedge;
  // With a count of one the ring closes fully, although the angle passed in is 355.
  wedge.wedgeCount = 1.0f;
  std::vector<FeedbackPrimitive> const primitives = captureFeedback([&] { wedge.makeWedge(2.47f, 0.3572f, 355, 0.6f); });
  // The top face: 50 quads between 51 pairs, the first and last pair at -90 = 270 degrees.
  std::vector<FeedbackVertex> topFace;
  double area = 0;
  for (FeedbackPrimitive const& p : primitives) {
    // Keeps the polygons that lie wholly at the top height; the sloping sides have vertices lower
    // down and drop out.
    if (p.token != GL_POLYGON_TOKEN || std::any_of(p.vertices.begin(), p.vertices.end(), [](auto const& v) { return std::fabs(v.z + 5.4) > 1e-4; }))
      continue;
    for (size_t i = 0; i < p.vertices.size(); ++i) {
      FeedbackVertex const& a = p.vertices[i];
      FeedbackVertex const& b = p.vertices[(i + 1) % p.vertices.size()];
      // The shoelace sum adds signed areas, so a missing, doubled or reversed piece changes the
      // total. The sign of the whole depends on the winding, hence the fabs below.
      area += (a.x * b.y - b.x * a.y) / 2;
    }
    topFace.insert(topFace.end(), p.vertices.begin(), p.vertices.end());
  }
  // A regular 50-gon annulus between the inner and outer radius.
  double const expected = 0.5 * 50 * std::sin(2 * std::numbers::pi / 50) * (2.8272 * 2.8272 - 2.1128 * 2.1128);
  // The 50-gon ring measures about 11.058 and a true circular one about 11.087. The tolerance of
  // 0.01 tells them apart, so the number of segments is checked too.
  EXPECT_NEAR(std::fabs(area), expected, 1e-2);
  // The foot equals the top on a closed ring: no widening.
  Extent const foot = extentAt(allVertices(primitives), -6);
  // The radius still leans outwards by 0.0525, to 2.0603.
  EXPECT_NEAR(foot.minRadius, 2.1128 - std::tan(0.0872664600610733) * 0.6, kTolerance);

  std::vector<FeedbackPrimitive> const frame = captureFeedback([&] { wedge.makeWedgeBkgrnd(2.47f, 0.3572f, 355); });
  ASSERT_FALSE(frame.empty());
  auto hasAngle = [](FeedbackPrimitive const& p, double degrees) {
    return std::any_of(p.vertices.begin(), p.vertices.end(), [&](FeedbackVertex const& v) {
      // remainder folds the difference into -180..180, so the result does not depend on whether an
      // angle is given as 272 or -88.
      double const difference = std::remainder(polarDegrees(v) - degrees, 360.0);
      return std::fabs(difference) < 1e-3;
    });
  };
  EXPECT_TRUE(hasAngle(frame.front(), -92));
  EXPECT_TRUE(hasAngle(frame.back(), 272));
  Extent const frameExtent = extentAt(allVertices(frame), 0);
  // The frame stands out by 0.08 on both sides of the ring, from 2.0328 to 2.9072, and lies at z =
  // 0, behind the wedge's drop.
  EXPECT_NEAR(frameExtent.minRadius, 2.1128 - 0.08, kTolerance);
  EXPECT_NEAR(frameExtent.maxRadius, 2.8272 + 0.08, kTolerance);
}

TEST_F(PrimitiveTest, EdgeCasesOfWedgeRadiiAndHeight)
{
  glWedge wedge;
  wedge.wedgeCount = 4;
  // Half width at least the radius: inner radius and inner foot radius 0.
  Extent const wide = extentAt(allVertices(captureFeedback([&] { wedge.makeWedge(0.5f, 0.6f, 85, 0.6f); })), -6);
  // 0.5 - 0.6 would be -0.1; a negative radius would put the inner edge on the far side of the
  // centre, so it is held at 0.
  EXPECT_NEAR(wide.minRadius, 0, 1e-5);
  // Height 0: vertical sides, the foot angles are the top angles.
  std::vector<FeedbackVertex> const flat = allVertices(captureFeedback([&] { wedge.makeWedge(2.47f, 0.3572f, 85, 0); }));
  // Without height the top lies at -6 as well, so this extent covers top and foot together.
  Extent const flatExtent = extentAt(flat, -6);
  EXPECT_NEAR(flatExtent.minDegrees, 47.5, kTolerance);
  EXPECT_NEAR(flatExtent.maxDegrees, 132.5, kTolerance);
  EXPECT_NEAR(flatExtent.minRadius, 2.1128, kTolerance);
}

TEST_F(PrimitiveTest, CoreQuadrantOfTheChart)
{
  glWedge wedge;
  std::vector<FeedbackVertex> const vertices = allVertices(captureFeedback([&] { wedge.makeCoreWedge(0.95f, 50, 85, 1); }));
  double const slant = 0.0875;
  // The apex shares the height of the rim, and its radius of 0.0875 would spoil the minimum.
  // Keeping radii above 1 leaves the rim alone, at 1.9 - 0.0875 = 1.8125.
  Extent const topRim = [&] {
    std::vector<FeedbackVertex> rim;
    std::copy_if(vertices.begin(), vertices.end(), std::back_inserter(rim), [](auto const& v) { return polarRadius(v) > 1; });
    return extentAt(rim, -5);
  }();
  expectExtent(topRim, 1.8125, 1.8125, 47.5, 132.5);
  expectExtent(extentAt(vertices, -6), 0, 1.9, 44.994, 135.006);
  // The apex stands t above the centre, t = tan(5 degrees) x height.
  EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(), [&](auto const& v) {
    return std::fabs(v.x) < 1e-4 && std::fabs(v.y - slant) < 1e-3 && std::fabs(v.z + 5) < 1e-4;
  }));
}

// The bar's lower edge is at y = 1 and its upper edge at 1 + 0.33. Its normals do not appear in
// feedback data, so they are read through lighting.
TEST_F(PrimitiveTest, BarSpansItsHeightAndCarriesItsTwoSideNormals)
{
  glBar bar;
  std::vector<FeedbackVertex> const vertices = allVertices(captureFeedback([&] { bar.makeBar(0.16f, 0.33f); }));
  auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(), [](auto const& a, auto const& b) { return a.y < b.y; });
  EXPECT_NEAR(low->y, 1, 1e-4);
  EXPECT_NEAR(high->y, 1.33, 1e-4);

  // Lit by two directional lights along +x (red) and +y (green) with a quarter of white each, a
  // face shows a quarter of its normal's x and y in red and green.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glEnable(GL_LIGHTING);
  GLfloat const black[4] = {0, 0, 0, 1};
  GLfloat const white[4] = {1, 1, 1, 1};
  GLfloat const alongX[4] = {1, 0, 0, 0};
  GLfloat const alongY[4] = {0, 1, 0, 0};
  // A quarter of full light keeps the colours below 1, where GL would clamp them: these normals
  // are longer than one, and 0.25 * 1.2837 = 0.32 can still be read.
  GLfloat const quarterRed[4] = {0.25f, 0, 0, 1};
  GLfloat const quarterGreen[4] = {0, 0.25f, 0, 1};
  // Ambient, specular and emission are black, so that the diffuse term alone makes the colour.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
  for (auto [light, direction, colour] : {std::tuple{GL_LIGHT0, alongX, quarterRed}, {GL_LIGHT1, alongY, quarterGreen}}) {
    glEnable(light);
    glLightfv(light, GL_POSITION, direction);
    glLightfv(light, GL_DIFFUSE, colour);
    glLightfv(light, GL_SPECULAR, black);
    glLightfv(light, GL_AMBIENT, black);
  }
  std::vector<FeedbackPrimitive> const lit = captureFeedback([&] { bar.makeBar(0.16f, 0.33f); }, true);
  glPopAttrib();
  std::vector<std::pair<float, float>> faces;
  for (FeedbackPrimitive const& p : lit)
    if (p.token == GL_POLYGON_TOKEN)
      faces.emplace_back(p.vertices[0].red, p.vertices[0].green);
  ASSERT_FALSE(faces.empty());
  EXPECT_NEAR(faces.front().first, 0, 1e-3);  // the front face: normal (0, 0, 1)
  bool leftSide = false, rightSide = false;
  for (auto [red, green] : faces) {
    leftSide |= std::fabs(red - 0.25f * 1.2837f) < 2e-3 && std::fabs(green - 0.25f * 1.9589f) < 2e-3;
    // The y of this normal is negative. Diffuse light does not go below 0, so green shows 0 and
    // cannot confirm the -0.9589.
    rightSide |= std::fabs(red - 0.25f * 0.2837f) < 2e-3 && green < 1e-3;
  }
  EXPECT_TRUE(leftSide) << "normal (1.2837, 1.9589, 0) not found";
  EXPECT_TRUE(rightSide) << "normal (0.2837, -0.9589, 0) not found";
}

// In the plane through the axis, a tube point is 0.5 from the circle of radius 2: the outermost
// one has radius 2.5 and z = 0, and hypot(0.5, 0) = 0.5.
TEST_F(PrimitiveTest, TorusVerticesLieOnItsTube)
{
  glTorus torus;
  std::vector<FeedbackVertex> const vertices = allVertices(captureFeedback([&] { torus.makeTorus(0.5f, 2, 8, 12); }));
  ASSERT_FALSE(vertices.empty());
  for (FeedbackVertex const& v : vertices)
    ASSERT_NEAR(std::hypot(polarRadius(v) - 2, v.z), 0.5, 1e-4);
  // No sides or rings: nothing drawn, no division by zero.
  EXPECT_TRUE(captureFeedback([&] { torus.makeTorus(0.5f, 2, 0, 12); }).empty());
}
