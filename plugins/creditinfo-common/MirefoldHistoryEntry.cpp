#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"

#include "plugins/creditinfo-common/CreditHistoryRow.h"

namespace
{
constexpr CreditHistoryField kMirefoldRow[] = {
    {MirefoldHistoryEntry::kReportedDate, CreditHistoryField::kDate},
    {MirefoldHistoryEntry::kResolvedDate, CreditHistoryField::kDate},
    {MirefoldHistoryEntry::kService, CreditHistoryField::kText},
    {MirefoldHistoryEntry::kItem, CreditHistoryField::kText},
    {MirefoldHistoryEntry::kCompanyName, CreditHistoryField::kText},
    {MirefoldHistoryEntry::kAccountNo, CreditHistoryField::kText},
    {MirefoldHistoryEntry::kComments, CreditHistoryField::kText},
};
} // namespace

XString MirefoldHistoryEntry::ExportAsCSV(xcptref<SmartObject> entry)
{
  return CreditHistoryRow::Export(entry, kMirefoldRow);
}

xcptref<SmartObject> MirefoldHistoryEntry::ImportAsCSV(char const* row)
{
  return CreditHistoryRow::Import(row, kMirefoldRow);
}

XString MirefoldHistoryEntry::GetDateFrom(xcptref<SmartObject> entry, char const* key)
{
  return CreditHistoryRow::DateText(entry, key);
}
