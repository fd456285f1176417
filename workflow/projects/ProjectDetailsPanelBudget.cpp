// The project details editor's "Budget Information" page: the commands on the budget tree, the
// run of new expense lines entered one cell after another, and which commands the rights and the
// selected row allow. Only a member with the administrative right changes the budget in place;
// for anyone else a finished edit is dropped and the list shows the budget again.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/projects/BudgetListView.h"

#include "objectwidgets/SmartListViewItem.h"
#include "objects/model/SmartTransaction.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/BudgetInfo.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QPushButton>

// Keeps the three actions as members because enableBudgetMenu switches them along with the buttons
// and the context menu lists them. The two New commands are made on the whole page, Delete on the
// list itself.
void ProjectDetailsPanel::createBudgetListActions()
{
  mBudgetNewFolderAction = listCommand(tabs, "New Folder", "newFolder.png", "New &Folder", "Ctrl+F", "new folder",
                                       &ProjectDetailsPanel::BudgetNewFolderClicked);
  mBudgetNewExpenseAction = listCommand(tabs, "New Expense", "newExpense.png", "New &Expense", "Ctrl+E",
                                        "new expense", &ProjectDetailsPanel::BudgetNewExpenseClicked);
  mBudgetDeleteAction = listCommand(mBudgetList, "Delete", "delete.png", "De&lete", "Del", "delete",
                                    &ProjectDetailsPanel::BudgetDeleteClicked);
}

// Asking for the budget goes through modify, so it needs a transaction even when the caller only
// wants to show it. That transaction ends on return. Callers make sure that mProject is set first.
xcptref<SmartObject> ProjectDetailsPanel::budgetForChange()
{
  SmartTransaction fetching(mInbox.getDB());
  return modify(mProject)->getBudgetNoFail();
}

// Takes the project as a parameter and does not use budgetForChange, because copyFrom calls this
// before it sets mProject, which at that point is still the previous project or null.
void ProjectDetailsPanel::setBudgetInfo(xcptref<WorkflowProject> project)
{
  xcptref<SmartObject> budget;
  {
    SmartTransaction fetching(mInbox.getDB());
    budget = modify(project)->getBudgetNoFail();
  }
  BudgetListView::CopyFromToList(budget, mBudgetList);
  // Selecting the first row gives the New commands a folder to work on at once; an empty budget
  // leaves nothing selected.
  if (LegacyListViewItem* const first = mBudgetList->firstChild())
    mBudgetList->setSelected(first, true);
}

void ProjectDetailsPanel::BudgetNewFolderClicked()
{
  // Any command the member picks ends a run of new expenses, even when the rights then stop the
  // command itself.
  mAddingExpense = false;
  if (mProject && budgetEditable())
    mBudgetList->newFolder(SmartListView::AsSmartRow(mBudgetList->getFirstSelectedItem()));
}

void ProjectDetailsPanel::BudgetNewExpenseClicked()
{
  mAddingExpense = false;
  if (mProject && budgetEditable())
    budgetNewExpenseUnder(SmartListView::AsSmartRow(mBudgetList->getFirstSelectedItem()));
}

// Without a folder row nothing is added and the run stays off.
void ProjectDetailsPanel::budgetNewExpenseUnder(SmartListViewItem* folderRow)
{
  if (!folderRow)
    return;
  mBudgetList->newExpense(folderRow);
  // Set after the row is added, because a selection change caused by adding it goes through
  // BudgetListSelectionChanged, which clears the flag.
  mAddingExpense = true;
}

void ProjectDetailsPanel::BudgetDeleteClicked()
{
  mAddingExpense = false;
  if (mProject && budgetEditable())
    mBudgetList->deleteSelectedBudgetItem(budgetForChange());
}

// Ends each cell edit in one of three ways: without the right, the list is filled again from the
// budget; an expense cell is saved and may lead to the next new row; anything else is taken as a
// folder's new name.
void ProjectDetailsPanel::BudgetListItemRenamed(LegacyListViewItem* item, int column, QString const& text)
{
  SmartListViewItem* const row = SmartListView::AsSmartRow(item);
  if (!row || !mProject)
    return;
  if (!budgetEditable()) {
    BudgetListView::CopyFromToList(budgetForChange(), mBudgetList);
    return;
  }
  row->setDeleteOnCancel(-1);
  xcptref<SmartObject> const object = row->getObjectRef();
  if (object && object->isDerivedFrom(BudgetInfo::GetType())) {
    // For a run started on folder A, each edit that saveEntry accepts adds another row under A,
    // until the member selects another row or picks a command.
    auto* const folderRow = SmartListView::AsSmartRow(row->parent());
    if (mBudgetList->saveEntry(row, column, text.toUtf8().constData(), mPrevEstimatedCost.getConst(),
                               mPrevActualCost.getConst()) &&
        mAddingExpense)
      budgetNewExpenseUnder(folderRow);
    // Runs whether or not the entry was saved, and after any new row has been added.
    mBudgetList->updateFolderSubtotals(folderRow, true);
    return;
  }
  mBudgetList->renameFolder(budgetForChange(), row, text.toUtf8().constData());
}

void ProjectDetailsPanel::BudgetListSelectionChanged()
{
  // Selections made while the budget is being filled are ignored until enableBudgetWidgets has run
  // for the first time.
  if (!mBudgetActive)
    return;
  mAddingExpense = false;
  if (LegacyListViewItem* const row = mBudgetList->getFirstSelectedItem()) {
    // The costs are remembered before an edit can change them, since saveEntry is given them as
    // the previous values. A negative index means there is no such column to read, and the
    // remembered text is then empty.
    int const actual = mBudgetList->column(BudgetListView::kActualCost);
    int const estimated = mBudgetList->column(BudgetListView::kEstimatedCost);
    mPrevActualCost = actual >= 0 ? row->text(actual).toUtf8().constData() : "";
    mPrevEstimatedCost = estimated >= 0 ? row->text(estimated).toUtf8().constData() : "";
  }
  enableBudgetWidgets();
}

void ProjectDetailsPanel::BudgetListMouseButtonClicked(int button, LegacyListViewItem* item, QPoint const&,
                                                       int column)
{
  // The item only proves that a row was hit; the row that gets edited is the selected one.
  if (!mBudgetActive || button != Qt::LeftButton || !item || !budgetEditable())
    return;
  SmartListViewItem* const row = SmartListView::AsSmartRow(mBudgetList->getFirstSelectedItem());
  xcptref<SmartObject> const object = row ? row->getObjectRef() : xcptref<SmartObject>();
  // A click opens an editor on expenses only; folders are left alone.
  if (!object || !object->isDerivedFrom(BudgetInfo::GetType()) || column < 0)
    return;
  // Spaces around a value would otherwise show up in the editor: " 12.50" is opened as "12.50".
  // Column 0 keeps its text as it is.
  if (column > 0)
    row->setText(column, row->text(column).trimmed());
  row->startRename(column);
}

// With the right, a top-level folder allows both New commands but not Delete, a folder inside
// another allows all three, and an expense under a folder allows Delete only. Without the right or
// a selection all three are off.
void ProjectDetailsPanel::enableBudgetWidgets()
{
  mBudgetActive = true;
  bool folderCommands = false;
  bool deleteCommand = false;
  if (budgetEditable()) {
    if (auto* const row = SmartListView::AsSmartRow(mBudgetList->getFirstSelectedItem())) {
      xcptref<SmartObject> const object = row->getObjectRef();
      bool const expense = object && object->isDerivedFrom(BudgetInfo::GetType());
      folderCommands = !expense;
      deleteCommand = row->parent() != nullptr;
    }
  }
  mBudgetNewFolder->setEnabled(folderCommands);
  mBudgetNewExpense->setEnabled(folderCommands);
  mBudgetDelete->setEnabled(deleteCommand);
  enableBudgetMenu();
}

// Copies the state of the buttons, so it must run after they have been set.
void ProjectDetailsPanel::enableBudgetMenu()
{
  FollowButtons({{mBudgetNewFolderAction, mBudgetNewFolder},
                 {mBudgetNewExpenseAction, mBudgetNewExpense},
                 {mBudgetDeleteAction, mBudgetDelete}});
}

void ProjectDetailsPanel::BudgetListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  if (mBudgetActive)
    popUpListMenu(mBudgetListMenu, "BudgetTaskListMenu",
                  {mBudgetNewFolderAction, mBudgetNewExpenseAction, mBudgetDeleteAction}, position);
}
