#pragma once
// DigitalFolderListViewItem: a sub-folder in the item list of a folder: its name and size, no
// time, no filer; it sorts as a document row that is a folder.
#include "documents/window/DigitalListViewItem.h"

class DigitalFolderListViewItem : public DigitalListViewItem
{
public:
  explicit DigitalFolderListViewItem(DigitalFileTreeView* view);
  ~DigitalFolderListViewItem() override;

protected:
  void readColumn(xcptref<SmartObject> const& object, int column) override;
};
