#include "officedata/contacts/GetAcctExecsMessage.h"

#include "objects/model/GOODSinOut.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/XString.h"

SMART_REGISTER_CLASS(GetAcctExecsMessage)

char const* const GetAcctExecsMessage::kRequest =
    "&function=getAccountExecutives&expert=ContactCentre&vendor=Tormix";
CallBacks GetAcctExecsMessage::MlistChangedCBs;

bool GetAcctExecsMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetAcctExecsMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&RetrieveAccountExecutives, dispatch);
}

void GetAcctExecsMessage::RetrieveAccountExecutives(void const* dispatch)
{
  auto const* received = static_cast<Dispatch const*>(dispatch);
  XString answer;
  received->getDispatcher().callServerFunction(kRequest, answer);
  MlistChangedCBs.execute(&answer);
}
