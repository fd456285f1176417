#pragma once
#include "objectwidgets/SmartListView.h"

class CreditHistoryListViewItem;

// The credit history table: rows of CreditHistoryListViewItem, whose cell editors report their keys
// here. Return and Enter commit the open cell and move on in its row (with Shift: back); Escape
// abandons it.
class CreditHistoryListView : public SmartListView
{
public:
  explicit CreditHistoryListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~CreditHistoryListView() override;

  // The first top-level row, in list order, with an open editor; null when there is none.
  CreditHistoryListViewItem* getItemBeingRenamed() const;
  // Commits the open cell and opens the next (forward) or previous one of its row.
  void advanceFocus(bool forward);

protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};
