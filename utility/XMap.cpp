#include "utility/XMap.h"

#include "utility/XException.h"

#include <memory>
#include <utility>

XMapItem::~XMapItem() = default;

void XMapIter::nullify()
{
  bucket = 0;
  position.nullify();
}

XMap::XMap(XMapItem* prototype, uint32_t buckets) : prototype(prototype)
{
  initHashTable(buckets);
}

XMap::~XMap()
{
  initHashTable(0);
  delete prototype;
}

MeatRack* XMap::getRackForKey(void* key) const
{
  if (bucketCount == 0)
    return nullptr;
  return &buckets[prototype->getHashIndex(key, bucketCount)];
}

MeatIter XMap::findHookFor(MeatRack& rack, void* key) const
{
  for (MeatIter it = rack.getFirstHook(); !it.isNull();)
  {
    MeatIter const here = it;
    int const order = static_cast<XMapItem*>(rack.getNext(it))->compareKey(key);
    if (order == 0)
      return here;
    if (order > 0)
      break;
  }
  return MeatIter();
}

XMapItem* XMap::findItem(MeatRack& rack, void* key) const
{
  return itemAt(rack, findHookFor(rack, key));
}

void XMap::insertItem(MeatRack& rack, XMapItem* item)
{
  for (MeatIter it = rack.getFirstHook(); !it.isNull();)
  {
    MeatIter const here = it;
    if (static_cast<XMapItem*>(rack.getNext(it))->compare(*item) > 0)
    {
      rack.insertBefore(item, here);
      ++count;
      return;
    }
  }
  rack.addLast(item);
  ++count;
}

void XMap::setAt(void* key, void* value)
{
  MeatRack* rack = getRackForKey(key);
  if (!rack)
    throw XException("Cannot enter a value into a map without buckets.");
  if (XMapItem* item = findItem(*rack, key))
  {
    item->setValue(value);
    return;
  }
  std::unique_ptr<XMapItem> created(prototype->create(key, value));
  insertItem(*rack, created.get());
  created.release();
}

void* XMap::lookup(void* key) const
{
  MeatRack* rack = getRackForKey(key);
  XMapItem* item = rack ? findItem(*rack, key) : nullptr;
  return item ? item->getValue() : nullptr;
}

bool XMap::hasKey(void* key) const
{
  MeatRack* rack = getRackForKey(key);
  return rack && findItem(*rack, key);
}

void XMap::removeKey(void* key)
{
  MeatRack* rack = getRackForKey(key);
  if (!rack)
    return;
  MeatIter it = findHookFor(*rack, key);
  if (it.isNull())
    return;
  XMapItem* item = itemAt(*rack, it);
  rack->removeAt(it);
  delete item;
  --count;
}

void XMap::freeItemsAtHash(uint32_t bucket)
{
  MeatRack& rack = buckets[bucket];
  for (MeatIter it = rack.getFirstHook(); !it.isNull();)
  {
    XMapItem* item = itemAt(rack, it);
    rack.removeAt(it);
    delete item;
    --count;
  }
}

void XMap::removeAll()
{
  for (uint32_t bucket = 0; bucket < bucketCount; ++bucket)
    freeItemsAtHash(bucket);
}

void XMap::initHashTable(uint32_t newBucketCount)
{
  removeAll();
  delete[] buckets;
  buckets = nullptr;
  bucketCount = 0;
  if (newBucketCount > 0)
  {
    buckets = new MeatRack[newBucketCount];
    bucketCount = newBucketCount;
  }
}

void XMap::findNextItem(XMapIter& it, uint32_t from) const
{
  for (uint32_t bucket = from; bucket < bucketCount; ++bucket)
  {
    if (buckets[bucket].getLength() > 0)
    {
      it.bucket = bucket;
      it.position = buckets[bucket].getFirstHook();
      return;
    }
  }
  it.nullify();
}

void XMap::findPrevItem(XMapIter& it, uint32_t from) const
{
  for (uint64_t bucket = uint64_t(from) + 1; bucket-- > 0;)
  {
    if (bucket < bucketCount && buckets[bucket].getLength() > 0)
    {
      it.bucket = uint32_t(bucket);
      it.position = buckets[bucket].getLastHook();
      return;
    }
  }
  it.nullify();
}

XMapIter XMap::getStartPosition() const
{
  XMapIter it;
  findNextItem(it, 0);
  return it;
}

XMapIter XMap::getEndPosition() const
{
  XMapIter it;
  if (bucketCount > 0)
    findPrevItem(it, bucketCount - 1);
  return it;
}

void XMap::dereference(XMapIter& it, void** key, void** value) const
{
  if (it.position.isNull() || it.bucket >= bucketCount)
    return;
  XMapItem* item = itemAt(buckets[it.bucket], it.position);
  if (key)
    *key = item->getKey();
  if (value)
    *value = item->getValue();
}

void XMap::getAt(XMapIter& it, void** key, void** value) const
{
  dereference(it, key, value);
}

void XMap::getNextAssoc(XMapIter& it, void** key, void** value) const
{
  if (it.position.isNull() || it.bucket >= bucketCount)
    return;
  dereference(it, key, value);
  buckets[it.bucket].getNext(it.position);
  if (it.position.isNull())
    findNextItem(it, it.bucket + 1);
}

void XMap::getPrevAssoc(XMapIter& it, void** key, void** value) const
{
  if (it.position.isNull() || it.bucket >= bucketCount)
    return;
  dereference(it, key, value);
  buckets[it.bucket].getPrevious(it.position);
  if (it.position.isNull())
  {
    if (it.bucket == 0)
      it.nullify();
    else
      findPrevItem(it, it.bucket - 1);
  }
}

void XMap::copyTo(XMap& other) const
{
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    void* key = nullptr;
    void* value = nullptr;
    getNextAssoc(it, &key, &value);
    other.setAt(key, value);
  }
}

XMap& XMap::operator|=(XMap const& other)
{
  for (XMapIter it = other.getStartPosition(); !it.isNull();)
  {
    void* key = nullptr;
    void* value = nullptr;
    other.getNextAssoc(it, &key, &value);
    if (!lookup(key))
      setAt(key, value);
  }
  return *this;
}

XMap& XMap::operator&=(XMap const& other)
{
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    void* key = nullptr;
    getNextAssoc(it, &key, nullptr);
    if (!other.lookup(key))
      removeKey(key);
  }
  return *this;
}

void XMap::subtractFrom(XMap& other) const
{
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    void* key = nullptr;
    getNextAssoc(it, &key, nullptr);
    other.removeKey(key);
  }
}

void XMap::trade(XMap& other)
{
  std::swap(buckets, other.buckets);
  std::swap(count, other.count);
  std::swap(bucketCount, other.bucketCount);
  std::swap(prototype, other.prototype);
}
