#pragma once
#include "utility/XStringKeyedMapItem.h"

class XStringList;

// An entry of XString2XStringMap: key and value as XStrings; the value is given as its data
// pointer, null when it is empty.
class XString2XStringMapItem : public XStringKeyedMapItem
{
public:
  XString2XStringMapItem(char const* key, char const* value);

  XMapItem* create(void* key, void* value) override;
  void* getValue() override;
  void setValue(void* value) override;

private:
  XString value;
};

// The string dictionary of the system (request parameters, tokens, file names, word indexes).
// An empty value holds no storage, so lookup gives null for it as for an absent key.
class XString2XStringMap : public XMap
{
public:
  static constexpr int kMaxIndexableWord = 34;
  static constexpr uint32_t kNumWordsInEnglishLanguage = 20000;

  explicit XString2XStringMap(uint32_t buckets = 127);
  // A copy is an empty map with the same bucket count.
  XString2XStringMap(XString2XStringMap const& other);
  XString2XStringMap& operator=(XString2XStringMap const&) = delete;
  ~XString2XStringMap() override;

  char const* lookup(char const* key) const;
  bool hasKey(char const* key) const;
  void removeKey(char const* key);
  // With a joiner and a present non-empty value, the value becomes old + joiner + value.
  void setAt(char const* key, char const* value, char const* joiner = nullptr);

  void getAt(XMapIter& it, char const** key, char const** value) const;
  void getNextAssoc(XMapIter& it, char const** key, char const** value) const;
  void getPrevAssoc(XMapIter& it, char const** key, char const** value) const;

  // -1 or 1 when this map has fewer or more entries; else 1 when a value differs, 0 otherwise.
  int compare(XString2XStringMap const& other) const;
  bool operator==(XString2XStringMap const& other) const { return compare(other) == 0; }
  bool operator!=(XString2XStringMap const& other) const { return compare(other) != 0; }

  // The list is cleared, then filled in iteration order.
  void getKeyList(XStringList& list) const;
  void getValueList(XStringList& list) const;
  // Appends key + between + value for every entry, with separator between entries.
  void getKeysAndValues(XString& out, char const* between, char const* separator) const;
  // The key of the first entry whose value equals value; null when none.
  char const* findKeyFor(char const* value) const;
  void mergeFromList(XStringList const& list, char const* value);
  // Every entry as "key: value" on the standard error stream.
  void dump() const;

  // Word index: lower-case words as keys with empty values.
  static bool IsWordLetter(char c);
  // Words of 3 to 34 characters that are no stop word.
  static bool ShouldIndex(char const* word, int length);
  // Words are runs of letters and digits.
  void getIndexWordsFrom(char const* text);
  // Words are runs of letters, digits, "-" and "'".
  void getIndexWordsFrom(Buffer const& text);

private:
  static char const* textOf(void* p) { return static_cast<char const*>(p); }
  static void* keyOf(char const* key) { return const_cast<char*>(key); }
  // Indexes one word; false when the index has overflowed and was emptied.
  bool indexWord(char const* word, int length);
};
