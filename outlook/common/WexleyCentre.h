#pragma once
#include "objects/model/SmartClassPattern.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <cstdint>

class OutlookFolder;
class SmartManager;
class XStringList;

// The synchronisation state that the Outlook add-in and the Outlook import share in the local
// database: the entities and their choices, the tree of folder records with their pending updates,
// the update counter and the change flag the import watches.
//
// The centre stored at "Tormix~WexleyCentre" is a plain object (the class has no fields and the
// database may hold one made elsewhere), so the operations take it as their first argument rather
// than being called on it.
class WexleyCentre : public SmartObject
{
  SMART_CLASS(WexleyCentre, SmartObject)

public:
  using Centre = xcptref<SmartObject> const&;

  static char const* const kVendor;
  static char const* const kSystem;
  static char const* const kEntities;
  static char const* const kEnableOutlook;
  static char const* const kLastImportTime;
  static char const* const kLastUpdateID;
  static char const* const kOutlookEnableCount;
  static char const* const kOutlookFolders;
  static char const* const kUpdateFlag;
  static char const* const kSeparator;
  static char const* const kAdd;
  static char const* const kChange;
  static char const* const kDelete;

  enum EnableOutlookType : int8_t
  {
    kOutlookUndecided = -1,
    kOutlookDisabled = 0,
    kOutlookEnabled = 1,
  };

  enum ProcessType
  {
    kSkipUpdate = 0,
    kProcessUpdate = 1,
    kProcessAndRemoveUpdate = -1,
  };

  // The session last passed to Get; null before.
  static SmartManager* Mdb;
  // How long StartLocalDatabase waits before its second attempt.
  static uint32_t MretryPauseMs;

  // The records (Part of the shared state).
  static xcptref<SmartObject> Get(SmartManager& db);
  static xcptref<SmartObject> GetEntityNoFail(Centre centre, char const* entity);
  // The centre's own folder tree for an empty entity, else the entity's list of synchronised folders.
  static xcptref<SmartObject> GetOutlookFoldersNoFail(Centre centre, char const* entity);
  static SmartPath GetRealPathForFolder(SmartPath const& folderPath);
  static xcptref<OutlookFolder> GetFolderByPath(Centre centre, SmartPath const& folderPath);
  static uint32_t GetLastUpdateID(Centre centre);
  static void SetLastUpdateID(Centre centre, uint32_t id);
  static uint32_t IncrementUpdateID(Centre centre);
  static XString GetUpdateNameFrom(uint32_t id, char const* operation);
  static XString GetOperationFrom(XString const& updateName);
  static xcptref<SmartObject> GetUpdateFlagObject(Centre centre);
  static void InvalidateUpdates(Centre centre);
  static EnableOutlookType GetEnableOutlook(Centre centre, char const* entity);
  static XString GetAccountID(char const* entity);
  // The distinct account ids of the line-feed separated entities, in their order.
  static void GetAccountIDs(XString const& entities, XStringList& ids);
  static void SetLastImportTime(Centre centre, char const* entity);

  // The operations on them.
  static void AddSyncFolder(Centre centre, char const* entity, XString const& linePath);
  static void DeleteSyncFolder(Centre centre, char const* entity, XString const& linePath);
  static void GetSyncFolders(Centre centre, char const* entity, XStringList& linePaths);
  static bool SyncFoldersChanged(Centre centre, char const* entity, XStringList const& wanted, XStringList& added,
                                 XStringList& removed);
  static bool SetSyncFolders(Centre centre, char const* entity, XStringList const& wanted);
  // Whether the folder or an ancestor is synchronised; makes the records below that ancestor.
  static bool IsSyncFolder(Centre centre, SmartPath const& folderPath);
  static void AddUpdate(Centre centre, SmartPath const& folderPath, char const* operation,
                        xcptref<SmartObject> object);
  // Whether entity applies the update whose record value is processed (extended in place).
  static ProcessType HowToProcess(XString const& entity, XString& processed, XString const& folderEntities);
  static void SetEnableOutlook(Centre centre, char const* entity, EnableOutlookType value);
  static bool IsOutlookInstalled(XString& outlookPath);
  // Opens the process's local database session, trying once more after MretryPauseMs; false when
  // the second attempt failed too. Throws when the server program is not installed.
  static bool StartLocalDatabase(char const* titlePrefix);
};
