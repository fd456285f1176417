#pragma once
#include "plugins/creditinfo-common/CreditHistoryListViewItem.h"

// A row of the Vorn credit history table: reported and resolved dates, the "Completed" tick, bureau,
// account type, company name, account number, balance, and the action (the comments of an action
// "Other"). Balances sort as numbers.
class VornHistoryListViewItem : public CreditHistoryListViewItem
{
public:
  static char const* const kBureaus[];
  static char const* const kAccountTypes[];
  static char const* const kActions[];
  static constexpr int kCompletedColumn = 2;
  static constexpr int kBureauColumn = 3;
  static constexpr int kBalanceColumn = 7;
  static constexpr int kActionColumn = 8;

  explicit VornHistoryListViewItem(SmartListView* listView);
  ~VornHistoryListViewItem() override;

  void enableRenameCells();
  // Flips the tick: the cell's picture, not the stored flag, decides the direction.
  void toggleCompleted();

  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

protected:
  QString cellText(int column, xcptref<SmartObject> const& entry) const override;
  void storeText(int column, XString const& text) override;
  // An action of the list (letter case aside) is stored as the list has it; any other text is the
  // comment of the action "Other".
  void copyActionTo(XString const& text, xcptref<SmartObject> entry);
  XString getDate(xcptref<SmartObject> entry, char const* key);
};
