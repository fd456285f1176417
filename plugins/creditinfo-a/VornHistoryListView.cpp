/*
 * Turns the list's spacePressed signal into a flip of the "Completed" tick, handing the change of
 * picture and record to each row's toggleCompleted.
 */
#include "plugins/creditinfo-a/VornHistoryListView.h"

#include "plugins/creditinfo-a/VornHistoryListViewItem.h"

VornHistoryListView::VornHistoryListView(QWidget* parent, char const* name) : CreditHistoryListView(parent, name)
{
  connect(this, &LegacyListView::spacePressed, this, &VornHistoryListView::handleSpacePressed);
}

VornHistoryListView::~VornHistoryListView() = default;

void VornHistoryListView::handleSpacePressed(LegacyListViewItem*)
{
  LegacyListViewItem* const current = currentItem();
  // One test covers both cases, so a row both selected and current flips once, not twice.
  for (LegacyListViewItem* row = firstChild(); row; row = row->nextSibling())
    if (row->isSelected() || row == current)
      if (auto* vorn = dynamic_cast<VornHistoryListViewItem*>(row))
        vorn->toggleCompleted();
}
