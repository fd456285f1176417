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

#include <exception>
#include <thread>

namespace {

// Notes the widget that the member's last click or key went to, which is the one whose request
// waits when that input starts one; made with the application.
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

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    QEvent::Type const type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress) &&
        watched->isWidgetType())
      target = static_cast<QWidget*>(watched);
    return false;
  }

private:
  QPointer<QWidget> target;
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

// For the length of a scope, the widget whose request waits takes no input and shows the wait
// cursor; every other window goes on as before. A widget held already (a request of its own that
// waits further out) is left as it is.
class HeldWidget
{
public:
  HeldWidget() : held(waitingWidget())
  {
    if (!held || held->testAttribute(Qt::WA_ForceDisabled)) {
      held = nullptr;
      return;
    }
    hadCursor = held->testAttribute(Qt::WA_SetCursor);
    if (hadCursor)
      cursor = held->cursor();
    QWidget* const focus = QApplication::focusWidget();
    if (focus && (focus == held || held->isAncestorOf(focus)))
      focused = focus;
    held->setCursor(Qt::WaitCursor);
    held->setEnabled(false);
  }
  ~HeldWidget()
  {
    if (!held)
      return;
    held->setEnabled(true);
    if (hadCursor)
      held->setCursor(cursor);
    else
      held->unsetCursor();
    // The member's cursor goes back where it was, unless he went on in another window meanwhile.
    QWidget* const now = QApplication::focusWidget();
    if (focused && focused->isEnabled() && (!now || now->window() == focused->window()))
      focused->setFocus(Qt::OtherFocusReason);
  }
  HeldWidget(HeldWidget const&) = delete;
  HeldWidget& operator=(HeldWidget const&) = delete;

private:
  QPointer<QWidget> held;
  QPointer<QWidget> focused;
  bool hadCursor = false;
  QCursor cursor;
};

} // namespace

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
