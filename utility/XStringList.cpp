#include "utility/XStringList.h"

#include "utility/AsciiChar.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
bool sameText(XString const* item, char const* s)
{
  return item->compare(s ? s : "", false) == 0;
}

bool samePrefix(XString const* item, char const* s, uint32_t n)
{
  return std::strncmp(item->getConst(), s ? s : "", n) == 0;
}

// Hands a new string to the rack through place; it is deleted again when that fails.
template <typename Place>
void adopt(XString* item, Place place)
{
  std::unique_ptr<XString> owned(item);
  place(owned.get());
  owned.release();
}

XString* prefixOf(char const* s, uint32_t n)
{
  std::unique_ptr<XString> item(new XString);
  item->copyString(s, n);
  return item.release();
}
}

XString* XStringList::newString(char const* s)
{
  return new XString(s);
}

char const* XStringList::getConst(void* item) const
{
  return item ? stringAt(item)->getConst() : "";
}

template <typename Match>
MeatIter XStringList::findFirst(Match match) const
{
  for (MeatIter it = getFirstHook(); !it.isNull();)
  {
    MeatIter const here = it;
    if (auto item = stringAt(MeatRack::getNext(it)); item && match(item))
      return here;
  }
  return MeatIter();
}

template <typename Match>
MeatIter XStringList::findLastMatch(int32_t start, Match match) const
{
  MeatIter it = start < 0 || uint32_t(start) >= getLength() ? getLastHook() : getIter(uint32_t(start));
  while (!it.isNull())
  {
    MeatIter const here = it;
    if (auto item = stringAt(MeatRack::getPrevious(it)); item && match(item))
      return here;
  }
  return MeatIter();
}

XStringList::XStringList() = default;

XStringList::XStringList(char const* s1, char const* s2, char const* s3, char const* s4, char const* s5,
                         char const* s6, char const* s7, char const* s8, char const* s9, char const* s10)
{
  addLast(s1);
  for (char const* s : {s2, s3, s4, s5, s6, s7, s8, s9, s10})
    if (s)
      addLast(s);
}

XStringList::XStringList(XStringList const& other) : MeatRack()
{
  addLast(other);
}

XStringList& XStringList::operator=(XStringList const& other)
{
  copyFrom(other);
  return *this;
}

XStringList::~XStringList()
{
  clear();
}

void XStringList::copyFrom(XStringList const& other)
{
  if (&other == this)
    return;
  clear();
  addLast(other);
}

void XStringList::addFirst(char const* s)
{
  adopt(newString(s), [this](void* item) { MeatRack::addFirst(item); });
}

void XStringList::addLast(char const* s)
{
  adopt(newString(s), [this](void* item) { MeatRack::addLast(item); });
}

void XStringList::addFirst(char const* s, uint32_t n)
{
  adopt(prefixOf(s, n), [this](void* item) { MeatRack::addFirst(item); });
}

void XStringList::addLast(char const* s, uint32_t n)
{
  adopt(prefixOf(s, n), [this](void* item) { MeatRack::addLast(item); });
}

void XStringList::addFirst(XStringList const& other)
{
  if (&other == this)
  {
    XStringList const copy(other);
    addFirst(copy);
    return;
  }
  for (MeatIter it = other.getLastHook(); !it.isNull();)
    addFirst(other.getPrevious(it));
}

void XStringList::addLast(XStringList const& other)
{
  // Counted, so that adding the list to itself ends.
  uint32_t remaining = other.getLength();
  for (MeatIter it = other.getFirstHook(); !it.isNull() && remaining > 0; --remaining)
    addLast(other.getNext(it));
}

void XStringList::takeAndAddLast(XString* s)
{
  if (s)
    adopt(s, [this](void* item) { MeatRack::addLast(item); });
}

void XStringList::insertAfter(char const* s, MeatIter const& it)
{
  adopt(newString(s), [this, &it](void* item) { MeatRack::insertAfter(item, it); });
}

void XStringList::insertBefore(char const* s, MeatIter const& it)
{
  adopt(newString(s), [this, &it](void* item) { MeatRack::insertBefore(item, it); });
}

void XStringList::insertAt(char const* s, uint32_t i)
{
  adopt(newString(s), [this, i](void* item) { MeatRack::insertAt(item, i); });
}

void XStringList::setAt(MeatIter const& it, char const* s)
{
  if (auto item = stringAt(MeatRack::getAt(it)))
    *item = s;
}

char const* XStringList::getAt(MeatIter const& it) const
{
  return getConst(MeatRack::getAt(it));
}

char const* XStringList::getAtIndex(uint32_t i) const
{
  return getConst(MeatRack::getAt(getIter(i)));
}

char const* XStringList::getFirst() const
{
  return getConst(MeatRack::getFirst());
}

char const* XStringList::getLast() const
{
  return getConst(MeatRack::getLast());
}

char const* XStringList::getNext(MeatIter& it) const
{
  return getConst(MeatRack::getNext(it));
}

char const* XStringList::getPrevious(MeatIter& it) const
{
  return getConst(MeatRack::getPrevious(it));
}

MeatIter XStringList::find(char const* s) const
{
  return findFirst([s](XString const* item) { return sameText(item, s); });
}

bool XStringList::contains(char const* s) const
{
  return !find(s).isNull();
}

int32_t XStringList::getIndex(char const* s) const
{
  MeatIter it = find(s);
  return getIndex(it);
}

MeatIter XStringList::find(char const* s, uint32_t n) const
{
  return findFirst([s, n](XString const* item) { return samePrefix(item, s, n); });
}

MeatIter XStringList::findLast(char const* s, int32_t start) const
{
  return findLastMatch(start, [s](XString const* item) { return sameText(item, s); });
}

MeatIter XStringList::findLast(char const* s, uint32_t n, int32_t start) const
{
  return findLastMatch(start, [s, n](XString const* item) { return samePrefix(item, s, n); });
}

char const* XStringList::getNoFail(char const* s)
{
  MeatIter it = find(s);
  if (it.isNull())
  {
    addLast(s);
    it = getLastHook();
  }
  return getAt(it);
}

void XStringList::remove(char const* s)
{
  MeatIter it = find(s);
  removeAt(it);
}

void XStringList::remove(XStringList const& other)
{
  if (&other == this)
  {
    clear();
    return;
  }
  for (MeatIter it = getFirstHook(); !it.isNull();)
  {
    if (other.contains(getAt(it)))
      removeAt(it);
    else
      MeatRack::getNext(it);
  }
}

void XStringList::removeAt(uint32_t i)
{
  MeatIter it = getIter(i);
  removeAt(it);
}

void XStringList::removeAt(MeatIter& it)
{
  XString* item = stringAt(MeatRack::getAt(it));
  if (it.isNull())
    return;
  MeatRack::removeAt(it);
  delete item;
}

void XStringList::removeFirst()
{
  MeatIter it = getFirstHook();
  removeAt(it);
}

void XStringList::removeLast()
{
  MeatIter it = getLastHook();
  removeAt(it);
}

void XStringList::clear()
{
  for (MeatIter it = getFirstHook(); !it.isNull();)
    removeAt(it);
}

void XStringList::removeDuplicates()
{
  XString2XStringMap unique(127);
  for (MeatIter it = getFirstHook(); !it.isNull();)
    unique.setAt(getNext(it), "");
  unique.getKeyList(*this);
}

void XStringList::sort()
{
  sort(&XString::CompareQsort);
}

void XStringList::sort(int (*cmp)(XString const**, XString const**))
{
  std::vector<XString*> items;
  items.reserve(getLength());
  for (MeatIter it = getFirstHook(); !it.isNull();)
    items.push_back(stringAt(MeatRack::getNext(it)));
  // An empty list has no array to hand to qsort_r.
  if (items.empty())
    return;
  using Compare = int (*)(XString const**, XString const**);
  qsort_r(
    items.data(), items.size(), sizeof(XString*),
    [](void const* a, void const* b, void* compare) {
      return (*static_cast<Compare*>(compare))(static_cast<XString const**>(const_cast<void*>(a)),
                                                static_cast<XString const**>(const_cast<void*>(b)));
    },
    &cmp);
  // The new hooks are made apart, so that a failure leaves the list as it was.
  MeatRack sorted;
  for (XString* item : items)
    sorted.addLast(item);
  MeatRack::trade(sorted);
}

void XStringList::toLower()
{
  for (MeatIter it = getFirstHook(); !it.isNull();)
    stringAt(MeatRack::getNext(it))->toLower();
}

void XStringList::reverseStrings()
{
  for (MeatIter it = getFirstHook(); !it.isNull();)
    stringAt(MeatRack::getNext(it))->reverse();
}

void XStringList::cat(XString& out, int sep) const
{
  uint64_t const oldLength = out.getLength();
  uint64_t total = oldLength + 1 + (sep != -1 ? getLength() : 0);
  for (MeatIter it = getFirstHook(); !it.isNull();)
    total += stringAt(MeatRack::getNext(it))->getLength();
  if (total > UINT32_MAX)
    throw XMemoryException();
  out.setCapacity(uint32_t(total));
  char* target = out.get() + oldLength;
  for (MeatIter it = getFirstHook(); !it.isNull();)
  {
    XString const* item = stringAt(MeatRack::getNext(it));
    std::memcpy(target, item->getConst(), item->getLength());
    target += item->getLength();
    if (sep != -1)
      *target++ = char(sep);
  }
  *target = 0;
}

void XStringList::split(char const* text, char sep)
{
  if (!text || !*text)
    return;
  char const* piece = text;
  for (;;)
  {
    char const* end = std::strchr(piece, sep);
    if (!end || sep == 0)
    {
      if (*piece)
        addLast(piece);
      return;
    }
    addLast(piece, uint32_t(end - piece));
    piece = end + 1;
  }
}

void XStringList::parseArguments(char const* text, char sep, bool doubledQuotes)
{
  if (!text)
    return;
  size_t const length = std::strlen(text);
  bool quoted = false;
  size_t position = 0;
  while (position < length)
  {
    size_t const start = position;
    while (position < length && (text[position] != sep || quoted))
    {
      if (text[position] == '"')
      {
        if (!doubledQuotes || !quoted)
          quoted = !quoted;
        else if (text[position + 1] == '"')
        {
          // A literal pair inside quotes: both are skipped and the quotes stay open.
          position += 2;
          continue;
        }
        else
          quoted = false;
      }
      ++position;
    }
    std::string item(text + start, position - start);
    // A quoted item loses its quotes; a quote never closed has no closing quote to lose, so the
    // last character of the text stays.
    if (!item.empty() && item.front() == '"')
      item = quoted ? item.substr(1) : item.size() > 1 ? item.substr(1, item.size() - 2) : std::string();
    XString* added = new XString(item.c_str());
    takeAndAddLast(added);
    if (doubledQuotes)
      added->replace("\"\"", "\"");
    if (position < length)
    {
      ++position;
      while (position < length && AsciiChar::isSpace(text[position]))
        ++position;
    }
  }
}

namespace
{
bool isContinuationByte(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A cut at `cut` moved back to the start of the UTF-8 character it falls in; forward past that
// character when it began the line, so that no character is split.
size_t characterBoundary(char const* text, size_t start, size_t cut, size_t length)
{
  size_t back = cut;
  while (back > start && isContinuationByte(text[back]))
    --back;
  if (back > start)
    return back;
  while (cut < length && isContinuationByte(text[cut]))
    ++cut;
  return cut;
}
} // namespace

void XStringList::wrap(char const* text, uint32_t width)
{
  if (!text || !*text)
    return;
  if (width == 0)
    width = 1;
  size_t const length = std::strlen(text);
  size_t start = 0;
  while (start < length)
  {
    size_t limit = start;
    while (limit < length && limit - start < width && text[limit] != '\n')
      ++limit;
    size_t lineEnd = limit;
    if (limit - start == width && limit < length)
    {
      size_t blank = limit;
      while (blank > start && !AsciiChar::isSpace(text[blank]))
        --blank;
      if (blank > start)
        lineEnd = blank;
      else
        lineEnd = characterBoundary(text, start, lineEnd, length);
    }
    addLast(text + start, uint32_t(lineEnd - start));
    start = lineEnd;
    while (start < length && AsciiChar::isSpace(text[start]))
      ++start;
  }
}
