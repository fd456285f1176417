#pragma once
// The static callbacks of refresh messages: their owners bind and unbind them on their own threads
// while the dispatcher's task copies them, so every access goes through one lock.
#include "session/RefreshMessage.h"

#include <mutex>

class Dispatch;

class RefreshCallBacks
{
public:
  static std::mutex Mlock;
  // out becomes a copy of callBack (under Mlock) with dispatch as its argument.
  static void Copy(CallBack const& callBack, CallBack& out, Dispatch* dispatch);
  // Binds or (an empty CallBack) unbinds callBack under Mlock.
  static void Bind(CallBack& callBack, CallBack const& to);

  // Held by the dispatcher's task while it takes one message's callback and runs it: a callback
  // copied meanwhile counts as running on its object until the Run ends.
  class Run
  {
  public:
    Run();
    ~Run();
    Run(Run const&) = delete;
    Run& operator=(Run const&) = delete;

  private:
    friend class RefreshCallBacks;
    XObject const* object = nullptr;
    Run* outer = nullptr;
  };

  // Waits until no callback copied before runs on object, but for those of the calling thread
  // (a handler may end its own owner). An owner unbinds its callbacks first, then waits, then goes.
  static void WaitForRunsOn(XObject const* object);
};

// Defines a refresh message class that declares no fields of its own (its parameters are named
// values): registers it, defines its static callback and answers a copy of it to the dispatcher.
#define REFRESH_MESSAGE_WITH_CALLBACK(Class, callBack)                                            \
  SMART_REGISTER_CLASS(Class)                                                                     \
  CallBack Class::callBack;                                                                       \
  bool Class::write(char const*, GOODSinOut&)                                                     \
  {                                                                                               \
    return true;                                                                                  \
  }                                                                                               \
  void Class::getDispatcher(CallBack& out, Dispatch* dispatch) const                              \
  {                                                                                               \
    RefreshCallBacks::Copy(callBack, out, dispatch);                                              \
  }
