#include "profiles/ProfilerRoot.h"

#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartValue.h"
#include "profiles/EmailAddressIndex.h"
#include "profiles/Entities.h"
#include "profiles/MadeOnce.h"
#include "profiles/ProtectedPassword.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <cstring>

SMART_REGISTER_CLASS(ProfilerRoot)

char const* const ProfilerRoot::kCity = "City";
char const* const ProfilerRoot::kConfirmation = "Confirmation";
char const* const ProfilerRoot::kCountry = "Country";
char const* const ProfilerRoot::kCreationDate = "CreationDate";
char const* const ProfilerRoot::kCustomPriceTag = "Custom";
char const* const ProfilerRoot::kDefaults = "Defaults";
char const* const ProfilerRoot::kEmailAddress = "E-Mail";
char const* const ProfilerRoot::kEntities = "Entities";
char const* const ProfilerRoot::kFailureLog = "FailureLog";
char const* const ProfilerRoot::kFeedback = "Feedback";
char const* const ProfilerRoot::kFirmName = "FirmName";
char const* const ProfilerRoot::kFirstName = "FirstName";
char const* const ProfilerRoot::kIPmatching = "IPmatching";
char const* const ProfilerRoot::kLastContactID = "LastID";
char const* const ProfilerRoot::kLastLogin = "LastLogin";
char const* const ProfilerRoot::kLastName = "LastName";
char const* const ProfilerRoot::kOccupational = "Occupational";
char const* const ProfilerRoot::kOptions = "Options";
char const* const ProfilerRoot::kPadlocks = "Padlocks";
char const* const ProfilerRoot::kPageSettings = "PageSettings";
char const* const ProfilerRoot::kPassword = "Password";
char const* const ProfilerRoot::kPersonal = "Personal";
char const* const ProfilerRoot::kPhone = "Phone";
char const* const ProfilerRoot::kPhoneExt = "Ext";
char const* const ProfilerRoot::kPhoneNumber = "Number";
char const* const ProfilerRoot::kPostOffice = "PostOffice";
char const* const ProfilerRoot::kPriceTag = "PriceTag";
char const* const ProfilerRoot::kPriceTags = "PriceTags";
char const* const ProfilerRoot::kResidential = "Residential";
char const* const ProfilerRoot::kSenderEmailAddress = "SenderEmailAddress";
char const* const ProfilerRoot::kSkillSetVersions = "SkillSetVersions";
char const* const ProfilerRoot::kState = "State";
char const* const ProfilerRoot::kStreetAddress = "StreetAddress";
char const* const ProfilerRoot::kStreetAddress2 = "StreetAddress2";
char const* const ProfilerRoot::kSystem = "Profiler";
char const* const ProfilerRoot::kTicker = "Ticker";
char const* const ProfilerRoot::kTickerDisplayItems = "TickerDisplayItems";
char const* const ProfilerRoot::kTickerFontSize = "TickerFontSize";
char const* const ProfilerRoot::kTickerNegativeColor = "TickerNegativeColor";
char const* const ProfilerRoot::kTickerPositiveColor = "TickerPositiveColor";
char const* const ProfilerRoot::kUniqueID = "UniqueID";
char const* const ProfilerRoot::kUseAuthenticationCookie = "UseAuthenticationCookie";
char const* const ProfilerRoot::kVendor = "Tormix";
char const* const ProfilerRoot::kZipCode = "Zip";

uint32_t ProfilerRoot::kDefaultTickerDisplayItems = 10;
uint32_t ProfilerRoot::kDefaultTickerFontSize = 12;
uint32_t ProfilerRoot::kDefaultTickerHeight = 15;
uint32_t ProfilerRoot::kDefaultTickerNegativeColor = 255u << 16;
uint32_t ProfilerRoot::kDefaultTickerPositiveColor = 255u << 8;

namespace {

char const* const kConsumer = "Consumer";
char const* const kMemberBlock = "MemberBlock";
char const* const kMemberBlocks = "MemberBlocks";
char const* const kMessages = "Messages";
char const* const kRequests = "Requests";
char const* const kDeleteMe = "deleteme";

SmartPath entityBranch(char const* member, char const* a, char const* b = nullptr)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << a;
  if (b)
    path << b;
  return path;
}

SmartPath passwordPath(char const* member)
{
  return entityBranch(member, ProfilerRoot::kOptions, ProfilerRoot::kPassword);
}

// The path is built whole before it replaces what path held, so a bad member changes nothing.
void setPostOfficePath(char const* member, char const* leaf, SmartPath& path)
{
  path = entityBranch(member, ProfilerRoot::kPostOffice, leaf);
}

} // namespace

bool ProfilerRoot::write(char const*, GOODSinOut&)
{
  return true;
}

// ---- Paths --------------------------------------------------------------------------------

SmartPath ProfilerRoot::GetProfileEntitiesPath()
{
  SmartPath path;
  path << kVendor << kSystem << kEntities;
  return path;
}

SmartPath ProfilerRoot::GetProfileEntityPath(char const* member)
{
  SmartPath path = GetProfileEntitiesPath();
  path << member;
  return path;
}

SmartPath ProfilerRoot::GetProfileOptionsPath(char const* member)
{
  return entityBranch(member, kOptions);
}

SmartPath ProfilerRoot::GetSenderEmailAddressPath(char const* member)
{
  return entityBranch(member, kOptions, kSenderEmailAddress);
}

SmartPath ProfilerRoot::GetLoginCountPath(char const* skillSet, PTime const& when)
{
  SmartPath path;
  path << kSkillSetVersions << skillSet << when.toString("%Y%m");
  return path;
}

SmartPath ProfilerRoot::GetPathFromProfilerToEmailAddress(char const* member, char const* kind)
{
  SmartPath path;
  path << kEntities << member << kind << kEmailAddress;
  return path;
}

void ProfilerRoot::GetMemberBlockPath(char const* member, SmartPath& path)
{
  setPostOfficePath(member, kMemberBlock, path);
}

void ProfilerRoot::GetMessagesPath(char const* member, SmartPath& path)
{
  setPostOfficePath(member, kMessages, path);
}

void ProfilerRoot::GetRequestsPath(char const* member, SmartPath& path)
{
  setPostOfficePath(member, kRequests, path);
}

void ProfilerRoot::GetMemberBlocksPath(SmartPath& path)
{
  path << kVendor << kPostOffice << kMemberBlocks;
}

void ProfilerRoot::GetFeedbackPath(SmartPath& path)
{
  path << kVendor << kSystem << kFeedback;
}

void ProfilerRoot::GetDefaultPageSettingsPath(SmartPath& path)
{
  path << kVendor << kSystem << kDefaults << kPageSettings;
}

void ProfilerRoot::GetDefaultPriceTagPath(SmartPath& path)
{
  path << kVendor << kSystem << kDefaults << kPriceTags;
}

void ProfilerRoot::GetDefaultPriceTagPathFor(char const* consumerPath, SmartPath& path)
{
  SmartPath full(path);
  full << kVendor << kSystem << kDefaults << kConsumer;
  // The consumer path's branches, each checked as a branch of its own.
  SmartPath consumer(consumerPath);
  while (consumer.getDepth() > 0) {
    SmartPath branch;
    consumer.removeFirstBranch(&branch);
    full << branch;
  }
  full << kPriceTag;
  path = full;
}

// ---- Objects ------------------------------------------------------------------------------

xcptref<SmartObject> ProfilerRoot::Get(SmartManager& manager)
{
  SmartPath path;
  path << kVendor << kSystem;
  return ObjectMadeOnce(manager, path, &ProfilerRoot::Constructor);
}

xcptref<SmartObject> ProfilerRoot::GetDefaults(SmartManager& manager)
{
  return ChildMadeOnce(Get(manager), kDefaults, &SmartObject::Constructor);
}

xcptref<SmartObject> ProfilerRoot::GetEntities(SmartManager& manager)
{
  return Get(manager)->getChildWithName(kEntities);
}

xcptref<SmartObject> ProfilerRoot::getEntitiesNoFail()
{
  if (xcptref<SmartObject> found = getChildWithName(kEntities))
    return found;
  addChild(kEntities, xcptref<SmartObject>(new Entities()));
  return getChildWithName(kEntities);
}

xcptref<SmartObject> ProfilerRoot::GetProfile(SmartManager& manager, char const* member)
{
  return manager.getObject(GetProfileEntityPath(member));
}

bool ProfilerRoot::DoesEntityExist(SmartManager& manager, char const* member)
{
  return !GetProfile(manager, member).isNull();
}

uint64_t ProfilerRoot::GetMemberID(char const* member, SmartManager& manager)
{
  return manager.getObjectID(GetProfileEntityPath(member));
}

void ProfilerRoot::GetRealNameOfEntity(SmartManager& manager, char const* member, XString& first,
                                       XString& last)
{
  first = manager.getXString(entityBranch(member, kPersonal, kFirstName), "");
  last = manager.getXString(entityBranch(member, kPersonal, kLastName), "");
}

void ProfilerRoot::addChild(char const* name, xcptref<SmartObject> child)
{
  if (name && std::strcmp(name, kEntities) == 0 && child && !child->isOfType(Entities::GetType()))
    child = new Entities();
  SmartObject::addChild(name, child);
}

void ProfilerRoot::addChildren(std::span<NamedChild const> children)
{
  addChildrenOneByOne(children);
}

SmartObject* ProfilerRoot::createDefaultChild(char const* name)
{
  if (name && std::strcmp(name, kEntities) == 0)
    return new Entities();
  return SmartObject::createDefaultChild(name);
}

// ---- Account data -------------------------------------------------------------------------

XString ProfilerRoot::GetPasswordFor(SmartManager& manager, char const* member)
{
  XString const stored = manager.getXString(passwordPath(member));
  return ProtectedPassword::Reveal(stored, member);
}

void ProfilerRoot::SetPasswordFor(SmartManager& manager, char const* member, char const* password)
{
  SetPasswordFor(GetProfile(manager, member), password);
}

void ProfilerRoot::SetPasswordFor(xcptref<SmartObject> profile, char const* password)
{
  SmartPath path;
  path << kOptions << kPassword;
  xcptref<SmartObject>::WriteAccess writing(profile);
  writing->setValue(path, ProtectedPassword::Protect(password).getConst());
}

bool ProfilerRoot::IsPasswordCorrect(SmartManager& manager, char const* member, char const* password)
{
  try {
    XString name(member);
    name.replace(" ", "_");
    XString const stored = manager.getXString(passwordPath(name));
    XString revealed;
    return ProtectedPassword::Read(stored, name, revealed) && revealed == (password ? password : "");
  } catch (std::exception const&) {
    return false;
  }
}

void ProfilerRoot::RememberLoginTime(SmartManager& manager, char const* member)
{
  SmartPath const path = entityBranch(member, kLastLogin);
  Get(manager);
  manager.set(path, PTime().getDateTime());
}

XString ProfilerRoot::GetSenderEmailAddress(SmartManager& manager, char const* member)
{
  return manager.getXString(GetSenderEmailAddressPath(member), "");
}

void ProfilerRoot::SetSenderEmailAddress(SmartManager& manager, char const* member, char const* address)
{
  SmartPath const path = GetSenderEmailAddressPath(member);
  Get(manager);
  manager.set(path, address);
}

XString ProfilerRoot::GetSkillSetVersion(SmartManager& manager, char const* member, char const* skillSet)
{
  return manager.getXString(entityBranch(member, kSkillSetVersions, skillSet), "");
}

bool ProfilerRoot::IsSkillSetAsNewAs(SmartManager& manager, char const* member, char const* skillSet,
                                     char const* version)
{
  return GetSkillSetVersion(manager, member, skillSet) >= (version ? version : "");
}

void ProfilerRoot::SetSkillSetVersion(SmartManager& manager, char const* member, char const* skillSet,
                                      char const* version)
{
  xcptref<SmartObject> const profile = GetProfile(manager, member);
  if (!profile)
    return;
  SmartPath versionPath;
  versionPath << kSkillSetVersions << skillSet;
  SmartPath const countPath = GetLoginCountPath(skillSet, PTime());
  if (profile->getXString(versionPath, "") != (version ? version : ""))
    modify(profile)->setValue(versionPath, version ? version : "");
  xcptref<SmartObject> const count = profile->getChildWithName(countPath);
  if (count && count->isDerivedFrom(SmartValue::GetType()))
    modify(xcptref<SmartValue>(count))->add(SmartData(uint32_t(1)));
  else
    modify(profile)->setValue(countPath, uint32_t(1));
}

// ---- Member names and accounts ------------------------------------------------------------

bool ProfilerRoot::IsMemberNameValid(char const* name)
{
  for (char const* p = name ? name : ""; *p; ++p)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')))
      return false;
  return true;
}

XString ProfilerRoot::CreateMemberName(SmartManager& manager, char const* first, char const* last)
{
  XString name(first);
  name << (last ? last : "");
  name.toLower();
  name.trimLeft();
  if (!name.isEmpty())
    name.trimRight();
  name.stripNonAlphaNumerics();
  if (!IsMemberNameValid(name))
    return XString();
  XString candidate(name);
  for (uint32_t n = 2; DoesEntityExist(manager, candidate); ++n) {
    candidate = name;
    candidate << n;
  }
  return candidate;
}

uint32_t ProfilerRoot::DeleteMeAccounts(SmartManager& manager)
{
  xcptref<SmartObject> const directory = manager.getObject(GetProfileEntitiesPath());
  if (!directory)
    return 0;
  XStringList names;
  directory->getChildNames(names);
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    char const* name = names.getNext(it);
    if (XString(name).find(kDeleteMe, true) >= 0)
      modify(directory)->deleteChild(name);
  }
  return 0;
}

// ---- E-mail index -------------------------------------------------------------------------

bool ProfilerRoot::GetMemberFromEmail(SmartManager& manager, char const* address, XString& member)
{
  return EmailAddressIndex::GetMemberFromEmail(Get(manager), address, member, nullptr);
}

bool ProfilerRoot::getMemberFromEmail(char const* address, XString& member) const
{
  return EmailAddressIndex::GetMemberFromEmail(xcptref<SmartObject>(const_cast<ProfilerRoot*>(this)),
                                               address, member, nullptr);
}

void ProfilerRoot::IndexEmail(SmartManager& manager, char const* address, char const* member)
{
  EmailAddressIndex::IndexEmail(Get(manager), address, member);
}

void ProfilerRoot::indexEmail(char const* address, char const* member)
{
  EmailAddressIndex::IndexEmail(xcptref<SmartObject>(this), address, member);
}

void ProfilerRoot::RemoveEmailIndex(SmartManager& manager, char const* address, char const* member)
{
  EmailAddressIndex::RemoveEmailIndex(Get(manager), address, member);
}

void ProfilerRoot::removeEmailIndex(char const* address)
{
  SmartPath path;
  path << EmailAddressIndex::kEmailAddresses << address;
  deleteBranch(path);
}

void ProfilerRoot::AddIndexedEmail(SmartManager& manager, char const* member, char const* kind,
                                   char const* address)
{
  SmartPath const path = GetPathFromProfilerToEmailAddress(member, kind);
  xcptref<SmartObject> const root = Get(manager);
  xcptref<SmartObject>::WriteAccess writing(root);
  EmailAddressIndex::IndexEmail(root, address, member);
  writing->setValue(path, address);
}

void ProfilerRoot::addIndexedEmail(char const* member, char const* kind, char const* address)
{
  // The path is checked before the index is written, so a bad member writes nothing.
  SmartPath const path = GetPathFromProfilerToEmailAddress(member, kind);
  indexEmail(address, member);
  setValue(path, address);
}

XString ProfilerRoot::getEmailAddress(char const* member, char const* kind) const
{
  return getXString(GetPathFromProfilerToEmailAddress(member, kind), "");
}
