/*
 * Draws the chart from display lists, turns mouse clicks into picked wedges or quadrants, and
 * works out the turn that brings a wedge to the front. Its members hold the chart's data;
 * createPerformanceGraph copies them into a createGraph snapshot that compiles the lists, and
 * renderGraph draws from that snapshot. Picking runs the same drawing in selection mode, so the
 * names loaded in renderGraph and those read in processWedgeHit and tipFor must agree: 0 to 3 for
 * quadrants, then the primary wedges, then the secondary ones. The wedge count has to be set
 * before initGL, which sets the starting order.
 */
#include "chart3d/glPerfGraph.h"

#include <GL/glu.h>
#include <QCursor>
#include <QTextDocument>
#include <QWhatsThis>

#include <algorithm>
#include <cmath>

namespace
{
// Half the vertical field of view the chart was designed with (32.5 degrees), in radians.
constexpr double kHalfFieldRadians = 0.56723200625;
constexpr double kOrthoHalfSpan = 3.0;
// Indexed by the selection names 0 to 3 that renderGraph gives the quadrants.
char const* const kQuadrantNames[4] = {"Cash", "Customers", "Return", "Growth"};

void callListInOwnMatrix(GLuint list)
{
  glPushMatrix();
  glCallList(list);
  glPopMatrix();
}
} // namespace

glPerfGraph::glPerfGraph()
  : wedgeCoreStatus(), wedgePos(), barOffset(0), hostWidget(nullptr), animating(0), aspectRatio(0), bckgrndColor(0),
    doubleClick(0), mouseButton(0), coreRender(0), graph(nullptr), viewHeight(0), viewWidth(0), viewLeft(0),
    frontWedge(0), wedgeStatus(), numWedges(0), viewRight(0), ringNum(0), smoothQuality(0), secStatus(),
    numSecWedges(0), selectBuf(), rotating(0), targetWedge(0), rotDir(0), tiltX(0), tiltY(0), spinAngle(0),
    rotAngle(0)
{
}

// Frees the snapshot only. The GL lists go through cleanup and fontCleanup, which read their names
// from the snapshot and so must run before.
glPerfGraph::~glPerfGraph()
{
  delete graph;
}

// The snapshot's arrays have kMaxWedges entries, so loops over wedges take this count and not the
// raw member.
int glPerfGraph::primaryCount() const
{
  return std::clamp(numWedges, 0, createGraph::kMaxWedges);
}

int glPerfGraph::secondaryCount() const
{
  return std::clamp(numSecWedges, 0, createGraph::kMaxWedges);
}

void glPerfGraph::initGL()
{
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  setBackgroundColor();
  glEnable(GL_CULL_FACE);
  // Without a depth test the drawing order decides what lies on top, so the order of the calls in
  // renderGraph matters.
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  initWedgePos();
}

void glPerfGraph::setBackgroundColor()
{
  switch (bckgrndColor) {
  case 1:
    glClearColor(0.975f, 0.975f, 0.975f, 1);
    break;
  case 2:
    glClearColor(0.95f, 0.95f, 0.95f, 1);
    break;
  default:
    glClearColor(1, 1, 1, 1);
    break;
  }
}

// The longer side over the shorter one, so never below 1: 800 x 400 and 400 x 800 both give 2.
// Sides of 0 count as 1.
float glPerfGraph::aspect()
{
  float const width = float(std::max(viewWidth, 1));
  float const height = float(std::max(viewHeight, 1));
  return viewWidth > viewHeight ? width / height : height / width;
}

void glPerfGraph::resizeGL(int width, int height)
{
  // viewRight below divides by the height.
  if (height == 0)
    height = 1;
  viewWidth = width;
  viewHeight = height;
  // Must precede setOrthoView, which reads it.
  aspectRatio = aspect();
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  setOrthoView();
  viewRight = float(std::tan(kHalfFieldRadians) * viewWidth / viewHeight * 6.0);
  viewLeft = -viewRight;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The shorter side shows -3 to 3 and the longer one more: 800 x 400 shows -6 to 6 across. It
// multiplies the current matrix, so callers load the identity, or a pick matrix, first.
void glPerfGraph::setOrthoView()
{
  double const reach = aspectRatio * kOrthoHalfSpan;
  if (viewWidth > viewHeight)
    glOrtho(-reach, reach, -kOrthoHalfSpan, kOrthoHalfSpan, -9, 9);
  else
    glOrtho(-kOrthoHalfSpan, kOrthoHalfSpan, -reach, reach, -9, 9);
}

// Mode 3 smooths the picture by averaging several slightly shifted passes; other modes, or a
// smoothQuality of 1, draw once.
void glPerfGraph::paintGL(int mode)
{
  if (mode != 3 || smoothQuality == 1) {
    renderGraph();
    return;
  }
  // More passes than jitter offsets are taken as all of them.
  float const passes = std::min(smoothQuality, float(kMaxPasses));
  float const span = viewRight - viewLeft;
  float const width = float(std::max(viewWidth, 1));
  float const height = float(std::max(viewHeight, 1));
  for (int i = 0; float(i) < passes; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    // The offsets are shares of a pixel, turned into chart units by the view's width over the
    // pixel count.
    glTranslatef(span * kJitter[i][0] / width, span * kJitter[i][1] / height, 0);
    renderGraph();
    glPopMatrix();
    // The first pass replaces what the buffer held from the last picture and the others add to it.
    // With 4 passes each counts 0.25.
    if (i == 0)
      accumulation.load(1.0f / passes);
    else
      accumulation.accumulate(1.0f / passes);
  }
}

void glPerfGraph::renderGraph()
{
  glInitNames();
  // glLoadName replaces the top of the name stack and fails on an empty one, so one entry is
  // pushed first. Outside selection mode these calls have no effect.
  glPushName(0);
  if (!graph)
    return;
  if (graph->coreRender == 1) {
    glPushMatrix();
    glTranslatef(0, graph->barY + barOffset, 0);
    glCallList(graph->barList);
    glPopMatrix();
    callListInOwnMatrix(graph->diskList);
    for (int k = 0; k < 4; ++k) {
      glPushMatrix();
      glRotatef(float(k * 90), 0, 0, 1);
      glCallList(graph->coreLists + GLuint(k));
      glPopMatrix();
      // Loaded for the next quadrant: quadrant 0 uses the name 0 pushed at the start, quadrant 1
      // the name 1 loaded after it.
      glLoadName(GLuint(k + 1));
    }
    callListInOwnMatrix(graph->coreLinesList);
  }

  glPushMatrix();
  glRotatef(tiltX, 1, 0, 0);
  glRotatef(tiltY, 0, 1, 0);
  glRotatef(spinAngle, 0, 0, 1);
  glCallList(graph->ringLists + 1);
  glPopMatrix();
  if (ringNum == 2)
    callListInOwnMatrix(graph->ringLists + 2);

  int const primary = primaryCount();
  if (graph->numWedges > 0) {
    float const step = 360.0f / float(graph->numWedges);
    for (int i = 0; i < primary; ++i) {
      glPushMatrix();
      glRotatef(tiltX, 1, 0, 0);
      glRotatef(tiltY, 0, 1, 0);
      glRotatef(step * float(i) + spinAngle, 0, 0, 1);
      // Names 0 to 3 belong to the core. With 6 primary wedges these are 4 to 9, and the secondary
      // ones start at 10.
      glLoadName(GLuint(4 + i));
      glCallList(graph->wedgeLists + GLuint(i));
      glPopMatrix();
    }
  }
  if (ringNum == 2 && graph->numSecWedges > 0) {
    float const step = 360.0f / float(graph->numSecWedges);
    for (int j = 0; j < graph->numSecWedges; ++j) {
      glPushMatrix();
      glRotatef(tiltX, 1, 0, 0);
      glRotatef(tiltY, 0, 1, 0);
      // The secondary ring follows the tilt but not spinAngle, so it stands still while the
      // primary ring turns.
      glRotatef(step * float(j), 0, 0, 1);
      glLoadName(GLuint(4 + primary + j));
      glCallList(graph->secLists + GLuint(j));
      glPopMatrix();
    }
  }
}

// Rebuilds the snapshot from the members; changes to names, statuses or counts show only after
// this call. It needs the GL context current.
void glPerfGraph::createPerformanceGraph()
{
  if (graph) {
    // Both cleanups reach the lists through `graph`, so they have to come before the delete.
    cleanup();
    fontCleanup();
    delete graph;
    graph = nullptr;
  }
  graph = new createGraph();
  graph->frontWedge = frontWedge;
  graph->targetWedge = targetWedge;
  graph->ringNum = ringNum;
  graph->viewHeight = viewHeight;
  graph->viewWidth = viewWidth;
  graph->numWedges = primaryCount();
  graph->wedgeNames = wedgeNames;
  graph->coreTips = coreTips;
  graph->wedgeTips = wedgeTips;
  graph->coreRender = coreRender;
  graph->animating = animating;
  for (int i = 0; i < graph->numWedges; ++i) {
    graph->wedgeStatus[i] = wedgeStatus[i];
    std::copy(std::begin(wedgeCoreStatus[i]), std::end(wedgeCoreStatus[i]), graph->wedgeCoreStatus[i]);
  }
  if (ringNum == 2) {
    graph->numSecWedges = secondaryCount();
    graph->secNames = secNames;
    graph->secTips = secTips;
    std::copy_n(secStatus, graph->numSecWedges, graph->secStatus);
  }
  graph->createPerformanceGraph();
}

void glPerfGraph::update(QWidget* host)
{
  hostWidget = host;
}

// Redraws the chart in selection mode with the view narrowed to 2 x 2 pixels about the point.
// `label` and `quadrant` keep their values unless a double click hits something.
void glPerfGraph::processSelection(QPoint point, QString& label, QString& quadrant)
{
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The buffer must be set before selection mode is entered.
  glSelectBuffer(kSelectEntries, selectBuf);
  glRenderMode(GL_SELECT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // OpenGL counts y from the bottom: in a viewport 400 high, y = 30 becomes 370. The pick matrix
  // has to be applied before the projection.
  gluPickMatrix(point.x(), viewport[3] - point.y(), 2, 2, viewport);
  setOrthoView();
  glMatrixMode(GL_MODELVIEW);
  paintGL(0);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // A full buffer gives -1, yet keeps the records that fit: the first one counts.
  GLint const hits = glRenderMode(GL_RENDER);
  // A record holds its number of names, two depths and then the names, so entry 3 is the first
  // name of the first record.
  if (hits != 0 && selectBuf[0] >= 1)
    processWedgeHit(selectBuf[3], point, label, quadrant);
}

void glPerfGraph::processWedgeHit(unsigned int name, QPoint, QString& label, QString& quadrant)
{
  unsigned int const primary = unsigned(primaryCount());
  // A double click reports the front wedge, whichever primary wedge was hit, and the quadrant if
  // the core was hit. Nothing is reported during a turn.
  if (doubleClick == 1 && mouseButton == 0 && name < primary + 4 && rotating != 1) {
    label = wedgeNames.value(wedgePos[0]);
    quadrant = name < 4 ? QString::fromLatin1(kQuadrantNames[name]) : QString();
  }
  // A single click on a wedge that isn't in front starts the turn.
  if (doubleClick == 0 && mouseButton == 0 && name >= 4 && name < primary + 4 && rotating != 1
      && int(name - 4) != wedgePos[0]) {
    calcRotDir(int(name - 4));
    rotating = 1;
  }
  // The tips hold the graph's names: shown as written, line by line (what's-this takes rich text).
  if (doubleClick == 0 && mouseButton == 1)
    QWhatsThis::showText(QCursor::pos(), Qt::convertFromPlainText(tipFor(name)));
}

QString glPerfGraph::tipFor(unsigned int name) const
{
  unsigned int const primary = unsigned(primaryCount());
  if (name < 4)
    return coreTips.value(qsizetype(name));
  if (name < primary + 4)
    return wedgeTips.value(qsizetype(name - 4));
  // With 6 primary wedges, name 11 gives secondary tip 1. value() returns an empty text for an
  // index outside the list.
  return secTips.value(qsizetype(name - primary - 4));
}

// Picks the shorter way round. With 6 wedges, one at place 4 is past the half, so rotDir is 1 and
// the angle (6 - 4) * 60 = 120; one at place 3 gives rotDir 0 and 180.
void glPerfGraph::calcRotDir(int wedge)
{
  int const count = primaryCount();
  if (count == 0)
    return;
  frontWedge = wedge;
  targetWedge = wedge;
  // A wedge that isn't found gives `count`, which the remainder turns into place 0.
  int const position = int(std::find(wedgePos, wedgePos + count, wedge) - wedgePos) % count;
  float const step = 360.0f / float(count);
  if (position > count / 2) {
    rotDir = 1;
    rotAngle = float(count - position) * step;
  } else {
    rotDir = 0;
    rotAngle = step * float(position);
  }
  // The new order is stored at once, before the turn is shown: wedge 4 of 6 in front gives 4, 5,
  // 0, 1, 2, 3.
  for (int p = 0; p < count; ++p)
    wedgePos[p] = ((wedge + p) % count + count) % count;
}

// Deletes the snapshot's lists but keeps the snapshot. Zeroed bases make a second call harmless.
void glPerfGraph::cleanup()
{
  accumulation.release();
  if (!graph)
    return;
  auto release = [](GLuint& base, GLsizei count) {
    if (base != 0)
      glDeleteLists(base, count);
    base = 0;
  };
  release(graph->coreLists, 5);
  release(graph->wedgeLists, 21);
  release(graph->secLists, 21);
  release(graph->barList, 2);
  release(graph->diskList, 1);
  release(graph->coreLinesList, 1);
  release(graph->ringLists, 3);
}

void glPerfGraph::fontCleanup()
{
  if (!graph)
    return;
  graph->font.killBitmapFont();
  graph->font.killOutlineFont();
  graph->font.killTextureFont();
}

// wedgePos[p] is the wedge at place p counted from the front; at the start wedge 0 is in front.
void glPerfGraph::initWedgePos()
{
  for (int p = 0; p < primaryCount(); ++p)
    wedgePos[p] = p;
}

// Fills the members only: the background colour takes effect in initGL, and the lists come from
// createPerformanceGraph.
void glPerfGraph::setupDemoGraph()
{
  ringNum = 1;
  coreRender = 1;
  barOffset = 0;
  bckgrndColor = 2;
  numWedges = 6;
  for (char const* name : {"Production", "Pension & Tax", "Compliance", "Sales", "R & D", "Tech Services"}) {
    QString const wedge = QString::fromLatin1(name);
    wedgeNames.append(wedge);
    wedgeTips.append(QStringLiteral("%1:\nThis is a %2\ntooltip").arg(wedge, wedge == QLatin1String("Production") ? QStringLiteral("production") : wedge));
  }
  for (int i = 0; i < numWedges; ++i) {
    wedgeStatus[i] = i;
    for (int k = 0; k < 4; ++k)
      wedgeCoreStatus[i][k] = k;
  }
}
