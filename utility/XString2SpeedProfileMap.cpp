#include "utility/XString2SpeedProfileMap.h"

namespace
{
void* keyOf(char const* key)
{
  return const_cast<char*>(key);
}

char const* textOf(void* key)
{
  return static_cast<char const*>(key);
}

SpeedProfile profileOf(void* value)
{
  return value ? *static_cast<SpeedProfile const*>(value) : SpeedProfile();
}
}

XString2SpeedProfileMapItem::XString2SpeedProfileMapItem(char const* key, SpeedProfile const* held)
  : XStringKeyedMapItem(key), profile(held ? *held : SpeedProfile())
{
}

XMapItem* XString2SpeedProfileMapItem::create(void* key, void* value)
{
  return new XString2SpeedProfileMapItem(textOf(key), static_cast<SpeedProfile const*>(value));
}

void* XString2SpeedProfileMapItem::getValue()
{
  return &profile;
}

void XString2SpeedProfileMapItem::setValue(void* value)
{
  profile = profileOf(value);
}

XString2SpeedProfileMap::XString2SpeedProfileMap(uint32_t buckets)
  : XMap(new XString2SpeedProfileMapItem("", nullptr), buckets)
{
}

XString2SpeedProfileMap::~XString2SpeedProfileMap() = default;

SpeedProfile XString2SpeedProfileMap::lookup(char const* key) const
{
  // Looking a name up enters it, as a profile that is asked for is about to be updated.
  if (!XMap::hasKey(keyOf(key)))
    const_cast<XString2SpeedProfileMap*>(this)->setAt(key, nullptr);
  return profileOf(XMap::lookup(keyOf(key)));
}

void XString2SpeedProfileMap::setAt(char const* key, SpeedProfile const* value)
{
  XMap::setAt(keyOf(key), const_cast<SpeedProfile*>(value));
}

void XString2SpeedProfileMap::getAt(XMapIter& it, char const** key, SpeedProfile* value) const
{
  typedStep(&XMap::getAt, it, key, value, textOf, profileOf);
}

void XString2SpeedProfileMap::getNextAssoc(XMapIter& it, char const** key, SpeedProfile* value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, textOf, profileOf);
}

void XString2SpeedProfileMap::getPrevAssoc(XMapIter& it, char const** key, SpeedProfile* value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, textOf, profileOf);
}
