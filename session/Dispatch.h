#pragma once
// What a dispatch callback receives: the incoming message, the name it arrived under, the
// dispatcher that fetched it (whose session the callback uses for its own requests) and the
// database session. Valid only while the callback runs, on the dispatcher's task.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class Dispatcher;
class Message;
class SmartManager;

class Dispatch
{
public:
  Dispatch(char const* messageName, xcptref<Message> message, Dispatcher& dispatcher, SmartManager& db);
  virtual ~Dispatch();
  Dispatch(Dispatch const&) = delete;
  Dispatch& operator=(Dispatch const&) = delete;

  SmartManager& getDB() const { return db; }
  Dispatcher& getDispatcher() const { return dispatcher; }
  // The dispatcher's member name when the dispatch was made.
  char const* getMemberName() const { return memberName.getConst(); }
  xcptref<Message> getMessage() const;
  char const* getMessageName() const { return messageName.getConst(); }

private:
  XString messageName;
  xcptref<Message> message;
  Dispatcher& dispatcher;
  SmartManager& db;
  XString memberName;
};
