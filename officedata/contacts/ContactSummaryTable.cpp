#include "officedata/contacts/ContactSummaryTable.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactSummary.h"

#include <cstring>
#include <functional>
#include <utility>

namespace {

constexpr size_t kKeyBytes = sizeof(uint16_t);
constexpr size_t kLengthBytes = sizeof(uint32_t);

template <class Number>
Number readNumber(std::string_view values, size_t at)
{
  Number number;
  std::memcpy(&number, values.data() + at, sizeof(Number));
  return number;
}

template <class Number>
void appendNumber(std::string& values, Number number)
{
  values.append(reinterpret_cast<char const*>(&number), sizeof(Number));
}

// Calls found(key number, value) for each value of an entry.
template <class Found>
void forEachValue(std::string_view values, Found const& found)
{
  for (size_t at = 0; at < values.size();) {
    auto const key = readNumber<uint16_t>(values, at);
    auto const length = readNumber<uint32_t>(values, at + kKeyBytes);
    size_t const start = at + kKeyBytes + kLengthBytes;
    found(key, values.substr(start, length));
    at = start + length;
  }
}

} // namespace

std::shared_ptr<ContactSummaryTable const> ContactSummaryTable::From(xcptref<SmartObject> const& collection)
{
  auto table = std::make_shared<ContactSummaryTable>();
  if (collection) {
    table->entries.reserve(collection->getNumChildren());
    for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const summary = it.next(&name);
      if (summary)
        table->add(name.getConst(), summary);
    }
  }
  table->bytes.shrink_to_fit();
  table->index();
  return table;
}

void ContactSummaryTable::add(std::string_view name, xcptref<SmartObject> const& summary)
{
  Entry entry;
  entry.name = name;
  entry.valuesAt = bytes.size();
  for (SmartIterator it = summary->getIterToFirstAbstractChild(); !it.isNull();) {
    XString key;
    xcptref<SmartObject> const value = it.next(&key);
    if (!value)
      continue;
    XString const text = value->getXString(nullptr, "");
    appendNumber(bytes, keyNumber(key.getConst()));
    appendNumber(bytes, uint32_t(text.getLength()));
    bytes.append(text.getConst(), text.getLength());
  }
  entry.valuesSize = bytes.size() - entry.valuesAt;
  entries.push_back(std::move(entry));
}

uint16_t ContactSummaryTable::keyNumber(std::string_view key)
{
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key)
      return uint16_t(i);
  keys.emplace_back(key);
  return uint16_t(keys.size() - 1);
}

void ContactSummaryTable::index()
{
  // The names are viewed where the entries hold them: only once every entry is in place.
  size_t slots = 2;
  while (slots < 2 * entries.size())
    slots *= 2;
  byName.assign(slots, 0);
  // The first entry of a name is the one found.
  for (size_t i = 0; i < entries.size(); ++i)
    if (size_t& slot = byName[slotOf(entries[i].name)]; slot == 0)
      slot = i + 1;
}

size_t ContactSummaryTable::slotOf(std::string_view name) const
{
  size_t const mask = byName.size() - 1;
  size_t at = std::hash<std::string_view>{}(name) & mask;
  while (byName[at] != 0 && entries[byName[at] - 1].name != name)
    at = (at + 1) & mask;
  return at;
}

std::string_view ContactSummaryTable::valueAt(size_t i, char const* key) const
{
  std::string_view found;
  bool seen = false;
  std::string_view const wanted(key ? key : "");
  forEachValue(valuesOf(entries[i]), [&](uint16_t number, std::string_view value) {
    if (!seen && keys[number] == wanted) {
      found = value;
      seen = true;
    }
  });
  return found;
}

size_t ContactSummaryTable::find(std::string_view name) const
{
  if (byName.empty())
    return kNotFound;
  size_t const found = byName[slotOf(name)];
  return found == 0 ? kNotFound : found - 1;
}

bool ContactSummaryTable::sameValues(size_t i, ContactSummaryTable const& other, size_t j) const
{
  // Tables made of one centre's answers number their keys alike; otherwise compared by key.
  if (keys == other.keys)
    return valuesOf(entries[i]) == other.valuesOf(other.entries[j]);
  bool same = true;
  size_t count = 0;
  forEachValue(valuesOf(entries[i]), [&](uint16_t number, std::string_view value) {
    ++count;
    same = same && other.valueAt(j, keys[number].c_str()) == value;
  });
  size_t otherCount = 0;
  forEachValue(other.valuesOf(other.entries[j]), [&](uint16_t, std::string_view) { ++otherCount; });
  return same && count == otherCount;
}

xcptref<SmartObject> ContactSummaryTable::summaryAt(size_t i) const
{
  xcptref<SmartObject> const summary(new ContactSummary());
  xcptref<SmartObject>::WriteAccess const write(summary);
  write->setName(entries[i].name.c_str());
  forEachValue(valuesOf(entries[i]), [&](uint16_t number, std::string_view value) {
    write->setValue(keys[number].c_str(), std::string(value).c_str());
  });
  return summary;
}

xcptref<SmartObject> ContactSummaryTable::collection() const
{
  xcptref<SmartObject> const all(new SmartObject());
  for (size_t i = 0; i < entries.size(); ++i)
    modify(all)->addChild(entries[i].name.c_str(), summaryAt(i));
  return all;
}

std::shared_ptr<ContactSummaryTable const> ContactSummaryTable::withSummary(xcptref<SmartObject> const& summary) const
{
  std::shared_ptr<ContactSummaryTable> const table = copy();
  XString name;
  summary->getName(name);
  table->add(name.getConst(), summary);
  // In the replaced entry's place.
  if (size_t const at = find(name.getConst()); at != kNotFound) {
    std::swap(table->entries[at], table->entries.back());
    table->entries.pop_back();
  }
  table->index();
  return table;
}

std::shared_ptr<ContactSummaryTable const> ContactSummaryTable::without(std::string_view name) const
{
  std::shared_ptr<ContactSummaryTable> const table = copy();
  if (size_t const at = find(name); at != kNotFound)
    table->entries.erase(table->entries.begin() + std::ptrdiff_t(at));
  table->index();
  return table;
}

std::shared_ptr<ContactSummaryTable> ContactSummaryTable::copy() const
{
  auto table = std::make_shared<ContactSummaryTable>();
  table->keys = keys;
  table->entries = entries;
  // Only the entries' values: those of replaced and removed entries are left behind.
  table->bytes.reserve(bytes.size());
  for (Entry& entry : table->entries) {
    std::string_view const values = valuesOf(entry);
    entry.valuesAt = table->bytes.size();
    table->bytes.append(values);
  }
  return table;
}
