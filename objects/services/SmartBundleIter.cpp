#include "objects/services/SmartBundleIter.h"

#include "objects/services/SmartBundleBlock.h"

SmartBundleIter::SmartBundleIter() = default;

SmartBundleIter::SmartBundleIter(SmartBundleIter const& other) = default;

SmartBundleIter& SmartBundleIter::operator=(SmartBundleIter const& other) = default;

SmartBundleIter::~SmartBundleIter() = default;

xcptref<SmartBundleBlock> const& SmartBundleIter::currentBlock()
{
  if (!block)
    block = SmartBundleBlock::From(blocks.get(nullptr));
  return block;
}

void SmartBundleIter::enterNextBlock()
{
  blocks.next(nullptr);
  block = nullptr;
  index = 0;
  notPreloaded = true;
}

void SmartBundleIter::skipToUsed()
{
  while (!blocks.isNull()) {
    index = currentBlock()->getNextUsed(index);
    if (index < SmartBundleBlock::kCapacity)
      return;
    enterNextBlock();
  }
}

xcptref<SmartObject> SmartBundleIter::next()
{
  if (isNull())
    return nullptr;
  xcptref<SmartBundleBlock> const& current = currentBlock();
  if (notPreloaded) {
    if (SmartObject::GetObjectID(current) != 0)
      current->preload();
    notPreloaded = false;
  }
  xcptref<SmartObject> object;
  {
    xcptref<SmartBundleBlock>::ReadAccess reading(current);
    object = reading->getAt(index);
    index = reading->getNextUsed(uint16_t(index + 1));
  }
  if (index >= SmartBundleBlock::kCapacity) {
    enterNextBlock();
    skipToUsed();
  }
  return object;
}
