#include "platform/fidrel/QtThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>

QtThread::QtThread(Work work, void const* argument, QObject* receiver, QEvent* event, QSemaphore* semaphore)
  : mWork(std::move(work)), mArgument(argument), mReceiver(receiver), mEvent(event), mSemaphore(semaphore)
{
}

QtThread* QtThread::StartWork(Work work, void const* argument, QObject* receiver, QEvent* event,
                              QSemaphore* semaphore, bool startNow, bool selfDeleting)
{
  auto* const thread = new QtThread(std::move(work), argument, receiver, event, semaphore);
  if (selfDeleting)
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  if (startNow)
    thread->start();
  return thread;
}

void QtThread::Destroy(QtThread*& thread)
{
  if (!thread)
    return;
  thread->wait();
  delete thread;
  thread = nullptr;
}

QtThread::~QtThread()
{
  wait();
  // Never posted: the thread was never started.
  delete mEvent;
}

void QtThread::run()
{
  mWork(mArgument);
  QEvent* const event = mEvent;
  mEvent = nullptr;
  if (event)
    QCoreApplication::postEvent(mReceiver, event);
  if (mSemaphore)
    mSemaphore->release();
}
