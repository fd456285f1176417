#include "skillsdk/QtRequestMessage.h"

#include "skillsdk/SkillSetManager.h"

#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "network/HTTPexception.h"
#include "objects/model/GOODSinOut.h"
#include "objectwidgets/SmartEvent.h"
#include "session/MemberProfile.h"
#include "utility/CallBack.h"
#include "utility/XString2XStringMap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <mutex>

SMART_CLASS_REGISTRATION(QtRequestMessage, false, 2)

char const* const QtRequestMessage::kNotifyEventID = "NotifyEventID";
char const* const QtRequestMessage::kTarget = "Target";

// The window to tell, shared with the watch on its destruction, which clears it under the lock.
struct QtRequestMessage::Target
{
  std::mutex lock;
  QObject* object = nullptr;
  QMetaObject::Connection watch;
};

namespace
{
// One hand-over of an event to the outbox's callback.
struct EventPosting
{
  QtRequestMessage* message;
  QEvent* event;
  bool posted = false;
};
} // namespace

// The outbox runs it when the message is not cancelled.
class QtRequestMessagePoster
{
public:
  static void Run(void const* data)
  {
    auto* const posting = static_cast<EventPosting*>(const_cast<void*>(data));
    posting->posted = posting->message->postEvent(posting->event);
  }
};

QtRequestMessage::QtRequestMessage() : RequestMessage(self_class), targetSlot(std::make_shared<Target>())
{
}

QtRequestMessage::QtRequestMessage(class_descriptor& descriptor)
    : RequestMessage(descriptor), targetSlot(std::make_shared<Target>())
{
}

QtRequestMessage::QtRequestMessage(class_descriptor& descriptor, QObject* target, int number)
    : RequestMessage(descriptor), eventNumber(number), targetSlot(std::make_shared<Target>())
{
  watch(target);
}

QtRequestMessage::QtRequestMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : RequestMessage(handle, descriptor, n), targetSlot(std::make_shared<Target>())
{
}

QtRequestMessage::~QtRequestMessage()
{
  QMetaObject::Connection watching;
  {
    std::lock_guard<std::mutex> guard(targetSlot->lock);
    watching = targetSlot->watch;
  }
  QObject::disconnect(watching);
}

bool QtRequestMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kNotifyEventID, eventNumber) && out.write(kTarget, storedTarget);
}

void QtRequestMessage::watch(QObject* target)
{
  if (!target)
    return;
  targetSlot->object = target;
  std::weak_ptr<Target> const slot = targetSlot;
  targetSlot->watch = QObject::connect(target, &QObject::destroyed, [slot] {
    if (std::shared_ptr<Target> const alive = slot.lock()) {
      std::lock_guard<std::mutex> guard(alive->lock);
      alive->object = nullptr;
    }
  });
}

void QtRequestMessage::addressToSelf()
{
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  setSender(member);
  setRecipient(member);
}

void QtRequestMessage::cancelRequestsFor(void const* object)
{
  QMetaObject::Connection watching;
  {
    std::lock_guard<std::mutex> guard(targetSlot->lock);
    if (targetSlot->object != object)
      return;
    targetSlot->object = nullptr;
    watching = targetSlot->watch;
    clearNotifyTarget();
  }
  QObject::disconnect(watching);
}

void QtRequestMessage::handTargetTo(QtRequestMessage& copy) const
{
  // Held throughout, so that the target cannot finish going away before the copy watches it.
  std::lock_guard<std::mutex> guard(targetSlot->lock);
  if (!targetSlot->object || !isNotifyingTarget())
    return;
  std::lock_guard<std::mutex> copying(copy.targetSlot->lock);
  copy.watch(targetSlot->object);
}

bool QtRequestMessage::testTarget(bool (*test)(QObject const* target)) const
{
  std::lock_guard<std::mutex> guard(targetSlot->lock);
  return targetSlot->object && isNotifyingTarget() && test(targetSlot->object);
}

bool QtRequestMessage::hasTarget() const
{
  std::lock_guard<std::mutex> guard(targetSlot->lock);
  return targetSlot->object && isNotifyingTarget();
}

bool QtRequestMessage::sendObjectToTarget(xcptref<SmartObject> object, XString2XStringMap const& values)
{
  QtAVevent* event = nullptr;
  {
    std::lock_guard<std::mutex> guard(targetSlot->lock);
    if (!targetSlot->object || !isNotifyingTarget())
      return false;
    if (object) {
      auto* const withObject = new SmartEvent(eventNumber);
      withObject->setObjectRef(object);
      event = withObject;
    } else {
      event = new QtAVevent(eventNumber);
    }
    XMapIter it = values.getStartPosition();
    while (!it.isNull()) {
      char const* key = nullptr;
      char const* value = nullptr;
      values.getNextAssoc(it, &key, &value);
      event->setAttributeValue(key, value ? value : "");
    }
  }
  return post(event);
}

bool QtRequestMessage::sendObjectToTarget(xcptref<SmartObject> object)
{
  return sendObjectToTarget(object, XString2XStringMap(127));
}

bool QtRequestMessage::sendObjectToTarget(xcptref<SmartObject> object, char const* key1, char const* value1,
                                          char const* key2, char const* value2, char const* key3,
                                          char const* value3)
{
  XString2XStringMap values(127);
  std::pair<char const*, char const*> const pairs[] = {{key1, value1}, {key2, value2}, {key3, value3}};
  for (auto const& [key, value] : pairs)
    if (key && value)
      values.setAt(key, value);
  return sendObjectToTarget(object, values);
}

bool QtRequestMessage::notifyTarget()
{
  return sendObjectToTarget(nullptr);
}

bool QtRequestMessage::notifyTarget(char const* key1, char const* value1, char const* key2, char const* value2,
                                    char const* key3, char const* value3)
{
  return sendObjectToTarget(nullptr, key1, value1, key2, value2, key3, value3);
}

bool QtRequestMessage::notifyTarget(XString2XStringMap const& values)
{
  return sendObjectToTarget(nullptr, values);
}

void QtRequestMessage::reportError(char const* message, char const* title, int32_t number)
{
  QEvent* event = nullptr;
  {
    std::lock_guard<std::mutex> guard(targetSlot->lock);
    if (targetSlot->object && isNotifyingTarget())
      event = new QtErrorEvent(message, number == -1 ? kErrorEvent : number, title);
  }
  if (event)
    post(event);
}

void QtRequestMessage::reportError(HTTPexception const& error, char const* title, int32_t number)
{
  reportError(error.what(), title, number);
}

bool QtRequestMessage::postEvent(QEvent* event)
{
  std::lock_guard<std::mutex> guard(targetSlot->lock);
  if (!targetSlot->object || !isNotifyingTarget()) {
    delete event;
    return false;
  }
  QCoreApplication::postEvent(targetSlot->object, event);
  return true;
}

bool QtRequestMessage::post(QEvent* event)
{
  EventPosting posting{this, event};
  CallBack callback(&QtRequestMessagePoster::Run, &posting);
  bool ran = true;
  if (Outbox::IsInstantiated())
    ran = Outbox::Get().executeCallbackIfNotCanceled(xcptref<SmartObject>(this), callback);
  else
    callback.execute();
  if (!ran)
    delete event;
  return posting.posted;
}
