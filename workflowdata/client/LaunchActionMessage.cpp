#include "workflowdata/client/LaunchActionMessage.h"
#include "objects/model/GOODSinOut.h"
#include "workflowdata/model/Action.h"

SMART_REGISTER_CLASS(LaunchActionMessage)

char const* const LaunchActionMessage::kAction = "Action";
CallBack LaunchActionMessage::MlaunchActionCB;

// No fields of its own.
bool LaunchActionMessage::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<Action> LaunchActionMessage::getAction() const
{
  xcptref<SmartObject> const action = getChildWithName(kAction);
  if (!action || !action->isDerivedFrom(Action::GetType()))
    return nullptr;
  return xcptref<Action>(action);
}

void LaunchActionMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out = MlaunchActionCB;
  out.setArgument(dispatch);
}
