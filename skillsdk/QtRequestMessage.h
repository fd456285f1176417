#pragma once
// The base of the requests through which a window asks the hosted service without waiting: the
// window builds a subclass with itself as target and an event number of its choice (1000 and
// above; 1000 itself always means an error) and queues it with Outbox::saveMessageToOutbox. The
// outbox worker calls performRequest(), which answers the window through sendObjectToTarget,
// notifyTarget or reportError: a SmartEvent, a QtAVevent or a QtErrorEvent posted to the window,
// through Outbox::executeCallbackIfNotCanceled, so that a message cancelled in the outbox posts
// nothing.
//
// The target lives in this process only, never in the database (the stored "Target" stays 0, and
// "AnswersWindow" only says that there was one):
// a request loaded from an earlier run, or whose "NotifyTarget" the outbox cleared at its start,
// has nobody to tell. It is an AnswerTarget, forgotten when the window is destroyed or cancels
// (cancelRequestsFor), so a window that is gone receives nothing.
#include "session/RequestMessage.h"
#include "skillsdk/AnswerTarget.h"

#include "objects/model/xcptref.h"

#include <cstdint>

class HTTPexception;
class QEvent;
class QObject;
class XString2XStringMap;

// The four constructors of a request of the persistent-class pattern (SMART_CLASS_MEMBERS with
// QtRequestMessage as base) whose own members are set by their initializers.
#define QT_REQUEST_MESSAGE_CONSTRUCTORS(Class)                                                     \
public:                                                                                            \
  Class() : QtRequestMessage(self_class) {}                                                        \
  explicit Class(class_descriptor& descriptor) : QtRequestMessage(descriptor) {}                   \
  Class(QObject* target, int eventNumber) : QtRequestMessage(self_class, target, eventNumber) {}   \
  Class(object_handle* handle, class_descriptor& descriptor, size_t n)                             \
      : QtRequestMessage(handle, descriptor, n)                                                    \
  {                                                                                                \
  }                                                                                                \
                                                                                                   \
private:

class QtRequestMessage : public RequestMessage
{
  SMART_CLASS_MEMBERS(QtRequestMessage, RequestMessage)

public:
  static char const* const kNotifyEventID;
  static char const* const kTarget;
  static char const* const kAnswersWindow;
  // The event number of errors unless the window chose its own.
  static constexpr int32_t kErrorEvent = 1000;

  QtRequestMessage();
  explicit QtRequestMessage(class_descriptor& descriptor);
  QtRequestMessage(class_descriptor& descriptor, QObject* target, int eventNumber);
  QtRequestMessage(object_handle* handle, class_descriptor& descriptor, size_t n);
  ~QtRequestMessage() override;

  // Sender and recipient become the member's own name.
  void addressToSelf();
  // When object is the target: it is forgotten and "NotifyTarget" cleared.
  void cancelRequestsFor(void const* object) override;

  int32_t getNotifyEventID() const { return eventNumber; }
  // Whether a target is still to be told.
  bool hasTarget() const;
  // Whether the request was made for a window, which stays true when the window is gone or has
  // cancelled, and across a restart (the window itself is never stored).
  bool answersWindow() const { return madeForWindow != 0; }

protected:
  // Posts a SmartEvent with the object (a QtAVevent without one) of the event number, carrying
  // the values; true when it was posted.
  bool sendObjectToTarget(xcptref<SmartObject> object, XString2XStringMap const& values);
  bool sendObjectToTarget(xcptref<SmartObject> object);
  // Up to three values; a pair whose key or value is null is left out.
  bool sendObjectToTarget(xcptref<SmartObject> object, char const* key1, char const* value1,
                          char const* key2 = nullptr, char const* value2 = nullptr,
                          char const* key3 = nullptr, char const* value3 = nullptr);
  bool notifyTarget();
  bool notifyTarget(char const* key1, char const* value1, char const* key2 = nullptr,
                    char const* value2 = nullptr, char const* key3 = nullptr, char const* value3 = nullptr);
  bool notifyTarget(XString2XStringMap const& values);
  // Posts a QtErrorEvent with the message and title, of the type eventNumber (kErrorEvent for -1).
  void reportError(char const* message, char const* title, int32_t eventNumber);
  void reportError(HTTPexception const& error, char const* title, int32_t eventNumber);
  // A copy made by clone() reports to the same target as this message.
  void handTargetTo(QtRequestMessage& copy) const;
  // The test's answer for the target, run under the lock that keeps the target from going
  // away meanwhile; false without a target.
  bool testTarget(bool (*test)(QObject const* target)) const;
  // Posts the event to the target when there still is one; the event is given up otherwise.
  // Whether it was posted.
  bool postEvent(QEvent* event);
  // Hands the event to the outbox, which posts it (postEvent) unless the message was cancelled
  // there; the event is given up otherwise. Whether it was posted.
  bool post(QEvent* event);

private:
  friend class QtRequestMessagePoster;

  int32_t eventNumber = 0;
  uint32_t storedTarget = 0;
  uint8_t madeForWindow = 0;
  AnswerTarget target;
};
