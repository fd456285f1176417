#pragma once
// DigitalFolder: a folder of a contact's digital file, as the store answers it. It declares no
// fields; its sub-folders (DigitalFolders named by their names) are the children of "Folders",
// its documents those of "Items", the padlocks applied to it those of "Padlocks".
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"

#include <cstdint>

class DigitalFilePath;

class DigitalFolder : public SmartObject
{
  SMART_CLASS(DigitalFolder, SmartObject)

public:
  static constexpr char const* kItems = "Items";
  static constexpr char const* kSize = "Size";                 // unsigned 64-bit, bytes
  static constexpr char const* kPadlocks = "Padlocks";
  static constexpr char const* kNewDigitalItems = "NewDigitalItems";
  // unsigned 32-bit: 0 for a folder of the member's; the store's own folders have their number.
  static constexpr char const* kType = "Type";
  static constexpr char const* kNumMasters = "NumMasters";

  // "Type", 0 when absent.
  uint32_t getFolderType() const;
  // "Type" is not 0.
  bool isPredefinedFolder() const;
  // "NumMasters" is not 0.
  bool hasMasters() const;
  // The folder has the child "SharedLinkPaths".
  bool isShared() const;
  // "Size", 0 when absent.
  uint64_t getFolderSize() const;

  // Walks down from this folder through "Folders" by each folder of relative, then by its item
  // name when it has one: the folder reached (never a document); this folder for an empty path;
  // null where a step is missing.
  xcptref<SmartObject> getSubFolder(DigitalFilePath const& relative) const;
  // The child "Items"; null when absent.
  xcptref<SmartObject> getItems() const;
  // On the first sub-folder; null at once without "Folders".
  SmartIterator getIterToFirstFolder() const;
};
