/*
 * Performs the calendar windows' requests other than the group operations. Setters fill a message,
 * write stores its plain fields, and performRequest opens the centre as the member, sends one call
 * and then notifies the target. An XException on that path, whether from opening the centre,
 * building the request or a refused answer, ends in reportError. CalendarInviteMessage differs
 * from the others in keeping its data in a child object and sending a body.
 */
#include "calendar/requests/CalendarRequestMessages.h"

#include "calendar/requests/CalendarRequest.h"
#include "calendardata/CalendarInvitation.h"
#include "calendardata/QuenbyCentreAPI.h"
#include "messengerdata/Outbox.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

#include <memory>

SMART_REGISTER_CLASS(AcceptCalendarMessage)
SMART_REGISTER_CLASS(ChangeEventMessage)
SMART_REGISTER_CLASS(CalendarInviteMessage)
SMART_REGISTER_CLASS(NewCalendarMessage)

char const* const AcceptCalendarMessage::kCalendarName = "CalendarName";
char const* const AcceptCalendarMessage::kOwner = "Owner";
char const* const AcceptCalendarMessage::kRecipient = "Recipient";
char const* const ChangeEventMessage::kDate = "Date";
char const* const ChangeEventMessage::kTaskID = "CalendarName";
char const* const CalendarInviteMessage::kInvitation = "Invitation";
char const* const NewCalendarMessage::kBackColor = "BackColor";
char const* const NewCalendarMessage::kCalendarName = "CalendarName";
char const* const NewCalendarMessage::kFontColor = "FontColor";


// AcceptCalendarMessage ------------------------------------------------------------------------

bool AcceptCalendarMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kCalendarName, calendarName) && out.write(kOwner, owner) && out.write(kRecipient, recipient);
}

void AcceptCalendarMessage::accept(char const* calendar, char const* calendarOwner, char const* to)
{
  calendarName.set(calendar);
  owner.set(calendarOwner);
  recipient.set(to);
}

void AcceptCalendarMessage::performRequest()
{
  try {
    std::unique_ptr<QuenbyCentreAPI> const centre = CalendarRequest::OpenCentre(SkillSetManager::GetDB());
    // Builds, for calendar "Team & Co" of "ann smith" and recipient "jo",
    // calendar=Team+%26+Co&owner=ann+smith&recipient=jo. Without URLsafe the & inside a name would
    // start a new parameter. The three parameters are written even when a field is empty.
    XString query("&function=acceptCalendar&calendar=");
    query << DadavediVuraraAPI::URLsafe(ContactText::Of(calendarName).getConst()).getConst() << "&owner="
          << DadavediVuraraAPI::URLsafe(ContactText::Of(owner).getConst()).getConst() << "&recipient="
          << DadavediVuraraAPI::URLsafe(ContactText::Of(recipient).getConst()).getConst();
    centre->callAndVerify(query.getConst());
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// ChangeEventMessage ---------------------------------------------------------------------------

bool ChangeEventMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kDate, date) && out.write(kTaskID, taskID);
}

void ChangeEventMessage::moveToDate(unsigned long day, unsigned long task)
{
  // Stored as 32 bits whatever the width of unsigned long; a day such as 20250305 fits easily.
  date = uint32_t(day);
  taskID = uint32_t(task);
}

void ChangeEventMessage::performRequest()
{
  try {
    std::unique_ptr<QuenbyCentreAPI> const centre = CalendarRequest::OpenCentre(Outbox::Get().getDB());
    XString query("&function=changeEvent&taskID=");
    // Both values are streamed as decimal numbers, so they need no URL-safe step: task 501 moved
    // to 5 March 2025 gives taskID=501&newDate=20250305.
    query << taskID << "&newDate=" << date;
    centre->callAndVerify(query.getConst());
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// CalendarInviteMessage ------------------------------------------------------------------------

bool CalendarInviteMessage::write(char const*, GOODSinOut&)
{
  // There are no plain fields to write; the invitation is held as a named child.
  return true;
}

// The three setters go through here and so work on one and the same child, in whatever order they
// are called. The read paths use getChildWithName instead, which gives a null reference when no
// setter has run.
xcptref<CalendarInvitation> CalendarInviteMessage::getInvitationNoFail()
{
  return xcptref<CalendarInvitation>(getChildWithNameNoFail(kInvitation, CalendarInvitation::GetType()));
}

void CalendarInviteMessage::setCalendarName(char const* calendar)
{
  modify(getInvitationNoFail())->setCalendarName(calendar);
}

void CalendarInviteMessage::setContactIDs(XStringList const& ids)
{
  modify(getInvitationNoFail())->setContactIDs(ids);
}

void CalendarInviteMessage::takeMessage(xcptref<Message> message)
{
  modify(getInvitationNoFail())->takeMessage(message);
}

void CalendarInviteMessage::getContactIDs(XStringList& ids) const
{
  xcptref<CalendarInvitation> const invitation(getChildWithName(kInvitation));
  if (invitation)
    invitation->getContactIDs(ids);
}

void CalendarInviteMessage::performRequest()
{
  try {
    std::unique_ptr<QuenbyCentreAPI> const centre = CalendarRequest::OpenCentre(SkillSetManager::GetDB());
    xcptref<CalendarInvitation> const invitation(getChildWithName(kInvitation));
    XString body;
    // The export comes before the call, so a message without an invitation fails here and nothing
    // is put to the centre.
    invitation->exportTo(body);
    XString answer;
    centre->callServerPutFunction("&function=inviteToCalendar", body.getConst(), body.getLength(), answer);
    // The put hands back the centre's answer as text, so it is checked in a step of its own; a
    // refusal throws and skips notifyTarget.
    QuenbyCentreAPI::VerifyIsOK(answer);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// NewCalendarMessage ---------------------------------------------------------------------------

bool NewCalendarMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kBackColor, backColor) && out.write(kCalendarName, calendarName) && out.write(kFontColor, fontColor);
}

void NewCalendarMessage::setCalendarName(char const* calendar)
{
  calendarName.set(calendar);
}

void NewCalendarMessage::setColors(unsigned long font, unsigned long back)
{
  // Colours are kept as 0xRRGGBB numbers in 32 bits: 0xff0000 is red. The font colour comes first
  // here and in createCalendar, while the fields and write have the back colour first.
  fontColor = uint32_t(font);
  backColor = uint32_t(back);
}

XString NewCalendarMessage::getCalendarName() const
{
  return ContactText::Of(calendarName);
}

void NewCalendarMessage::performRequest()
{
  try {
    std::unique_ptr<QuenbyCentreAPI> const centre = CalendarRequest::OpenCentre(Outbox::Get().getDB());
    // The name is passed as plain text, since createCalendar builds the query itself. With the
    // default colours that query ends in fontColor=00000000&backColor=00fff7e5.
    centre->createCalendar(getCalendarName().getConst(), fontColor, backColor);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
