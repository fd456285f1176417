/*
 * Runs the chart's still picture and the turn that a click starts. A press lets the renderer pick;
 * if that sets rotating, paintGL goes to paintAnimationFrame, where each frame moves the turn on
 * and starts the single-shot timer for the next. Once the renderer's rotAngle is covered,
 * resetGraph makes the target wedge the front one and rebuilds the lists, and the last timeout
 * leads to paintStill. inputReady keeps picks out from the first frame of a turn to that still
 * paint.
 */
#include "chart3d/QtPerformanceGraphWidget.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace
{
constexpr int kFrameMilliseconds = 50;
constexpr float kFrameDegrees = 20;
constexpr float kBarStep = 0.025f;
constexpr float kBarLowest = -0.125f;
// The bar rises back during the last stretch of a turn.
constexpr float kBarReturnDegrees = 100;
// Takes up float rounding, so that a turn of a whole number of steps, such as 60 degrees, does not
// get a tiny extra frame.
constexpr float kAngleSlack = 0.0001f;

int wedgesTaken(int n)
{
  // The renderer's status arrays hold kMaxWedges entries, so this bounds the copy loops: 25
  // becomes 20 and -1 becomes 0.
  return std::clamp(n, 0, createGraph::kMaxWedges);
}
} // namespace

QtPerformanceGraphWidget::QtPerformanceGraphWidget(QWidget* parent, char const* name)
  : QOpenGLWidget(parent), inputReady(1), animationRunning(false), barMoving(false), barReturning(false),
    rotationClosing(0), rebuildPending(0), animProgress(0), graphicsQuality(1), animTimer(nullptr)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  perfGraph.update(parent);
  perfGraph.tiltX = 0;
  perfGraph.tiltY = 0;
  perfGraph.spinAngle = 0;
  perfGraph.smoothQuality = 1;
  // There is no GL context yet, so this only stores the data; initializeGL builds the lists from
  // it later.
  setupDemoGraph();
  perfGraph.barOffset = 0;
  perfGraph.animating = 0;
  animTimer = new QTimer(this);
  animTimer->setSingleShot(true);
  connect(animTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  animTimer->start(kFrameMilliseconds);
}

QtPerformanceGraphWidget::~QtPerformanceGraphWidget()
{
  // The renderer's lists and smoothing buffer belong to this widget's context.
  bool const current = isValid();
  if (current)
    makeCurrent();
  perfGraph.cleanup();
  perfGraph.fontCleanup();
  if (current)
    doneCurrent();
}

void QtPerformanceGraphWidget::setPrimaryRing(int n, QStringList names, int (*status)[createGraph::kMaxWedges],
                                              QStringList tips)
{
  int const count = wedgesTaken(n);
  perfGraph.numWedges = count;
  perfGraph.wedgeNames = names;
  perfGraph.wedgeTips = tips;
  for (int i = 0; i < count; ++i) {
    // Rows become columns, so that the core finds its four codes under the front wedge:
    // status[2][4] goes to wedgeCoreStatus[4][2].
    for (int k = 0; k < 4; ++k)
      perfGraph.wedgeCoreStatus[i][k] = status[k][i];
    perfGraph.wedgeStatus[i] = status[4][i];
  }
}

void QtPerformanceGraphWidget::setSecondaryRing(int n, QStringList names, int* status, QStringList tips)
{
  // status must hold at least this many codes; entries past the count keep their old values.
  int const count = wedgesTaken(n);
  perfGraph.numSecWedges = count;
  perfGraph.secNames = names;
  perfGraph.secTips = tips;
  std::copy_n(status, count, perfGraph.secStatus);
}

void QtPerformanceGraphWidget::resetGraph()
{
  // Before the context exists there is nothing drawn yet: initializeGL builds the lists.
  bool const drawable = isValid();
  if (drawable)
    makeCurrent();
  animationRunning = false;
  animProgress = 0;
  perfGraph.barOffset = 0;
  if (drawable)
    glClear(GL_COLOR_BUFFER_BIT);
  // Must precede the rebuild, since the core's colours come from the front wedge. As targetWedge
  // goes back to 0, a further reset with no pick between brings wedge 0 to the front.
  perfGraph.frontWedge = perfGraph.targetWedge;
  perfGraph.rotAngle = 0;
  perfGraph.targetWedge = 0;
  if (drawable) {
    perfGraph.cleanup();
    perfGraph.createPerformanceGraph();
  }
  if (rotationClosing) {
    // Called from the closing frame's paint, which draws on.
    rotationClosing = 0;
    return;
  }
  update();
}

void QtPerformanceGraphWidget::setBckgrndColor(int color)
{
  perfGraph.bckgrndColor = color;
  // Without a context yet, initializeGL applies it.
  if (!isValid())
    return;
  makeCurrent();
  perfGraph.initGL();
}

void QtPerformanceGraphWidget::setCore(int coreRender)
{
  // Lists already built keep their old geometry until resetGraph() builds them anew.
  perfGraph.coreRender = coreRender;
}

void QtPerformanceGraphWidget::setCore(int coreRender, QStringList pCoreTip)
{
  perfGraph.coreRender = coreRender;
  perfGraph.coreTips = pCoreTip;
}

void QtPerformanceGraphWidget::setGraphicsQuality(int smthqlty)
{
  graphicsQuality = smthqlty < 2 ? 1.0f : float(smthqlty);
  perfGraph.smoothQuality = graphicsQuality;
}

void QtPerformanceGraphWidget::setRingNum(int ringnum)
{
  perfGraph.ringNum = ringnum;
}

void QtPerformanceGraphWidget::setupDemoGraph()
{
  int status[5][createGraph::kMaxWedges] = {
    {2, 3, 7, 5, 6, 0}, // CASH
    {0, 3, 7, 5, 6, 1}, // CUSTOMERS
    {1, 3, 7, 5, 6, 3}, // RETURN
    {0, 3, 7, 5, 6, 3}, // GROWTH
    {2, 1, 0, 2, 1, 0}, // the wedges' own codes
  };
  static char const* const namedTips[6][2] = {
    {"Production:", "This is a production"}, {"Pension & Tax:", "This is a Pension & Tax"},
    {"Compliance:", "This is a Compliance"}, {"Sales:", "This is a Sales"},
    {"R & D:", "This is a R & D"},           {"Tech Services:", "This is a Tech Services"},
  };
  QStringList labels(QStringLiteral("This is a long test"));
  QStringList tips;
  for (int i = 0; i < createGraph::kMaxWedges; ++i) {
    if (i > 0)
      labels << QStringLiteral("T%1").arg(i + 1);
    if (i < 6)
      tips << QStringLiteral("%1\n%2\ntooltip").arg(QLatin1String(namedTips[i][0]), QLatin1String(namedTips[i][1]));
    else
      tips << QStringLiteral("Test%1:\nThis is a test%1\ntooltip").arg(i + 1);
  }
  setBckgrndColor(1);
  setGraphicsQuality(1);
  setRingNum(1);
  setPrimaryRing(6, labels, status, tips);
}

void QtPerformanceGraphWidget::noteButton(QMouseEvent const* event)
{
  if (event->button() == Qt::LeftButton)
    perfGraph.mouseButton = 0;
  else if (event->button() == Qt::RightButton)
    perfGraph.mouseButton = 1;
}

void QtPerformanceGraphWidget::mousePressEvent(QMouseEvent* event)
{
  if (inputReady != 1)
    return;
  perfGraph.rotating = 0;
  perfGraph.doubleClick = 0;
  noteButton(event);
  QString label, quadrant;
  perfGraph.smoothQuality = 1;
  makeCurrent();
  perfGraph.processSelection(event->position().toPoint(), label, quadrant);
  perfGraph.smoothQuality = graphicsQuality;
  if (perfGraph.rotating) {
    animationRunning = true;
    rebuildPending = 1;
    barMoving = true;
    // The turn's first frame is drawn at once, so that picks stop before the next event (the
    // second click of a double click) arrives.
    repaint();
    return;
  }
  update();
}

void QtPerformanceGraphWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
  // The first press of a double click may have started a turn; its repaint() has then cleared
  // inputReady, and no drill-down follows.
  if (inputReady != 1)
    return;
  perfGraph.doubleClick = 1;
  noteButton(event);
  QString label, quadrant;
  perfGraph.smoothQuality = 1;
  makeCurrent();
  perfGraph.processSelection(event->position().toPoint(), label, quadrant);
  if (!label.isEmpty())
    emit drillDownRequested(label, quadrant);
  perfGraph.smoothQuality = graphicsQuality;
}

void QtPerformanceGraphWidget::initializeGL()
{
  perfGraph.initGL();
  perfGraph.createPerformanceGraph();
}

void QtPerformanceGraphWidget::resizeGL(int width, int height)
{
  setFocus();
  perfGraph.resizeGL(width, height);
}

void QtPerformanceGraphWidget::paintGL()
{
  if (animationRunning)
    paintAnimationFrame();
  else
    paintStill();
}

void QtPerformanceGraphWidget::paintAnimationFrame()
{
  animProgress += kFrameDegrees;
  // The lists are rebuilt with animating set, which gives the dimmed colours and leaves out the
  // primary wedges' backgrounds.
  if (rebuildPending) {
    inputReady = 0;
    perfGraph.animating = 1;
    perfGraph.createPerformanceGraph();
    rebuildPending = 0;
  }
  float const target = perfGraph.rotAngle;
  // Both tests must hold. Under 200 degrees the half-way mark is the later one: in a turn of 180
  // the bar sinks at 20 to 80 and starts back at 100. In a turn of 300 it starts back at 200,
  // which is 100 before the end.
  if (animProgress - kAngleSlack >= target - kBarReturnDegrees && animProgress > target * 0.5f) {
    barReturning = true;
    barMoving = true;
  }
  if (barMoving) {
    if (!barReturning) {
      perfGraph.barOffset -= kBarStep;
      if (perfGraph.barOffset <= kBarLowest)
        barMoving = false;
    } else if (perfGraph.barOffset < 0) {
      perfGraph.barOffset += kBarStep;
    } else {
      barMoving = false;
      barReturning = false;
    }
  }
  float const direction = perfGraph.rotDir == 0 ? -1.0f : 1.0f;
  // A turn of 90 takes full steps at 20, 40, 60 and 80; the fifth frame, at 100, adds only the
  // missing 10 and sets the progress to 90; the sixth finds nothing left and closes the turn.
  if (animProgress <= target + kAngleSlack) {
    perfGraph.spinAngle += direction * kFrameDegrees;
  } else if (animProgress - kFrameDegrees < target) {
    perfGraph.spinAngle += direction * (target - (animProgress - kFrameDegrees));
    animProgress = target;
  } else {
    barReturning = false;
    barMoving = false;
    perfGraph.animating = 0;
    perfGraph.rotating = 0;
    rotationClosing = 1;
    resetGraph();
    perfGraph.smoothQuality = graphicsQuality;
  }
  // Every frame of a turn, the closing one included, is one plain pass.
  if (perfGraph.smoothQuality != 1)
    perfGraph.smoothQuality = 1;
  glClear(GL_COLOR_BUFFER_BIT);
  perfGraph.paintGL(3);
  // Started in the closing frame too: its timeout brings the still paint, which restores the
  // smoothing and lets picks in again.
  animTimer->start(kFrameMilliseconds);
}

void QtPerformanceGraphWidget::paintStill()
{
  glPolygonMode(GL_FRONT, GL_FILL);
  perfGraph.smoothQuality = graphicsQuality;
  glClear(GL_COLOR_BUFFER_BIT);
  perfGraph.paintGL(3);
  // Above quality 1 the finished picture stands in the accumulation buffer and must be drawn back;
  // at 1 the single pass is already in the framebuffer.
  if (perfGraph.smoothQuality != 1) {
    perfGraph.accumulation.returnResult(1.0f);
    glFinish();
  }
  inputReady = 1;
}
