#include "network/NetworkWait.h"

#include "platform/odb/metaobject.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include <exception>
#include <thread>

namespace {

// The wait cursor for the length of a scope, where there is a screen to show it on.
class WaitCursor
{
public:
  WaitCursor() : shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
  {
    if (shown)
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~WaitCursor()
  {
    if (shown)
      QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(WaitCursor const&) = delete;
  WaitCursor& operator=(WaitCursor const&) = delete;

private:
  bool const shown;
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
    WaitCursor const cursor;
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
  }
  exchanging.join();
  if (failure)
    std::rethrow_exception(failure);
}
