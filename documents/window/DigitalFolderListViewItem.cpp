#include "documents/window/DigitalFolderListViewItem.h"

#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/DigitalFolder.h"

DigitalFolderListViewItem::DigitalFolderListViewItem(DigitalFileTreeView* view) : DigitalListViewItem(view)
{
  mIsFolder = true;
}

DigitalFolderListViewItem::~DigitalFolderListViewItem() = default;

void DigitalFolderListViewItem::createFor(xcptref<SmartObject> object)
{
  XString const name = SmartListView::NameOf(object);
  uint64_t const size = object->getUint64(DigitalFolder::kSize, 0);

  setObjectRef(object);
  mFiler.empty();
  mModified.setToTime0();
  mItemName = name;
  mSize = size;
  setTexts();
}
