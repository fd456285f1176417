/*
 * Opens the calendar centre as the member and tells the outbox which stored calendar requests to
 * drop at its start. The shorter OpenCentre reads the identity and passes it to the longer one.
 * IsRemovedAtStart is handed to the outbox during static initialization.
 */
#include "calendar/requests/CalendarRequest.h"

#include "calendar/requests/CalendarGroupMessage.h"
#include "calendar/requests/CalendarRequestMessages.h"
#include "calendardata/QuenbyCentreAPI.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "session/MemberProfile.h"

namespace
{
// The start step is in place before any calendar request can be queued.
bool const calendarStartStepRegistered = (Outbox::AddStartRemoval(&CalendarRequest::IsRemovedAtStart), true);
} // namespace

CalendarRequest::Identity CalendarRequest::ReadIdentity(SmartManager& db)
{
  Identity identity;
  // The name comes first because the password is looked up by it.
  identity.member = MemberProfile::GetMemberName(db, true);
  identity.password = MemberProfile::GetMemberPassword(db, identity.member.getConst(), true);
  return identity;
}

std::unique_ptr<QuenbyCentreAPI> CalendarRequest::OpenCentre(SmartManager& db, Identity const& identity)
{
  return std::make_unique<QuenbyCentreAPI>(db, identity.member.getConst(), identity.password.getConst());
}

std::unique_ptr<QuenbyCentreAPI> CalendarRequest::OpenCentre(SmartManager& db)
{
  return OpenCentre(db, ReadIdentity(db));
}

bool CalendarRequest::IsRemovedAtStart(xcptref<SmartObject> const& message)
{
  // A new calendar request class must be added here, or its messages fall through to false. The
  // type match also comes before the cast to QtRequestMessage, which answersWindow needs.
  static char const* const family[] = {
    AcceptCalendarMessage::GetType(), CalendarGroupMessage::GetType(), ChangeEventMessage::GetType(),
    CalendarInviteMessage::GetType(), NewCalendarMessage::GetType(),
  };
  for (char const* const type : family)
    if (message->isOfType(type))
      return xcptref<QtRequestMessage>(message)->answersWindow();
  return false;
}
