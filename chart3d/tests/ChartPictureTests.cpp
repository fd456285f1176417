#include "chart3d/tests/ChartView.h"
#include "tests/support/WidgetTestSupport.h"

#include <QImage>
#include <QOpenGLFunctions>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr int kSide = 400;
constexpr double kDegree = std::numbers::pi / 180;

struct Rgb
{
  double red, green, blue;
};

// The lit colour of a wedge's top face at (x, y): the material under the model's ambient light
// (0.55) and light 0's white diffuse light from (-60, 75, 40); the specular highlight is far off.
Rgb litTop(Rgb material, double x, double y)
{
  double const lx = -60 - x, ly = 75 - y, lz = 40 - (-5.4);
  double const diffuse = std::max(0.0, lz / std::sqrt(lx * lx + ly * ly + lz * lz));
  auto channel = [&](double m) { return std::min(1.0, m * (0.55 + diffuse)); };
  return {channel(material.red), channel(material.green), channel(material.blue)};
}

class ChartPictureTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    view.graph.setupDemoGraph();
    view.resize(kSide, kSide);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.isValid());
    ASSERT_EQ(view.devicePixelRatio(), 1);
  }

  // What the view shows, drawn anew.
  QImage picture() { return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

  // Pixels of the view's framebuffer as they are now (context current), bottom row first.
  std::vector<unsigned char> readPixels()
  {
    std::vector<unsigned char> pixels(size_t(kSide) * kSide * 4);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  ChartView view;
};
} // namespace

TEST_F(ChartPictureTest, DemonstrationShowsStatusColoursOnGrey)
{
  QImage const shown = picture();
  saveScreenshot(view, "demonstration");
  ASSERT_EQ(shown.size(), QSize(kSide, kSide));
  // Background code 2: 0.95 grey.
  for (QPoint corner : {QPoint(2, 2), QPoint(kSide - 3, kSide - 3)}) {
    QColor const background = shown.pixelColor(corner);
    EXPECT_NEAR(background.red(), 242, 1);
    EXPECT_NEAR(background.green(), 242, 1);
    EXPECT_NEAR(background.blue(), 242, 1);
  }
  // Wedge i, turned by 60 x i degrees, in its status colour i: red, yellow, blue, blue; codes 4 and
  // 5 have no colour of their own on the primary ring and take the black left by the wedge before.
  // Every wedge also shows the same highlight of the core's light 2 (centred, so alike at the same
  // radius): what the black wedges show.
  Rgb const statusColours[6] = {{0.999, 0.255, 0.255}, {0.949, 0.957, 0.235}, {0.486, 0.541, 0.929},
                                {0.486, 0.541, 0.929}, {0, 0, 0},              {0, 0, 0}};
  auto wedgePixel = [&](int i, double& x, double& y) {
    double const angle = (90 + 60 * i) * kDegree;
    x = 2.25 * std::cos(angle);
    y = 2.25 * std::sin(angle);
    return shown.pixelColor(view.pointOf(x, y));
  };
  double x, y;
  QColor const black4 = wedgePixel(4, x, y), black5 = wedgePixel(5, x, y);
  Rgb const highlight{(black4.redF() + black5.redF()) / 2, (black4.greenF() + black5.greenF()) / 2,
                      (black4.blueF() + black5.blueF()) / 2};
  EXPECT_LT(std::max({highlight.red, highlight.green, highlight.blue}), 0.15);
  for (int i = 0; i < 6; ++i) {
    QColor const seen = wedgePixel(i, x, y);
    Rgb const lit = litTop(statusColours[i], x, y);
    EXPECT_NEAR(seen.redF(), std::min(1.0, lit.red + highlight.red), 0.03) << "wedge " << i;
    EXPECT_NEAR(seen.greenF(), std::min(1.0, lit.green + highlight.green), 0.03) << "wedge " << i;
    EXPECT_NEAR(seen.blueF(), std::min(1.0, lit.blue + highlight.blue), 0.03) << "wedge " << i;
  }
  // The core shows the front wedge's quadrant codes 0 to 3: Cash (top) red, Customers (left) yellow,
  // Return and Growth blue.
  auto quadrant = [&](double x, double y) { return shown.pixelColor(view.pointOf(x, y)); };
  QColor const cash = quadrant(0.6, 1.55), customers = quadrant(-1.55, -0.6);
  QColor const returns = quadrant(-0.6, -1.55), growth = quadrant(1.55, 0.6);
  EXPECT_GT(cash.red(), cash.green() + 60);
  EXPECT_GT(customers.red(), customers.blue() + 60);
  EXPECT_GT(customers.green(), customers.blue() + 60);
  EXPECT_GT(returns.blue(), returns.red() + 40);
  EXPECT_GT(growth.blue(), growth.red() + 40);
}

TEST_F(ChartPictureTest, PickingByPixelNamesWhatWasDrawnFirstThere)
{
  picture();
  view.makeCurrent();
  glPerfGraph& graph = view.graph;
  QString label, quadrant;

  // A single left click on wedge 2 prepares its turn to the front.
  double const wedge2 = (90 + 120) * kDegree;
  graph.processSelection(view.pointOf(2.3 * std::cos(wedge2), 2.3 * std::sin(wedge2)), label, quadrant);
  EXPECT_EQ(graph.rotating, 1);
  EXPECT_EQ(graph.targetWedge, 2);
  EXPECT_EQ(graph.rotDir, 0);
  EXPECT_FLOAT_EQ(graph.rotAngle, 120);
  EXPECT_TRUE(label.isEmpty());

  // Double clicks: the core's Cash quadrant, and the gap piece after the front wedge, drawn under
  // the name of the first wedge (4), both give the front wedge's label.
  graph.rotating = 0;
  graph.initWedgePos();
  graph.doubleClick = 1;
  graph.processSelection(view.pointOf(0.6, 1.55), label, quadrant);
  EXPECT_EQ(label, QStringLiteral("Production"));
  EXPECT_EQ(quadrant, QStringLiteral("Cash"));
  double const gap = 120 * kDegree;
  graph.processSelection(view.pointOf(2.47 * std::cos(gap), 2.47 * std::sin(gap)), label, quadrant);
  EXPECT_EQ(label, QStringLiteral("Production"));
  EXPECT_EQ(quadrant, QString());

  // Nothing there: nothing changes.
  label = QStringLiteral("unchanged");
  graph.processSelection(QPoint(2, 2), label, quadrant);
  EXPECT_EQ(label, QStringLiteral("unchanged"));
  view.doneCurrent();
}

TEST_F(ChartPictureTest, EightPassesAreTheMeanOfTheirPasses)
{
  picture();
  glPerfGraph& graph = view.graph;
  view.makeCurrent();
  QOpenGLContext::currentContext()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, view.defaultFramebufferObject());
  float const span = graph.viewRight - graph.viewLeft;
  std::vector<double> mean(size_t(kSide) * kSide * 4, 0.0);
  for (int i = 0; i < glPerfGraph::kMaxPasses; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glTranslatef(span * glPerfGraph::kJitter[i][0] / kSide, span * glPerfGraph::kJitter[i][1] / kSide, 0);
    graph.renderGraph();
    glPopMatrix();
    std::vector<unsigned char> const pass = readPixels();
    for (size_t p = 0; p < mean.size(); ++p)
      mean[p] += pass[p] / double(glPerfGraph::kMaxPasses);
  }

  // Eight passes, and twenty taken as eight.
  for (float quality : {8.0f, 20.0f}) {
    graph.smoothQuality = quality;
    glClear(GL_COLOR_BUFFER_BIT);
    graph.paintGL(3);
    graph.accumulation.returnResult(1.0f);
    std::vector<unsigned char> const smoothed = readPixels();
    double worst = 0;
    size_t changed = 0;
    for (size_t p = 0; p < mean.size(); p += 4) {
      for (size_t c = 0; c < 3; ++c) {
        worst = std::max(worst, std::fabs(smoothed[p + c] - mean[p + c]));
        changed += std::fabs(mean[p + c] - std::round(mean[p + c])) > 0.01 ? 1 : 0;
      }
    }
    EXPECT_LE(worst, 2.0) << quality;
    EXPECT_GT(changed, 1000u) << "the passes should differ along the edges";
  }
  view.doneCurrent();
  graph.smoothQuality = 8;
  picture();
  saveScreenshot(view, "smoothed");
}
