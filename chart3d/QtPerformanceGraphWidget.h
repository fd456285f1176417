#pragma once
#include "chart3d/glPerfGraph.h"

#include <QOpenGLWidget>
#include <QString>
#include <QStringList>

class QMouseEvent;
class QTimer;

// The Qt widget of the performance chart: it owns the renderer, hands it the chart's data, turns
// clicks into picks, animates the turn of the primary ring that a click starts (20 degrees every
// 50 ms), and emits drillDownRequested when the member double-clicks the core or the primary ring.
// A fresh widget shows the demonstration chart.
class QtPerformanceGraphWidget : public QOpenGLWidget
{
  Q_OBJECT

public:
  explicit QtPerformanceGraphWidget(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtPerformanceGraphWidget() override;

  // n wedges (at most the renderer's 20 are taken); status holds five rows of 20 codes: rows 0 to 3
  // the core quadrants (CASH, CUSTOMERS, RETURN, GROWTH) while wedge i is at the front, row 4 the
  // wedges' own codes. Neither setter repaints: the caller follows them with resetGraph().
  void setPrimaryRing(int n, QStringList names, int (*status)[createGraph::kMaxWedges], QStringList tips);
  void setSecondaryRing(int n, QStringList names, int* status, QStringList tips);

  glPerfGraph perfGraph;
  // 1 while picks are accepted: from every still paint until the first frame of a turn.
  int inputReady;
  bool animationRunning;
  bool barMoving;
  bool barReturning;
  int rotationClosing;
  int rebuildPending;
  float animProgress;
  float graphicsQuality;
  QTimer* animTimer;

public slots:
  void resetGraph();
  void setBckgrndColor(int color);
  void setCore(int coreRender);
  void setCore(int coreRender, QStringList pCoreTip);
  void setGraphicsQuality(int smthqlty);
  void setRingNum(int ringnum);
  void setupDemoGraph();

signals:
  // The front wedge's label, and "Cash", "Customers", "Return" or "Growth" for a core quadrant or
  // the empty text for a primary wedge.
  void drillDownRequested(QString wedge, QString core);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

private:
  void paintAnimationFrame();
  void paintStill();
  void noteButton(QMouseEvent const* event);
};
