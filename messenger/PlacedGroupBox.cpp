/*
 * Computes the size hint as the largest of a fixed minimum, the title's room and the children's
 * extent.
 */
#include "messenger/PlacedGroupBox.h"

#include <QFontMetrics>

PlacedGroupBox::PlacedGroupBox(QWidget* parent)
  : QGroupBox(parent)
{
}

PlacedGroupBox::~PlacedGroupBox() = default;

QSize PlacedGroupBox::sizeHint() const
{
  QFontMetrics const metrics(font());
  int const xx = metrics.horizontalAdvance(QStringLiteral("xx"));
  QSize hint = QSize(100, 50).expandedTo(QSize(metrics.horizontalAdvance(title()) + 2 * xx, metrics.height() + xx));
  // Children at (10, 20) spanning 200 by 80 ask for 220 by 120.
  QRect const children = childrenRect();
  if (!children.isNull())
    hint = hint.expandedTo(QSize(children.width() + 2 * children.x(), children.height() + 2 * children.y()));
  return hint;
}
