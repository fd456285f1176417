#include "documents/window/RelatedContactRow.h"

#include "documents/window/RelatedContactListViewItem.h"

DigitalFileListViewItem* NewRelatedContactRow(DigitalFileTreeView* view)
{
  return new RelatedContactListViewItem(view);
}
