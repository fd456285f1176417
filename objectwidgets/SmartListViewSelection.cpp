// SmartListView: selection, current row and open rows by identifier, collections of the selected and
// checked objects, and the static helpers.
#include "objectwidgets/SmartListView.h"

#include "controls/LegacyItemRef.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartCheckListItem.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"

#include <QPainter>

#include <string>
#include <unordered_set>

namespace
{

std::unordered_set<std::string> identifierSet(XStringList const& ids)
{
  std::unordered_set<std::string> set;
  for (MeatIter it = ids.getFirstHook(); !it.isNull();)
    set.emplace(ids.getNext(it));
  return set;
}

} // namespace

void SmartListView::getItemIDsWhere(XStringList& ids, ItemID kind, bool (LegacyListViewItem::*test)() const) const
{
  ids.clear();
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    if (!(row->*test)())
      continue;
    XString const id = getItemsID(row, kind);
    if (!id.isEmpty())
      ids.addLast(id);
  }
}

void SmartListView::getSelectedItems(XStringList& ids, ItemID kind) const
{
  getItemIDsWhere(ids, kind, &LegacyListViewItem::isSelected);
}

void SmartListView::getSelectedItemIDs(XStringList& ids) const
{
  getSelectedItems(ids, itemIDkind);
}

void SmartListView::getSelectedItemPaths(XStringList& ids) const
{
  getSelectedItems(ids, kItemPath);
}

void SmartListView::getSelectedNames(XStringList& ids) const
{
  getSelectedItems(ids, kSmartName);
}

void SmartListView::getSelectedSmartPaths(XStringList& ids) const
{
  getSelectedItems(ids, kSmartPath);
}

void SmartListView::getOpenItems(XStringList& ids, ItemID kind) const
{
  getItemIDsWhere(ids, kind, &LegacyListViewItem::isOpen);
}

void SmartListView::getOpenItemIDs(XStringList& ids) const
{
  getOpenItems(ids, itemIDkind);
}

void SmartListView::openItemsNamed(XStringList const& ids, ItemID kind)
{
  if (ids.isEmpty())
    return;
  std::unordered_set<std::string> const wanted = identifierSet(ids);
  // The next row is taken after the opening, so that the rows it reveals are visited too.
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow())
    setOpen(row, wanted.count(getItemsID(row, kind).getConst()) != 0);
}

void SmartListView::openItemsWithIDs(XStringList const& ids)
{
  openItemsNamed(ids, itemIDkind);
}

SmartListViewItem* SmartListView::selectItemsNamed(XStringList const& ids, ItemID kind, bool show)
{
  if (ids.isEmpty())
    return nullptr;
  std::unordered_set<std::string> const wanted = identifierSet(ids);
  QList<LegacyListViewItem*> rows;
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    if (!wanted.count(getItemsID(row, kind).getConst()))
      continue;
    rows << row;
    if (show)
      ensureItemVisible(row);
  }
  if (rows.isEmpty())
    return nullptr;
  if (selectionMode() == Single) {
    for (LegacyListViewItem* const row : rows)
      setSelected(row, true);
  } else {
    // In one step, with one signal: a signal a row had every listener look at the whole selection
    // again for each row, the cost growing with the square of the rows selected.
    selectItemsSilently(rows);
    emit selectionChanged();
  }
  return AsSmartRow(rows.first());
}

SmartListViewItem* SmartListView::selectItemsWithIDs(XStringList const& ids, bool show)
{
  return selectItemsNamed(ids, itemIDkind, show);
}

SmartListViewItem* SmartListView::selectItemsWithPaths(XStringList const& ids, bool show)
{
  return selectItemsNamed(ids, kItemPath, show);
}

SmartListViewItem* SmartListView::selectItemsWithSmartNames(XStringList const& ids, bool show)
{
  return selectItemsNamed(ids, kSmartName, show);
}

SmartListViewItem* SmartListView::selectItemsWithSmartPaths(XStringList const& ids, bool show)
{
  return selectItemsNamed(ids, kSmartPath, show);
}

SmartListViewItem* SmartListView::setCurrentItemNamed(char const* id, ItemID kind)
{
  if (!id || !*id)
    return nullptr;
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    if (getItemsID(row, kind) == id) {
      setCurrentItem(row);
      return AsSmartRow(row);
    }
  }
  return nullptr;
}

SmartListViewItem* SmartListView::setItemWithIDasCurrent(char const* id)
{
  return setCurrentItemNamed(id, itemIDkind);
}

SmartListViewItem* SmartListView::setItemWithPathAsCurrent(char const* id)
{
  return setCurrentItemNamed(id, kItemPath);
}

SmartListViewItem* SmartListView::setItemWithSmartNameAsCurrent(char const* id)
{
  return setCurrentItemNamed(id, kSmartName);
}

SmartListViewItem* SmartListView::setItemWithSmartPathAsCurrent(char const* id)
{
  return setCurrentItemNamed(id, kSmartPath);
}

void SmartListView::openAllItems()
{
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow())
    setOpen(row, true);
}

SmartListViewItem* SmartListView::setSelectedPath(char const* path, char separator)
{
  XStringList parts;
  parts.split(path ? path : "", separator);
  if (parts.isEmpty())
    return nullptr;
  MeatIter it = parts.getFirstHook();
  LegacyListViewItem* row = getRootItemWithName(parts.getNext(it), 0);
  while (row && !it.isNull())
    row = getChildItemWithName(row, parts.getNext(it));
  if (!row)
    return nullptr;
  setSelected(row, true);
  ensureItemVisible(row);
  return AsSmartRow(row);
}

void SmartListView::getSelectedCollection(xcptref<SmartObject> collection, bool copies, bool withLocation)
{
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    xcptref<SmartObject> const object = ObjectOf(row);
    XString const name = NameOf(object);
    xcptref<SmartObject> const added = copies ? object->deepClone(true) : object;
    modify(collection)->addChild(name, added);
    if (withLocation)
      modify(added)->setValue(kLocation, getItemPath(row, '\n').getConst());
  }
}

void SmartListView::getCheckedCollection(xcptref<SmartObject> collection)
{
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    auto* check = dynamic_cast<LegacyCheckListItem*>(row);
    if (!check || !check->isOn())
      continue;
    xcptref<SmartObject> const object = ObjectOf(row);
    modify(collection)->addChild(NameOf(object), object);
  }
}

SmartCheckListItem* SmartListView::checkItemsWithSmartNames(XStringList& names)
{
  if (names.isEmpty())
    return nullptr;
  std::unordered_set<std::string> const wanted = identifierSet(names);
  SmartCheckListItem* first = nullptr;
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    auto* check = dynamic_cast<SmartCheckListItem*>(row);
    if (!check || !wanted.count(NameOf(check->getObjectRef()).getConst()))
      continue;
    check->setOn(true);
    if (!first)
      first = check;
  }
  return first;
}

void SmartListView::uncheckAllBut(SmartCheckListItem* keep)
{
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow()) {
    auto* check = dynamic_cast<LegacyCheckListItem*>(row);
    if (check && check != keep && check->isOn())
      check->setOn(false);
  }
}

bool SmartListView::AssureItemIsFloat(LegacyListViewItem* item, unsigned long column, char const* resetText)
{
  int const cell = int(column);
  if (Stringer::IsFloat(item->text(cell).trimmed().toUtf8().constData()))
    return true;
  RefuseEntry(item, cell, QStringLiteral("Invalid Entry"), QStringLiteral("This value must be numeric."), resetText);
  return false;
}

void SmartListView::RefuseEntry(LegacyListViewItem* item, int column, QString const& caption, QString const& text,
                                char const* resetText)
{
  LegacyItemRef const row(item);
  ModalQuestion::Box(QMessageBox::Warning, nullptr, caption, text);
  if (!row)
    return;
  if (resetText)
    row->setText(column, QString::fromUtf8(resetText));
  row->startRename(column);
}

QPixmap SmartListView::GetSharedPixmap(QPixmap const& pixmap)
{
  QPixmap const shared = QtMIMEfactory::GetPixmap(QStringLiteral("shared.png"));
  QPixmap marked = pixmap.copy();
  if (marked.isNull() || shared.isNull())
    return marked;
  // Drawn over the corner, the marker's opaque pixels add to the picture's own: the masks combine
  // as by a bitwise or.
  QPainter painter(&marked);
  painter.drawPixmap(QPoint(0, 0), shared, QRect(0, 0, 16, 16));
  painter.end();
  return marked;
}
