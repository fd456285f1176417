#include "network/ServerActivity.h"

#include "utility/Stringer.h"

CallBacks ServerActivity::MactivityStartedCBs;
CallBacks ServerActivity::MactivityEndedCBs;

ServerActivity::ServerActivity(char const* address) : functionName(FunctionNameOf(address))
{
  announce(MactivityStartedCBs);
}

ServerActivity::~ServerActivity()
{
  announce(MactivityEndedCBs);
}

XString ServerActivity::FunctionNameOf(char const* address)
{
  XString name(address);
  name.trimTo("function=", true);
  name.trimPast("&", true);
  // An address cut short of its parameters could still carry the identity.
  if (Stringer::FindNonCaseSubstring(name, "password="))
    name.empty();
  return name;
}

void ServerActivity::announce(CallBacks& list)
{
  CallBacks copy(list);
  copy.execute(functionName.getConst());
}
