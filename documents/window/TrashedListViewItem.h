#pragma once
// TrashedListViewItem: an entry of the recycle bin while the trash is open: its name and where it
// was deleted from, as stored.
#include "documents/window/DigitalListViewItem.h"

class TrashedListViewItem : public DigitalListViewItem
{
public:
  explicit TrashedListViewItem(DigitalFileTreeView* view);
  ~TrashedListViewItem() override;

  // "Name", "OriginalLocation", "Size" (aligned right), "Filer".
  static void SetColumnHeaders(LegacyListView* view);

  // Throws the object model's missing-value error when the entry has no "OriginalLocation".
  void createFor(xcptref<SmartObject> object) override;
  // Chosen by the entry's values: the name shown is its stored "Name" even when that is empty.
  QPixmap iconFrom(IconFacts const& facts) const override;
  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

protected:
  SortGroup sortGroup() const override;
};
