#pragma once
// The messenger's refresh messages and its request check. The messenger skill set queues a
// BuddyUpdateMessage or an UpdateBuddyRequestsMessage, with the member as sender and recipient;
// the post office hands it back through the member's dispatcher, whose task then runs its
// callback:
//   BuddyUpdateMessage          asks the post office for the buddy-list changes since the
//                               list's own time ("retrieveBuddyUpdate"), stores them (BuddyUpdate)
//                               and runs MbuddyListHasChangedCBs; an answer without objects
//                               changes nothing and runs nothing.
//   UpdateBuddyRequestsMessage  asks for the number of pending buddy requests ("checkRequests"),
//                               read as C's atoi reads it (leading digits, else 0), stores it
//                               (Messenger::setNumRequests) and runs MnumRequestsHaveChangedCBs.
//   CheckRequestsMessage        dispatching it does nothing.
// A failed request passes to the dispatcher as an exception: nothing is stored and no callback
// runs.
#include "network/CallBacks.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"

class BuddyUpdateMessage : public RefreshMessage
{
  SMART_CLASS(BuddyUpdateMessage, RefreshMessage)

public:
  static CallBacks MbuddyListHasChangedCBs;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  static void UpdateBuddyList(void const* dispatch);
};

class UpdateBuddyRequestsMessage : public RefreshMessage
{
  SMART_CLASS(UpdateBuddyRequestsMessage, RefreshMessage)

public:
  static CallBacks MnumRequestsHaveChangedCBs;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  static void RetrieveNumRequests(void const* dispatch);
};

class CheckRequestsMessage : public Message
{
  SMART_CLASS(CheckRequestsMessage, Message)

public:
  // Declared for the changes of the number of requests; nothing runs it.
  static CallBacks MnumRequestsHaveChangedCBs;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  static void RetrieveNumRequests(void const* dispatch);
};
