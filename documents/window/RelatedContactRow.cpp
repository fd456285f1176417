/*
 * Lets a caller make a contact row knowing only its base type.
 */
#include "documents/window/RelatedContactRow.h"

#include "documents/window/RelatedContactListViewItem.h"

DigitalListViewItem* NewRelatedContactRow(DigitalFileTreeView* view)
{
  return new RelatedContactListViewItem(view);
}
