#include "network/NetworkWait.h"

#include "platform/odb/metaobject.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace {

bool isInput(QEvent::Type type)
{
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TabletPress:
  case QEvent::TabletRelease:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return true;
  default:
    return false;
  }
}

// Watches the member's input, made with the application: notes the widget that his last click or
// key went to, which is the one whose request waits when that input starts one, and keeps his
// input away from the widgets held while their requests wait. Holding a widget changes nothing of
// it (disabling it would take its focus and close an editor open in it, which acts at once).
class InputWatch : public QObject
{
public:
  using QObject::QObject;

  static QWidget* lastTarget() { return watch ? watch->target.data() : nullptr; }
  static void Watch()
  {
    watch = new InputWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
  }
  // Holds the widget until Release; false without a watch.
  static bool Hold(QWidget* widget)
  {
    if (!watch)
      return false;
    std::erase_if(watch->held, [](QPointer<QWidget> const& each) { return each.isNull(); });
    watch->held.push_back(widget);
    return true;
  }
  // Whether a widget held is the widget, one inside it or one around it.
  static bool holdsAt(QWidget const* widget)
  {
    if (!watch || !widget)
      return false;
    return std::any_of(watch->held.begin(), watch->held.end(), [widget](QPointer<QWidget> const& each) {
      return each && (each == widget || widget->isAncestorOf(each) || each->isAncestorOf(widget));
    });
  }
  static void Release(QWidget* widget)
  {
    if (!watch)
      return;
    auto const found = std::find(watch->held.begin(), watch->held.end(), widget);
    if (found != watch->held.end())
      watch->held.erase(found);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    QEvent::Type const type = event->type();
    // A window of the window system's close button while its request waits.
    bool const closing = type == QEvent::Close && event->spontaneous();
    if ((!isInput(type) && !closing) || !watched->isWidgetType())
      return false;
    auto* const widget = static_cast<QWidget*>(watched);
    for (QPointer<QWidget> const& each : held)
      if (each && (each == widget || each->isAncestorOf(widget))) {
        // Taken, so that no shortcut acts in its place.
        event->accept();
        if (closing)
          event->ignore();
        return true;
      }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress)
      target = widget;
    return false;
  }

private:
  QPointer<QWidget> target;
  std::vector<QPointer<QWidget>> held;
  static inline QPointer<InputWatch> watch;
};

void watchInput()
{
  InputWatch::Watch();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchInput)

namespace {

// The widget whose request waits: in a main window, the page of a tab widget that the member's
// last input went to, so that the other tabs stay usable; else the window he works in (all of a
// dialog, whose buttons lie outside its pages); null without one.
QWidget* waitingWidget()
{
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  QWidget* working = InputWatch::lastTarget();
  // A menu's popup has closed by the time its command runs: the window it belongs to is active.
  if (working && (!working->isVisible() || working->window()->windowType() == Qt::Popup))
    working = nullptr;
  if (!working)
    working = QApplication::activeModalWidget();
  if (!working)
    working = QApplication::focusWidget();
  if (!working)
    working = QApplication::activeWindow();
  if (!working)
    return nullptr;
  if (!qobject_cast<QMainWindow*>(working->window()))
    return working->window();
  for (QWidget* widget = working; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    QWidget* const parent = widget->parentWidget();
    if (qobject_cast<QStackedWidget*>(parent) && qobject_cast<QTabWidget*>(parent->parentWidget()))
      return widget;
  }
  return working->window();
}

// For the length of a scope, the widget whose request waits takes none of the member's input and
// shows the wait cursor; every other window goes on as before.
class HeldWidget
{
public:
  HeldWidget() : held(waitingWidget())
  {
    if (!held || !InputWatch::Hold(held)) {
      held = nullptr;
      return;
    }
    hadCursor = held->testAttribute(Qt::WA_SetCursor);
    if (hadCursor)
      cursor = held->cursor();
    held->setCursor(Qt::WaitCursor);
  }
  ~HeldWidget()
  {
    if (!held)
      return;
    InputWatch::Release(held);
    if (hadCursor)
      held->setCursor(cursor);
    else
      held->unsetCursor();
  }
  HeldWidget(HeldWidget const&) = delete;
  HeldWidget& operator=(HeldWidget const&) = delete;

private:
  QPointer<QWidget> held;
  bool hadCursor = false;
  QCursor cursor;
};

} // namespace

QWidget* NetworkWait::LastInputTarget()
{
  return InputWatch::lastTarget();
}

bool NetworkWait::IsWaitingAt(QWidget const* widget)
{
  return InputWatch::holdsAt(widget);
}

bool NetworkWait::OnEventLoopThread()
{
  QCoreApplication const* const application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

void NetworkWait::Run(std::function<void()> const& exchange)
{
  if (!OnEventLoopThread() || cache_manager::in_transaction()) {
    exchange();
    return;
  }
  QEventLoop waiting;
  std::exception_ptr failure;
  std::thread exchanging([&] {
    try {
      exchange();
    } catch (...) {
      failure = std::current_exception();
    }
    // Delivered by whichever loop of this thread runs then, also one begun meanwhile.
    QMetaObject::invokeMethod(&waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
  });
  {
    HeldWidget const held;
    waiting.exec();
  }
  exchanging.join();
  if (failure)
    std::rethrow_exception(failure);
}
