#include "documents/contactdialogs/ContactSummaryRow.h"

#include "controls/LegacyHeader.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummaryTable.h"

#include <utility>

ContactSummaryRow::ContactSummaryRow(SmartListView* view, std::shared_ptr<ContactSummaryTable const> table,
                                     size_t entry)
  : SmartListViewItem(view, nullptr), table(std::move(table)), entry(entry)
{
}

ContactSummaryRow::~ContactSummaryRow() = default;

xcptref<SmartObject> ContactSummaryRow::getObjectRef() const
{
  if (xcptref<SmartObject> const bound = SmartListViewItem::getObjectRef())
    return bound;
  return table->summaryAt(entry);
}

XString ContactSummaryRow::getSmartName() const
{
  if (hasBoundObject())
    return SmartListViewItem::getSmartName();
  return XString(table->nameAt(entry).c_str());
}

size_t ContactSummaryRow::entryIn(ContactSummaryTable const& other) const
{
  if (hasBoundObject())
    return other.find(getSmartName().getConst());
  return other.find(table->nameAt(entry));
}

void ContactSummaryRow::bind(std::shared_ptr<ContactSummaryTable const> newTable, size_t newEntry,
                             std::vector<std::string> const* keys)
{
  if (hasBoundObject())
    setObjectRef(xcptref<SmartObject>());
  table = std::move(newTable);
  entry = newEntry;
  if (!keys)
    return;
  for (size_t column = 0; column < keys->size(); ++column) {
    std::string_view const value = table->valueAt(entry, (*keys)[column].c_str());
    setText(int(column), QString::fromUtf8(value.data(), qsizetype(value.size())));
  }
}

void ContactSummaryRow::ShowIn(SmartListView& list, std::shared_ptr<ContactSummaryTable const> const& table,
                               QPixmap const& icon)
{
  int const columns = list.columns();
  if (!table || table->size() == 0 || columns <= 0) {
    list.clear();
    return;
  }
  std::vector<std::string> keys;
  for (int column = 0; column < columns; ++column)
    keys.emplace_back(list.getSafeColumnTitle(static_cast<unsigned char>(column)).getConst());

  // The rows there now: those of contacts still listed, by entry, and the others.
  std::vector<ContactSummaryRow*> rowOf(table->size(), nullptr);
  std::vector<LegacyListViewItem*> going;
  size_t staying = 0;
  for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling()) {
    auto* const shown = dynamic_cast<ContactSummaryRow*>(row);
    size_t const at = shown ? shown->entryIn(*table) : ContactSummaryTable::kNotFound;
    if (at == ContactSummaryTable::kNotFound || rowOf[at]) {
      going.push_back(row);
      continue;
    }
    rowOf[at] = shown;
    ++staying;
  }
  // Rows taken out one by one cost more than a fill when most of them go.
  if (going.size() > staying) {
    list.clear();
    std::fill(rowOf.begin(), rowOf.end(), nullptr);
  } else {
    for (LegacyListViewItem* row : going)
      delete row;
  }
  // Every contact row shows one line and the same icon: the rows are laid out without measuring each.
  list.setRowsShareHeight(true);
  LegacyListView::Fill const filling(list);
  int const iconColumn = list.header()->mapToSection(0);
  for (size_t at = 0; at < table->size(); ++at) {
    if (ContactSummaryRow* const row = rowOf[at]) {
      bool const changed = row->hasBoundObject() || !row->table->sameValues(row->entry, *table, at);
      row->bind(table, at, changed ? &keys : nullptr);
      continue;
    }
    auto* const row = new ContactSummaryRow(&list, table, at);
    row->bind(table, at, &keys);
    row->setPixmap(iconColumn, icon);
  }
}
