#include "utility/XString2SpeedProfileMap.h"

namespace
{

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
  return new XString2SpeedProfileMapItem(XStringKeyedMapItem::KeyText(key), static_cast<SpeedProfile const*>(value));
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
  if (!XMap::hasKey(XStringKeyedMapItem::AsKey(key)))
    const_cast<XString2SpeedProfileMap*>(this)->setAt(key, nullptr);
  return profileOf(XMap::lookup(XStringKeyedMapItem::AsKey(key)));
}

void XString2SpeedProfileMap::setAt(char const* key, SpeedProfile const* value)
{
  XMap::setAt(XStringKeyedMapItem::AsKey(key), const_cast<SpeedProfile*>(value));
}

void XString2SpeedProfileMap::getAt(XMapIter& it, char const** key, SpeedProfile* value) const
{
  typedStep(&XMap::getAt, it, key, value, XStringKeyedMapItem::KeyText, profileOf);
}

void XString2SpeedProfileMap::getNextAssoc(XMapIter& it, char const** key, SpeedProfile* value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, XStringKeyedMapItem::KeyText, profileOf);
}

void XString2SpeedProfileMap::getPrevAssoc(XMapIter& it, char const** key, SpeedProfile* value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, XStringKeyedMapItem::KeyText, profileOf);
}
