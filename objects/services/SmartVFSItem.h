#pragma once
// SmartVFSItem: an item of the virtual file system (SmartVFS), the base of every message. It
// declares no field of its own; what it carries is kept as named values. Its name in its folder
// is the name under which it is linked in the folder's item container; "vfsName" is written only
// into summaries and is not kept in step with it.
#include "objects/model/SmartObject.h"

#include <cstdint>

class SmartVFSItem : public SmartObject
{
  SMART_CLASS(SmartVFSItem, SmartObject)

public:
  static constexpr char const* kItemName = "vfsName";
  static constexpr char const* kOriginalPath = "vfsPath";
  static constexpr char const* kRefCount = "vfsRefs";

  XString getItemName() const;
  void setItemName(char const* name);
  // In a summary: the path of the shared item that the summary stands for.
  XString getOriginalPath() const;
  void setOriginalPath(char const* path);
  // The number of further links of a shared item besides its own place.
  uint32_t getRefcount() const;
  void setRefcount(uint32_t count);

  // The short form of the item for lists: a new item, linked nowhere, carrying this item's share
  // count. Subclasses give their own. The caller holds read access.
  virtual xcptref<SmartObject> summarize() const;
};
