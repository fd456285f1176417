/*
 * Supplies the check state, sort key and rename behaviour of padlock and key rows, with the cell's
 * image as the only record of a check.
 */
#include "documents/window/PadlockListViewItem.h"

#include "documents/window/PadlockListView.h"

PadlockListViewItem::PadlockListViewItem(SmartListViewItem* parent) : SmartListViewItem(parent)
{
}

PadlockListViewItem::PadlockListViewItem(PadlockListView* view) : SmartListViewItem(view)
{
}

PadlockListViewItem::PadlockListViewItem(PadlockListView* view, SmartListViewItem* after)
  : SmartListViewItem(view, after)
{
}

PadlockListViewItem::~PadlockListViewItem() = default;

bool PadlockListViewItem::isChecked(int column) const
{
  QPixmap const* const image = pixmap(column);
  // Copies of a QPixmap share its cacheKey, whereas an equal-looking picture loaded separately
  // would count as unchecked.
  return image && !image->isNull() && image->cacheKey() == PadlockListView::GetCheckedPixmap().cacheKey();
}

QString PadlockListViewItem::key(int column, bool ascending) const
{
  if (column < 1)
    return SmartListViewItem::key(column, ascending);
  return isChecked(column) ? QStringLiteral("0") : QStringLiteral("1");
}

void PadlockListViewItem::startRename(int column)
{
  // A column that cannot be renamed changes nothing, so it marks nothing.
  if (!renameEnabled(column))
    return;
  auto* const parentRow = dynamic_cast<SmartListViewItem*>(parent());
  // A key passes its parent and a top-level padlock passes itself; the mark is set before editing
  // starts.
  PadlockListView::SetPadlockModified(parentRow ? parentRow : this, true);
  SmartListViewItem::startRename(column);
}
