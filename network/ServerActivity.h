#pragma once
#include "network/CallBacks.h"
#include "utility/XString.h"

// Announces one exchange with the hosted service: made, it runs the activity-started callbacks,
// destroyed, the activity-ended callbacks, both with the name of the server function concerned
// (a char const* valid during the call). Only the function's name is passed on: the request's
// address carries the member's password.
class ServerActivity
{
public:
  static CallBacks MactivityStartedCBs;
  static CallBacks MactivityEndedCBs;

  explicit ServerActivity(char const* address);
  virtual ~ServerActivity();
  ServerActivity(ServerActivity const&) = delete;
  ServerActivity& operator=(ServerActivity const&) = delete;

  char const* getFunctionName() const { return functionName.getConst(); }

  // The value of the address's first "function=" up to the next "&"; without "function=", the
  // address up to its first "&".
  static XString FunctionNameOf(char const* address);

private:
  // Runs a copy of the list with the function name as every argument, so that activities on
  // other threads keep their own.
  void announce(CallBacks& list);

  XString functionName;
};
