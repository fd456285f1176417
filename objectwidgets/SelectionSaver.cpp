#include "objectwidgets/SelectionSaver.h"

#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>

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
  // Rows selected again one by one would each tell the view's owner, and an owner that looks at
  // every row when told (the projects panel) would walk the list once per row: it hears once.
  // A single selection is one row and tells which row it is.
  bool const several = restored.selectionMode() != LegacyListView::Single;
  bool changed = false;
  QMetaObject::Connection const noting = QObject::connect(
    restored.selectionModel(), &QItemSelectionModel::selectionChanged, [&changed] { changed = true; });
  {
    QSignalBlocker const quiet(several ? &restored : nullptr);
    if (!restored.selectItemsWithIDs(selectedIDs, false))
      restored.selectItemsAtIndices(selectedPositions);
  }
  QObject::disconnect(noting);
  if (several && changed)
    emit restored.selectionChanged();
}
