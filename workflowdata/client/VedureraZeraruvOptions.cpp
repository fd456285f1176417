// The workflow manager's typed options and the settings built on them.
#include "workflowdata/client/VedureraZeraruv.h"

#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"
#include "workflowdata/client/ResourceCache.h"

XString VedureraZeraruv::MdefaultTemplateDepartment("General");

namespace {

char const kDefaultSearchBy[] = "Company Name";

// The company of the member's own contact in the resource cache; empty without a cache or a
// contact.
XString ownCompanyName(char const* member)
{
  if (!ResourceCache::IsInitialized())
    return XString();
  ResourceCache const& cache = ResourceCache::Get();
  xcptref<Contact> const contact = cache.getContactFor(cache.getContactIDfor(member));
  return contact.isNull() ? XString() : contact->getCompanyName();
}

XString prefixedSearchKey(char const* searchName, char const* key)
{
  XString prefixed(searchName ? searchName : "");
  prefixed << key;
  return prefixed;
}

} // namespace

SmartPath VedureraZeraruv::GetOptionPath(char const* member, char const* option, char const* branch)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << kSkillSet << kOptions;
  if (branch)
    path << branch;
  if (option)
    path << option;
  return path;
}

bool VedureraZeraruv::GetBooleanOption(SmartManager& db, char const* member, char const* option, bool defaultValue,
                                       char const* branch)
{
  return db.getBoolean(GetOptionPath(member, option, branch), defaultValue);
}

uint32_t VedureraZeraruv::GetUint32Option(SmartManager& db, char const* member, char const* option,
                                          uint32_t defaultValue, char const* branch)
{
  return db.getUint32(GetOptionPath(member, option, branch), defaultValue);
}

XString VedureraZeraruv::GetXStringOption(SmartManager& db, char const* member, char const* option,
                                          char const* defaultValue, char const* branch)
{
  return db.getXString(GetOptionPath(member, option, branch), defaultValue ? defaultValue : "");
}

xcptref<SmartObject> VedureraZeraruv::GetSmartRefOption(SmartManager& db, char const* member, char const* option,
                                                        char const* branch)
{
  return db.getObject(GetOptionPath(member, option, branch));
}

xcptref<SmartObject> VedureraZeraruv::CloneSmartRefOption(SmartManager& db, char const* member,
                                                          char const* option, char const* branch)
{
  xcptref<SmartObject> const stored = GetSmartRefOption(db, member, option, branch);
  return stored.isNull() ? stored : stored->deepClone(true);
}

void VedureraZeraruv::SetOption(SmartManager& db, char const* member, char const* option, char const* value,
                                char const* branch)
{
  db.set(GetOptionPath(member, option, branch), value ? value : "");
}

void VedureraZeraruv::SetOption(SmartManager& db, char const* member, char const* option, uint32_t value,
                                char const* branch)
{
  db.set(GetOptionPath(member, option, branch), value);
}

void VedureraZeraruv::SetOption(SmartManager& db, char const* member, char const* option, bool value,
                                char const* branch)
{
  db.set(GetOptionPath(member, option, branch), value);
}

void VedureraZeraruv::SetOption(SmartManager& db, char const* member, char const* option,
                                xcptref<SmartObject> object, char const* branch)
{
  SmartPath const path = GetOptionPath(member, option, branch);
  SmartTransaction replacing(db);
  db.deleteBranch(path);
  if (!object.isNull())
    db.set(path, object);
}

bool VedureraZeraruv::GetDepartment(SmartManager& db, char const* member, XString& department)
{
  department = GetXStringOption(db, member, kOptionDepartment, "", nullptr);
  return GetBooleanOption(db, member, kOptionVendor, true, nullptr);
}

void VedureraZeraruv::SaveDepartment(SmartManager& db, char const* member, char const* department, bool vendor)
{
  SmartTransaction saving(db);
  SetOption(db, member, kOptionDepartment, department, nullptr);
  SetOption(db, member, kOptionVendor, uint32_t(vendor ? 1 : 0), nullptr);
}

XString VedureraZeraruv::GetTemplateAddress(SmartManager& db, char const* member)
{
  XString address = GetXStringOption(db, member, kOptionTemplateAddress, "", nullptr);
  if (address.isEmpty())
    address = SmartPath(kAllDepartments, MdefaultTemplateDepartment);
  return address;
}

void VedureraZeraruv::SaveTemplateAddress(SmartManager& db, char const* member, char const* address)
{
  SetOption(db, member, kOptionTemplateAddress, address, nullptr);
}

XString VedureraZeraruv::GetTemplateName(SmartManager& db, char const* member)
{
  return GetXStringOption(db, member, kOptionTemplateName, "", nullptr);
}

void VedureraZeraruv::SaveTemplateName(SmartManager& db, char const* member, char const* name)
{
  SetOption(db, member, kOptionTemplateName, name, nullptr);
}

bool VedureraZeraruv::GetTemplateDepartment(SmartManager& db, char const* member, XString& department)
{
  SmartPath const address(GetTemplateAddress(db, member).getConst());
  SmartPath const first = address.getBranch(0);
  department = address.getDepth() > 1 ? address.getBranch(1) : SmartPath();
  return first.isEmpty() || first == kAllDepartments;
}

void VedureraZeraruv::GetProjectViewInfo(SmartManager& db, char const* member, bool& active, bool& suspended,
                                         bool& withError, bool& closed, bool& perpetual)
{
  active = GetBooleanOption(db, member, kViewActive, true, nullptr);
  suspended = GetBooleanOption(db, member, kViewSuspended, true, nullptr);
  withError = GetBooleanOption(db, member, kViewWithError, true, nullptr);
  closed = GetBooleanOption(db, member, kViewClosed, false, nullptr);
  perpetual = GetBooleanOption(db, member, kViewPerpetual, true, nullptr);
}

void VedureraZeraruv::GetProjectDetailsRetrievalOptions(SmartManager& db, char const* member, XString& department,
                                                        XString& projectID, bool& isDepartment, bool& active)
{
  department = GetXStringOption(db, member, kProjectDetailsDept, "", kProjectDetailsOptions);
  projectID = GetXStringOption(db, member, kProjectDetailsProjectID, "", kProjectDetailsOptions);
  isDepartment = GetBooleanOption(db, member, kProjectDetailsIsDept, true, kProjectDetailsOptions);
  active = GetBooleanOption(db, member, kProjectDetailsActive, true, kProjectDetailsOptions);
}

void VedureraZeraruv::SetProjectDetailsRetrievalOptions(SmartManager& db, char const* member,
                                                        char const* department, char const* projectID,
                                                        bool isDepartment, bool active)
{
  SmartTransaction saving(db);
  SetOption(db, member, kProjectDetailsDept, department, kProjectDetailsOptions);
  SetOption(db, member, kProjectDetailsProjectID, projectID, kProjectDetailsOptions);
  SetOption(db, member, kProjectDetailsIsDept, isDepartment, kProjectDetailsOptions);
  SetOption(db, member, kProjectDetailsActive, active, kProjectDetailsOptions);
}

bool VedureraZeraruv::GetSearchQuerySettings(SmartManager& db, char const* searchName, XString& searchBy,
                                             XString& searchFor, char const* defaultBy, char const* defaultFor)
{
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const byDefault(defaultBy && *defaultBy ? defaultBy : kDefaultSearchBy);
  XString const forDefault(defaultFor && *defaultFor ? XString(defaultFor) : ownCompanyName(member));
  searchBy << GetXStringOption(db, member, prefixedSearchKey(searchName, kSearchContactsBy), "", nullptr);
  bool const found = !searchBy.isEmpty();
  if (!found)
    searchBy = byDefault;
  searchFor << GetXStringOption(db, member, prefixedSearchKey(searchName, kSearchContactsFor), forDefault, nullptr);
  return found;
}

void VedureraZeraruv::SetSearchQuerySettings(SmartManager& db, char const* searchName, char const* searchBy,
                                             char const* searchFor)
{
  XString const member = MemberProfile::GetMemberName(db, true);
  SmartTransaction saving(db);
  SetOption(db, member, prefixedSearchKey(searchName, kSearchContactsBy), searchBy, nullptr);
  SetOption(db, member, prefixedSearchKey(searchName, kSearchContactsFor), searchFor, nullptr);
}

XString VedureraZeraruv::GetDefaultLinkTokenURL()
{
  // The site's ":80" is its secure ":443", as the service's own discovery reads it; any other
  // port is a server of the maker's, reached as it is.
  XString const site(ServerComm::MpublicSitePort);
  int32_t const colon = site.find(':');
  XString const port = colon < 0 ? XString() : XString(site.getConst() + colon + 1);
  XString url;
  if (colon < 0 || port == "80" || port == "443")
    url << "https://" << (colon < 0 ? site : site.left(uint32_t(colon)));
  else
    url << "http://" << site;
  return url;
}
