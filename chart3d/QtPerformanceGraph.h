#pragma once
#include <QWidget>

class QtPerformanceGraphWidget;

// The widget that forms place for the performance chart: a sunken panel framing one chart widget,
// with 2-pixel margins inside and outside the frame.
class QtPerformanceGraph : public QWidget
{
  Q_OBJECT

public:
  explicit QtPerformanceGraph(QWidget* parent = nullptr, char const* name = nullptr);

  // The chart, "perfgraph1".
  QtPerformanceGraphWidget* graphWidget;
};
