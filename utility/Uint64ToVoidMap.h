#pragma once
#include "utility/XMap.h"

// An entry keyed by an unsigned 64-bit number with an untyped pointer as value (not owned).
// Callers pass and get the key as a pointer to the number.
class Uint64ToVoidMapItem : public XMapItem
{
public:
  Uint64ToVoidMapItem(uint64_t key, void* value) : key(key), value(value) {}

  int compare(XMapItem& other) override;
  int compareKey(void* key) override;
  XMapItem* create(void* key, void* value) override;
  uint32_t getHashIndex(void* key, uint32_t buckets) override;
  void* getKey() override { return &key; }
  void* getValue() override { return value; }
  void setValue(void* newValue) override { value = newValue; }

  // The key mod buckets, computed on 64 bits.
  static uint32_t GetHashIndex(void* key, uint32_t buckets);

private:
  uint64_t key;
  void* value;
};

class Uint64ToVoidMap : public XMap
{
public:
  explicit Uint64ToVoidMap(uint32_t buckets = 127);
  ~Uint64ToVoidMap() override;

  // The value, null when the key is absent.
  void* lookup(uint64_t key) const;
  void setAt(uint64_t key, void* value);
  void removeKey(uint64_t key);

  void getAt(XMapIter& it, uint64_t* key, void** value) const;
  void getNextAssoc(XMapIter& it, uint64_t* key, void** value) const;
  void getPrevAssoc(XMapIter& it, uint64_t* key, void** value) const;
};
