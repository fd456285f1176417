#include "platform/modal/HeldKeyGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace
{
// The keys that answer a window: its default button, its close.
bool answers(int key)
{
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}
} // namespace

HeldKeyGuard::HeldKeyGuard(QWidget& window) : window(&window)
{
  // The application's filter: the keys go to the widget with the focus, anywhere in the window.
  QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
  QEvent::Type const type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
      !watched->isWidgetType())
    return false;
  auto const* const key = static_cast<QKeyEvent const*>(event);
  auto* const widget = static_cast<QWidget*>(watched);
  if (!answers(key->key()) || !window || (widget != window && !window->isAncestorOf(widget)))
    return false;
  if (!key->isAutoRepeat()) {
    if (type == QEvent::KeyPress)
      pressedHere.insert(key->key());
    else if (type == QEvent::KeyRelease)
      pressedHere.remove(key->key());
    return false;
  }
  return !pressedHere.contains(key->key());
}
