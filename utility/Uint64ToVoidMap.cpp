#include "utility/Uint64ToVoidMap.h"

namespace
{
uint64_t numberAt(void* key)
{
  return key ? *static_cast<uint64_t const*>(key) : 0;
}

void* sameValue(void* value)
{
  return value;
}

int orderOf(uint64_t a, uint64_t b)
{
  return a < b ? -1 : a > b ? 1 : 0;
}
}

int Uint64ToVoidMapItem::compare(XMapItem& other)
{
  return orderOf(key, numberAt(other.getKey()));
}

int Uint64ToVoidMapItem::compareKey(void* other)
{
  return orderOf(key, numberAt(other));
}

XMapItem* Uint64ToVoidMapItem::create(void* newKey, void* newValue)
{
  return new Uint64ToVoidMapItem(numberAt(newKey), newValue);
}

uint32_t Uint64ToVoidMapItem::getHashIndex(void* other, uint32_t buckets)
{
  return GetHashIndex(other, buckets);
}

uint32_t Uint64ToVoidMapItem::GetHashIndex(void* key, uint32_t buckets)
{
  return buckets == 0 ? 0 : uint32_t(numberAt(key) % buckets);
}

Uint64ToVoidMap::Uint64ToVoidMap(uint32_t buckets) : XMap(new Uint64ToVoidMapItem(0, nullptr), buckets) {}

Uint64ToVoidMap::~Uint64ToVoidMap() = default;

void* Uint64ToVoidMap::lookup(uint64_t key) const
{
  return XMap::lookup(&key);
}

void Uint64ToVoidMap::setAt(uint64_t key, void* value)
{
  XMap::setAt(&key, value);
}

void Uint64ToVoidMap::removeKey(uint64_t key)
{
  XMap::removeKey(&key);
}

void Uint64ToVoidMap::getAt(XMapIter& it, uint64_t* key, void** value) const
{
  typedStep(&XMap::getAt, it, key, value, numberAt, sameValue);
}

void Uint64ToVoidMap::getNextAssoc(XMapIter& it, uint64_t* key, void** value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, numberAt, sameValue);
}

void Uint64ToVoidMap::getPrevAssoc(XMapIter& it, uint64_t* key, void** value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, numberAt, sameValue);
}
