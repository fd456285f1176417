#include "skillsdk/AnswerTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

AnswerTarget::Slot::~Slot()
{
  QObject::disconnect(watch);
}

AnswerTarget::AnswerTarget() : slot(std::make_shared<Slot>())
{
}

AnswerTarget::AnswerTarget(QObject* window) : AnswerTarget()
{
  if (!window)
    return;
  slot->window = window;
  std::weak_ptr<Slot> const watched = slot;
  // Runs on the thread that destroys the window, before the window's posted events are dropped.
  slot->watch = QObject::connect(window, &QObject::destroyed, [watched] {
    if (std::shared_ptr<Slot> const alive = watched.lock()) {
      std::lock_guard<std::mutex> guard(alive->lock);
      alive->window = nullptr;
    }
  });
}

bool AnswerTarget::post(QEvent* event) const
{
  std::lock_guard<std::mutex> guard(slot->lock);
  if (!slot->window) {
    delete event;
    return false;
  }
  QCoreApplication::postEvent(slot->window, event);
  return true;
}

bool AnswerTarget::isAlive() const
{
  std::lock_guard<std::mutex> guard(slot->lock);
  return slot->window != nullptr;
}

bool AnswerTarget::test(bool (*check)(QObject const* window)) const
{
  std::lock_guard<std::mutex> guard(slot->lock);
  return slot->window && check(slot->window);
}

bool AnswerTarget::holds(void const* object) const
{
  std::lock_guard<std::mutex> guard(slot->lock);
  return slot->window && slot->window == object;
}

void AnswerTarget::forget()
{
  QMetaObject::Connection watching;
  {
    std::lock_guard<std::mutex> guard(slot->lock);
    slot->window = nullptr;
    watching = slot->watch;
  }
  QObject::disconnect(watching);
}

bool AnswerTarget::forgetIf(void const* object)
{
  if (!object || !holds(object))
    return false;
  forget();
  return true;
}
