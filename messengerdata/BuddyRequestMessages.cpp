#include "messengerdata/BuddyRequestMessages.h"

#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyUpdate.h"
#include "messengerdata/Messages.h"
#include "messengerdata/Messenger.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

SMART_REGISTER_CLASS(BuddyUpdateMessage)
SMART_REGISTER_CLASS(UpdateBuddyRequestsMessage)
SMART_REGISTER_CLASS(CheckRequestsMessage)

CallBacks BuddyUpdateMessage::MbuddyListHasChangedCBs;
CallBacks UpdateBuddyRequestsMessage::MnumRequestsHaveChangedCBs;
CallBacks CheckRequestsMessage::MnumRequestsHaveChangedCBs;

bool BuddyUpdateMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void BuddyUpdateMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&UpdateBuddyList, dispatch);
}

void BuddyUpdateMessage::UpdateBuddyList(void const* argument)
{
  auto const& dispatch = *static_cast<Dispatch const*>(argument);
  SmartManager& db = dispatch.getDB();
  char const* member = dispatch.getMemberName();
  XString arguments("&function=retrieveBuddyUpdate&asOfDate=");
  arguments << Buddy::GetBuddyListModifiedDate(db, member);
  xcptref<SmartObject> const received =
    dispatch.getDispatcher().getObjectsFromServer(Messenger::kVendor, Messages::kSystem, arguments);
  if (!received)
    return;
  BuddyUpdate(db).update(member, received);
  MbuddyListHasChangedCBs.execute();
}

bool UpdateBuddyRequestsMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void UpdateBuddyRequestsMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&RetrieveNumRequests, dispatch);
}

void UpdateBuddyRequestsMessage::RetrieveNumRequests(void const* argument)
{
  auto const& dispatch = *static_cast<Dispatch const*>(argument);
  XString content;
  dispatch.getDispatcher().getContentFromServer(Messenger::kVendor, Messages::kSystem,
                                                "&function=checkRequests", content);
  // Leading blanks, a sign and digits, as atoi reads them; a negative or oversized figure is
  // held to the range of the count.
  long long const number = std::strtoll(content.getConst(), nullptr, 10);
  Messenger::Get().setNumRequests(
    static_cast<uint32_t>(std::clamp<long long>(number, 0, std::numeric_limits<uint32_t>::max())));
  MnumRequestsHaveChangedCBs.execute();
}

bool CheckRequestsMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void CheckRequestsMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&RetrieveNumRequests, dispatch);
}

void CheckRequestsMessage::RetrieveNumRequests(void const*) {}
