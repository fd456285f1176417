#include "binder/data/BinderManager.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"

#include <cstring>
#include <string>

char const* const BinderManager::kName = "VAZerazav";
char const* const BinderManager::kOrganizers = "Organizers";
char const* const BinderManager::kInFolderPath = "InFolderPath";
char const* const BinderManager::kOutFolderPath = "OutFolderPath";
char const* const BinderManager::kOrganizerList = "OrganizersList";
char const* const BinderManager::kCheckDirInterval = "CheckDirInterval";
char const* const BinderManager::kAutoRotatePages = "AutoRotatePages";
char const* const BinderManager::kFilterBlankPages = "FilterBlankPages";
char const* const BinderManager::kScanFromThisWorkstation = "kScanFromThisWorkstation";
char const* const BinderManager::kServerSystem = "Organizer";
char const* const BinderManager::kVendor = "Tormix";
uint32_t const BinderManager::kIntervalDefault = 5;
char const* const BinderManager::kImageExtension = "jpg";

SmartPath BinderManager::PathTo(SmartManager& db, char const* branch)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(MemberProfile::GetMemberName(db, true));
  path.addBranch(kName);
  if (branch)
    path.addBranch(branch);
  return path;
}

XString BinderManager::ConfigurationOf(char const* inFolder, char const* outFolder)
{
  XString text(inFolder ? inFolder : "");
  text << "\n" << (outFolder ? outFolder : "");
  return text;
}

void BinderManager::AddOrganizer(SmartManager& db, char const* organizer, char const* inFolder,
                                 char const* outFolder)
{
  SmartPath const entityPath = ProfilerRoot::GetProfileEntityPath(MemberProfile::GetMemberName(db, true));
  SmartTransaction storing(db);
  xcptref<SmartObject> const entity = db.getObject(entityPath);
  if (!entity)
    return;
  xcptref<SmartObject> const binder = modify(entity)->getChildWithNameNoFail(kName, nullptr);
  xcptref<SmartObject> const organizers = modify(binder)->getChildWithNameNoFail(kOrganizers, nullptr);
  modify(organizers)->setValue(organizer, ConfigurationOf(inFolder, outFolder).getConst());
}

void BinderManager::ModifyOrganizer(SmartManager& db, char const* organizer, char const* inFolder,
                                    char const* outFolder)
{
  SmartTransaction storing(db);
  xcptref<SmartObject> const organizers = GetOrganizers(db);
  if (organizers)
    modify(organizers)->setValue(organizer, ConfigurationOf(inFolder, outFolder).getConst());
}

void BinderManager::DeleteOrganizer(SmartManager& db, char const* organizer)
{
  SmartTransaction deleting(db);
  xcptref<SmartObject> const organizers = GetOrganizers(db);
  if (organizers)
    modify(organizers)->deleteChild(organizer);
}

xcptref<SmartObject> BinderManager::GetOrganizers(SmartManager& db)
{
  return db.getObject(PathTo(db, kOrganizers));
}

bool BinderManager::SplitConfiguration(char const* configuration, XString& inFolder, XString& outFolder)
{
  inFolder = XString();
  outFolder = XString();
  char const* const lineFeed = configuration ? std::strchr(configuration, '\n') : nullptr;
  if (!lineFeed)
    return false;
  inFolder = XString(std::string(configuration, lineFeed).c_str());
  outFolder = XString(lineFeed + 1);
  return true;
}

bool BinderManager::FoldersOf(xcptref<SmartObject> const& organizer, XString& inFolder, XString& outFolder)
{
  XString const value = organizer ? organizer->getXString("", "") : XString();
  return SplitConfiguration(value.getConst(), inFolder, outFolder);
}

XString BinderManager::GetOption(SmartManager& db, char const* key)
{
  return db.getXString(PathTo(db, key), "");
}

uint32_t BinderManager::GetUint32Option(SmartManager& db, char const* key, uint32_t defaultValue)
{
  return db.getUint32(PathTo(db, key), defaultValue);
}

void BinderManager::SetOption(SmartManager& db, char const* key, char const* value)
{
  db.set(PathTo(db, key), value ? value : "");
}

void BinderManager::SetOption(SmartManager& db, char const* key, uint32_t value)
{
  db.set(PathTo(db, key), value);
}
