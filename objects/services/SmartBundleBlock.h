#pragma once
// SmartBundleBlock: 1,000 pre-made objects of one class and a map of which of them are in use.
//
// A bundle (SmartBundle) hands out the objects of its blocks instead of creating one object per
// child. The free map has one bit per slot, most significant bit first in each word (slot i is
// the bit 0x80000000 >> (i % 32) of word i / 32); a set bit means the slot is free. The last
// word stands for slots 992 to 999 and its low 24 bits are always 0.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>

class BundleExportFilter;

class SmartBundleBlock : public SmartObject
{
  SMART_CLASS_MEMBERS(SmartBundleBlock, SmartObject)

public:
  static constexpr char const* kBundleBlock = "BundleBlock";
  static constexpr char const* kFreeMap = "FreeMap";
  static constexpr uint16_t kCapacity = 1000;
  static constexpr uint16_t kFreeMapWords = 32;

  // All slots null and all free.
  SmartBundleBlock();
  explicit SmartBundleBlock(class_descriptor& descriptor);
  SmartBundleBlock(object_handle* handle, class_descriptor& descriptor, size_t n);

  // The reference to a block: throws the typecast SmartException when object is none (a null
  // reference stays null).
  static xcptref<SmartBundleBlock> From(xcptref<SmartObject> const& object);

  using SmartObject::initialize;
  // Fills every slot with a new object of className, replacing what the slots held. Throws
  // SmartException, changing nothing, when no registered class has that name.
  void initialize(char const* className);

  // Takes the lowest free slot and marks it used; XException when none is free.
  uint16_t allocateNextUnused();
  // The object in the slot that allocateNextUnused takes (null when that slot holds none).
  xcptref<SmartObject> newChild();
  // The object in slot index; XException for an index of 1000 or more.
  xcptref<SmartObject> getAt(uint16_t index) const;
  // True for a free slot, and for an index of 1000 or more.
  bool isFree(uint16_t index) const;
  // The first used slot at or after index; 1000 when there is none.
  uint16_t getNextUsed(uint16_t index) const;
  // Frees the slot that holds object (that very object, compared by identity); false, and
  // nothing changes, when no slot holds it.
  bool markAsFree(xcptref<SmartObject> const& object);

  uint16_t getNumUnused() const;
  // The set bits of the words.
  static uint16_t GetNumUnused(uint32_t const* words, uint16_t count);
  // The name of a block by its number of unused slots: "%04hu" ("0000" to "1000").
  XString getBaseName() const;
  static XString GetBaseNameFor(uint16_t unused);

  // Loads the objects of the slots with one request per storage, so that a walk over them does
  // not ask for them one by one. Objects already resident are not asked for again.
  void preload() const;
  // The path of a new temporary file holding a copy of this block under its name: the free map,
  // and each used slot's object, except those that filter (when given) does not export, whose
  // slots are written free and empty. The caller owns the file.
  XString exportToTempFile(BundleExportFilter* filter) const;

protected:
  friend class SmartBundle;

  // Sets the slot's free bit; false for an index above 999.
  bool markAsFree(uint32_t index);
  // Puts object into slot index (which stays as used or free as it is).
  void setAt(uint16_t index, xcptref<SmartObject> const& object);

private:
  void clearFreeMap();
  // Empties every slot of a transient copy of a block, then shatters the copy.
  static void letGoOfObjects(xcptref<SmartObject> const& copy);

  xcptref<SmartObject> bundleBlock[kCapacity];
  uint32_t freeMap[kFreeMapWords];
};
