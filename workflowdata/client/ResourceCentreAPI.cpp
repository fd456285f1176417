/*
 * Turns each call into one query string and sends it through the base class VeskserverComm. A
 * change ends in callAndVerify, which returns normally only when the server confirmed it; a read
 * ends in retrieveSmartObjects and hands back an object tree. Optional parameters are left out of
 * the query altogether when they do not apply. The class has no fields of its own, so one request
 * leaves nothing in it for the next.
 */
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include "objects/model/SmartObject.h"
#include "utility/CLocale.h"
#include "utility/Stringer.h"
#include "utility/XString.h"


char const* const ResourceCentreAPI::kServerSystem = "ResourceCentre";
char const* const ResourceCentreAPI::kVendor = "Tormix";
// ResourceTasksRetriever writes this value into its available-tasks messages and later tests for
// it, to tell its own messages from those meant for the inbox.
char const* const ResourceCentreAPI::kSkillSet = "ResourceManager";
char const* const ResourceCentreAPI::kDepartment = "Department";
char const* const ResourceCentreAPI::kGroup = "Group";
char const* const ResourceCentreAPI::kIndividual = "Individual";

namespace {

// value made URL-safe (a null value is empty).
XString resourceURLsafe(char const* value)
{
  XString safe(value ? value : "");
  Stringer::MakeURLsafe(safe);
  return safe;
}

// value without its leading and trailing white space, made URL-safe.
XString resourceTrimmedURLsafe(char const* value)
{
  XString trimmed(value ? value : "");
  // Trimming has to come before the encoding: once a blank is encoded, it is no longer white space
  // that trim could find.
  trimmed.trim();
  Stringer::MakeURLsafe(trimmed);
  return trimmed;
}

// Null and empty both count as missing, which decides whether an optional parameter is sent. A
// value of blanks only counts as text.
bool resourceHasText(char const* value)
{
  return value && *value;
}

} // namespace

ResourceCentreAPI::ResourceCentreAPI(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password, kServerSystem, kVendor)
{
}

// Delegates to the other constructor, so that the server system and vendor are passed to the base
// in one place.
ResourceCentreAPI::ResourceCentreAPI(VedureraZeraruvInbox& inbox)
  : ResourceCentreAPI(inbox.getDB(), inbox.getMemberName().getConst(), inbox.getMemberPassword().getConst())
{
}

ResourceCentreAPI::~ResourceCentreAPI() = default;

// A refusal leaves as the exception that VerifyIsOK throws, so code after a change request runs
// only when the change was accepted.
void ResourceCentreAPI::callAndVerify(XString const& query)
{
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

// For department "Sales", isDept true, group "Night" and member "kim" the query is
// "&function=addResourceToGroup&department=Sales&group=Night&member=kim&isDept=1".
void ResourceCentreAPI::addResourceToGroup(char const* department, bool isDept, char const* group,
                                           char const* member)
{
  XString query("&function=addResourceToGroup&department=");
  query << resourceURLsafe(department) << "&group=" << resourceURLsafe(group) << "&member="
        << resourceURLsafe(member);
  // The flag is sent only when true. For false the parameter is absent, not sent as 0.
  if (isDept)
    query << "&isDept=1";
  callAndVerify(query);
}

void ResourceCentreAPI::changeManager(char const* department, char const* manager)
{
  XString query("&function=changeManager&department=");
  query << resourceURLsafe(department) << "&manager=" << resourceURLsafe(manager);
  callAndVerify(query);
}

void ResourceCentreAPI::changeTasksPriority(char const* taskID, double priority)
{
  // "%2.8f": the field width of two never pads eight decimals.
  XString query("&function=changeTasksPriority&taskID=");
  // Digits beyond the eighth decimal are rounded away: 1.123456789 goes out as 1.12345679.
  query << resourceURLsafe(taskID) << "&toPriority=" << CLocale::Fixed(priority, 8).c_str();
  callAndVerify(query);
}

void ResourceCentreAPI::copyGroupToOfficeWide(char const* group, char const* fromDepartment)
{
  groupToOfficeWide("copyGroupToOfficeWide", group, fromDepartment);
}

void ResourceCentreAPI::moveGroupToOfficeWide(char const* group, char const* fromDepartment)
{
  groupToOfficeWide("moveGroupToOfficeWide", group, fromDepartment);
}

// Shared by the copy and the move, which differ only in the function name. That name goes into the
// query without encoding, so it must be a literal as in both callers and never text from outside.
void ResourceCentreAPI::groupToOfficeWide(char const* function, char const* group, char const* fromDepartment)
{
  XString query("&function=");
  query << function << "&fromDepartment=" << resourceURLsafe(fromDepartment) << "&group="
        << resourceURLsafe(group);
  callAndVerify(query);
}

void ResourceCentreAPI::deleteDepartment(char const* department)
{
  XString query("&function=deleteDepartment");
  query << "&department=" << resourceURLsafe(department);
  callAndVerify(query);
}

void ResourceCentreAPI::deleteGroup(char const* group, char const* department)
{
  XString query("&function=deleteGroup");
  query << "&group=" << resourceURLsafe(group);
  if (resourceHasText(department))
    query << "&department=" << resourceURLsafe(department);
  callAndVerify(query);
}

void ResourceCentreAPI::deleteResource(char const* resource)
{
  XString query("&function=deleteResource");
  query << "&resource=" << resourceURLsafe(resource);
  callAndVerify(query);
}

// All three values are always sent, a null one as an empty parameter.
void ResourceCentreAPI::moveResource(char const* member, char const* fromDepartment, char const* toDepartment)
{
  XString query("&function=moveResource");
  query << "&fromDepartment=" << resourceURLsafe(fromDepartment) << "&member=" << resourceURLsafe(member)
        << "&toDepartment=" << resourceURLsafe(toDepartment);
  callAndVerify(query);
}

void ResourceCentreAPI::newDepartment(char const* department)
{
  XString query("&function=newDepartment");
  // The outer blanks go before the name is sent, so " Sales " creates "Sales".
  query << "&department=" << resourceTrimmedURLsafe(department);
  callAndVerify(query);
}

void ResourceCentreAPI::newGroup(char const* group, char const* department)
{
  XString query("&function=newGroup");
  query << "&group=" << resourceTrimmedURLsafe(group);
  // The group's name is trimmed because it is new; the department goes out as given, since it has
  // to match a name that exists already.
  if (resourceHasText(department))
    query << "&department=" << resourceURLsafe(department);
  callAndVerify(query);
}

void ResourceCentreAPI::newResource(char const* resource, char const* department)
{
  XString query("&function=newResource");
  // Only the resource name is trimmed; blanks around the department would be encoded and sent.
  query << "&department=" << resourceURLsafe(department) << "&resource=" << resourceTrimmedURLsafe(resource);
  callAndVerify(query);
}

void ResourceCentreAPI::removeResourceFromGroup(char const* group, char const* member, char const* department)
{
  XString query("&function=removeResourceFromGroup&group=");
  query << resourceURLsafe(group) << "&member=" << resourceURLsafe(member);
  // As in deleteGroup and newGroup, null and empty both mean that no department is named.
  if (resourceHasText(department))
    query << "&department=" << resourceURLsafe(department);
  callAndVerify(query);
}

void ResourceCentreAPI::shareResourceInGroup(char const* resource, char const* toGroup, bool officeWide)
{
  XString query("&function=shareResourceInGroup");
  query << "&toGroup=" << resourceURLsafe(toGroup) << "&resource=" << resourceURLsafe(resource);
  // The parameter is called officeWideGroup here, unlike the isDept flag of addResourceToGroup,
  // which marks the opposite case.
  if (officeWide)
    query << "&officeWideGroup=1";
  callAndVerify(query);
}

// The read requests do not go through callAndVerify, because their answer is an object tree and
// not a status text.
xcptref<SmartObject> ResourceCentreAPI::getAvailableResources()
{
  return retrieveSmartObjects("&function=getAvailableResources", nullptr);
}

xcptref<SmartObject> ResourceCentreAPI::getDepartmentsResources(char const* department)
{
  XString query("&function=getDepartmentsResources");
  query << "&department=" << resourceURLsafe(department);
  return retrieveSmartObjects(query, nullptr);
}

xcptref<SmartObject> ResourceCentreAPI::getOfficeWideGroups(bool recursive)
{
  XString query("&function=getOfficeWideGroups");
  // Without the flag the parameter is left out, as with the other boolean options.
  if (recursive)
    query << "&recursive=1";
  return retrieveSmartObjects(query, nullptr);
}

xcptref<SmartObject> ResourceCentreAPI::getYourDepartments(bool recursive)
{
  XString query("&function=getYourDepartments");
  if (recursive)
    query << "&recursive=1";
  return retrieveSmartObjects(query, nullptr);
}
