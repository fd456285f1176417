/*
 * Nests the chart in the frame and the frame in the container, with one helper laying out both
 * levels so that each child stretches to fill its parent. Qt's parent ownership then deletes the
 * whole tree with the container.
 */
#include "chart3d/QtPerformanceGraph.h"

#include "chart3d/QtPerformanceGraphWidget.h"

#include <QFrame>
#include <QHBoxLayout>

namespace
{
// 0x32: a panel with a sunken shadow.
constexpr int kFrameStyle = QFrame::Panel | QFrame::Sunken;
constexpr int kGap = 2;

// The new layout belongs to owner, which must not have one already.
QHBoxLayout* frameLayout(QWidget* owner, char const* name, QWidget* content)
{
  auto* layout = new QHBoxLayout(owner);
  layout->setObjectName(QLatin1String(name));
  layout->setContentsMargins(kGap, kGap, kGap, kGap);
  layout->setSpacing(kGap);
  layout->addWidget(content, 1);
  return layout;
}
} // namespace

QtPerformanceGraph::QtPerformanceGraph(QWidget* parent, char const* name) : QWidget(parent), graphWidget(nullptr)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("frame1"));
  frame->setFrameStyle(kFrameStyle);
  frame->setLineWidth(kGap);
  graphWidget = new QtPerformanceGraphWidget(frame, "perfgraph1");
  frameLayout(frame, "flayout1", graphWidget);
  frameLayout(this, "flayout2", frame);
}
