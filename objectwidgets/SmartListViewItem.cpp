#include "objectwidgets/SmartListViewItem.h"

#include "controls/LegacyItemRef.h"
#include "controls/LegacyListView.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "utility/XStringList.h"

SmartListViewItem::SmartListViewItem(SmartListView* view) : QtListViewItem(view)
{
}

SmartListViewItem::SmartListViewItem(SmartListViewItem* parent) : QtListViewItem(parent)
{
}

SmartListViewItem::SmartListViewItem(SmartListView* view, SmartListViewItem* after) : QtListViewItem(view, after)
{
}

SmartListViewItem::SmartListViewItem(SmartListViewItem* parent, LegacyListViewItem* after)
  : QtListViewItem(parent, after)
{
}

SmartListViewItem::~SmartListViewItem() = default;

xcptref<SmartObject> SmartListViewItem::getObjectRef() const
{
  return object;
}

XString SmartListViewItem::getSmartName() const
{
  XString name;
  if (object)
    object->getName(name);
  return name;
}

void SmartListViewItem::setObjectRef(xcptref<SmartObject> newObject)
{
  object = std::move(newObject);
}

void SmartListViewItem::setDeleteOnCancel(int column)
{
  deleteOnCancel = column;
}

void SmartListViewItem::RemoveItem(SmartListViewItem* item)
{
  if (!item)
    return;
  if (xcptref<SmartObject> const removed = item->getObjectRef()) {
    if (xcptref<SmartObject> const parent = removed->getParent(1))
      modify(parent)->deleteChild(removed);
  }
  if (LegacyListViewItem* parent = item->parent())
    parent->takeItem(item);
  else if (LegacyListView* view = item->listView())
    view->takeItem(item);
  LegacyListView::deleteItemLater(item);
}

void SmartListViewItem::UpdateItem(SmartListViewItem* item, xcptref<SmartObject> newObject)
{
  if (!item)
    return;
  xcptref<SmartObject> const old = item->getObjectRef();
  item->setObjectRef(newObject);
  if (!old)
    return;
  xcptref<SmartObject> const parent = old->getParent(1);
  if (!parent)
    return;
  XString name;
  if (newObject)
    newObject->getName(name);
  if (name.isEmpty())
    old->getName(name);
  modify(parent)->deleteChild(old);
  // Without a new object the old one is only taken away.
  if (newObject)
    modify(parent)->addChild(name, newObject);
}

LegacyListViewItem* SmartListViewItem::NextInTree(LegacyListViewItem const* item)
{
  if (!item)
    return nullptr;
  if (LegacyListViewItem* child = item->firstChild())
    return child;
  for (LegacyListViewItem const* up = item; up; up = up->parent())
    if (LegacyListViewItem* sibling = up->nextSibling())
      return sibling;
  return nullptr;
}

LegacyListViewItem* SmartListViewItem::findNextItem() const
{
  return NextInTree(this);
}

LegacyListViewItem* SmartListViewItem::getLastChild() const
{
  LegacyListViewItem* last = nullptr;
  for (LegacyListViewItem* child = firstChild(); child; child = child->nextSibling())
    last = child;
  return last;
}

LegacyListViewItem* SmartListViewItem::getParentAtDepth(unsigned char wanted, bool includeSelf)
{
  int const own = depth();
  if (own < wanted || (own == wanted && !includeSelf))
    return nullptr;
  LegacyListViewItem* item = this;
  while (item && item->depth() > wanted)
    item = item->parent();
  return item;
}

LegacyListViewItem* SmartListViewItem::getChildItemWithName(char const* name, unsigned char column) const
{
  QString const wanted = QString::fromUtf8(name ? name : "");
  for (LegacyListViewItem* child = firstChild(); child; child = child->nextSibling())
    if (child->text(column) == wanted)
      return child;
  return nullptr;
}

void SmartListViewItem::getChildItemNames(XStringList& names, unsigned char column) const
{
  for (LegacyListViewItem* child = firstChild(); child; child = child->nextSibling())
    names.addLast(child->text(column).toUtf8().constData());
}

bool SmartListViewItem::isItemNameUnique(unsigned char column) const
{
  LegacyListViewItem* first = nullptr;
  if (LegacyListViewItem* up = parent())
    first = up->firstChild();
  else if (LegacyListView* view = listView())
    first = view->firstChild();
  QString const own = text(column);
  for (LegacyListViewItem* sibling = first; sibling; sibling = sibling->nextSibling())
    if (sibling != this && sibling->text(column) == own)
      return false;
  return true;
}

bool SmartListViewItem::willChildNameBeUnique(char const* name, unsigned char column) const
{
  return getChildItemWithName(name, column) == nullptr;
}

int SmartListViewItem::rtti() const
{
  return kRTTIid;
}

void SmartListViewItem::okRename(int column)
{
  // A handler of the view's itemRenamed signal may delete the row.
  LegacyItemRef const self(this);
  accepting = true;
  try {
    QtListViewItem::okRename(column);
  } catch (...) {
    if (self)
      accepting = false;
    throw;
  }
  if (self)
    accepting = false;
}

void SmartListViewItem::cancelRename(int column)
{
  QtListViewItem::cancelRename(column);
  if (accepting || column != deleteOnCancel)
    return;
  deleteOnCancel = -1;
  if (cancelFlag) {
    *cancelFlag = 0;
    cancelFlag = nullptr;
  }
  RemoveItem(this);
}

TempSmartListViewItem::~TempSmartListViewItem() = default;

void TempSmartListViewItem::okRename(int column)
{
  QtListViewItem::okRename(column);
}
