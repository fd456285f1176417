/*
 * Gives monitors a default action that just writes a log line.
 */
#include "composerdata/MonitorAction.h"

#include "network/Log.h"

SMART_REGISTER_CLASS(MonitorAction)

bool MonitorAction::write(char const*, GOODSinOut&)
{
  return true;
}

void MonitorAction::action()
{
  Log() << "Action performed";
}
