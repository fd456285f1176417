#pragma once
// BudgetListView: a project's or template's budget, a tree of budget folders and their expenses
// with estimated and actual cost and the variance, in the project details editor. The root row
// "Expenses" stands for the budget itself; every folder row shows the subtotals of everything
// beneath it, always added up from the stored costs. Columns are found by their header text.
// Amounts carry two blanks per depth level, so that deeper rows stand further to the left in the
// right-aligned columns.
#include "objectwidgets/SmartListView.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class LegacyListViewItem;
class SmartListViewItem;
class SmartObject;

class BudgetListView : public SmartListView
{
public:
  static char const* const kExpense;
  static char const* const kEstimatedCost;
  static char const* const kActualCost;
  static char const* const kVariance;
  static char const* const kNewExpense;
  static char const* const kNewFolder;

  explicit BudgetListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~BudgetListView() override;

  static void CopyFromToList(xcptref<SmartObject> budget, BudgetListView* list);
  // An expense row for a BudgetInfo, else a folder row with its subtree.
  SmartListViewItem* addToList(xcptref<SmartObject> obj, SmartListViewItem* parent);
  SmartListViewItem* addBudgetItem(xcptref<SmartObject> obj, SmartListViewItem* parent);
  // label null: the object's name.
  SmartListViewItem* addFolder(xcptref<SmartObject> obj, SmartListViewItem* parent, char const* label);

  // A new folder or expense line in the row's folder, being named.
  void newFolder(SmartListViewItem* folderRow);
  void newExpense(SmartListViewItem* folderRow);
  void renameFolder(xcptref<SmartObject> budget, SmartListViewItem* row, char const* newName);
  void deleteBudgetItem(xcptref<SmartObject> budget, SmartListViewItem* row, bool confirm);
  void deleteSelectedBudgetItem(xcptref<SmartObject> budget);

  // Stores an edited expense cell; true only when an actual cost was stored.
  bool saveEntry(SmartListViewItem* row, int column, char const* text, char const* previousEstimated,
                 char const* previousActual);
  void saveExpenseEntry(SmartListViewItem* row, int column, char const* text);
  void saveEstimatedEntry(SmartListViewItem* row, int column, char const* text, char const* previous);
  bool saveActualEntry(SmartListViewItem* row, int column, char const* text, char const* previous);

  // Adds the folder's costs, recursively, to estimated and actual.
  void getFolderSubtotals(xcptref<SmartObject> folder, double& estimated, double& actual);
  void updateFolderSubtotals(SmartListViewItem* folderRow, bool upwards);
  void refreshVariance(SmartListViewItem* expenseRow);
  // The cell text of an expense row for a column key, unindented.
  XString getValue(xcptref<SmartObject> obj, char const* key);
  void indentValue(SmartListViewItem* row, XString& text);
  // The column of that exact header, -1 when there is none.
  int column(char const* header) const;

protected:
  void setBudgetItemIcon(LegacyListViewItem* row);
  void setFolderItemIcon(LegacyListViewItem* row);

private:
  // The amount with two decimals and the row's indentation; empty for a value that is no number.
  XString amountText(SmartListViewItem* row, double value);
  void setAmount(SmartListViewItem* row, char const* header, double value);
  // The cell's number, or false after the refusal box; the value is then not stored.
  bool readAmount(SmartListViewItem* row, int column, char const* previous, double& value);
  // The next column's text, trimmed, opened for editing.
  void editNextColumn(SmartListViewItem* row, int column);
  void editTrimmed(LegacyListViewItem* row, int column);
};
