#include "objectwidgets/SelectionSaver.h"

#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"

SelectionSaver::SelectionSaver() = default;

SelectionSaver::SelectionSaver(SmartListView& saved, bool withOpenRows) : view(&saved), saveOpen(withOpenRows)
{
  copyFrom(saved);
}

SelectionSaver::~SelectionSaver()
{
  if (view)
    copyTo(*view);
}

void SelectionSaver::saveOpenStatus(bool on)
{
  saveOpen = on;
}

void SelectionSaver::copyFrom(SmartListView& saved)
{
  if (saveOpen)
    saved.getOpenItemIDs(openIDs);
  contentsX = saved.contentsX();
  contentsY = saved.contentsY();
  currentID = saved.getCurrentItemsID();
  currentPosition = saved.getCurrentItemIndex();
  saved.getSelectedItemIDs(selectedIDs);
  saved.getSelectedItemIndices(selectedPositions);
}

void SelectionSaver::copyTo(SmartListView& restored)
{
  if (saveOpen)
    restored.openItemsWithIDs(openIDs);
  restored.setContentsPos(contentsX, contentsY);
  if (!restored.setItemWithIDasCurrent(currentID))
    restored.setItemAsCurrent(currentPosition);
  if (!restored.selectItemsWithIDs(selectedIDs, false))
    restored.selectItemsAtIndices(selectedPositions);
}
