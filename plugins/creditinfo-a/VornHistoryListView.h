#pragma once
#include "plugins/creditinfo-common/CreditHistoryListView.h"

// The Vorn credit history table: Space ticks or unticks "Completed" of every selected row.
class VornHistoryListView : public CreditHistoryListView
{
  Q_OBJECT

public:
  explicit VornHistoryListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~VornHistoryListView() override;

public slots:
  // Flips the tick of every selected row and of the current one; the argument is not used.
  virtual void handleSpacePressed(LegacyListViewItem* item);
};
