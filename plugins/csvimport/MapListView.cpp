/*
 * Names tree rows by their "~"-joined paths: the custom-data tests compare such a path with the
 * root's name, and itemWithPath goes from a path back to its row. A drop from inside the program
 * uses that lookup to find the row whose column 1 takes the title.
 */
#include "plugins/csvimport/MapListView.h"

#include "composerdata/Composer.h"
#include "controls/ListViewRows.h"

namespace {

QString const& customDataRoot()
{
  static QString const root = QString::fromLatin1(Composer::kCustomData);
  return root;
}

} // namespace

MapListView::MapListView(QWidget* parent, char const* name) : QtListViewSig(parent, name)
{
  setcanDrop(true);
  setSelectDropItem(true);
  connect(this, &QtListViewSig::QtItemDropped, this, &MapListView::onQtItemDropped);
}

MapListView::~MapListView() = default;

QString MapListView::getSmartPath(LegacyListViewItem* item) const
{
  return fullPath(item);
}

unsigned long MapListView::getSelectedItems(QList<LegacyListViewItem*>* list, bool* allCustomDataSubItems) const
{
  if (list)
    list->clear();
  // With nothing selected the flag stays true, so a caller needs the count as well.
  if (allCustomDataSubItems)
    *allCustomDataSubItems = true;
  unsigned long count = 0;
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int) {
    if (!row->isSelected())
      return true;
    ++count;
    if (list)
      list->append(row);
    if (allCustomDataSubItems && !isCustomDataSubItem(row))
      *allCustomDataSubItems = false;
    return true;
  });
  return count;
}

bool MapListView::isCustomDataItem(LegacyListViewItem* item) const
{
  return isCustomDataRootItem(item) || isCustomDataSubItem(item);
}

bool MapListView::isCustomDataRootItem(LegacyListViewItem* item) const
{
  return item && getSmartPath(item) == customDataRoot();
}

bool MapListView::isCustomDataSubItem(LegacyListViewItem* item) const
{
  // The "~" keeps out the root itself and a root row whose name merely begins with "CustomData".
  return item && getSmartPath(item).startsWith(customDataRoot() + QLatin1Char('~'));
}

LegacyListViewItem* MapListView::itemWithPath(QString const& path) const
{
  // Walked from the root: a name looked for over the whole tree would find a row of the same name in
  // another branch ("BlockID" is also under "Home").
  LegacyListViewItem* item = nullptr;
  // "Home~Zip" finds the root row "Home", then "Zip" among its children. Of siblings with one name
  // the first wins.
  for (QString const& name : path.split(QLatin1Char('~'))) {
    LegacyListViewItem* next = item ? item->firstChild() : firstChild();
    while (next && next->text(0) != name)
      next = next->nextSibling();
    if (!next)
      return nullptr;
    item = next;
  }
  return item;
}

void MapListView::onQtItemDropped(QString const& text, QString const& iNewPath, int, bool iInternal)
{
  if (!iInternal)
    return;
  LegacyListViewItem* const item = itemWithPath(iNewPath);
  if (!item)
    return;
  // One leading "~" is cut: "~Rate" becomes "Rate", while the inner one of "~HOME~ZIP" stays.
  item->setText(1, text.startsWith(QLatin1Char('~')) ? text.mid(1) : text);
}
