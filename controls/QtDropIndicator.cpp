#include "controls/QtDropIndicator.h"

#include <QPainter>

QtDropIndicator::QtDropIndicator(QWidget* parent, char const* name)
  : QWidget(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setFixedHeight(2);
}

QtDropIndicator::~QtDropIndicator() = default;

void QtDropIndicator::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setPen(Qt::red);
  painter.drawLine(0, 0, width(), 0);
  painter.drawLine(0, 1, width(), 1);
}
