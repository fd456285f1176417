#pragma once
#include "plugins/creditinfo-common/CreditHistoryListViewItem.h"

// A row of the Mirefold credit history table: reported and resolved dates, service, item, company
// name, account number and the reason of the dispute. Choosing an item fills an empty reason with
// the one that usually goes with it.
class MirefoldHistoryListViewItem : public CreditHistoryListViewItem
{
public:
  static char const* const kBureaus[];
  static char const* const kItemTypes[];
  static char const* const kReasons[];
  static constexpr int kServiceColumn = 2;
  static constexpr int kItemColumn = 3;
  static constexpr int kCommentsColumn = 6;

  explicit MirefoldHistoryListViewItem(SmartListView* listView);
  ~MirefoldHistoryListViewItem() override;

protected:
  void storeText(int column, XString const& text) override;
};
