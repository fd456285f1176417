#pragma once
// The error answer of the requests whose sender may go on with another one (starting a project,
// saving a template): a QtErrorEvent that also says whether the sender goes on.
#include "controls/QtErrorEvent.h"

class ContinueErrorEvent : public QtErrorEvent
{
public:
  ContinueErrorEvent(char const* text, int eventNumber, bool goOn) : QtErrorEvent(text, eventNumber), goOn(goOn) {}
  ContinueErrorEvent* clone() const override { return new ContinueErrorEvent(*this); }
  bool shouldContinue() const { return goOn; }

private:
  bool goOn;
};
