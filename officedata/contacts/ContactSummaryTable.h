#pragma once
// ContactSummaryTable: a search's contact summaries as the contact data keep them, one compact
// entry a contact (its identifier and its values as texts) instead of an object tree of a summary
// and a value object per value, which cost several kilobytes a contact. The table is not changed
// once made: it is shared by the lists that show it, and a change makes a new table.
//
// summaryAt and collection make transient ContactSummary objects of the entries for the callers
// that work on objects; only their values as texts come back (a summary holds string values).
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SmartObject;

class ContactSummaryTable
{
public:
  static constexpr size_t kNotFound = size_t(-1);

  // The summaries that are children of collection, in child order, under their child names.
  static std::shared_ptr<ContactSummaryTable const> From(xcptref<SmartObject> const& collection);

  size_t size() const { return entries.size(); }
  // The contact identifier (child name) of entry i.
  std::string const& nameAt(size_t i) const { return entries[i].name; }
  // The value of entry i under key; empty when the entry holds none.
  std::string_view valueAt(size_t i, char const* key) const;
  // The entry of that identifier, or kNotFound.
  size_t find(std::string_view name) const;
  // Whether entry i here and entry j of other hold the same values.
  bool sameValues(size_t i, ContactSummaryTable const& other, size_t j) const;

  // A new transient ContactSummary of entry i, named by its identifier.
  xcptref<SmartObject> summaryAt(size_t i) const;
  // A new transient collection of every entry's summary.
  xcptref<SmartObject> collection() const;
  // A copy of the table in which the entry named as summary is summary's (added last when there was none).
  std::shared_ptr<ContactSummaryTable const> withSummary(xcptref<SmartObject> const& summary) const;
  // A copy of the table without the entry of that identifier.
  std::shared_ptr<ContactSummaryTable const> without(std::string_view name) const;

private:
  struct Entry
  {
    std::string name;
    // Where the entry's values stand in the table's bytes: each value as its key's number (two
    // bytes), its length (four bytes) and its bytes.
    size_t valuesAt = 0;
    size_t valuesSize = 0;
  };

  void add(std::string_view name, xcptref<SmartObject> const& summary);
  std::string_view valuesOf(Entry const& entry) const
  {
    return std::string_view(bytes).substr(entry.valuesAt, entry.valuesSize);
  }
  // A copy of the keys and entries, their values alone in its bytes, indexed once changed.
  std::shared_ptr<ContactSummaryTable> copy() const;
  uint16_t keyNumber(std::string_view key);
  void index();
  // The slot of name in byName: where it stands, or the free slot where it would.
  size_t slotOf(std::string_view name) const;

  std::vector<std::string> keys;
  std::vector<Entry> entries;
  // Every entry's values, one after the other: a large table is let go in a few frees, not one a
  // contact.
  std::string bytes;
  // Each entry's number plus one at its name's hash (first free slot after it; 0 where free),
  // at most half the slots taken: one block, not a node a contact.
  std::vector<size_t> byName;
};
