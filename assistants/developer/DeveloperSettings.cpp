/*
 * Reads both settings through one helper, so they share the same rule for missing or unsuitable
 * values.
 */
#include "assistants/developer/DeveloperSettings.h"

#include "objects/model/SmartData.h"
#include "session/MemberProfile.h"

namespace
{
// A stored value that is not a string counts as unset: a number kept under "ParentProjectID" gives
// the text "119875", not that number.
XString textOption(SmartManager& db, char const* member, char const* name, char const* fallback)
{
  SmartData const dflt(fallback);
  SmartData const stored = MemberProfile::GetOption(db, member, DeveloperSettings::kBranch, name, &dflt);
  return XString(stored.getType() == SmartData::String ? stored.getString() : fallback);
}
} // namespace

XString DeveloperSettings::Department(SmartManager& db, char const* member)
{
  return textOption(db, member, kDepartment, kDefaultDepartment);
}

XString DeveloperSettings::ParentProjectID(SmartManager& db, char const* member)
{
  return textOption(db, member, kParentProjectID, kDefaultParentProjectID);
}
