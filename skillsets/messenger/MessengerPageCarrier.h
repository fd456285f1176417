#pragma once
// An event to the messenger's page that owns what it carries: what an event brings to a page that
// went before the event came (the program ending with arrivals queued) goes with the event.
#include "controls/LegacyCustomEvent.h"

#include <memory>

template <class Carried>
class MessengerPageCarrier : public LegacyCustomEvent
{
public:
  MessengerPageCarrier(int type, std::unique_ptr<Carried> carried)
    : LegacyCustomEvent(type, carried.get()), owned(std::move(carried))
  {
  }
  MessengerPageCarrier* clone() const override { return new MessengerPageCarrier(*this); }

  // Null when the event carries nothing.
  static Carried const* Of(QEvent const& event)
  {
    return static_cast<Carried const*>(static_cast<LegacyCustomEvent const&>(event).data());
  }

private:
  MessengerPageCarrier(MessengerPageCarrier const& other)
    : LegacyCustomEvent(other), owned(other.owned ? std::make_unique<Carried>(*other.owned) : nullptr)
  {
    setData(owned.get());
  }

  std::unique_ptr<Carried> owned;
};
