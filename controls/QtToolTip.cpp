#include "controls/QtToolTip.h"

#include <QHash>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace
{
struct Tip
{
  QRect rect;
  QString text;
};

// The tips registered per widget; a widget's entries go with it.
QHash<QWidget const*, QList<Tip>>& registry()
{
  static QHash<QWidget const*, QList<Tip>> tips;
  return tips;
}

void showTip(QWidget* widget, QRect const& rect, QString const& text)
{
  QToolTip::showText(widget->mapToGlobal(rect.center()), text, widget, rect);
}
} // namespace

QtToolTip::QtToolTip(QWidget* widget)
  : QObject(widget)
  , m_widget(widget)
{
  if (widget)
    widget->installEventFilter(this);
}

QtToolTip::~QtToolTip() = default;

void QtToolTip::setRect(QRect const& rect)
{
  if (rect.left() <= rect.right() && rect.top() <= rect.bottom())
    m_rect = rect;
}

QRect QtToolTip::rect() const
{
  return m_rect;
}

void QtToolTip::addTip(QRect const& rect, QString const& text)
{
  if (!m_widget)
    return;
  bool const first = !registry().contains(m_widget);
  QList<Tip>& tips = registry()[m_widget];
  for (Tip& tip : tips)
    if (tip.rect == rect) {
      tip.text = text;
      return;
    }
  tips.append(Tip{rect, text});
  if (first)
    QObject::connect(m_widget, &QObject::destroyed, [widget = m_widget] { registry().remove(widget); });
}

void QtToolTip::removeTips()
{
  // The entry stays, so that the widget's end is watched once.
  auto const registered = registry().find(m_widget);
  if (registered != registry().end())
    registered->clear();
}

QString QtToolTip::TextFor(QWidget* widget, QPoint const& point)
{
  for (Tip const& tip : registry().value(widget))
    if (tip.rect.contains(point))
      return tip.text;
  return QString();
}

void QtToolTip::maybeTip(QPoint const& position)
{
  Q_UNUSED(position);
  QString const text = TextFor(m_widget, m_rect.topLeft());
  if (!m_rect.isValid())
    return;
  showTip(m_widget, m_rect, text);
  addTip(m_rect, text);
}

bool QtToolTip::eventFilter(QObject* object, QEvent* event)
{
  if (object == m_widget && event->type() == QEvent::ToolTip) {
    QPoint const at = static_cast<QHelpEvent*>(event)->pos();
    QString const registered = TextFor(m_widget, at);
    if (!registered.isNull()) {
      for (Tip const& tip : registry().value(m_widget))
        if (tip.rect.contains(at)) {
          showTip(m_widget, tip.rect, tip.text);
          break;
        }
    } else {
      maybeTip(at);
    }
    return true;
  }
  return QObject::eventFilter(object, event);
}
