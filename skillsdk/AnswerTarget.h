#pragma once
// A window that work on another thread answers by posting events. The window is held only while it
// lives: when it is destroyed it is forgotten under the target's lock, and an event posted after
// that is deleted instead of reaching a freed object. Copies share one target, so a worker's
// callback can carry a copy while the window keeps its own; forget() on any copy silences all.
#include <QMetaObject>

#include <memory>
#include <mutex>

class QEvent;
class QObject;

class AnswerTarget
{
public:
  AnswerTarget();
  explicit AnswerTarget(QObject* window);

  // Posts the event to the window while it lives and deletes it otherwise; whether it was posted.
  bool post(QEvent* event) const;
  // Whether a window is still to be told.
  bool isAlive() const;
  // The check's answer for the window, run under the lock that keeps it from going away
  // meanwhile; false once forgotten.
  bool test(bool (*check)(QObject const* window)) const;
  // Whether the window held is this object (false once forgotten).
  bool holds(void const* object) const;
  // Nothing is posted from now on.
  void forget();
  // Forgets the window when it is this object; whether it was.
  bool forgetIf(void const* object);

private:
  struct Slot
  {
    ~Slot();

    mutable std::mutex lock;
    QObject* window = nullptr;
    QMetaObject::Connection watch;
  };

  std::shared_ptr<Slot> slot;
};
