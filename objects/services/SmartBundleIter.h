#pragma once
// SmartBundleIter: a walk over the used slots of a bundle's blocks, block by block in the order
// of the block names (the fullest blocks first) and slot by slot within a block. Entering a
// stored block loads its objects with one batch request. The usual walk:
//
//   for (SmartBundleIter it = bundle->first(); !it.isNull();) {
//     xcptref<SmartObject> child = it.next();
//     ...
//   }
//
// Like SmartIterator, it stands on a member of "Blocks": a block renamed meanwhile (its free
// count changed) ends the walk or leads on from where the block now stands.
#include "objects/model/SmartIterator.h"
#include "objects/model/xcptref.h"

#include <cstdint>

class SmartBundleBlock;
class SmartObject;

class SmartBundleIter
{
public:
  // Null at once.
  SmartBundleIter();
  SmartBundleIter(SmartBundleIter const& other);
  SmartBundleIter& operator=(SmartBundleIter const& other);
  virtual ~SmartBundleIter();

  // True past the last used slot of the last block.
  bool isNull() const { return blocks.isNull(); }
  // The object in the current slot, then a step to the next used slot; null when isNull().
  xcptref<SmartObject> next();

private:
  friend class SmartBundle;

  // Stands on the first block at or after blocks whose used slot is at or after index.
  void skipToUsed();
  // The block under blocks, taken once per block.
  xcptref<SmartBundleBlock> const& currentBlock();
  void enterNextBlock();

  uint16_t index = 0;
  SmartIterator blocks;
  bool notPreloaded = true;
  xcptref<SmartBundleBlock> block;
};
