/*
 * Adds to a list row the ending of an in-place edit and the removal of a row left blank.
 */
#include "assistants/education/dialogs/AnswerListViewItem.h"

AnswerListViewItem::AnswerListViewItem(LegacyListView* view)
  : LegacyListViewItem(view)
{
}

AnswerListViewItem::~AnswerListViewItem() = default;

bool AnswerListViewItem::isRenaming(int column) const
{
  return renameBox() && listView()->isRenaming() && renameEnabled(column);
}

void AnswerListViewItem::endRename(int column)
{
  if (renameBox())
    okRename(column);
}

// The row may delete itself here, so the item must not be used after this call.
void AnswerListViewItem::cancelRename(int column)
{
  LegacyListViewItem::cancelRename(column);
  // A row that never held an answer is not one.
  if (text(column).trimmed().isEmpty())
    delete this;
}
