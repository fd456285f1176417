#pragma once
#include "utility/MeatRack.h"

#include <cstdint>

// An entry of an XMap. The map knows nothing of key and value types: a prototype entry hashes,
// compares and creates the entries, and gives keys and values in the form the map's callers
// pass them (a pointer, or a number held in one).
class XMapItem
{
public:
  XMapItem() = default;
  XMapItem(XMapItem const&) = delete;
  XMapItem& operator=(XMapItem const&) = delete;
  virtual ~XMapItem();
  // Negative, zero or positive as this entry's key sorts before, equal to or after other's.
  virtual int compare(XMapItem& other) = 0;
  virtual int compareKey(void* key) = 0;
  // A new heap entry of the same class; called on the prototype.
  virtual XMapItem* create(void* key, void* value) = 0;
  // The bucket of a key, 0 to buckets - 1; called on the prototype.
  virtual uint32_t getHashIndex(void* key, uint32_t buckets) = 0;
  virtual void* getKey() = 0;
  virtual void* getValue() = 0;
  virtual void setValue(void* value) = 0;
};

// A position in an XMap: a bucket and a cursor into it. Null when both are 0.
class XMapIter
{
  friend class XMap;

public:
  XMapIter() = default;
  virtual ~XMapIter() = default;
  XMapIter(XMapIter const&) = default;
  XMapIter& operator=(XMapIter const&) = default;

  bool isNull() const { return bucket == 0 && position.isNull(); }
  void nullify();

private:
  uint32_t bucket = 0;
  MeatIter position;
};

// The hash table of the system: a fixed number of buckets, each a MeatRack of entries in
// ascending key order; keys are unique. The map owns its entries and its prototype.
// Iteration runs through the buckets in ascending order; removing the entry that getNextAssoc
// has just passed is safe.
class XMap : public XDeletable
{
public:
  XMap(XMapItem* prototype, uint32_t buckets);
  ~XMap() override;
  // A copy would share buckets and prototype.
  XMap(XMap const&) = delete;
  XMap& operator=(XMap const&) = delete;

  uint32_t getCount() const { return count; }
  // Replaces the value of a present key, or enters a new entry. Throws XException on a map
  // without buckets.
  void setAt(void* key, void* value);
  // The value, or null when the key is absent.
  void* lookup(void* key) const;
  bool hasKey(void* key) const;
  void removeKey(void* key);
  void removeAll();
  // Deletes every entry and makes that many empty buckets.
  void initHashTable(uint32_t buckets);

  XMapIter getStartPosition() const;
  XMapIter getEndPosition() const;
  // Gives the entry's key and value (each only when asked for) and moves to the next entry.
  void getNextAssoc(XMapIter& it, void** key, void** value) const;
  void getPrevAssoc(XMapIter& it, void** key, void** value) const;
  void getAt(XMapIter& it, void** key, void** value) const;

  void copyTo(XMap& other) const;
  // Enters every entry of other whose key has no (or a null) value here.
  XMap& operator|=(XMap const& other);
  // Removes every key whose value in other is absent or null.
  XMap& operator&=(XMap const& other);
  // Removes every key of this map from other.
  void subtractFrom(XMap& other) const;
  void trade(XMap& other);

protected:
  uint32_t getBucketCount() const { return bucketCount; }
  // The bucket of a key; null when the map has no buckets.
  MeatRack* getRackForKey(void* key) const;
  XMapItem* findItem(MeatRack& rack, void* key) const;
  void insertItem(MeatRack& rack, XMapItem* item);
  void freeItemsAtHash(uint32_t bucket);
  // Moves it to the first entry of the first non-empty bucket from `from` on, or makes it null.
  void findNextItem(XMapIter& it, uint32_t from) const;
  // Moves it to the last entry of the last non-empty bucket up to `from`, or makes it null.
  void findPrevItem(XMapIter& it, uint32_t from) const;
  void dereference(XMapIter& it, void** key, void** value) const;

  // One step of getAt, getNextAssoc or getPrevAssoc for a typed map: the raw key and value
  // converted to the typed out-pointers, which are left alone for a null iterator.
  template <typename Key, typename Value>
  void typedStep(void (XMap::*step)(XMapIter&, void**, void**) const, XMapIter& it, Key* key, Value* value,
                 Key (*toKey)(void*), Value (*toValue)(void*)) const
  {
    if (it.isNull())
      return;
    void* rawKey = nullptr;
    void* rawValue = nullptr;
    (this->*step)(it, &rawKey, &rawValue);
    if (key)
      *key = toKey(rawKey);
    if (value)
      *value = toValue(rawValue);
  }

private:
  // The cursor at the entry of this key, null when it is absent.
  MeatIter findHookFor(MeatRack& rack, void* key) const;
  static XMapItem* itemAt(MeatRack const& rack, MeatIter const& it)
  {
    return static_cast<XMapItem*>(rack.getAt(it));
  }

  MeatRack* buckets = nullptr;
  uint32_t count = 0;
  uint32_t bucketCount = 0;
  XMapItem* prototype;
};
