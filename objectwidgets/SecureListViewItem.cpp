#include "objectwidgets/SecureListViewItem.h"

#include "objects/model/SmartObject.h"

SecureListViewItem::SecureListViewItem(SmartListView* view, xcptref<SmartObject> padlocks)
  : SmartListViewItem(view), padlocks(std::move(padlocks))
{
}

SecureListViewItem::SecureListViewItem(SecureListViewItem* parent, xcptref<SmartObject> padlocks)
  : SmartListViewItem(parent), padlocks(std::move(padlocks))
{
}

SecureListViewItem::SecureListViewItem(SmartListView* view, SecureListViewItem* after, xcptref<SmartObject> padlocks)
  : SmartListViewItem(view, after), padlocks(std::move(padlocks))
{
}

SecureListViewItem::~SecureListViewItem() = default;

xcptref<SmartObject> SecureListViewItem::getPadlocks() const
{
  return padlocks;
}

void SecureListViewItem::setPadlocks(xcptref<SmartObject> newPadlocks)
{
  padlocks = std::move(newPadlocks);
}
