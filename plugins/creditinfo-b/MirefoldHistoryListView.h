#pragma once
#include "plugins/creditinfo-common/CreditHistoryListView.h"

// The Mirefold credit history table.
class MirefoldHistoryListView : public CreditHistoryListView
{
public:
  using CreditHistoryListView::CreditHistoryListView;
  ~MirefoldHistoryListView() override;
};
