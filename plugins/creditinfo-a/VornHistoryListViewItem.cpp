/*
 * Ties a table row to one credit entry: a table of cell editors gives each column its kind of
 * editor and its field, and the base class does the work for plain columns. Two columns need their
 * own handling. The action cell shows and stores one of two fields, so cellText and copyActionTo
 * must agree on when the comments stand in for the action. The balance column compares numbers
 * instead of leaving the comparison to the base class.
 */
#include "plugins/creditinfo-a/VornHistoryListViewItem.h"

#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-common/CreditRecordValues.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"

// The choice lists end with a null pointer instead of carrying a length; a new choice goes before
// it.
char const* const VornHistoryListViewItem::kBureaus[] = {"EquiFax", "Experian", "Trans Union", nullptr};
char const* const VornHistoryListViewItem::kAccountTypes[] = {
    "Auto Loan",  "Mortgage",     "Credit Card",  "Installment",   "Collection", "Repossession", "Foreclosure",
    "Judgement",  "Bankruptcy",   "30 Day Lates", "60 Day Lates",  "90+ Day Lates", "Tax Lien", "Inquiry", nullptr};
char const* const VornHistoryListViewItem::kActions[] = {"",
                                                         "No action",
                                                         "Remove, not my account",
                                                         "Balance was paid in full",
                                                         "Was never late",
                                                         "Didn't get permission",
                                                         nullptr};

namespace
{
constexpr char const* kOtherAction = "Other";

CreditHistoryColumn const kVornCellEditors[] = {
    {CreditHistoryColumn::kDate, VornHistoryEntry::kReportedDate},
    {CreditHistoryColumn::kDate, VornHistoryEntry::kResolvedDate},
    {CreditHistoryColumn::kCheckMark, VornHistoryEntry::kCompleted},
    {CreditHistoryColumn::kFixedChoice, VornHistoryEntry::kBureau, VornHistoryListViewItem::kBureaus},
    {CreditHistoryColumn::kFixedChoice, VornHistoryEntry::kAccountType, VornHistoryListViewItem::kAccountTypes},
    {CreditHistoryColumn::kWidthLimited, VornHistoryEntry::kCompanyName, nullptr, 124},
    {CreditHistoryColumn::kText, VornHistoryEntry::kAccountNo, nullptr, 20},
    {CreditHistoryColumn::kText, VornHistoryEntry::kBalance},
    {CreditHistoryColumn::kEditableChoice, VornHistoryEntry::kAction, VornHistoryListViewItem::kActions, 142, true},
};
} // namespace

VornHistoryListViewItem::VornHistoryListViewItem(SmartListView* listView)
  : CreditHistoryListViewItem(listView, kVornCellEditors)
{
}

VornHistoryListViewItem::~VornHistoryListViewItem() = default;

void VornHistoryListViewItem::enableRenameCells()
{
  for (int column = 0; column < columnCount(); ++column)
    setRenameEnabled(column, true);
}

QString VornHistoryListViewItem::cellText(int column, xcptref<SmartObject> const& entry) const
{
  if (column == kActionColumn)
  {
    XString const action = CreditRecordValues::Text(entry, VornHistoryEntry::kAction);
    // The stored action "Other" is only a marker; the user's own words lie in the comments. With
    // action "Other" and comments "Paid in May" the cell reads "Paid in May".
    char const* const shown = action == kOtherAction ? VornHistoryEntry::kComments : VornHistoryEntry::kAction;
    return QString::fromLatin1(CreditRecordValues::Text(entry, shown).getConst());
  }
  return CreditHistoryListViewItem::cellText(column, entry);
}

void VornHistoryListViewItem::storeText(int column, XString const& text)
{
  // The base class handles a cell with one field behind it; the action text may have to be split
  // over two.
  if (column == kActionColumn)
    copyActionTo(text, getObjectRef());
  else
    CreditHistoryListViewItem::storeText(column, text);
}

void VornHistoryListViewItem::copyActionTo(XString const& text, xcptref<SmartObject> entry)
{
  // Typing "was NEVER late" matches without regard to case and stores "Was never late". "Paid in
  // May" matches nothing, runs to the closing null and is stored as "Other" plus comments.
  for (char const* const* action = kActions; *action; ++action)
    if (qstricmp(text.getConst(), *action) == 0)
    {
      // The comments stay as they are here; cellText ignores them while the action is not "Other".
      modify(entry)->setValue(VornHistoryEntry::kAction, *action);
      return;
    }
  modify(entry)->setValue(VornHistoryEntry::kAction, kOtherAction);
  modify(entry)->setValue(VornHistoryEntry::kComments, text.getConst());
}

XString VornHistoryListViewItem::getDate(xcptref<SmartObject> entry, char const* key)
{
  return VornHistoryEntry::GetDateFrom(entry, key);
}

void VornHistoryListViewItem::toggleCompleted()
{
  // The new state is worked out once and given to both picture and record, so the two agree
  // afterwards even if they differed before.
  bool const completed = !showsCheckMark(kCompletedColumn);
  showCheckMark(kCompletedColumn, completed);
  modify(getObjectRef())->setValue(VornHistoryEntry::kCompleted, completed);
}

int VornHistoryListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  auto const* const row = dynamic_cast<VornHistoryListViewItem const*>(other);
  // A row of another type has no balance to read, so it goes to the base class like the other
  // columns do.
  if (column != kBalanceColumn || !row)
    return CreditHistoryListViewItem::compare(other, column, ascending);
  double const mine = CreditRecordValues::Number(getObjectRef(), VornHistoryEntry::kBalance);
  double const theirs = CreditRecordValues::Number(row->getObjectRef(), VornHistoryEntry::kBalance);
  // As numbers 950 comes before 1200, giving -1; as text "1200" would come first. This branch does
  // not look at ascending, and equal balances give 0.
  return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}
