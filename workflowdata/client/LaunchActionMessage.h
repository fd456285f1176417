#pragma once
// The message with which the workflow centre tells the member's client to run a scheduled
// action: the action is its child "Action". The dispatcher runs MlaunchActionCB for it, which the
// workflow inbox binds when it starts.
#include "session/Message.h"
#include "utility/CallBack.h"

class Action;

class LaunchActionMessage : public Message
{
  SMART_CLASS(LaunchActionMessage, Message)

public:
  static char const* const kAction;

  // Run with the Dispatch of an arriving message; unbound until the inbox starts.
  static CallBack MlaunchActionCB;

  // The child "Action"; null when there is none.
  xcptref<Action> getAction() const;
  // MlaunchActionCB with the dispatch as its argument.
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};
