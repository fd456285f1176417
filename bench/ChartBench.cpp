// One plain frame of the 3-D ring chart (two rings of 20 labelled wedges and the core, 800 x 600,
// list calls only) on Mesa's software renderer against QPainter filling the same wedge outlines and
// labels, antialiased, into a QImage of that size; and the time of one rebuild of the chart's lists,
// font included, against the 50 ms of one animation step. Runs on a private Xvfb.
#include "bench/SpeedRatio.h"
#include "chart3d/glPerfGraph.h"
#include "tests/support/PrivateXvfb.h"

#include <QApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPainterPath>
#include <QSurfaceFormat>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// With 20 wedges each takes 360 / 20 = 18 degrees of its ring, of which paintedRing fills 13 and
// leaves 5 as the gap.
constexpr int kWedges = 20;
constexpr int kRepetitions = 5;

// The chart's GL context, drawing into a framebuffer of the frame's size.
struct ChartTarget
{
  // Members are destroyed in reverse order, so the graph and the framebuffer go before the
  // context, and the context before its surface.
  QOffscreenSurface surface;
  QOpenGLContext context;
  std::unique_ptr<QOpenGLFramebufferObject> frame;
  glPerfGraph graph;
};
// Stays null until a chart benchmark first calls target(). main resets it while the QApplication
// still lives, as a static's own destruction would come too late for Qt's GL objects.
std::unique_ptr<ChartTarget> gTarget;

// Sets plain data only and needs no GL context, so QPainterChartFrame can call it too and take its
// labels from the same names.
void fillChart(glPerfGraph& graph)
{
  graph.ringNum = 2;
  graph.coreRender = 1;
  graph.numWedges = kWedges;
  graph.numSecWedges = kWedges;
  graph.smoothQuality = 1;
  graph.bckgrndColor = 2;
  for (int i = 0; i < kWedges; ++i) {
    graph.wedgeNames << QStringLiteral("Department %1").arg(i + 1);
    graph.wedgeTips << QString();
    graph.secNames << QStringLiteral("Unit %1").arg(i + 1);
    graph.secTips << QString();
    graph.wedgeStatus[i] = i % 4;
    graph.secStatus[i] = i % 2 == 0 ? 2 : 5;
    for (int k = 0; k < 4; ++k)
      graph.wedgeCoreStatus[i][k] = (i + k) % 4;
  }
}

// Builds the chart once and leaves its context current and its framebuffer bound for later calls.
// The order matters: the framebuffer object needs a current context, and the graph gets its data
// before its lists are built.
ChartTarget& target()
{
  if (!gTarget) {
    gTarget = std::make_unique<ChartTarget>();
    gTarget->surface.create();
    gTarget->context.create();
    gTarget->context.makeCurrent(&gTarget->surface);
    gTarget->frame = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
    gTarget->frame->bind();
    fillChart(gTarget->graph);
    gTarget->graph.initGL();
    gTarget->graph.resizeGL(kWidth, kHeight);
    gTarget->graph.createPerformanceGraph();
  }
  return *gTarget;
}

void ChartFrame(benchmark::State& state)
{
  ChartTarget& chart = target();
  for (auto _ : state) {
    // The framebuffer is made without a depth attachment, so colour is all there is to clear.
    glClear(GL_COLOR_BUFFER_BIT);
    chart.graph.paintGL(1);
    // GL calls may return before they are carried out; waiting here puts the rendering itself into
    // the measured time.
    glFinish();
  }
}

// In seconds. The start value 1e9 means that no rebuild ran, and main then prints no rebuild line.
double gBestRebuild = 1e9;

// Keeps its own clock because the goal concerns the best single rebuild, here of 2 repetitions
// with 5 iterations each.
void ChartRebuild(benchmark::State& state)
{
  ChartTarget& chart = target();
  for (auto _ : state) {
    auto const start = std::chrono::steady_clock::now();
    chart.graph.createPerformanceGraph();
    glFinish();
    gBestRebuild = std::min(gBestRebuild, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// The wedges of a ring as filled outlines, each with its label along the ring's middle.
struct PaintedRing
{
  // The lists run parallel: entry i of each belongs to wedge i.
  std::vector<QPainterPath> wedges;
  std::vector<QPointF> labelPlaces;
  std::vector<double> labelTurns;
  QStringList labels;
};

// Radius and half width are in chart units, and unit is the pixels per chart unit. The outlines
// are centred on (0, 0), so the painter must be translated to the middle of the image first.
PaintedRing paintedRing(double radius, double halfWidth, QStringList const& labels, double unit)
{
  PaintedRing ring;
  double const step = 360.0 / kWedges;
  for (int i = 0; i < kWedges; ++i) {
    // Centres wedge i on 90 + 18 * i degrees, counted counterclockwise from three o'clock: wedge 0
    // runs from 83.5 to 96.5, at the top.
    double const start = 90 - (step - 5) / 2 + step * i;
    QRectF const outer(-(radius + halfWidth) * unit, -(radius + halfWidth) * unit, 2 * (radius + halfWidth) * unit,
                       2 * (radius + halfWidth) * unit);
    QRectF const inner(-(radius - halfWidth) * unit, -(radius - halfWidth) * unit, 2 * (radius - halfWidth) * unit,
                       2 * (radius - halfWidth) * unit);
    QPainterPath path;
    path.arcMoveTo(outer, start);
    path.arcTo(outer, start, step - 5);
    // The inner arc runs backwards, so the outline goes round the ring segment without crossing
    // itself; arcTo adds the straight side between the arcs.
    path.arcTo(inner, start + step - 5, -(step - 5));
    path.closeSubpath();
    ring.wedges.push_back(path);
    double const middle = (start + (step - 5) / 2) * std::numbers::pi / 180;
    // The sine is negated because the painter's y axis points down while the angles count
    // counterclockwise.
    ring.labelPlaces.emplace_back(radius * unit * std::cos(middle), -radius * unit * std::sin(middle));
    // QPainter turns clockwise for positive angles: wedge 1, centred on 108 degrees, gets -18 and
    // so leans left with its place on the ring.
    ring.labelTurns.push_back(90 - (start + (step - 5) / 2));
  }
  ring.labels = labels;
  return ring;
}

void QPainterChartFrame(benchmark::State& state)
{
  glPerfGraph data;
  fillChart(data);
  // Six units fill the height, so a unit is 100 pixels; the outer ring ends at 2.75 + 0.165 units,
  // about 292 pixels, within the 300 from centre to edge.
  double const unit = kHeight / 6.0;
  PaintedRing const rings[2] = {paintedRing(2.08, 0.3008, data.wedgeNames, unit),
                                paintedRing(2.75, 0.55 * 0.3008, data.secNames, unit)};
  QColor const colours[4] = {QColor(255, 65, 65), QColor(242, 244, 60), QColor(124, 138, 237), QColor(216, 216, 216)};
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QFont font(QStringLiteral("lucinda sans"));
  font.setPixelSize(12);
  font.setBold(true);
  for (auto _ : state) {
    image.fill(QColor(242, 242, 242));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(kWidth / 2.0, kHeight / 2.0);
    painter.setFont(font);
    for (int core = 0; core < 4; ++core) {
      painter.setPen(QPen(Qt::black, 2));
      painter.setBrush(colours[core]);
      // drawPie counts in sixteenths of a degree: quarter 0 runs from 45 to 130 degrees, leaving a
      // gap of 5.
      painter.drawPie(QRectF(-1.6 * unit, -1.6 * unit, 3.2 * unit, 3.2 * unit), (45 + 90 * core) * 16, 85 * 16);
    }
    for (PaintedRing const& ring : rings) {
      for (size_t i = 0; i < ring.wedges.size(); ++i) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(colours[i % 4]);
        painter.drawPath(ring.wedges[i]);
        // Without the save and restore, each label's shift and turn would add to those of the
        // labels before.
        painter.save();
        painter.translate(ring.labelPlaces[i]);
        painter.rotate(ring.labelTurns[i]);
        painter.drawText(QRectF(-40, -8, 80, 16), Qt::AlignCenter, ring.labels.at(qsizetype(i)));
        painter.restore();
      }
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(ChartFrame)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.5);
BENCHMARK(QPainterChartFrame)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.5);
BENCHMARK(ChartRebuild)->Unit(benchmark::kMillisecond)->Repetitions(2)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
  // Outlives the application below, whose connection needs the server. The environment has to be
  // set before the QApplication is made, since that is when Qt chooses its platform and display.
  PrivateXvfb xvfb;
  if (!xvfb.start()) {
    std::fprintf(stderr, "cannot start the private X server: %s\n", xvfb.error().c_str());
    return 1;
  }
  ::setenv("DISPLAY", xvfb.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  // Contexts take the default format when they are made, so it is set before target() can run.
  QSurfaceFormat::setDefaultFormat(format);
  int result;
  {
    QApplication application(argc, argv);
    InitializeInterleaved(argc, argv);
    SpeedRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("chart frame against QPainter (aim >= 0.15)", "ChartFrame", "QPainterChartFrame");
    if (gBestRebuild < 1e9)
      std::printf("chart rebuild, font included: %.2f ms (aim: within one 50 ms animation step)\n", gBestRebuild * 1000);
    benchmark::Shutdown();
    // Null when a filter left out both chart benchmarks. The graph's clean-up and the
    // framebuffer's release come first because they need the context still current.
    if (gTarget) {
      gTarget->graph.cleanup();
      gTarget->graph.fontCleanup();
      gTarget->frame.reset();
      gTarget->context.doneCurrent();
      gTarget.reset();
    }
    result = ReportFailures(reporter);
  }
  xvfb.stop();
  return result;
}
