#pragma once
// Writes an item of a contact's digital file into a local file, or a folder with its items (and,
// when asked, its sub-folders) into a local folder, in one run of the outbox worker; then the
// target receives a QtAVevent without values, or one QtErrorEvent (1000) at the first failure,
// what was written before it staying. The target is a transfer dialog: an export whose transfer
// it no longer wants (TransferWanted, read once before the export starts) does nothing and
// posts nothing.
//
// Every name the store gives becomes part of a local path through LocalName: a name that is no
// single element of a path, or one that a folder holds twice, ends the export with an error
// naming it, and nothing is ever written outside the member's folder.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class DigitalFileAPI;

class ExportDigitalItemsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ExportDigitalItemsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ExportDigitalItemsMessage)

public:
  static char const* const kContactID;
  static char const* const kDigitalItemSmartPath;
  static char const* const kFilePath;
  static char const* const kFolder;
  static char const* const kRecursive;
  // Sub-folders nested deeper below the exported folder end the export: a store whose tree
  // leads on forever would otherwise never let it end.
  static constexpr unsigned kMaxFolderDepth = 100;

  void setContactID(char const* contactID) { this->contactID.set(contactID); }
  XString getContactID() const;
  void setDigitalItemSmartPath(char const* path) { smartPath.set(path); }
  XString getDigitalItemSmartPath() const;
  void setFilePath(char const* path) { filePath.set(path); }
  XString getFilePath() const;
  void setFolder(bool isFolder) { folder = isFolder; }
  bool isFolder() const { return folder; }
  void setRecursive(bool descend) { recursive = descend; }

  // The export itself; without api, a session of the member's serves the whole export.
  static void performExport(char const* contactID, char const* smartPath, char const* filePath, bool folder,
                            bool recursive, DigitalFileAPI* api);
  void performRequest() override;

private:
  static void ExportItem(DigitalFileAPI& api, char const* contactID, char const* smartPath, char const* filePath);
  // depth 0 is the member's own folder, made as it is named; the sub-folders below it are made
  // through LocalName.
  static void ExportFolder(DigitalFileAPI& api, char const* contactID, char const* smartPath, char const* filePath,
                           bool recursive, unsigned depth);

  SmartString contactID;
  SmartString smartPath;
  SmartString filePath;
  bool folder = false;
  bool recursive = false;
};
