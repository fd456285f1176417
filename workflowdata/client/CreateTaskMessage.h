#pragma once
// A request message with which a window has a new task created at the workflow centre in the
// background: the task to create is the message's child "TaskToCreate"; the outbox worker sends
// it (performRequest) and the task tree is removed afterwards, whether the request succeeded or
// not. A withdrawn request ("CanceledRequest") does nothing. A failure reaches
// MhandleFailureMessageCB, which takes over a new XString with the error's text, or the log when
// no callback is bound.
#include "session/RequestMessage.h"
#include "utility/CallBack.h"

#include <cstdint>

class CreateTaskMessage : public RequestMessage
{
  SMART_CLASS_MEMBERS(CreateTaskMessage, RequestMessage)

public:
  enum AddToType : uint8_t
  {
    kAddToNewProject = 0,
    kAddToSelectedProject = 1
  };

  static char const* const kAddToType;
  static char const* const kCanceledRequest;
  static char const* const kSelectedProjectID;
  static char const* const kTaskToCreate;

  // Told of a failed creation; its argument is a new XString with the error, which the callback
  // deletes. Unbound at start.
  static CallBack MhandleFailureMessageCB;

  CreateTaskMessage();
  CreateTaskMessage(AddToType addToType, unsigned long selectedProjectID);
  explicit CreateTaskMessage(class_descriptor& descriptor) : RequestMessage(descriptor) {}
  CreateTaskMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
      : RequestMessage(handle, descriptor, n)
  {
  }

  AddToType getAddToType() const { return static_cast<AddToType>(addToType); }
  uint32_t getSelectedProjectID() const { return selectedProjectID; }
  bool isCanceled() const { return canceledRequest; }
  void setCanceled(bool canceled) { canceledRequest = canceled; }

  void performRequest() override;

private:
  uint8_t addToType = kAddToNewProject;
  bool canceledRequest = false;
  uint32_t selectedProjectID = 0;
};
