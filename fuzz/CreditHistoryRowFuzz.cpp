// Feeds arbitrary bytes, as a user may paste anything into a credit history table, to the import of
// both firms' entry rows and to the date text of an entry: every row must give an entry, never a
// crash, and the export of what was imported must import to the same values.
#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace
{
// The values of an entry as the history table reads them: absent ones as their defaults.
std::string valuesOf(xcptref<SmartObject> const& entry, std::initializer_list<char const*> dates,
                     std::initializer_list<char const*> texts)
{
  std::string values;
  for (char const* key : dates)
    values += std::to_string(entry->getUint32(key, 0)) + '\n';
  values += entry->getBoolean(VornHistoryEntry::kCompleted, false) ? "true\n" : "false\n";
  for (char const* key : texts)
    values += std::string(entry->getXString(key, "").getConst()) + '\n';
  return values;
}

template <typename Entry>
void roundTrip(char const* row, std::initializer_list<char const*> texts)
{
  std::initializer_list<char const*> const dates = {Entry::kReportedDate, Entry::kResolvedDate};
  xcptref<SmartObject> const imported = Entry::ImportAsCSV(row);
  xcptref<SmartObject> const again = Entry::ImportAsCSV(Entry::ExportAsCSV(imported));
  if (valuesOf(again, dates, texts) != valuesOf(imported, dates, texts))
    std::abort();
}

// Any number stored as a date reads as "--" or as MM/DD/YYYY.
void dateText(uint32_t stored)
{
  xcptref<SmartObject> const entry(new SmartObject());
  modify(entry)->setValue(VornHistoryEntry::kReportedDate, stored);
  XString const text = MirefoldHistoryEntry::GetDateFrom(entry, VornHistoryEntry::kReportedDate);
  if (std::strcmp(text, "--") != 0 && (std::strlen(text) != 10 || text[2] != '/' || text[5] != '/'))
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  // An empty date field means today: one fixed today keeps every run the same.
  PTime::SetClockOverride(1173268800);
  std::string const row(reinterpret_cast<char const*>(data), size);
  roundTrip<VornHistoryEntry>(row.c_str(), {VornHistoryEntry::kBureau, VornHistoryEntry::kAccountType,
                                            VornHistoryEntry::kCompanyName, VornHistoryEntry::kAccountNo,
                                            VornHistoryEntry::kBalance, VornHistoryEntry::kAction});
  roundTrip<MirefoldHistoryEntry>(row.c_str(), {MirefoldHistoryEntry::kService, MirefoldHistoryEntry::kItem,
                                                MirefoldHistoryEntry::kCompanyName, MirefoldHistoryEntry::kAccountNo,
                                                MirefoldHistoryEntry::kComments});
  uint32_t stored = 0;
  std::memcpy(&stored, row.data(), std::min(size, sizeof stored));
  dateText(stored);
  return 0;
}
