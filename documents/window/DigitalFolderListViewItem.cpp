/*
 * Supplies a folder's values through the column reader it overrides, so filling, late making and
 * comparing stay with the base class.
 */
#include "documents/window/DigitalFolderListViewItem.h"

#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/DigitalFolder.h"

DigitalFolderListViewItem::DigitalFolderListViewItem(DigitalFileTreeView* view) : DigitalListViewItem(view)
{
  // The base class's compare tests this flag before any column value, so folders and documents
  // never mix.
  mIsFolder = true;
}

DigitalFolderListViewItem::~DigitalFolderListViewItem() = default;

void DigitalFolderListViewItem::readColumn(xcptref<SmartObject> const& object, int column)
{
  // The original location stays empty.
  switch (column) {
  case 0:
    mItemName = SmartListView::NameOf(object);
    break;
  case 1:
    mModified.setToTime0();
    break;
  case 2:
    mSize = object->getUint64(DigitalFolder::kSize, 0);
    break;
  case 4:
    break;
  default:
    mFiler.empty();
  }
}
