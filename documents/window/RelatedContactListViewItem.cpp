/*
 * Fills a row the way its base class does, then, for column 0 only, swaps the item name for one
 * built from the object's contact summary.
 */
#include "documents/window/RelatedContactListViewItem.h"

#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"

RelatedContactListViewItem::RelatedContactListViewItem(DigitalFileTreeView* view) : DigitalListViewItem(view) {}

RelatedContactListViewItem::~RelatedContactListViewItem() = default;

void RelatedContactListViewItem::readColumn(xcptref<SmartObject> const& object, int column)
{
  DigitalListViewItem::readColumn(object, column);
  if (column != 0)
    return;
  xcptref<SmartObject> const summary = object->getChildWithName(DigitalItem::kContactSummary);
  if (!summary)
    return;
  // replaceTokens rewrites its argument in place, so it gets a copy and the format stays
  // unchanged.
  XString name = MnameFormat;
  summary->replaceTokens(name);
  mItemName = name;
}

bool RelatedContactListViewItem::listsContact() const
{
  return true;
}
