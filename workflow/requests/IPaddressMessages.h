#pragma once
// The requests that carry the account's authorised IP address masks ("0.0.0.0/0") between the
// workflow settings and the workflow centre. The address collection is a plain object with one
// empty child per mask, named by it, in the order of the list.
//
//   GetIPaddressesMessage     fetches the collection; the window receives it in a SmartEvent
//                             (an answer without masks gives an empty collection).
//   UpdateIPaddressesMessage  replaces the account's list with the collection; the window receives
//                             a QtAVevent without values once the centre took it.
//
// The collection an update carries is removed from the local database once the update was
// sent, whether the centre took it or not. A failure reaches the window as an error event (1000).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/xcptref.h"

class GetIPaddressesMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetIPaddressesMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetIPaddressesMessage)

public:
  void performRequest() override;
};

class UpdateIPaddressesMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(UpdateIPaddressesMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(UpdateIPaddressesMessage)

public:
  static constexpr char const* kAddresses = "Addresses";

  void setAddresses(xcptref<SmartObject> collection) { addresses = collection; }
  xcptref<SmartObject> getAddresses() const { return addresses; }

  void performRequest() override;

private:
  xcptref<SmartObject> addresses;
};
