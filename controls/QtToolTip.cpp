#include "controls/QtToolTip.h"

#include "platform/modal/RichTextGuard.h"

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
  // Rich text that the registering code built, each outside part escaped.
  bool built = false;
};

// The tips registered per widget; a widget's entries go with it.
QHash<QWidget const*, QList<Tip>>& registry()
{
  static QHash<QWidget const*, QList<Tip>> tips;
  return tips;
}

// The first tip registered for the widget over the point; null when none.
Tip const* tipAt(QWidget const* widget, QPoint const& point)
{
  auto const registered = registry().constFind(widget);
  if (registered == registry().constEnd())
    return nullptr;
  for (Tip const& tip : *registered)
    if (tip.rect.contains(point))
      return &tip;
  return nullptr;
}

void showTip(QWidget* widget, QRect const& rect, Tip const& tip)
{
  if (tip.built)
    RichTextGuard::ShowBuiltToolTip(widget->mapToGlobal(rect.center()), tip.text, widget, rect);
  else
    QToolTip::showText(widget->mapToGlobal(rect.center()), tip.text, widget, rect);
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
  registerTip(rect, text, false);
}

void QtToolTip::addBuiltTip(QRect const& rect, QString const& html)
{
  registerTip(rect, html, true);
}

void QtToolTip::registerTip(QRect const& rect, QString const& text, bool built)
{
  if (!m_widget)
    return;
  bool const first = !registry().contains(m_widget);
  QList<Tip>& tips = registry()[m_widget];
  for (Tip& tip : tips)
    if (tip.rect == rect) {
      tip.text = text;
      tip.built = built;
      return;
    }
  tips.append(Tip{rect, text, built});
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
  Tip const* const tip = tipAt(widget, point);
  return tip ? tip->text : QString();
}

void QtToolTip::maybeTip(QPoint const& position)
{
  Q_UNUSED(position);
  Tip const* const registered = tipAt(m_widget, m_rect.topLeft());
  Tip const tip = registered ? *registered : Tip{m_rect, QString(), false};
  if (!m_rect.isValid())
    return;
  showTip(m_widget, m_rect, tip);
  registerTip(m_rect, tip.text, tip.built);
}

bool QtToolTip::eventFilter(QObject* object, QEvent* event)
{
  if (object == m_widget && event->type() == QEvent::ToolTip) {
    QPoint const at = static_cast<QHelpEvent*>(event)->pos();
    Tip const* const registered = tipAt(m_widget, at);
    if (registered && !registered->text.isNull()) {
      showTip(m_widget, registered->rect, *registered);
    } else {
      maybeTip(at);
    }
    return true;
  }
  return QObject::eventFilter(object, event);
}
