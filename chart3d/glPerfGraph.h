#pragma once
#include "chart3d/AccumulationBuffer.h"
#include "chart3d/createGraph.h"

#include <GL/gl.h>
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// The renderer of the performance chart: a flat, lit ring chart in an orthographic view, with an
// optional core of four quadrants, a primary ring that turns its clicked wedge to the front and an
// optional secondary ring. The chart widget writes its fields and calls it from its GL callbacks;
// every GL operation needs the widget's context current.
//
// Selection names: core quadrants 0 to 3, primary wedge i is 4 + i, secondary wedge j is
// 4 + numWedges + j.
class glPerfGraph
{
public:
  // The smoothing passes' offsets, in pixels, in the order they are drawn.
  static constexpr float kJitter[8][2] = {{-0.3348f, 0.4353f}, {0.2864f, -0.3934f}, {0.4594f, 0.1415f},
                                          {-0.4144f, -0.1928f}, {-0.1837f, 0.0821f}, {-0.0792f, -0.3173f},
                                          {0.1022f, 0.2991f},   {0.1642f, -0.0549f}};
  static constexpr int kMaxPasses = 8;
  static constexpr int kSelectEntries = 64;

  glPerfGraph();
  virtual ~glPerfGraph();

  void initGL();
  void resizeGL(int width, int height);
  // Mode 3 draws with smoothing when smoothQuality is not 1; any other mode one plain pass.
  void paintGL(int mode);
  void renderGraph();
  void createPerformanceGraph();
  void update(QWidget* host);
  // Picks at a window point and acts on the hit; `label` and `quadrant` receive the drill-down
  // texts of a double click and are left alone otherwise.
  void processSelection(QPoint point, QString& label, QString& quadrant);
  void processWedgeHit(unsigned int name, QPoint point, QString& label, QString& quadrant);
  void calcRotDir(int wedge);
  void cleanup();
  void fontCleanup();
  void initWedgePos();
  void setOrthoView();
  void setBackgroundColor();
  void setupDemoGraph();
  // The tip of the part drawn under selection `name`; empty when its tip list is too short.
  QString tipFor(unsigned int name) const;

  int wedgeCoreStatus[createGraph::kMaxWedges][4];
  int wedgePos[createGraph::kMaxWedges];
  float barOffset;
  QWidget* hostWidget;
  int animating;
  float aspectRatio;
  int bckgrndColor;
  int doubleClick;
  int mouseButton;
  int coreRender;
  QStringList coreTips;
  createGraph* graph;
  int viewHeight;
  int viewWidth;
  float viewLeft;
  int frontWedge;
  int wedgeStatus[createGraph::kMaxWedges];
  QStringList wedgeNames;
  QStringList wedgeTips;
  int numWedges;
  float viewRight;
  int ringNum;
  float smoothQuality;
  int secStatus[createGraph::kMaxWedges];
  QStringList secNames;
  QStringList secTips;
  int numSecWedges;
  GLuint selectBuf[kSelectEntries];
  int rotating;
  int targetWedge;
  int rotDir;
  float tiltX;
  float tiltY;
  float spinAngle;
  float rotAngle;
  // Where the smoothing passes are summed; the widget's framebuffer has no accumulation buffer.
  AccumulationBuffer accumulation;

protected:
  float aspect();

private:
  // numWedges and numSecWedges within 0 to 20.
  int primaryCount() const;
  int secondaryCount() const;
};
