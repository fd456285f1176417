#pragma once
// The requests that change items of digital files on the store, or read their properties, for a
// window: each runs on the outbox worker and answers with one event of its number (a QtAVevent
// without values; for the properties a SmartEvent with the answered object) or one QtErrorEvent
// (1000) with the failure's text.
//
//   ChangeItemMessage           copies, moves (renames) or shares one item, or gives up the edit
//                               lock on it; then, except after a share, brings the item at its
//                               new path in line with its folder's encryption.
//   ChangeItemsMessage          releases the edit locks of several items at once.
//   DeleteDigitalObjectMessage  deletes one item or folder.
//   RemoveAddedItemMessage      removes what an add sent under its own key may have stored when
//                               its answer never came: the add is asked again under that key, which
//                               the service answers as the first time (naming the item it made)
//                               when it carried it out, and carries out now otherwise (under a new
//                               name when the path is taken, never over another item), and the
//                               item it names is deleted. It tells nobody; a failure that says
//                               nothing about it leaves it waiting in the outbox, which outlives
//                               the program.
//   GetPropertiesMessage        fetches the properties of an item or folder.
//
// Paths are kept as digital paths with their contact ("c1:Projects~Audit~a.doc").
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "officedata/documents/DigitalFilePath.h"

#include <cstdint>

class DigitalFileAPI;
class DigitalFilePaths;

class ChangeItemMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ChangeItemMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ChangeItemMessage)

public:
  enum Mode : uint8_t { kNone = 0, kAbortItemLock = 1, kCopyItem = 2, kMoveItem = 3, kShareItem = 4 };

  static char const* const kMode;
  static char const* const kNewPath;
  static char const* const kOldPath;

  void abortItemLock(DigitalFilePath const& item);
  void copyItem(DigitalFilePath const& from, DigitalFilePath const& to);
  void moveItem(DigitalFilePath const& from, DigitalFilePath const& to);
  void shareItem(DigitalFilePath const& from, DigitalFilePath const& to);
  uint8_t getMode() const { return mode; }

  void performRequest() override;

protected:
  void performAbort(DigitalFileAPI& api, DigitalFilePath const& item);

private:
  void setPaths(Mode newMode, DigitalFilePath const& from, DigitalFilePath const& to);

  uint8_t mode = kNone;
  SmartString newPath;
  SmartString oldPath;
};

class ChangeItemsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ChangeItemsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ChangeItemsMessage)

public:
  enum Mode : uint8_t { kNone = 0, kUnlockItems = 1 };

  static char const* const kMode;
  static char const* const kPaths;

  // "Paths" becomes the items' texts joined with line feeds.
  void unlockItems(DigitalFilePaths const& items);
  uint8_t getMode() const { return mode; }

  void performRequest() override;

protected:
  void performUnlock(DigitalFileAPI& api);

private:
  uint8_t mode = kNone;
  SmartString paths;
};

class DeleteDigitalObjectMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(DeleteDigitalObjectMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(DeleteDigitalObjectMessage)

public:
  static char const* const kDigitalPath;

  void setDigitalPath(DigitalFilePath const& path);
  DigitalFilePath getDigitalPath() const;

  void performRequest() override;

private:
  SmartString digitalPath;
};

class RemoveAddedItemMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(RemoveAddedItemMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(RemoveAddedItemMessage)

public:
  static char const* const kDigitalPath;
  static char const* const kAddKey;

  // The path the add asked for (its item's name included) and its key.
  void setAdd(DigitalFilePath const& path, char const* key);

  void performRequest() override;

private:
  SmartString digitalPath;
  SmartString addKey;
};

class GetPropertiesMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetPropertiesMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetPropertiesMessage)

public:
  static char const* const kPath;

  void setPath(DigitalFilePath const& path);

  void performRequest() override;

private:
  SmartString path;
};
