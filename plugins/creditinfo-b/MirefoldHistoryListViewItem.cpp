/*
 * Sets up a table row whose cells are bound to the fields of a history entry. The constructor
 * hands the base class a table of column editors, some of which take their choices from the
 * null-terminated lists here. When a text is stored, the base class acts first, and the override
 * may then add a matching dispute reason.
 */
#include "plugins/creditinfo-b/MirefoldHistoryListViewItem.h"

#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"

#include <QByteArray>
#include <QString>

// The order matters: MirefoldInfoPanel walks this list to the null and uses the same index to pick
// each service's table token.
char const* const MirefoldHistoryListViewItem::kBureaus[] = {"EquiFax", "Experian", "Trans Union", nullptr};
char const* const MirefoldHistoryListViewItem::kItemTypes[] = {
    "",           "ALL 30 Day Lates", "ALL 60 Day Lates", "ALL 90 Day Lates", "ALL 120 Day Lates",
    "ALL 150 Day Lates", "Bankruptcy", "Charge Off",     "Collection",       "Foreclosure",
    "Inquiry",    "Judgement",        "Profit and Loss",  "Repossession",     "Tax Lien",
    nullptr};
// defaultReasonFor picks by position, so a reason inserted in the middle would shift its answers.
char const* const MirefoldHistoryListViewItem::kReasons[] = {"",
                                                             "REMOVE, no WRITTEN permission!",
                                                             "REMOVE, not my account",
                                                             "REMOVE, was never late",
                                                             "REMOVE, account paid in full",
                                                             nullptr};

namespace
{
// One entry per column from left to right; the positions must agree with kServiceColumn 2,
// kItemColumn 3 and kCommentsColumn 6.
CreditHistoryColumn const kMirefoldCellEditors[] = {
    {CreditHistoryColumn::kDate, MirefoldHistoryEntry::kReportedDate},
    {CreditHistoryColumn::kDate, MirefoldHistoryEntry::kResolvedDate},
    {CreditHistoryColumn::kFixedChoice, MirefoldHistoryEntry::kService, MirefoldHistoryListViewItem::kBureaus},
    {CreditHistoryColumn::kEditableChoice, MirefoldHistoryEntry::kItem, MirefoldHistoryListViewItem::kItemTypes, 88},
    {CreditHistoryColumn::kWidthLimited, MirefoldHistoryEntry::kCompanyName, nullptr, 124},
    {CreditHistoryColumn::kText, MirefoldHistoryEntry::kAccountNo, nullptr, 20},
    {CreditHistoryColumn::kEditableChoice, MirefoldHistoryEntry::kComments, MirefoldHistoryListViewItem::kReasons,
     142},
};

// The reason that goes with an item: lates were never late, an inquiry had no permission, anything
// else is not the customer's account.
char const* defaultReasonFor(XString const& item)
{
  if (qstrncmp(item.getConst(), "ALL", 3) == 0)
    return MirefoldHistoryListViewItem::kReasons[3];
  if (qstrncmp(item.getConst(), "Inquiry", 7) == 0)
    return MirefoldHistoryListViewItem::kReasons[1];
  return MirefoldHistoryListViewItem::kReasons[2];
}
} // namespace

MirefoldHistoryListViewItem::MirefoldHistoryListViewItem(SmartListView* listView)
  : CreditHistoryListViewItem(listView, kMirefoldCellEditors)
{
}

MirefoldHistoryListViewItem::~MirefoldHistoryListViewItem() = default;

void MirefoldHistoryListViewItem::storeText(int column, XString const& text)
{
  CreditHistoryListViewItem::storeText(column, text);
  // A reason already there is kept: changing the item from Inquiry to Collection leaves the
  // permission reason in place.
  if (column != kItemColumn || !this->text(kCommentsColumn).isEmpty())
    return;
  char const* const reason = defaultReasonFor(text);
  setText(kCommentsColumn, QString::fromLatin1(reason));
  // setText changes what the cell shows; the entry needs the value too, since saving copies the
  // entries.
  modify(getObjectRef())->setValue(MirefoldHistoryEntry::kComments, reason);
}
