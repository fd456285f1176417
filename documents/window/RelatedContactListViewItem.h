#pragma once
// RelatedContactListViewItem: a contact linked into a digital file, in the item list of a folder.
// It reads as a document row whose name is the contact's name in the member's name format.
#include "documents/window/DigitalListViewItem.h"

class RelatedContactListViewItem : public DigitalListViewItem
{
public:
  explicit RelatedContactListViewItem(DigitalFileTreeView* view);
  ~RelatedContactListViewItem() override;

protected:
  // An item without a "ContactSummary" keeps its item name.
  void readColumn(xcptref<SmartObject> const& object, int column) override;
  bool listsContact() const override;
};
