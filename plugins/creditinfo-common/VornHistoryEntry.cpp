#include "plugins/creditinfo-common/VornHistoryEntry.h"

#include "plugins/creditinfo-common/CreditHistoryRow.h"

namespace
{
constexpr CreditHistoryField kVornRow[] = {
    {VornHistoryEntry::kReportedDate, CreditHistoryField::kDate},
    {VornHistoryEntry::kResolvedDate, CreditHistoryField::kDate},
    {VornHistoryEntry::kCompleted, CreditHistoryField::kBoolean},
    {VornHistoryEntry::kBureau, CreditHistoryField::kText},
    {VornHistoryEntry::kAccountType, CreditHistoryField::kText},
    {VornHistoryEntry::kCompanyName, CreditHistoryField::kText},
    {VornHistoryEntry::kAccountNo, CreditHistoryField::kText},
    {VornHistoryEntry::kBalance, CreditHistoryField::kText},
    {VornHistoryEntry::kAction, CreditHistoryField::kText},
};
} // namespace

XString VornHistoryEntry::ExportAsCSV(xcptref<SmartObject> entry)
{
  return CreditHistoryRow::Export(entry, kVornRow);
}

xcptref<SmartObject> VornHistoryEntry::ImportAsCSV(char const* row)
{
  return CreditHistoryRow::Import(row, kVornRow);
}

XString VornHistoryEntry::GetDateFrom(xcptref<SmartObject> entry, char const* key)
{
  return CreditHistoryRow::DateText(entry, key);
}
