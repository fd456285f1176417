#pragma once
// DigitalTreeViewItem: a folder of the folder tree, or the trash: its name, the padlocks applied
// to it (a strip of padlocks in their colours) and its size. The trash stays last whatever the
// sort.
#include "documents/window/DigitalFileListViewItem.h"
#include "utility/XString.h"

#include <cstdint>

class DigitalTreeViewItem : public DigitalFileListViewItem
{
public:
  explicit DigitalTreeViewItem(DigitalFileTreeView* view);
  explicit DigitalTreeViewItem(DigitalTreeViewItem* parent);
  ~DigitalTreeViewItem() override;

  // The folder under its own name.
  void createFor(xcptref<SmartObject> object) override;
  // The folder under a display name of the view's choice.
  void createFor(xcptref<SmartObject> object, char const* name);
  // The trash row, bound to no object and never renamed.
  void createAsTrash();
  // Shows the folder's applied padlocks ("Padlocks"); a folder without them keeps the cell as it
  // was. The colours are sorted (case counts), empty ones kept, and joined by one blank.
  void updatePadlockCell();

  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

protected:
  SortGroup sortGroup() const override;
  XString mFolderName;
  bool mIsTrash = false;
  XString mPadlockColors;
  uint64_t mSize = 0;
};
