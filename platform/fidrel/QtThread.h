#pragma once
// A thread that runs one member function of an object and then hands a prepared event to a
// receiver, so that a window can do slow work (a server request) off the GUI thread and learn of
// its end in its own event handler.
//
// The thread owns the event until it posts it; after that it belongs to Qt's event queue. An event
// that was never posted (the thread was never started) is freed with the thread. The receiver
// must outlive the thread: a window that starts one waits for it (wait, or Destroy) before it goes.
#include "utility/XObject.h"

#include <QThread>

#include <functional>
#include <type_traits>

class QEvent;
class QSemaphore;

class QtThread : public QThread
{
public:
  // Makes a thread that calls (object->*method)(argument), then posts event to receiver and, when
  // one is given, releases the semaphore once. With startNow the thread starts at once, else at
  // start(); with selfDeleting it deletes itself once it has finished, and the caller must not
  // Destroy it. The method is called on the object's own class, never through a base.
  template <typename Object>
  static QtThread* Start(Object* object, void (Object::*method)(void const*), void const* argument,
                         QObject* receiver, QEvent* event, QSemaphore* semaphore, bool startNow, bool selfDeleting)
  {
    static_assert(std::is_base_of_v<XObject, Object>, "the object of a thread's method is an XObject");
    return StartWork([object, method](void const* given) { (object->*method)(given); }, argument, receiver, event,
                     semaphore, startNow, selfDeleting);
  }
  // Waits for the thread to finish, deletes it and nulls the pointer; nothing for null.
  static void Destroy(QtThread*& thread);

  ~QtThread() override;

  bool running() const { return isRunning(); }

protected:
  void run() override;

private:
  using Work = std::function<void(void const* argument)>;

  static QtThread* StartWork(Work work, void const* argument, QObject* receiver, QEvent* event,
                             QSemaphore* semaphore, bool startNow, bool selfDeleting);
  QtThread(Work work, void const* argument, QObject* receiver, QEvent* event, QSemaphore* semaphore);

  Work mWork;
  void const* mArgument;
  QObject* mReceiver;
  QEvent* mEvent;
  QSemaphore* mSemaphore;
};
