#include "session/RefreshCallBacks.h"

std::mutex RefreshCallBacks::Mlock;

void RefreshCallBacks::Copy(CallBack const& callBack, CallBack& out, Dispatch* dispatch)
{
  {
    std::lock_guard<std::mutex> const guard(Mlock);
    out = callBack;
  }
  out.setArgument(dispatch);
}

void RefreshCallBacks::Bind(CallBack& callBack, CallBack const& to)
{
  std::lock_guard<std::mutex> const guard(Mlock);
  callBack = to;
}
