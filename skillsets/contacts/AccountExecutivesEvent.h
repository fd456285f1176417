#pragma once
// The account executives' answer on its way to the contact manager page: the imported list goes
// with the event, handled or not.
#include "objectwidgets/SmartEvent.h"

#include "objects/model/SmartHammer.h"

class AccountExecutivesEvent : public SmartEvent
{
public:
  AccountExecutivesEvent(int type, xcptref<SmartObject> list) : SmartEvent(type), removal(list)
  {
    setObjectRef(list);
  }
  // The event's reference lets go before the list is shattered.
  ~AccountExecutivesEvent() override { setObjectRef(xcptref<SmartObject>()); }

private:
  SmartHammer removal;
};
