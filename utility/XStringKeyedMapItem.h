#pragma once
#include "utility/XMap.h"
#include "utility/XString.h"

// The key half of every string-keyed map entry: the key is held as an XString, ordered by its
// bytes (case-sensitive) and given to callers as its data pointer (null for an empty key).
class XStringKeyedMapItem : public XMapItem
{
public:
  explicit XStringKeyedMapItem(char const* key);

  int compare(XMapItem& other) override;
  int compareKey(void* key) override;
  uint32_t getHashIndex(void* key, uint32_t buckets) override;
  void* getKey() override;

  // h = (h * 64 + byte) mod buckets over the key's bytes read as signed 8-bit values, in
  // unsigned 32-bit arithmetic; the empty key is in bucket 0.
  static uint32_t GetHashIndex(void* key, uint32_t buckets);
  // A text as the untyped key of the map's calls, and back.
  static void* AsKey(char const* text) { return const_cast<char*>(text); }
  static char const* KeyText(void* key) { return static_cast<char const*>(key); }

protected:
  XString key;
};
