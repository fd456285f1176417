#include "documents/window/RelatedContactRow.h"

#include "documents/window/DigitalListViewItem.h"

DigitalFileListViewItem* NewRelatedContactRow(DigitalFileTreeView* view)
{
  // Shown as a document until contact rows have a class of their own.
  return new DigitalListViewItem(view);
}
