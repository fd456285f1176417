#pragma once
// A row of the question dialog's answer list. An edit cancelled with Escape keeps the answer's old
// text, but a row that holds no answer yet (a new one, or blanks only) goes away.
#include "controls/LegacyListViewItem.h"

class AnswerListViewItem : public LegacyListViewItem
{
public:
  // A top-level row with empty text.
  explicit AnswerListViewItem(LegacyListView* view);
  ~AnswerListViewItem() override;

  // The column's text is being edited in place.
  bool isRenaming(int column) const;
  // Ends the edit of the column as Enter does: the text is kept and the list says it was renamed.
  void endRename(int column);

  void cancelRename(int column) override;
};
