#pragma once
// BinderStatsMsg: tells the binder that its statistics changed on the service and are to be
// fetched anew ("&function=getStats", whose answer holds the text value "Msg"). The skill set
// queues one as a watcher message; as a refresh message, a new one is not queued while an equal
// one waits.
//
// The dispatcher hands an arriving message to MbinderStatsCB with its Dispatch, on its own task.
// The callback is bound and copied under RefreshCallBacks::Mlock (RefreshCallBacks::Bind); an
// arrival while it is empty is dropped.
#include "session/RefreshCallBacks.h"

class BinderStatsMsg : public RefreshMessage
{
  SMART_CLASS(BinderStatsMsg, RefreshMessage)

public:
  // The value of the statistics object that holds their text.
  static char const* const kMsg;

  static CallBack MbinderStatsCB;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};
