#pragma once
#include "objectwidgets/SmartListViewItem.h"

// An object-bound row that also holds the object with the padlocks (access rights) of its object.
class SecureListViewItem : public SmartListViewItem
{
public:
  // As the SmartListViewItem constructors of the same shape, then the padlocks.
  SecureListViewItem(SmartListView* view, xcptref<SmartObject> padlocks);
  SecureListViewItem(SecureListViewItem* parent, xcptref<SmartObject> padlocks);
  SecureListViewItem(SmartListView* view, SecureListViewItem* after, xcptref<SmartObject> padlocks);
  ~SecureListViewItem() override;

  xcptref<SmartObject> getPadlocks() const;
  // Releases the previous padlocks; the same object again changes nothing.
  void setPadlocks(xcptref<SmartObject> padlocks);

private:
  xcptref<SmartObject> padlocks;
};
