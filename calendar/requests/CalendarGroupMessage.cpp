/*
 * Carries one calendar group operation to the calendar centre. A setter such as addToGroup picks
 * the mode and fills the text fields; performRequest later turns them into a query through
 * getQuery and sends it over a centre opened with the member's identity. The setters share the
 * same four fields, so calling a second one on the same message replaces the mode, while a field
 * it neither sets nor clears keeps its earlier text and is still sent.
 */
#include "calendar/requests/CalendarGroupMessage.h"

#include "calendar/requests/CalendarRequest.h"
#include "calendardata/QuenbyCentreAPI.h"
#include "objects/model/GOODSinOut.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

#include <memory>

SMART_REGISTER_CLASS(CalendarGroupMessage)

char const* const CalendarGroupMessage::kMode = "Mode";
char const* const CalendarGroupMessage::kName = "NewName";
char const* const CalendarGroupMessage::kNewGroup = "NewGroup";
char const* const CalendarGroupMessage::kOldGroup = "OldGroup";
char const* const CalendarGroupMessage::kOwner = "Owner";

namespace
{
// Indexed by mode, so the order here must follow the Mode enum: kMoveCalendar is 2 and picks
// "moveCalendarToGroup".
char const* const kGroupFunctions[] = {"addCalendarToGroup", "createCalendarGroup", "moveCalendarToGroup",
                                       "removeCalendarFromGroup", "renameCalendarGroup"};

// "&key=" and the field made URL-safe, when the field holds text.
void appendGroupParameter(XString& query, char const* key, SmartString const& field)
{
  XString value;
  field.copyTo(value);
  if (value.isEmpty())
    return;
  query << "&" << key << "=" << DadavediVuraraAPI::URLsafe(value.getConst()).getConst();
}
} // namespace

bool CalendarGroupMessage::write(char const*, GOODSinOut& out)
{
  // The && chain stops at the first write that fails, and the names of the mode's values are then
  // not added.
  if (!(out.writeEnum(kMode, mode) && out.write(kName, newName) && out.write(kNewGroup, newGroup) &&
        out.write(kOldGroup, oldGroup) && out.write(kOwner, owner)))
    return false;
  out.addEnumValue(kMode, kAddToGroup, "kAddToGroup");
  out.addEnumValue(kMode, kCreateGroup, "kCreateGroup");
  out.addEnumValue(kMode, kMoveCalendar, "kMoveCalendar");
  out.addEnumValue(kMode, kRemoveCalendar, "kRemoveCalendar");
  out.addEnumValue(kMode, kRenameGroup, "kRenameGroup");
  return true;
}

void CalendarGroupMessage::addToGroup(char const* calendar, char const* calendarOwner, char const* group)
{
  mode = kAddToGroup;
  newName.set(calendar);
  owner.set(calendarOwner);
  newGroup.set(group);
  oldGroup.clear();
}

void CalendarGroupMessage::createGroup(char const* name)
{
  mode = kCreateGroup;
  newGroup.set(name);
  newName.clear();
  oldGroup.clear();
}

void CalendarGroupMessage::moveCalendar(char const* calendar, char const* fromGroup, char const* toGroup)
{
  mode = kMoveCalendar;
  newName.set(calendar);
  oldGroup.set(fromGroup);
  newGroup.set(toGroup);
}

void CalendarGroupMessage::removeCalendar(char const* calendar, char const* calendarOwner, char const* group)
{
  mode = kRemoveCalendar;
  newName.set(calendar);
  owner.set(calendarOwner);
  oldGroup.set(group);
  newGroup.clear();
}

void CalendarGroupMessage::renameGroup(char const* oldName, char const* newNameOfGroup)
{
  // A rename reads oldGroup as the present name and newGroup as the wanted one. Clearing newName
  // and owner keeps a calendar set by an earlier call out of the query.
  mode = kRenameGroup;
  oldGroup.set(oldName);
  newGroup.set(newNameOfGroup);
  newName.clear();
  owner.clear();
}

XString CalendarGroupMessage::getQuery() const
{
  XString query("&function=");
  // Guards the table lookup, since mode is a plain uint8_t: a value above 4 leaves the function
  // name empty instead of reading past the array.
  if (mode <= kRenameGroup)
    query << kGroupFunctions[mode];
  appendGroupParameter(query, "name", newName);
  appendGroupParameter(query, "newGroup", newGroup);
  appendGroupParameter(query, "oldGroup", oldGroup);
  appendGroupParameter(query, "owner", owner);
  return query;
}

void CalendarGroupMessage::performRequest()
{
  SmartManager& db = SkillSetManager::GetDB();
  CalendarRequest::Identity const identity = CalendarRequest::ReadIdentity(db);
  try {
    std::unique_ptr<QuenbyCentreAPI> const centre = CalendarRequest::OpenCentre(db, identity);
    // callAndVerify throws on a refusal, which skips notifyTarget and goes to reportError with the
    // centre's text.
    centre->callAndVerify(getQuery().getConst());
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what());
  }
}

void CalendarGroupMessage::notifyTarget()
{
}

void CalendarGroupMessage::reportError(char const* text)
{
  QtRequestMessage::reportError(text, nullptr, kErrorEvent);
}
