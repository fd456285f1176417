#pragma once
// The chart renderer in a QOpenGLWidget, called in the order the chart widget calls it.
#include "chart3d/glPerfGraph.h"

#include <QOpenGLWidget>

class ChartView : public QOpenGLWidget
{
public:
  ChartView()
  {
    graph.update(this);
    graph.smoothQuality = 1;
  }

  ~ChartView() override
  {
    makeCurrent();
    graph.cleanup();
    graph.fontCleanup();
    doneCurrent();
  }

  // The widget's window point of a model point (x, y) in a square view.
  QPoint pointOf(double x, double y) const
  {
    return QPoint(int((x + 3) / 6 * width()), int((3 - y) / 6 * height()));
  }

  glPerfGraph graph;

protected:
  void initializeGL() override
  {
    graph.initGL();
    graph.createPerformanceGraph();
  }

  void resizeGL(int width, int height) override { graph.resizeGL(width, height); }

  void paintGL() override
  {
    glClear(GL_COLOR_BUFFER_BIT);
    graph.paintGL(3);
    if (graph.smoothQuality != 1)
      graph.accumulation.returnResult(1.0f);
  }
};
