#include "utility/XUint32Maps.h"

namespace
{
int orderOf(uint32_t a, uint32_t b)
{
  return a < b ? -1 : a > b ? 1 : 0;
}

char const* valueText(void* p)
{
  return static_cast<char const*>(p);
}
}

int XUint32KeyedMapItem::compare(XMapItem& other)
{
  return orderOf(key, KeyOf(other.getKey()));
}

int XUint32KeyedMapItem::compareKey(void* other)
{
  return orderOf(key, KeyOf(other));
}

uint32_t XUint32KeyedMapItem::getHashIndex(void* other, uint32_t buckets)
{
  return GetHashIndex(other, buckets);
}

void* XUint32KeyedMapItem::getKey()
{
  return AsKey(key);
}

uint32_t XUint32KeyedMapItem::GetHashIndex(void* key, uint32_t buckets)
{
  return buckets == 0 ? 0 : KeyOf(key) % buckets;
}

XUint32ToXStringMapItem::XUint32ToXStringMapItem(uint32_t key, char const* text) : XUint32KeyedMapItem(key)
{
  value.setPageSize(1);
  value = text;
}

XMapItem* XUint32ToXStringMapItem::create(void* key, void* text)
{
  return new XUint32ToXStringMapItem(KeyOf(key), valueText(text));
}

void* XUint32ToXStringMapItem::getValue()
{
  return value.get();
}

void XUint32ToXStringMapItem::setValue(void* text)
{
  value = valueText(text);
}

XMapItem* XUint32ToXUint32MapItem::create(void* key, void* number)
{
  return new XUint32ToXUint32MapItem(KeyOf(key), KeyOf(number));
}

void* XUint32ToXUint32MapItem::getValue()
{
  return AsKey(value);
}

void XUint32ToXUint32MapItem::setValue(void* number)
{
  value = KeyOf(number);
}

XUint32ToXStringMap::XUint32ToXStringMap(uint32_t buckets) : XMap(new XUint32ToXStringMapItem(0, ""), buckets) {}

XUint32ToXStringMap::XUint32ToXStringMap(XUint32ToXStringMap const& other)
  : XUint32ToXStringMap(other.getBucketCount())
{
}

XUint32ToXStringMap::~XUint32ToXStringMap() = default;

char const* XUint32ToXStringMap::lookup(uint32_t key) const
{
  return valueText(XMap::lookup(XUint32KeyedMapItem::AsKey(key)));
}

void XUint32ToXStringMap::setAt(uint32_t key, char const* value)
{
  XMap::setAt(XUint32KeyedMapItem::AsKey(key), const_cast<char*>(value));
}

void XUint32ToXStringMap::getAt(XMapIter& it, uint32_t* key, char const** value) const
{
  typedStep(&XMap::getAt, it, key, value, XUint32KeyedMapItem::KeyOf, valueText);
}

void XUint32ToXStringMap::getNextAssoc(XMapIter& it, uint32_t* key, char const** value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, XUint32KeyedMapItem::KeyOf, valueText);
}

void XUint32ToXStringMap::getPrevAssoc(XMapIter& it, uint32_t* key, char const** value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, XUint32KeyedMapItem::KeyOf, valueText);
}

XUint32ToXUint32Map::XUint32ToXUint32Map(uint32_t buckets) : XMap(new XUint32ToXUint32MapItem(0, 0), buckets) {}

XUint32ToXUint32Map::~XUint32ToXUint32Map() = default;

uint32_t XUint32ToXUint32Map::lookup(uint32_t key) const
{
  return XUint32KeyedMapItem::KeyOf(XMap::lookup(XUint32KeyedMapItem::AsKey(key)));
}

void XUint32ToXUint32Map::setAt(uint32_t key, uint32_t value)
{
  XMap::setAt(XUint32KeyedMapItem::AsKey(key), XUint32KeyedMapItem::AsKey(value));
}

void XUint32ToXUint32Map::getAt(XMapIter& it, uint32_t* key, uint32_t* value) const
{
  typedStep(&XMap::getAt, it, key, value, XUint32KeyedMapItem::KeyOf, XUint32KeyedMapItem::KeyOf);
}

void XUint32ToXUint32Map::getNextAssoc(XMapIter& it, uint32_t* key, uint32_t* value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, XUint32KeyedMapItem::KeyOf, XUint32KeyedMapItem::KeyOf);
}

void XUint32ToXUint32Map::getPrevAssoc(XMapIter& it, uint32_t* key, uint32_t* value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, XUint32KeyedMapItem::KeyOf, XUint32KeyedMapItem::KeyOf);
}
