#pragma once
// The objects behind the rows of the message lists, for the tabs that drive them.
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"

namespace MessageRows
{
// The row as a row bound to an object, else null.
inline SmartListViewItem* AsObjectRow(LegacyListViewItem* row)
{
  return row && row->rtti() == SmartListViewItem::kRTTIid ? static_cast<SmartListViewItem*>(row) : nullptr;
}

// The object of the row; null for a row bound to none.
inline xcptref<SmartObject> ObjectOf(LegacyListViewItem* row)
{
  SmartListViewItem* const bound = AsObjectRow(row);
  return bound ? bound->getObjectRef() : nullptr;
}

// The object's name in its collection.
inline XString NameOf(xcptref<SmartObject> const& object)
{
  XString name;
  object->getName(name);
  return name;
}
} // namespace MessageRows
