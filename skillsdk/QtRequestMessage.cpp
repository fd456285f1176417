/*
 * Carries the answer of a queued request back to the window that asked. The send, notify and
 * report functions build an event and pass it to post(), which has the outbox run a callback
 * unless the message was cancelled; the callback ends in postEvent(), which gives the event to the
 * target. Two things can silence a request at any time: the base's notify flag being cleared and
 * the target going away, so both are checked again at the last step.
 */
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

#include <QEvent>

SMART_CLASS_REGISTRATION(QtRequestMessage, false, 2)

char const* const QtRequestMessage::kNotifyEventID = "NotifyEventID";
char const* const QtRequestMessage::kTarget = "Target";
char const* const QtRequestMessage::kAnswersWindow = "AnswersWindow";

namespace
{
// One hand-over of an event to the outbox's callback.
struct EventPosting
{
  QtRequestMessage* message;
  QEvent* event;
  // Stays false when the callback never runs, so a cancelled message counts as not posted.
  bool posted = false;
};
} // namespace

// The outbox runs it when the message is not cancelled.
class QtRequestMessagePoster
{
public:
  // The callback interface passes constant data, but the result has to be written back into the
  // posting, hence the cast. The posting lives on the stack of post(), so this must run before
  // post() returns.
  static void Run(void const* data)
  {
    auto* const posting = static_cast<EventPosting*>(const_cast<void*>(data));
    posting->posted = posting->message->postEvent(posting->event);
  }
};

QtRequestMessage::QtRequestMessage() : RequestMessage(self_class)
{
}

QtRequestMessage::QtRequestMessage(class_descriptor& descriptor)
    : RequestMessage(descriptor)
{
}

QtRequestMessage::QtRequestMessage(class_descriptor& descriptor, QObject* window, int number)
    : RequestMessage(descriptor), eventNumber(number), madeForWindow(window ? 1 : 0), target(window)
{
  // Stored so from the start: the outbox's start leaves a request that answers nobody as it is.
  if (!window)
    clearNotifyTarget();
}

QtRequestMessage::QtRequestMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : RequestMessage(handle, descriptor, n)
{
}

QtRequestMessage::~QtRequestMessage() = default;

bool QtRequestMessage::write(char const*, GOODSinOut& out)
{
  // Stops at the first field that fails to be written. The window pointer itself is not among the
  // fields.
  return out.write(kNotifyEventID, eventNumber) && out.write(kTarget, storedTarget) &&
         out.write(kAnswersWindow, madeForWindow);
}

void QtRequestMessage::addressToSelf()
{
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  setSender(member);
  setRecipient(member);
}

void QtRequestMessage::cancelRequestsFor(void const* object)
{
  // A request for some other object is left as it was, flag included.
  if (target.forgetIf(object))
    clearNotifyTarget();
}

void QtRequestMessage::handTargetTo(QtRequestMessage& copy) const
{
  // A copy of a silenced request is left untouched, so it does not come back to life through
  // cloning.
  if (!isNotifyingTarget() || !target.isAlive())
    return;
  // The copy shares the window's slot: a cancel for the window silences both.
  copy.target = target;
  copy.madeForWindow = madeForWindow;
  // The qualified name is needed: the notifyTarget functions of this class hide the base's flag of
  // the same name.
  copy.RequestMessage::notifyTarget = true;
}

bool QtRequestMessage::testTarget(bool (*test)(QObject const* target)) const
{
  return isNotifyingTarget() && target.test(test);
}

bool QtRequestMessage::hasTarget() const
{
  return isNotifyingTarget() && target.isAlive();
}

bool QtRequestMessage::sendObjectToTarget(xcptref<SmartObject> object, XString2XStringMap const& values)
{
  // Saves building an event for nobody. The window can still go away after this check, which is
  // why postEvent() looks again.
  if (!hasTarget())
    return false;
  QtAVevent* event = nullptr;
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
    // A null value is sent as an empty text, so the receiver still finds the key.
    event->setAttributeValue(key, value ? value : "");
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
  // Pairs are judged one by one: with a null second key, the first and third are still sent.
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
  // The number -1 becomes type 1000, while 1204 stays 1204. Without a target the error is dropped
  // silently.
  if (hasTarget())
    post(new QtErrorEvent(message, number == -1 ? kErrorEvent : number, title));
}

void QtRequestMessage::reportError(HTTPexception const& error, char const* title, int32_t number)
{
  reportError(error.what(), title, number);
}

// Takes over the event in every case; the caller must not touch it afterwards.
bool QtRequestMessage::postEvent(QEvent* event)
{
  if (!isNotifyingTarget()) {
    delete event;
    return false;
  }
  return target.post(event);
}

bool QtRequestMessage::post(QEvent* event)
{
  EventPosting posting{this, event};
  CallBack callback(&QtRequestMessagePoster::Run, &posting);
  bool ran = true;
  // Without an outbox there is nothing to cancel in, so the callback runs directly.
  if (Outbox::IsInstantiated())
    ran = Outbox::Get().executeCallbackIfNotCanceled(xcptref<SmartObject>(this), callback);
  else
    callback.execute();
  // Only a callback that did not run leaves the event here. Once it ran, postEvent() has disposed
  // of it, and deleting it again would free it twice.
  if (!ran)
    delete event;
  return posting.posted;
}
