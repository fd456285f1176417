#include "platform/modal/HeldKeyGuard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace
{
// The keys that answer a window: its default button, its close.
bool answers(int key)
{
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// The codes of the keys down now, as the X server tells; none on another platform.
QSet<quint32> keysDownNow()
{
  QSet<quint32> down;
  auto* const application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* const x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
  if (!connection)
    return down;
  xcb_query_keymap_reply_t* const keymap = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
  if (!keymap)
    return down;
  for (quint32 code = 0; code < 256; ++code)
    if (keymap->keys[code / 8] & (1u << (code % 8)))
      down.insert(code);
  std::free(keymap);
  return down;
}
} // namespace

HeldKeyGuard::HeldKeyGuard(QWidget& window) : window(&window), downFromBefore(keysDownNow())
{
  // The application's filter: the keys go to the widget with the focus, anywhere in the window.
  QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
  QEvent::Type const type = event->type();
  if (!window || !watched->isWidgetType())
    return false;
  auto* const widget = static_cast<QWidget*>(watched);
  if (widget != window && !window->isAncestorOf(widget))
    return false;
  // A key released while another window had the input is released for this one too.
  if (type == QEvent::WindowActivate && widget == window && !downFromBefore.isEmpty())
    downFromBefore.intersect(keysDownNow());
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  auto const* const key = static_cast<QKeyEvent const*>(event);
  if (!answers(key->key()))
    return false;
  if (type == QEvent::KeyRelease) {
    if (key->isAutoRepeat())
      return false;
    pressedHere.remove(key->key());
    // The X server sends each repeat as a release and a press; the toolkit takes the first pair a
    // window gets for a real one. The server knows whether the key is up.
    if (downFromBefore.contains(key->nativeScanCode()) && !keysDownNow().contains(key->nativeScanCode()))
      downFromBefore.remove(key->nativeScanCode());
    return false;
  }
  if (key->isAutoRepeat())
    return !pressedHere.contains(key->key());
  if (downFromBefore.contains(key->nativeScanCode()))
    return true;
  if (type == QEvent::KeyPress)
    pressedHere.insert(key->key());
  return false;
}
