#include "objects/services/SmartBundleBlock.h"

#include "objects/model/BundleExportFilter.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartException.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/storage.h"
#include "utility/XException.h"

#include <bit>
#include <cstdio>
#include <vector>

namespace {

// The bits of the last word that stand for no slot (slots 1000 to 1023).
constexpr uint32_t kLastWordSlots = 0xFF000000u;

constexpr uint32_t bitOf(uint32_t index)
{
  return 0x80000000u >> (index % 32);
}

} // namespace

SmartBundleBlock::SmartBundleBlock() : SmartObject(self_class)
{
  clearFreeMap();
}

SmartBundleBlock::SmartBundleBlock(class_descriptor& descriptor) : SmartObject(descriptor)
{
  clearFreeMap();
}

SmartBundleBlock::SmartBundleBlock(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
  clearFreeMap();
}

bool SmartBundleBlock::write(char const*, GOODSinOut& out)
{
  return out.write(kBundleBlock, bundleBlock) && out.write(kFreeMap, freeMap);
}

SMART_REGISTER_CLASS(SmartBundleBlock)

xcptref<SmartBundleBlock> SmartBundleBlock::From(xcptref<SmartObject> const& object)
{
  if (object && !object->isDerivedFrom(GetType()))
    ThrowBadXcptRefTypecast(object.getHandle(), self_class);
  return xcptref<SmartBundleBlock>(object);
}

void SmartBundleBlock::clearFreeMap()
{
  for (uint32_t& word : freeMap)
    word = 0xFFFFFFFFu;
  freeMap[kFreeMapWords - 1] = kLastWordSlots;
}

void SmartBundleBlock::initialize(char const* className)
{
  // Made first, so that a class that cannot be made changes nothing.
  std::vector<xcptref<SmartObject>> made;
  made.reserve(kCapacity);
  for (uint16_t i = 0; i < kCapacity; ++i) {
    made.push_back(CreateOfType(className));
    if (!made.back())
      throw SmartException("A bundle block cannot be filled with objects of class \"", 0)
          << (className ? className : "") << "\": no such class is registered.";
  }
  for (uint16_t i = 0; i < kCapacity; ++i)
    bundleBlock[i] = std::move(made[i]);
}

uint16_t SmartBundleBlock::allocateNextUnused()
{
  for (uint32_t word = 0; word < kFreeMapWords; ++word) {
    uint32_t const free = word == kFreeMapWords - 1u ? freeMap[word] & kLastWordSlots : freeMap[word];
    if (free == 0)
      continue;
    uint32_t const bit = uint32_t(std::countl_zero(free));
    freeMap[word] &= ~(0x80000000u >> bit);
    return uint16_t(word * 32 + bit);
  }
  throw XException("The bundle block has no free slot.");
}

xcptref<SmartObject> SmartBundleBlock::newChild()
{
  return getAt(allocateNextUnused());
}

xcptref<SmartObject> SmartBundleBlock::getAt(uint16_t index) const
{
  if (index >= kCapacity)
    throw XException("Invalid bundle block index ") << index << "; must be in the range [0 .. "
                                                     << kCapacity << "].";
  return bundleBlock[index];
}

void SmartBundleBlock::setAt(uint16_t index, xcptref<SmartObject> const& object)
{
  if (index >= kCapacity)
    throw XException("Invalid bundle block index ") << index << "; must be in the range [0 .. "
                                                     << kCapacity << "].";
  bundleBlock[index] = object;
}

bool SmartBundleBlock::isFree(uint16_t index) const
{
  return index >= kCapacity || (freeMap[index / 32] & bitOf(index)) != 0;
}

uint16_t SmartBundleBlock::getNextUsed(uint16_t index) const
{
  for (uint32_t slot = index; slot < kCapacity;) {
    // A whole word of free slots is passed at once.
    uint32_t const used = ~freeMap[slot / 32] & (0xFFFFFFFFu >> (slot % 32));
    if (used != 0) {
      uint32_t const found = (slot & ~31u) + uint32_t(std::countl_zero(used));
      return found < kCapacity ? uint16_t(found) : kCapacity;
    }
    slot = (slot & ~31u) + 32;
  }
  return kCapacity;
}

bool SmartBundleBlock::markAsFree(xcptref<SmartObject> const& object)
{
  object_handle const* const wanted = object.getHandle();
  if (!wanted)
    return false;
  for (uint32_t i = 0; i < kCapacity; ++i) {
    if (bundleBlock[i].getHandle() == wanted)
      return markAsFree(i);
  }
  return false;
}

bool SmartBundleBlock::markAsFree(uint32_t index)
{
  if (index >= kCapacity)
    return false;
  freeMap[index / 32] |= bitOf(index);
  return true;
}

uint16_t SmartBundleBlock::getNumUnused() const
{
  uint32_t words[kFreeMapWords];
  for (uint32_t i = 0; i < kFreeMapWords; ++i)
    words[i] = freeMap[i];
  // Bits that stand for no slot count for nothing, whatever a stored map holds there.
  words[kFreeMapWords - 1] &= kLastWordSlots;
  return GetNumUnused(words, kFreeMapWords);
}

uint16_t SmartBundleBlock::GetNumUnused(uint32_t const* words, uint16_t count)
{
  uint32_t unused = 0;
  for (uint16_t i = 0; i < count; ++i)
    unused += uint32_t(std::popcount(words[i]));
  return uint16_t(unused);
}

XString SmartBundleBlock::getBaseName() const
{
  return GetBaseNameFor(getNumUnused());
}

XString SmartBundleBlock::GetBaseNameFor(uint16_t unused)
{
  char name[8];
  std::snprintf(name, sizeof name, "%04hu", unused);
  return XString(name);
}

void SmartBundleBlock::preload() const
{
  std::vector<object_handle*> handles;
  handles.reserve(kCapacity);
  for (xcptref<SmartObject> const& slot : bundleBlock) {
    if (slot.getHandle())
      handles.push_back(slot.getHandle());
  }
  // The slots keep their handles counted while the caller's access keeps this image.
  monitor_section locked(object_monitor::global_cs);
  for (object_handle* handle : handles) {
    if (handle->is_persistent()) {
      handle->storage->load(handles.data(), handles.size(), obj_storage::lof_none);
      return;
    }
  }
}

XString SmartBundleBlock::exportToTempFile(BundleExportFilter* filter) const
{
  if (GetObjectID(xcptref<SmartObject>(const_cast<SmartBundleBlock*>(this))) != 0)
    preload();
  // A transient copy, never stored, that holds the objects to be written.
  auto* const made = new SmartBundleBlock();
  xcptref<SmartObject> const copy(made);
  for (uint32_t i = 0; i < kFreeMapWords; ++i)
    made->freeMap[i] = freeMap[i];
  for (uint16_t i = getNextUsed(0); i < kCapacity; i = getNextUsed(uint16_t(i + 1))) {
    xcptref<SmartObject> const object = bundleBlock[i];
    if (filter && !filter->shouldExport(object))
      made->markAsFree(uint32_t(i));
    else
      made->bundleBlock[i] = object;
  }
  XString name;
  getName(name);
  modify(copy)->setName(name);
  XString path;
  try {
    path = copy->exportToTempFile();
  } catch (...) {
    letGoOfObjects(copy);
    throw;
  }
  letGoOfObjects(copy);
  return path;
}

// The copy lets go of the objects before it is shattered: they belong to the block it copies.
void SmartBundleBlock::letGoOfObjects(xcptref<SmartObject> const& copy)
{
  {
    xcptref<SmartObject>::WriteAccess writing(copy);
    for (xcptref<SmartObject>& slot : static_cast<SmartBundleBlock*>(writing.get())->bundleBlock)
      slot = nullptr;
  }
  modify(copy)->shatter();
}
