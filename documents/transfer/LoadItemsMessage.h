#pragma once
// Fetches the listing of one folder of a contact's digital file on the outbox worker: the target
// receives a SmartEvent with one new object holding "Items" (the store's item summaries),
// "SubFolders" (the "Digital Files" tree, only with "NeedSubFolders") and copies of the four
// fields, or one QtErrorEvent (1000). The session is opened and the fields are read before the
// guarded part: a member profile that cannot be read reaches the outbox worker.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class LoadItemsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(LoadItemsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(LoadItemsMessage)

public:
  static char const* const kContactID;
  static char const* const kCustomSort;
  static char const* const kNeedSubFolders;
  static char const* const kFolderPath;
  static char const* const kItems;       // "Items"
  static char const* const kSubFolders;  // "SubFolders"

  void setContactID(char const* contact) { contactID.set(contact); }
  XString getContactID() const;
  void setCustomSort(bool sorted) { customSort = sorted; }
  bool getCustomSort() const { return customSort; }
  void setNeedSubFolders(bool need) { needSubFolders = need; }
  bool getNeedSubFolders() const { return needSubFolders; }
  void setFolderPath(char const* path) { folderPath.set(path); }
  XString getFolderPath() const;

  void performRequest() override;

private:
  SmartString contactID;
  bool customSort = false;
  bool needSubFolders = false;
  SmartString folderPath;
};
