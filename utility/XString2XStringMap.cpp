#include "utility/XString2XStringMap.h"

#include "utility/AsciiCase.h"
#include "utility/XStringList.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
char const* const kStopWords[] = {"and", "not", "now", "the", "then", "this", "that", "these", "those"};
}

XString2XStringMapItem::XString2XStringMapItem(char const* key, char const* text) : XStringKeyedMapItem(key)
{
  value.setPageSize(1);
  value = text;
}

XMapItem* XString2XStringMapItem::create(void* key, void* text)
{
  return new XString2XStringMapItem(static_cast<char const*>(key), static_cast<char const*>(text));
}

void* XString2XStringMapItem::getValue()
{
  return value.get();
}

void XString2XStringMapItem::setValue(void* text)
{
  value = static_cast<char const*>(text);
}

XString2XStringMap::XString2XStringMap(uint32_t buckets) : XMap(new XString2XStringMapItem("", ""), buckets) {}

XString2XStringMap::XString2XStringMap(XString2XStringMap const& other) : XString2XStringMap(other.getBucketCount())
{
}

XString2XStringMap::~XString2XStringMap() = default;

char const* XString2XStringMap::lookup(char const* key) const
{
  return textOf(XMap::lookup(keyOf(key)));
}

bool XString2XStringMap::hasKey(char const* key) const
{
  return XMap::hasKey(keyOf(key));
}

void XString2XStringMap::removeKey(char const* key)
{
  XMap::removeKey(keyOf(key));
}

void XString2XStringMap::setAt(char const* key, char const* value, char const* joiner)
{
  if (joiner)
  {
    if (char const* old = lookup(key))
    {
      XString joined(old);
      joined << joiner << value;
      XMap::setAt(keyOf(key), joined.get());
      return;
    }
  }
  XMap::setAt(keyOf(key), keyOf(value));
}

void XString2XStringMap::getAt(XMapIter& it, char const** key, char const** value) const
{
  typedStep(&XMap::getAt, it, key, value, textOf, textOf);
}

void XString2XStringMap::getNextAssoc(XMapIter& it, char const** key, char const** value) const
{
  typedStep(&XMap::getNextAssoc, it, key, value, textOf, textOf);
}

void XString2XStringMap::getPrevAssoc(XMapIter& it, char const** key, char const** value) const
{
  typedStep(&XMap::getPrevAssoc, it, key, value, textOf, textOf);
}

int XString2XStringMap::compare(XString2XStringMap const& other) const
{
  if (getCount() != other.getCount())
    return getCount() < other.getCount() ? -1 : 1;
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    char const* value = nullptr;
    getNextAssoc(it, &key, &value);
    char const* theirs = other.lookup(key);
    if (std::strcmp(value ? value : "", theirs ? theirs : "") != 0)
      return 1;
  }
  return 0;
}

void XString2XStringMap::getKeyList(XStringList& list) const
{
  list.clear();
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    getNextAssoc(it, &key, nullptr);
    list.addLast(key);
  }
}

void XString2XStringMap::getValueList(XStringList& list) const
{
  list.clear();
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    char const* value = nullptr;
    getNextAssoc(it, nullptr, &value);
    list.addLast(value);
  }
}

void XString2XStringMap::getKeysAndValues(XString& out, char const* between, char const* separator) const
{
  bool first = true;
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    char const* value = nullptr;
    getNextAssoc(it, &key, &value);
    if (!first)
      out << separator;
    out << key << between << value;
    first = false;
  }
}

char const* XString2XStringMap::findKeyFor(char const* wanted) const
{
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    char const* value = nullptr;
    getNextAssoc(it, &key, &value);
    if (std::strcmp(value ? value : "", wanted ? wanted : "") == 0)
      return key;
  }
  return nullptr;
}

void XString2XStringMap::mergeFromList(XStringList const& list, char const* value)
{
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    setAt(list.getNext(it), value);
}

void XString2XStringMap::dump() const
{
  for (XMapIter it = getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    char const* value = nullptr;
    getNextAssoc(it, &key, &value);
    std::fprintf(stderr, "%s: %s\n", key ? key : "", value ? value : "");
  }
}

bool XString2XStringMap::IsWordLetter(char c)
{
  return AsciiChar::isAlnum(c);
}

bool XString2XStringMap::ShouldIndex(char const* word, int length)
{
  if (!word || length < 3 || length > kMaxIndexableWord)
    return false;
  for (char const* stopWord : kStopWords)
    if (AsciiCase::equal(std::string_view(word, size_t(length)), stopWord))
      return false;
  return true;
}

bool XString2XStringMap::indexWord(char const* word, int length)
{
  if (!ShouldIndex(word, length))
    return true;
  if (getCount() > kNumWordsInEnglishLanguage)
  {
    // More distinct words than a language has: this is no text worth indexing.
    removeAll();
    return false;
  }
  std::string lower(word, size_t(length));
  for (char& c : lower)
    c = AsciiChar::toLower(c);
  setAt(lower.c_str(), "");
  return true;
}

void XString2XStringMap::getIndexWordsFrom(char const* text)
{
  if (!text)
    return;
  char const* wordStart = nullptr;
  for (char const* c = text;; ++c)
  {
    if (IsWordLetter(*c))
    {
      if (!wordStart)
        wordStart = c;
      continue;
    }
    if (wordStart && !indexWord(wordStart, int(c - wordStart)))
      return;
    wordStart = nullptr;
    if (*c == 0)
      return;
  }
}

void XString2XStringMap::getIndexWordsFrom(Buffer const& text)
{
  char const* const bytes = text.getConst();
  uint32_t const size = text.getCapacity();
  auto isWordCharacter = [](char c) { return AsciiChar::isAlnum(c) || c == '-' || c == '\''; };
  uint32_t wordStart = 0;
  bool inWord = false;
  // One step past the end stands for the zero byte assumed after the bytes.
  for (uint32_t i = 0; i <= size; ++i)
  {
    if (i < size && isWordCharacter(bytes[i]))
    {
      if (!inWord)
        wordStart = i;
      inWord = true;
      continue;
    }
    if (inWord && !indexWord(bytes + wordStart, int(i - wordStart)))
      return;
    inWord = false;
  }
}
