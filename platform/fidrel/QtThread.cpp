#include "platform/fidrel/QtThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <QtGlobal>

#include <exception>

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
  // An exception that left the thread would end the whole program (a refused commit on a full
  // disk, a lost connection): the work ends alone, and its receiver still learns of its end.
  try {
    mWork(mArgument);
  } catch (std::exception const& failure) {
    qCritical("The work of a thread failed: %s", failure.what());
  } catch (...) {
    qCritical("The work of a thread failed");
  }
  QEvent* const event = mEvent;
  mEvent = nullptr;
  if (event)
    QCoreApplication::postEvent(mReceiver, event);
  if (mSemaphore)
    mSemaphore->release();
}
