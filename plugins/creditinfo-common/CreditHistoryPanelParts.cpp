/*
 * Moves credit-repair entries between a record's container, the rows of a history table and the
 * clipboard. Copying and deleting start from the selected rows and reach each entry through
 * getObjectRef; loading and pasting start from entries and let the caller's callback build the
 * rows. Those two block the table's signals meanwhile and call selectionChanged themselves.
 */
#include "plugins/creditinfo-common/CreditHistoryPanelParts.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-common/CreditHistoryListView.h"
#include "plugins/creditinfo-common/CreditHistoryListViewItem.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>

#include <cstdio>
#include <vector>

namespace
{
// Collects the rows before the caller acts on them. deleteSelected depends on this: deleting
// during the walk would call nextSibling on a dead row. Rows of another type are passed over.
std::vector<CreditHistoryListViewItem*> selectedRows(CreditHistoryListView const* table)
{
  std::vector<CreditHistoryListViewItem*> rows;
  for (LegacyListViewItem* row = table->firstChild(); row; row = row->nextSibling())
    if (row->isSelected())
      if (auto* history = dynamic_cast<CreditHistoryListViewItem*>(row))
        rows.push_back(history);
  return rows;
}
} // namespace

void CreditHistoryPanelParts::load(CreditHistoryListView* table, xcptref<SmartObject>& entries,
                                   xcptref<SmartObject> container, RowMaker const& addItemFor,
                                   std::function<void()> const& selectionChanged)
{
  // Read before clear(), which drops the selection while signals are blocked; afterwards nothing
  // would tell that the callback is due.
  bool const hadSelection = table->getSelectedCount() > 0;
  {
    QSignalBlocker const quiet(table);
    table->clear();
    entries = container;
    if (entries.isNull())
      entries = xcptref<SmartObject>(new SmartObject());
    for (SmartIterator it = entries->getIterToFirstAbstractChild(); !it.isNull();)
      addItemFor(it.next(nullptr));
  }
  if (hadSelection)
    selectionChanged();
}

void CreditHistoryPanelParts::addToContainer(xcptref<SmartObject> const& entries, xcptref<SmartObject> entry)
{
  char name[24];
  // The count plus one may be taken: with 00000001 to 00000003 present, deleting the first leaves
  // two children, and the next name is 00000003 again. addUniqueChild settles such a clash. The 24
  // bytes hold even the longest 64-bit number.
  std::snprintf(name, sizeof name, "%08ld", long(entries->getNumChildren()) + 1);
  modify(entries)->addUniqueChild(name, entry);
}

xcptref<SmartObject> CreditHistoryPanelParts::newEntry(char const* reportedDateKey)
{
  xcptref<SmartObject> entry(new SmartObject());
  modify(entry)->setValue(reportedDateKey, PTime().getDate());
  return entry;
}

void CreditHistoryPanelParts::copySelected(CreditHistoryListView const* table, RowExport exportRow,
                                           unsigned long& count)
{
  count = 0;
  XString rows;
  for (CreditHistoryListViewItem* row : selectedRows(table))
  {
    rows << exportRow(row->getObjectRef()) << "\n";
    ++count;
  }
  QApplication::clipboard()->setText(QString::fromLatin1(rows.getConst()));
}

void CreditHistoryPanelParts::deleteSelected(CreditHistoryListView* table, xcptref<SmartObject> const& entries,
                                             unsigned long& count)
{
  count = 0;
  for (CreditHistoryListViewItem* row : selectedRows(table))
  {
    // The entry goes first, because the row is still needed to name it.
    modify(entries)->deleteChild(row->getObjectRef());
    delete row;
    ++count;
  }
}

void CreditHistoryPanelParts::paste(CreditHistoryListView* table, RowImport importRow, RowMaker const& addEntry,
                                    int bureauColumn, unsigned long& count,
                                    std::function<void()> const& selectionChanged)
{
  count = 0;
  QSignalBlocker quiet(table);
  QByteArray const text = QApplication::clipboard()->text().toLatin1();
  XStringList pieces;
  pieces.split(text.constData(), '\n');
  // The rows are all made before they are selected, together: a selection lays the table out, and
  // one per row would make a large paste take the square of its rows.
  std::vector<CreditHistoryListViewItem*> pasted;
  MeatIter it = pieces.getFirstHook();
  for (uint32_t index = 0; index < pieces.getLength(); ++index)
  {
    // A line counts even when addEntry makes no row for it, so `count` may exceed the size of
    // `pasted`.
    if (CreditHistoryListViewItem* row = addEntry(importRow(pieces.getNext(it))))
      pasted.push_back(row);
    ++count;
  }
  table->selectItemsSilently(QList<LegacyListViewItem*>(pasted.begin(), pasted.end()));
  // Signals come back before the callback and the rename, so both work on a table that reports its
  // changes.
  quiet.unblock();
  if (count > 0)
    selectionChanged();
  // Two lines of which one gave a row leave `pasted` at 1 but `count` at 2, and no editor opens.
  if (count == 1 && pasted.size() == 1)
    pasted.front()->startRename(bureauColumn);
}

XString CreditHistoryPanelParts::entriesNote(unsigned long count, char const* verb)
{
  XString note;
  note << uint64_t(count) << (count < 2 ? " entry " : " entries ") << verb;
  return note;
}

void CreditHistoryPanelParts::showEntriesNote(unsigned long count, char const* verb)
{
  SkillSet::ShowStatusNote(entriesNote(count, verb).getConst(), false);
}

xcptref<SmartObject> CreditHistoryPanelParts::cloneEntries(xcptref<SmartObject> const& entries)
{
  // Null is what CreditRecordParts::ReplaceOrDeleteChild takes as removal, so the copy of an
  // emptied table can drop the record's child.
  if (entries.isNull() || entries->getNumChildren() == 0)
    return xcptref<SmartObject>();
  return entries->deepClone(true);
}

void CreditHistoryPanelParts::updateActions(CreditHistoryListView const* table,
                                            CreditHistoryFormParts::EditActions const& actions)
{
  // A snapshot: a later change of selection or clipboard shows only after another call.
  bool const selected = table->getSelectedCount() > 0;
  actions.add->setEnabled(true);
  actions.remove->setEnabled(selected);
  actions.copy->setEnabled(selected);
  actions.cut->setEnabled(selected);
  actions.paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}
