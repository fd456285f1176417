#include "utility/XString2FileHeaderPtrMap.h"

#include "utility/FileHeader.h"

namespace
{

FileHeader const* headerOf(void* value)
{
  return static_cast<FileHeader const*>(value);
}
}

XString2FileHeaderPtrMapItem::XString2FileHeaderPtrMapItem(char const* key, FileHeader* header)
  : XStringKeyedMapItem(key), header(header)
{
}

XString2FileHeaderPtrMapItem::~XString2FileHeaderPtrMapItem()
{
  delete header;
}

XMapItem* XString2FileHeaderPtrMapItem::create(void* key, void* value)
{
  return new XString2FileHeaderPtrMapItem(XStringKeyedMapItem::KeyText(key), static_cast<FileHeader*>(value));
}

void* XString2FileHeaderPtrMapItem::getValue()
{
  return header;
}

void XString2FileHeaderPtrMapItem::setValue(void* value)
{
  // The entry owns its header, so the one replaced would otherwise be lost.
  if (value != header)
    delete header;
  header = static_cast<FileHeader*>(value);
}

XString2FileHeaderPtrMap::XString2FileHeaderPtrMap(uint32_t buckets)
  : XMap(new XString2FileHeaderPtrMapItem("", nullptr), buckets)
{
}

XString2FileHeaderPtrMap::~XString2FileHeaderPtrMap() = default;

FileHeader const* XString2FileHeaderPtrMap::lookup(char const* key) const
{
  return headerOf(XMap::lookup(XStringKeyedMapItem::AsKey(key)));
}

void XString2FileHeaderPtrMap::setAt(char const* key, FileHeader const* value)
{
  XMap::setAt(XStringKeyedMapItem::AsKey(key), const_cast<FileHeader*>(value));
}

void XString2FileHeaderPtrMap::getAt(XMapIter& it, char const** key, FileHeader const** value) const
{
  typedStep(&XMap::getAt, it, key, value, XStringKeyedMapItem::KeyText, headerOf);
}

void XString2FileHeaderPtrMap::getNextAssoc(XMapIter& it, char const** key, FileHeader const** value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, XStringKeyedMapItem::KeyText, headerOf);
}

void XString2FileHeaderPtrMap::getPrevAssoc(XMapIter& it, char const** key, FileHeader const** value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, XStringKeyedMapItem::KeyText, headerOf);
}
