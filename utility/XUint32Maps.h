#pragma once
#include "utility/XMap.h"
#include "utility/XString.h"

// The key half of the entries keyed by an unsigned 32-bit number, which callers pass and get
// held in the key pointer itself. Ordered numerically; the bucket is key mod buckets.
class XUint32KeyedMapItem : public XMapItem
{
public:
  explicit XUint32KeyedMapItem(uint32_t key) : key(key) {}

  int compare(XMapItem& other) override;
  int compareKey(void* key) override;
  uint32_t getHashIndex(void* key, uint32_t buckets) override;
  void* getKey() override;

  static uint32_t GetHashIndex(void* key, uint32_t buckets);
  static uint32_t KeyOf(void* key) { return uint32_t(reinterpret_cast<uintptr_t>(key)); }
  static void* AsKey(uint32_t key) { return reinterpret_cast<void*>(uintptr_t(key)); }

protected:
  uint32_t key;
};

class XUint32ToXStringMapItem : public XUint32KeyedMapItem
{
public:
  XUint32ToXStringMapItem(uint32_t key, char const* value);

  XMapItem* create(void* key, void* value) override;
  // The value's data pointer, null when it is empty.
  void* getValue() override;
  void setValue(void* value) override;

private:
  XString value;
};

class XUint32ToXUint32MapItem : public XUint32KeyedMapItem
{
public:
  XUint32ToXUint32MapItem(uint32_t key, uint32_t value) : XUint32KeyedMapItem(key), value(value) {}

  XMapItem* create(void* key, void* value) override;
  void* getValue() override;
  void setValue(void* value) override;

private:
  uint32_t value;
};

class XUint32ToXStringMap : public XMap
{
public:
  explicit XUint32ToXStringMap(uint32_t buckets = 127);
  // A copy is an empty map with the same bucket count.
  XUint32ToXStringMap(XUint32ToXStringMap const& other);
  XUint32ToXStringMap& operator=(XUint32ToXStringMap const&) = delete;
  ~XUint32ToXStringMap() override;

  // The value's text; null when the key is absent or its value empty.
  char const* lookup(uint32_t key) const;
  void setAt(uint32_t key, char const* value);

  void getAt(XMapIter& it, uint32_t* key, char const** value) const;
  void getNextAssoc(XMapIter& it, uint32_t* key, char const** value) const;
  void getPrevAssoc(XMapIter& it, uint32_t* key, char const** value) const;
};

class XUint32ToXUint32Map : public XMap
{
public:
  explicit XUint32ToXUint32Map(uint32_t buckets = 127);
  ~XUint32ToXUint32Map() override;

  // The value; 0 when the key is absent.
  uint32_t lookup(uint32_t key) const;
  void setAt(uint32_t key, uint32_t value);

  void getAt(XMapIter& it, uint32_t* key, uint32_t* value) const;
  void getNextAssoc(XMapIter& it, uint32_t* key, uint32_t* value) const;
  void getPrevAssoc(XMapIter& it, uint32_t* key, uint32_t* value) const;
};
