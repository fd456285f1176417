#include "objects/services/SmartVFSItem.h"

SMART_REGISTER_CLASS(SmartVFSItem)

bool SmartVFSItem::write(char const*, GOODSinOut&)
{
  return true;
}

XString SmartVFSItem::getItemName() const
{
  return getXString(kItemName, "");
}

void SmartVFSItem::setItemName(char const* name)
{
  setValue(kItemName, name ? name : "");
}

XString SmartVFSItem::getOriginalPath() const
{
  return getXString(kOriginalPath, "");
}

void SmartVFSItem::setOriginalPath(char const* path)
{
  setValue(kOriginalPath, path ? path : "");
}

uint32_t SmartVFSItem::getRefcount() const
{
  return getUint32(kRefCount, uint32_t(0));
}

void SmartVFSItem::setRefcount(uint32_t count)
{
  setValue(kRefCount, count);
}

xcptref<SmartObject> SmartVFSItem::summarize() const
{
  xcptref<SmartObject> const summary(new SmartVFSItem());
  modify(summary)->setValue(kRefCount, getRefcount());
  return summary;
}
