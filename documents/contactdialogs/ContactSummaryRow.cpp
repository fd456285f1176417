#include "documents/contactdialogs/ContactSummaryRow.h"

#include "controls/LegacyHeader.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummaryTable.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <future>
#include <utility>

namespace
{
// The size of a fill whose order and texts are found on other threads, and in how many parts
// the texts are made.
constexpr size_t kSortedAsideFrom = 4096;
constexpr size_t kTextParts = 3;
} // namespace

ContactSummaryRow::ContactSummaryRow(SmartListView* view, ContactSummaryRow* after,
                                     std::shared_ptr<ContactSummaryTable const> table, size_t entry)
  : SmartListViewItem(view, after), table(std::move(table)), entry(entry)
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
  // A refill of the same answer has the contact at the same entry: found without a look-up.
  std::string const& name = table->nameAt(entry);
  if (entry < other.size() && other.nameAt(entry) == name)
    return entry;
  return other.find(name);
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
  QList<QString> const texts = TextsOf(*table, entry, *keys);
  for (qsizetype column = 0; column < texts.size(); ++column)
    setText(int(column), texts[column]);
}

QList<QString> ContactSummaryRow::TextsOf(ContactSummaryTable const& table, size_t entry,
                                          std::vector<std::string> const& keys)
{
  QList<QString> texts;
  texts.reserve(qsizetype(keys.size()));
  for (std::string const& key : keys) {
    std::string_view const value = table.valueAt(entry, key.c_str());
    texts.append(QString::fromUtf8(value.data(), qsizetype(value.size())));
  }
  return texts;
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

  // The rows there now: those of contacts still listed with their entries, in the list's order,
  // and the others.
  std::vector<bool> listed(table->size(), false);
  std::vector<std::pair<ContactSummaryRow*, size_t>> staying;
  std::vector<LegacyListViewItem*> going;
  for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling()) {
    auto* const shown = dynamic_cast<ContactSummaryRow*>(row);
    size_t const at = shown ? shown->entryIn(*table) : ContactSummaryTable::kNotFound;
    if (at == ContactSummaryTable::kNotFound || listed[at]) {
      going.push_back(row);
      continue;
    }
    listed[at] = true;
    staying.emplace_back(shown, at);
  }
  // Rows taken out one by one cost more than a fill when most of them go.
  bool const emptied = going.size() > staying.size() || staying.empty();
  if (going.size() > staying.size()) {
    list.clear();
    staying.clear();
    std::fill(listed.begin(), listed.end(), false);
  } else {
    for (LegacyListViewItem* row : going)
      delete row;
  }
  // Every contact row shows one line and the same icon: the rows are laid out without measuring each.
  list.setRowsShareHeight(true);
  LegacyListView::Fill const filling(list);
  int const iconColumn = list.header()->mapToSection(0);
  int const sortColumn = list.sortColumn();
  if (emptied && sortColumn >= 0 && sortColumn < columns) {
    // A fill of an empty sorted list puts its rows in where the list's sort would: its own sort of
    // many rows, comparing their texts again and again, would hold up the window.
    FillSorted(list, table, keys, size_t(sortColumn), icon, iconColumn);
    return;
  }
  // The rows that stay show their contacts' values; the new contacts get rows.
  for (auto const& [row, at] : staying) {
    bool const changed = row->hasBoundObject() || !row->table->sameValues(row->entry, *table, at);
    row->bind(table, at, changed ? &keys : nullptr);
  }
  for (size_t at = 0; at < table->size(); ++at) {
    if (listed[at])
      continue;
    auto* const row = new ContactSummaryRow(&list, nullptr, table, at);
    row->bind(table, at, &keys);
    row->setPixmap(iconColumn, icon);
  }
}

void ContactSummaryRow::FillSorted(SmartListView& list, std::shared_ptr<ContactSummaryTable const> const& table,
                                   std::vector<std::string> const& keys, size_t sortColumn, QPixmap const& icon,
                                   int iconColumn)
{
  // A large list's order and its rows' texts are found on other threads while the rows are made
  // here. A fill's rows, each put in first, stand in the table's order reversed when the list sorts
  // them; rows of equal texts keep that order.
  size_t const count = table->size();
  size_t const last = count - 1;
  auto const policy = count > kSortedAsideFrom ? std::launch::async : std::launch::deferred;
  auto const findOrder = [table, key = keys[sortColumn], ascending = list.sortAscending(), last] {
    QList<QString> texts;
    texts.reserve(qsizetype(last + 1));
    for (size_t held = 0; held <= last; ++held) {
      std::string_view const value = table->valueAt(last - held, key.c_str());
      texts.append(QString::fromUtf8(value.data(), qsizetype(value.size())));
    }
    return LegacyListViewItem::SortedOrder(texts, ascending);
  };
  std::future<std::vector<size_t>> sorting = std::async(policy, findOrder);
  // Each part's entries' texts, column by column.
  size_t const parts = count > kSortedAsideFrom ? kTextParts : 1;
  auto const partBegin = [count, parts](size_t part) { return count * part / parts; };
  auto const textsOf = [&table, &keys](size_t begin, size_t end) {
    std::vector<QList<QString>> texts;
    texts.reserve(end - begin);
    for (size_t at = begin; at < end; ++at)
      texts.push_back(TextsOf(*table, at, keys));
    return texts;
  };
  std::vector<std::future<std::vector<QList<QString>>>> texting;
  for (size_t part = 0; part < parts; ++part)
    texting.push_back(std::async(policy, textsOf, partBegin(part), partBegin(part + 1)));
  std::vector<ContactSummaryRow*> rows(count);
  for (size_t at = 0; at <= last; ++at) {
    auto* const row = new ContactSummaryRow(&list, nullptr, table, at);
    row->setPixmap(iconColumn, icon);
    rows[last - at] = row;
  }
  // The rows are held by the fill: the list has shown, measured and sorted none of them yet.
  for (size_t part = 0; part < parts; ++part) {
    std::vector<QList<QString>> texts = texting[part].get();
    for (size_t at = partBegin(part); at < partBegin(part + 1); ++at)
      rows[last - at]->setUnseenTexts(std::move(texts[at - partBegin(part)]));
  }
  // Each row after the one before it in the order: the rows held become that order.
  std::vector<size_t> const order = sorting.get();
  for (size_t next = 1; next < order.size(); ++next)
    rows[order[next]]->moveItem(rows[order[next - 1]]);
  list.heldRowsAreSorted();
}
