/*
 * Shows a budget as a tree of folder and expense rows and stores what is typed into its cells.
 * CopyFromToList rebuilds the rows from the budget's objects, recursing through addToList and
 * addFolder; each row refers to its object, and totals are computed from the objects, not from the
 * cells. An entry is first put into its cell, then checked, stored in a transaction and, for an
 * amount, shown again in formatted form. Deleting an item or giving a folder a new name rebuilds
 * the list, so row pointers held from before are no longer valid.
 */
#include "workflow/projects/BudgetListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "workflowdata/model/BudgetInfo.h"

#include <cmath>

namespace
{
// An amount this large no longer prints in the list's cells; entries are refused from here on.
constexpr double kAmountLimit = 1e12;

QString qtext(char const* text)
{
  return QString::fromUtf8(text);
}

QString qtext(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

XString trimmed(QString const& text)
{
  return XString(text.trimmed().toUtf8().constData());
}
} // namespace

// The first four are the header texts by which column finds a cell, so they must match the list's
// headers. The last two are placeholders for new rows, which the save and rename code refuses as
// final names.
char const* const BudgetListView::kExpense = "Expense";
char const* const BudgetListView::kEstimatedCost = "Estimated Cost";
char const* const BudgetListView::kActualCost = "Actual Cost";
char const* const BudgetListView::kVariance = "Variance";
char const* const BudgetListView::kNewExpense = "New Expense";
char const* const BudgetListView::kNewFolder = "New Folder";

BudgetListView::BudgetListView(QWidget* parent, char const* name)
  : SmartListView(parent, name)
{
}

BudgetListView::~BudgetListView() = default;

int BudgetListView::column(char const* header) const
{
  return getColumnWithText(header, true);
}

// ---- Building the list ----

void BudgetListView::CopyFromToList(xcptref<SmartObject> budget, BudgetListView* list)
{
  list->clear();
  list->setSorting(-1);
  // Column 0 holds the names and keeps its alignment; the others are right-aligned, which
  // indentValue relies on.
  for (int each = 1; each < list->columns(); ++each)
    list->setColumnAlignment(each, Qt::AlignRight);
  if (!budget)
    return;
  SmartListViewItem* const root = list->addFolder(budget, nullptr, "Expenses");
  // addFolder enables renaming, which the root, standing for the budget itself, must not have:
  // renameFolder works through the folder's parent.
  root->setRenameEnabled(0, false);
}

SmartListViewItem* BudgetListView::addToList(xcptref<SmartObject> obj, SmartListViewItem* parent)
{
  if (obj->isDerivedFrom(BudgetInfo::GetType()))
    return addBudgetItem(obj, parent);
  return addFolder(obj, parent, nullptr);
}

SmartListViewItem* BudgetListView::addFolder(xcptref<SmartObject> obj, SmartListViewItem* parent, char const* label)
{
  auto* const row = parent ? new SmartListViewItem(parent) : new SmartListViewItem(this);
  setFolderItemIcon(row);
  row->setText(0, label ? qtext(label) : qtext(NameOf(obj)));
  row->setRenameEnabled(0, true);
  // The object is set before the subtotals, since updateFolderSubtotals reads it back from the
  // row. The sums come from the objects, so they do not depend on child rows being there, and each
  // folder made in the recursion fills in its own.
  setDataForItem(row, obj);
  row->setOpen(true);
  updateFolderSubtotals(row, false);
  for (SmartIterator it = obj->getIterToFirstAbstractChild(); !it.isNull();)
    if (xcptref<SmartObject> const child = it.next(nullptr))
      addToList(child, row);
  return row;
}

SmartListViewItem* BudgetListView::addBudgetItem(xcptref<SmartObject> obj, SmartListViewItem* parent)
{
  SmartListViewItem* row = nullptr;
  if (parent) {
    row = new SmartListViewItem(parent, parent->getLastChild());
  } else {
    LegacyListViewItem* last = firstChild();
    while (last && last->nextSibling())
      last = last->nextSibling();
    row = new SmartListViewItem(this, AsSmartRow(last));
  }
  setBudgetItemIcon(row);
  // Before the texts: the indentation follows the row's depth.
  setDataForItem(row, obj);
  int const columnCount = columns();
  for (int each = 0; each < columnCount; ++each) {
    XString text = getValue(obj, getSafeColumnTitle(uint8_t(each)).getConst());
    if (each > 0 && !text.isEmpty())
      indentValue(row, text);
    row->setText(each, qtext(text));
    // The last column stays read-only: with four columns, 0 to 2 can be edited and 3 cannot.
    row->setRenameEnabled(each, each < columnCount - 1);
  }
  return row;
}

void BudgetListView::setBudgetItemIcon(LegacyListViewItem* row)
{
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("expense.png")));
}

void BudgetListView::setFolderItemIcon(LegacyListViewItem* row)
{
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
}

// ---- Values and totals ----

XString BudgetListView::getValue(xcptref<SmartObject> obj, char const* key)
{
  XString text;
  // The cost keys are written without the space found in the headers and give two decimals; for a
  // budget line any other key is read as a plain text value. A cost that is not finite gives an
  // empty text.
  std::string_view const wanted(key ? key : "");
  if (obj->isDerivedFrom(BudgetInfo::GetType())) {
    xcptref<BudgetInfo> const line(obj);
    double value = 0.0;
    if (wanted == "EstimatedCost")
      value = line->getEstimatedCost();
    else if (wanted == "ActualCost")
      value = line->getActualCost();
    else if (wanted == "Variance")
      value = line->getVariance();
    else
      return obj->getXString(key, "");
    if (std::isfinite(value))
      text.fromFloat(value, 2);
    return text;
  }
  return obj->getXString(key, "");
}

// The spaces go after the number: in a right-aligned column they push it left, two per level, so
// "12.50" at depth 2 gets four. Code that reads a cell back has to trim them.
void BudgetListView::indentValue(SmartListViewItem* row, XString& text)
{
  for (int level = row->depth(); level > 0; --level)
    text << "  ";
}

XString BudgetListView::amountText(SmartListViewItem* row, double value)
{
  XString text;
  // A stored value that is no number (or too long to print) shows an empty cell.
  if (!std::isfinite(value) || std::fabs(value) >= 1e300)
    return text;
  text.fromFloat(value, 2);
  indentValue(row, text);
  return text;
}

void BudgetListView::setAmount(SmartListViewItem* row, char const* header, double value)
{
  int const cell = column(header);
  if (cell >= 0)
    row->setText(cell, qtext(amountText(row, value)));
}

// Adds to the values passed in, so the caller starts them at zero. A folder holding an expense of
// 100 estimated and 80 actual, and a subfolder with one of 50 and 30, gives 150 and 110.
void BudgetListView::getFolderSubtotals(xcptref<SmartObject> folder, double& estimated, double& actual)
{
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child)
      continue;
    if (child->isDerivedFrom(BudgetInfo::GetType())) {
      xcptref<BudgetInfo> const line(child);
      estimated += line->getEstimatedCost();
      actual += line->getActualCost();
    } else {
      getFolderSubtotals(child, estimated, actual);
    }
  }
}

void BudgetListView::updateFolderSubtotals(SmartListViewItem* folderRow, bool upwards)
{
  // With upwards set the loop goes on through each parent to the root; otherwise it stops after
  // one row. The objects are summed, so a change must be stored before this call. Estimated 150
  // and actual 110 show a variance of 40.
  for (SmartListViewItem* row = folderRow; row; row = upwards ? AsSmartRow(row->parent()) : nullptr) {
    double estimated = 0.0;
    double actual = 0.0;
    if (xcptref<SmartObject> const folder = row->getObjectRef())
      getFolderSubtotals(folder, estimated, actual);
    setAmount(row, kEstimatedCost, estimated);
    setAmount(row, kActualCost, actual);
    setAmount(row, kVariance, estimated - actual);
  }
}

// Reads the variance from the object, so it belongs after the transaction that stored the cost.
void BudgetListView::refreshVariance(SmartListViewItem* expenseRow)
{
  xcptref<SmartObject> const obj = expenseRow->getObjectRef();
  if (obj && obj->isDerivedFrom(BudgetInfo::GetType()))
    setAmount(expenseRow, kVariance, xcptref<BudgetInfo>(obj)->getVariance());
}

// ---- New rows ----

void BudgetListView::newFolder(SmartListViewItem* folderRow)
{
  if (!folderRow)
    return;
  xcptref<SmartObject> const folder = folderRow->getObjectRef();
  xcptref<SmartObject> made;
  {
    SmartTransaction adding;
    made = xcptref<SmartObject>(new SmartObject());
    modify(folder)->addChild(kNewFolder, made);
  }
  folderRow->setOpen(true);
  SmartListViewItem* const row = addFolder(made, folderRow, nullptr);
  ensureItemVisible(row);
  setSelected(row, true);
  row->startRename(0);
}

void BudgetListView::newExpense(SmartListViewItem* folderRow)
{
  if (!folderRow)
    return;
  xcptref<SmartObject> const folder = folderRow->getObjectRef();
  xcptref<BudgetInfo> made;
  {
    SmartTransaction adding;
    made = xcptref<BudgetInfo>(new BudgetInfo());
    modify(made)->setExpense(kNewExpense);
    XString name;
    name << PTime().getDate();
    // The object is named after today's date, separately from the expense text shown;
    // addUniqueChild allows for several made on the same day.
    modify(folder)->addUniqueChild(name.getConst(), made);
  }
  folderRow->setOpen(true);
  SmartListViewItem* const row = addBudgetItem(made, folderRow);
  ensureItemVisible(row);
  setSelected(row, true);
  row->setDeleteOnCancel(0);
  row->startRename(0);
}

// ---- Renaming and deleting ----

void BudgetListView::renameFolder(xcptref<SmartObject> budget, SmartListViewItem* row, char const* newName)
{
  xcptref<SmartObject> const folder = row->getObjectRef();
  XString const oldName = NameOf(folder);
  XString name(newName);
  name.trim();
  if (name.isEmpty() || name == kNewFolder) {
    RefuseEntry(row, 0, QObject::tr("Invalid Folder Name"), QObject::tr("You must enter a valid expense name"),
                nullptr);
    return;
  }
  // Returns before the sibling check, which would otherwise find the folder itself.
  if (name == oldName)
    return;
  xcptref<SmartObject> const parent = folder->getParent(1);
  if (parent->getChildWithName(name.getConst())) {
    RefuseEntry(row, 0, QObject::tr("Invalid Folder Name"),
                QObject::tr("There is already a folder with this same name."), oldName.getConst());
    return;
  }
  {
    // A rename is a deep copy stored under the new name, followed by deletion of the old folder.
    // Copying first means the contents exist throughout. deleteBudgetItem also redraws the list,
    // so row must not be used afterwards.
    SmartTransaction renaming;
    modify(parent)->addChild(name.getConst(), folder->deepClone(true));
  }
  deleteBudgetItem(budget, row, false);
}

void BudgetListView::deleteBudgetItem(xcptref<SmartObject> budget, SmartListViewItem* row, bool confirm)
{
  // The root has no parent row and cannot be deleted.
  if (!row || !row->parent())
    return;
  // Taken before the question, whose event loop may draw the list again.
  xcptref<SmartObject> const item = row->getObjectRef();
  // Answer 0 is Yes, the first label; any other result keeps the item.
  if (confirm && ModalQuestion::Box(QMessageBox::Warning, this, tr("Delete Item "),
                                    tr("Are you sure you want to delete this item and all of its contents?"),
                                    tr("&Yes"), tr("&No"), QString(), 1, 1) != 0)
    return;
  {
    SmartTransaction deleting;
    if (xcptref<SmartObject> const parent = item->getParent(1))
      modify(parent)->deleteChild(item);
  }
  // Rebuilds the whole tree, which also brings the subtotals of the folders above up to date.
  CopyFromToList(budget, this);
}

void BudgetListView::deleteSelectedBudgetItem(xcptref<SmartObject> budget)
{
  deleteBudgetItem(budget, AsSmartRow(getFirstSelectedItem()), true);
}

// ---- Entering values ----

bool BudgetListView::saveEntry(SmartListViewItem* row, int column, char const* text, char const* previousEstimated,
                               char const* previousActual)
{
  XString entry(text);
  entry.trim();
  // The result is true when an actual cost was stored; the other columns give false even after a
  // successful store. Folder subtotals are left as they were.
  if (column == this->column(kExpense)) {
    saveExpenseEntry(row, column, entry.getConst());
  } else if (column == this->column(kEstimatedCost)) {
    saveEstimatedEntry(row, column, entry.getConst(), previousEstimated);
  } else if (column == this->column(kActualCost)) {
    return saveActualEntry(row, column, entry.getConst(), previousActual);
  }
  return false;
}

void BudgetListView::saveExpenseEntry(SmartListViewItem* row, int column, char const* text)
{
  XString const expense(text);
  // Shown before the check, so a refused entry is still in the cell when RefuseEntry is called.
  row->setText(column, qtext(expense));
  if (expense.isEmpty() || expense == kNewExpense) {
    RefuseEntry(row, column, QObject::tr("Invalid Expense Name"), QObject::tr("You must enter a valid expense name"),
                nullptr);
    return;
  }
  {
    SmartTransaction storing;
    modify(xcptref<BudgetInfo>(row->getObjectRef()))->setExpense(expense.getConst());
  }
  editNextColumn(row, column);
}

bool BudgetListView::readAmount(SmartListViewItem* row, int column, char const* previous, double& value)
{
  // AssureItemIsFloat is given the cell, not the text, so callers put the typed text there first.
  // The range test then applies the limit: 999999999999 passes, 1e12 and -1e12 do not. value may
  // be set even on refusal, so use it only after true.
  if (!AssureItemIsFloat(row, uint32_t(column), previous))
    return false;
  value = XString(row->text(column).trimmed().toUtf8().constData()).toFloat();
  if (std::isfinite(value) && std::fabs(value) < kAmountLimit)
    return true;
  RefuseEntry(row, column, QObject::tr("Invalid Entry"), QObject::tr("This value must be numeric."), previous);
  return false;
}

void BudgetListView::saveEstimatedEntry(SmartListViewItem* row, int column, char const* text, char const* previous)
{
  row->setText(column, qtext(text));
  double value = 0.0;
  if (!readAmount(row, column, previous, value))
    return;
  {
    SmartTransaction storing;
    modify(xcptref<BudgetInfo>(row->getObjectRef()))->setEstimatedCost(value);
  }
  // At depth 2, an entry of 12.5 is stored as 12.5 and shown as "12.50" followed by four spaces.
  row->setText(column, qtext(amountText(row, value)));
  editNextColumn(row, column);
  refreshVariance(row);
}

bool BudgetListView::saveActualEntry(SmartListViewItem* row, int column, char const* text, char const* previous)
{
  row->setText(column, qtext(text));
  double value = 0.0;
  if (!readAmount(row, column, previous, value))
    return false;
  {
    SmartTransaction storing;
    modify(xcptref<BudgetInfo>(row->getObjectRef()))->setActualCost(value);
  }
  row->setText(column, qtext(amountText(row, value)));
  refreshVariance(row);
  // Unlike the other two entries, this one opens no further cell for editing.
  return true;
}

void BudgetListView::editNextColumn(SmartListViewItem* row, int column)
{
  if (column + 1 < columns())
    editTrimmed(row, column + 1);
}

void BudgetListView::editTrimmed(LegacyListViewItem* row, int column)
{
  // Removes the indentation spaces, so the editor starts with the value alone.
  row->setText(column, qtext(trimmed(row->text(column))));
  row->startRename(column);
}
