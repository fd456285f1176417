#include "outlook/common/WexleyCentre.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartValue.h"
#include "objectwidgets/LocalSmartManager.h"
#include "outlook/common/OutlookFolder.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <chrono>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <thread>

SMART_REGISTER_CLASS(WexleyCentre)

char const* const WexleyCentre::kVendor = "Tormix";
char const* const WexleyCentre::kSystem = "WexleyCentre";
char const* const WexleyCentre::kEntities = "Entities";
char const* const WexleyCentre::kEnableOutlook = "EnableOutlook";
char const* const WexleyCentre::kLastImportTime = "LastImportTime";
char const* const WexleyCentre::kLastUpdateID = "LastUpdateID";
char const* const WexleyCentre::kOutlookEnableCount = "OutlookEnableCount";
char const* const WexleyCentre::kOutlookFolders = "OutlookFolders";
char const* const WexleyCentre::kUpdateFlag = "UpdateFlag";
char const* const WexleyCentre::kSeparator = ":";
char const* const WexleyCentre::kAdd = "A";
char const* const WexleyCentre::kChange = "C";
char const* const WexleyCentre::kDelete = "D";

SmartManager* WexleyCentre::Mdb = nullptr;
uint32_t WexleyCentre::MretryPauseMs = 8000;

namespace {

// The child of that name, made a new object of the class and added when missing.
template <typename Made = SmartObject>
xcptref<SmartObject> childNoFail(xcptref<SmartObject> const& parent, char const* name)
{
  xcptref<SmartObject> child = parent->getChildWithName(name);
  if (!child) {
    child = new Made();
    modify(parent)->addChild(name, child);
  }
  return child;
}

} // namespace

bool WexleyCentre::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<SmartObject> WexleyCentre::Get(SmartManager& db)
{
  Mdb = &db;
  SmartPath const path(kVendor, kSystem);
  xcptref<SmartObject> centre = db.getObject(path);
  if (!centre) {
    centre = new SmartObject();
    db.set(path, centre);
  }
  return centre;
}

xcptref<SmartObject> WexleyCentre::GetEntityNoFail(Centre centre, char const* entity)
{
  return childNoFail(childNoFail(centre, kEntities), entity);
}

xcptref<SmartObject> WexleyCentre::GetOutlookFoldersNoFail(Centre centre, char const* entity)
{
  if (!entity || !*entity)
    return childNoFail(centre, kOutlookFolders);
  return childNoFail(GetEntityNoFail(centre, entity), kOutlookFolders);
}

SmartPath WexleyCentre::GetRealPathForFolder(SmartPath const& folderPath)
{
  SmartPath real;
  real.addBranch(kOutlookFolders);
  for (int i = 0; i < folderPath.getDepth(); ++i) {
    if (i > 0)
      real.addBranch(OutlookFolder::kFolders);
    real.addBranch(folderPath.getBranch(i));
  }
  return real;
}

xcptref<OutlookFolder> WexleyCentre::GetFolderByPath(Centre centre, SmartPath const& folderPath)
{
  xcptref<SmartObject> const found = centre->getChildWithName(GetRealPathForFolder(folderPath));
  if (!found || !found->isOfType(OutlookFolder::GetType()))
    return xcptref<OutlookFolder>();
  return xcptref<OutlookFolder>(found);
}

uint32_t WexleyCentre::GetLastUpdateID(Centre centre)
{
  return centre->getUint32(kLastUpdateID, 0);
}

void WexleyCentre::SetLastUpdateID(Centre centre, uint32_t id)
{
  modify(centre)->setValue(kLastUpdateID, SmartData(id));
}

uint32_t WexleyCentre::IncrementUpdateID(Centre centre)
{
  uint32_t const id = GetLastUpdateID(centre) + 1;
  SetLastUpdateID(centre, id);
  return id;
}

XString WexleyCentre::GetUpdateNameFrom(uint32_t id, char const* operation)
{
  char digits[40];
  std::snprintf(digits, sizeof digits, "%032lu", static_cast<unsigned long>(id));
  XString name(digits);
  name += kSeparator;
  name += operation;
  return name;
}

XString WexleyCentre::GetOperationFrom(XString const& updateName)
{
  char const* const text = updateName.getConst();
  char const* const separator = std::strchr(text, kSeparator[0]);
  return XString(separator ? separator + 1 : "");
}

xcptref<SmartObject> WexleyCentre::GetUpdateFlagObject(Centre centre)
{
  return childNoFail(centre, kUpdateFlag);
}

void WexleyCentre::InvalidateUpdates(Centre centre)
{
  xcptref<SmartObject> const flag = GetUpdateFlagObject(centre);
  bool const raised = flag->getBoolean(kUpdateFlag, false);
  modify(flag)->setValue(kUpdateFlag, !raised);
}

WexleyCentre::EnableOutlookType WexleyCentre::GetEnableOutlook(Centre centre, char const* entity)
{
  SmartPath const path(kEntities, entity, kEnableOutlook);
  return static_cast<EnableOutlookType>(centre->getSint8(path, static_cast<int8_t>(-1)));
}

XString WexleyCentre::GetAccountID(char const* entity)
{
  if (!Mdb)
    return XString();
  return VedureraZeraruv::GetXStringOption(*Mdb, entity, VedureraZeraruv::kAccountID, "",
                                           VedureraZeraruv::kAccountInfo);
}

void WexleyCentre::GetAccountIDs(XString const& entities, XStringList& ids)
{
  ids.clear();
  XStringList const names = OutlookFolder::NamesIn(entities);
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    XString const id = GetAccountID(names.getNext(it));
    if (!ids.contains(id))
      ids.addLast(id);
  }
}

void WexleyCentre::SetLastImportTime(Centre centre, char const* entity)
{
  std::time_t const now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[256];
  std::strftime(text, sizeof text, "%m/%d/%y %I:%M %p", &local);
  modify(GetEntityNoFail(centre, entity))->setValue(kLastImportTime, text);
}

void WexleyCentre::AddSyncFolder(Centre centre, char const* entity, XString const& linePath)
{
  XStringList names = OutlookFolder::NamesIn(linePath);
  if (!*names.getFirst())
    return;
  xcptref<SmartObject> const list = GetOutlookFoldersNoFail(centre, entity);
  if (list->getChildWithName(linePath))
    return;
  xcptref<SmartObject> const top =
    childNoFail<OutlookFolder>(GetOutlookFoldersNoFail(centre, ""), XString(names.getFirst()));
  xcptref<OutlookFolder> record(top);
  names.removeFirst();
  if (!names.isEmpty()) {
    record = modify(record)->addFolder(OutlookFolder::LinesOf(names));
  }
  modify(record)->addEntity(entity);
  modify(list)->addChild(linePath, record);
}

void WexleyCentre::DeleteSyncFolder(Centre centre, char const* entity, XString const& linePath)
{
  xcptref<SmartObject> const list = GetOutlookFoldersNoFail(centre, entity);
  xcptref<SmartObject> const record = list->getChildWithName(linePath);
  if (!record)
    return;
  if (record->isOfType(OutlookFolder::GetType()))
    modify(xcptref<OutlookFolder>(record))->removeEntity(entity);
  modify(list)->deleteChild(linePath);
}

void WexleyCentre::GetSyncFolders(Centre centre, char const* entity, XStringList& linePaths)
{
  linePaths.clear();
  xcptref<SmartObject> const list = GetOutlookFoldersNoFail(centre, entity);
  for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    linePaths.addLast(name);
  }
}

bool WexleyCentre::SyncFoldersChanged(Centre centre, char const* entity, XStringList const& wanted,
                                      XStringList& added, XStringList& removed)
{
  added.clear();
  GetSyncFolders(centre, entity, removed);
  for (MeatIter it = wanted.getFirstHook(); !it.isNull();) {
    char const* const path = wanted.getNext(it);
    if (removed.contains(path))
      removed.remove(path);
    else
      added.addLast(path);
  }
  return !added.isEmpty() || !removed.isEmpty();
}

bool WexleyCentre::SetSyncFolders(Centre centre, char const* entity, XStringList const& wanted)
{
  XStringList added;
  XStringList removed;
  if (!SyncFoldersChanged(centre, entity, wanted, added, removed))
    return false;
  for (MeatIter it = removed.getFirstHook(); !it.isNull();)
    DeleteSyncFolder(centre, entity, removed.getNext(it));
  for (MeatIter it = added.getFirstHook(); !it.isNull();)
    AddSyncFolder(centre, entity, added.getNext(it));
  return true;
}

bool WexleyCentre::IsSyncFolder(Centre centre, SmartPath const& folderPath)
{
  SmartPath rest(folderPath);
  xcptref<SmartObject> const folders = GetOutlookFoldersNoFail(centre, "");
  SmartPath branch;
  rest.removeFirstBranch(&branch);
  xcptref<SmartObject> record = branch.getDepth() ? folders->getChildWithName(branch) : xcptref<SmartObject>();
  while (record && record->isOfType(OutlookFolder::GetType())) {
    xcptref<OutlookFolder> const folder(record);
    if (folder->isSyncFolder()) {
      if (rest.getDepth() > 0) {
        XString linePath(rest);
        linePath.replace("~", "\n");
        modify(folder)->addFolder(linePath);
      }
      return true;
    }
    if (rest.getDepth() == 0)
      return false;
    rest.removeFirstBranch(&branch);
    record = record->getChildWithName(SmartPath(OutlookFolder::kFolders, branch));
  }
  return false;
}

void WexleyCentre::AddUpdate(Centre centre, SmartPath const& folderPath, char const* operation,
                             xcptref<SmartObject> object)
{
  xcptref<OutlookFolder> const folder = GetFolderByPath(centre, folderPath);
  if (!folder)
    return;
  xcptref<SmartObject> const updates = childNoFail(folder, OutlookFolder::kUpdates);
  XString const name = GetUpdateNameFrom(IncrementUpdateID(centre), operation);
  xcptref<SmartObject> const update(new SmartStringValue());
  XString objectName;
  object->getName(objectName);
  modify(update)->setValue("", SmartData(""));
  modify(update)->addChild(objectName, object);
  modify(updates)->addChild(name, update);
  InvalidateUpdates(centre);
}

WexleyCentre::ProcessType WexleyCentre::HowToProcess(XString const& entity, XString& processed,
                                                     XString const& folderEntities)
{
  if (OutlookFolder::NamesIn(processed).contains(entity))
    return kSkipUpdate;
  XString const mine = GetAccountID(entity);
  XStringList done;
  GetAccountIDs(processed, done);
  processed += entity;
  processed += "\n";
  if (done.contains(mine))
    return kSkipUpdate;
  done.addLast(mine);
  XStringList all;
  GetAccountIDs(folderEntities, all);
  return done.getLength() == all.getLength() ? kProcessAndRemoveUpdate : kProcessUpdate;
}

void WexleyCentre::SetEnableOutlook(Centre centre, char const* entity, EnableOutlookType value)
{
  xcptref<SmartObject> const vendor = centre->getParent(1);
  xcptref<SmartObject> const record = GetEntityNoFail(centre, entity);
  childNoFail<SmartSint8Value>(record, kEnableOutlook);
  modify(record)->setValue(kEnableOutlook, static_cast<int8_t>(value));
  uint8_t count = 0;
  XStringList entities;
  centre->getChildWithName(kEntities)->getChildNames(entities);
  for (MeatIter it = entities.getFirstHook(); !it.isNull();)
    if (GetEnableOutlook(centre, entities.getNext(it)) == kOutlookEnabled)
      ++count;
  if (vendor)
    modify(vendor)->setValue(kOutlookEnableCount, SmartData(count));
  if (value != kOutlookEnabled)
    SetSyncFolders(centre, entity, XStringList());
}

bool WexleyCentre::IsOutlookInstalled(XString& outlookPath)
{
  XString key(PReg::kAppPaths);
  key += "outlook.exe\\";
  return PReg::GetValue(key, outlookPath, nullptr);
}

bool WexleyCentre::StartLocalDatabase(char const*)
{
  // Outside the guard: a server that is not installed is the caller's to report.
  LocalSmartManager::GetMarlobasePath();
  XString const title = LocalSmartManager::GetInstanceName(LocalSmartManager::GetLocalConfigPath());
  try {
    LocalSmartManager::Instantiate(title, nullptr);
    return true;
  } catch (...) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(MretryPauseMs));
  try {
    if (LocalSmartManager::IsInstantiated())
      LocalSmartManager::GetDB().startLocalServer();
    else
      LocalSmartManager::Instantiate(title, nullptr);
    return true;
  } catch (...) {
    return false;
  }
}
