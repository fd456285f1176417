#pragma once
// What the calendar's request messages share: the member's session with the calendar centre, and
// the outbox's start step that drops those made for a window (their windows are gone).
#include "utility/XString.h"

#include <memory>

class QuenbyCentreAPI;
class SmartManager;
class SmartObject;
template <class T>
class xcptref;

namespace CalendarRequest
{
// The member's name and password from the profile, asked for when unknown.
struct Identity
{
  XString member;
  XString password;
};
Identity ReadIdentity(SmartManager& db);
// The calendar centre as the member.
std::unique_ptr<QuenbyCentreAPI> OpenCentre(SmartManager& db, Identity const& identity);
std::unique_ptr<QuenbyCentreAPI> OpenCentre(SmartManager& db);

// The start step: a calendar request made for a window.
bool IsRemovedAtStart(xcptref<SmartObject> const& message);
} // namespace CalendarRequest
