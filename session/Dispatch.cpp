#include "session/Dispatch.h"

#include "session/Dispatcher.h"
#include "session/Message.h"

Dispatch::Dispatch(char const* name, xcptref<Message> dispatched, Dispatcher& owner, SmartManager& session)
  : messageName(name), message(dispatched), dispatcher(owner), db(session)
{
  dispatcher.copyIdentity(&memberName, nullptr);
}

Dispatch::~Dispatch() = default;

xcptref<Message> Dispatch::getMessage() const
{
  return message;
}
