#pragma once
#include "utility/XStringKeyedMapItem.h"

class FileHeader;

// An entry of XString2FileHeaderPtrMap: it owns its FileHeader and deletes it with itself.
class XString2FileHeaderPtrMapItem : public XStringKeyedMapItem
{
public:
  XString2FileHeaderPtrMapItem(char const* key, FileHeader* header);
  ~XString2FileHeaderPtrMapItem() override;

  XMapItem* create(void* key, void* value) override;
  void* getValue() override;
  // Takes the new header and deletes the one it replaces.
  void setValue(void* value) override;

private:
  FileHeader* header;
};

// The entries of an archive by name.
class XString2FileHeaderPtrMap : public XMap
{
public:
  explicit XString2FileHeaderPtrMap(uint32_t buckets = 127);
  ~XString2FileHeaderPtrMap() override;

  // Null when the name is absent.
  FileHeader const* lookup(char const* key) const;
  // The map owns the header from now on.
  void setAt(char const* key, FileHeader const* value);

  void getAt(XMapIter& it, char const** key, FileHeader const** value) const;
  void getNextAssoc(XMapIter& it, char const** key, FileHeader const** value) const;
  void getPrevAssoc(XMapIter& it, char const** key, FileHeader const** value) const;
};
