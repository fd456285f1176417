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
