#include "controls/QtMetalStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

char const* const QtMetalStyle::kMetalStyleBackground = "#DADAE6";
char const* const QtMetalStyle::kListBoxBackground = "#DBEAF5";

QtMetalStyle::QtMetalStyle()
  : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
}

QtMetalStyle::~QtMetalStyle() = default;

QColor QtMetalStyle::ColorLine(QColor const& from, QColor const& to, int i, int n)
{
  if (n == 0)
    return from;
  // 64 bits: i * i alone passes 2^31 on a large widget.
  qint64 const weight = qint64(i) * i;
  qint64 const whole = qint64(n) * n;
  auto blend = [&](int start, int end) { return int(start + (end - start) * weight / whole); };
  return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()), blend(from.blue(), to.blue()));
}

void QtMetalStyle::DrawBackGradient(QPainter* painter, QWidget const* widget, QRect const& rect)
{
  QColor const background = widget->palette().color(widget->backgroundRole());
  if (background == QColor(Qt::white))
    DrawBackGradient(Qt::white, QColor(199, 220, 239), painter, widget, rect);
  else
    DrawBackGradient(background, background.darker(150), painter, widget, rect);
}

void QtMetalStyle::DrawBackGradient(QColor const& from, QColor const& to, QPainter* painter, QWidget const* widget,
                                    QRect const& rect)
{
  if (!painter || !widget || rect.isEmpty())
    return;
  QPointF const origin = painter->combinedTransform().map(-painter->brushOrigin());
  int const offset = qRound(origin.x()) + qRound(origin.y());
  int const span = widget->width() + widget->height();
  int const width = rect.width();
  int const height = rect.height();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setClipRect(rect, Qt::IntersectClip);
  // One line per diagonal x + y = rect.x + rect.y + i, coloured by where that diagonal lies in the widget.
  for (int i = 0; i < width + height; ++i) {
    QPoint const start = i < height ? QPoint(rect.x(), rect.y() + i) : QPoint(rect.x() + i - height, rect.bottom() + 1);
    QPoint const end = i < width ? QPoint(rect.x() + i, rect.y()) : QPoint(rect.right() + 1, rect.y() + i - width);
    painter->setPen(QPen(ColorLine(from, to, start.x() + start.y() + offset, span), 1));
    painter->drawLine(start, end);
  }
  painter->restore();
}
