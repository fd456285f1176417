#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-common/CreditHistoryRow.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "utility/PTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
class CreditHistoryEntryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ::setenv("TZ", "America/Chicago", 1);
    ::tzset();
    // "Today" is 7 March 2007, noon.
    PTime noon;
    noon.buildDateTime(2007, 3, 7, 12, 0, 0);
    PTime::SetClockOverride(noon.getUTC());
  }
  void TearDown() override
  {
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
  }
};

bool has(xcptref<SmartObject> const& entry, char const* key)
{
  SmartData value;
  return entry->get(key, value);
}

std::string text(xcptref<SmartObject> const& entry, char const* key)
{
  return entry->getXString(key, "<absent>").getConst();
}

xcptref<SmartObject> vornEntry()
{
  xcptref<SmartObject> entry(new SmartObject());
  xcptref<SmartObject>::WriteAccess filling(entry);
  filling->setValue(VornHistoryEntry::kReportedDate, uint32_t(20070307));
  filling->setValue(VornHistoryEntry::kCompleted, false);
  filling->setValue(VornHistoryEntry::kBureau, "EquiFax");
  filling->setValue(VornHistoryEntry::kAccountType, "Credit Card");
  filling->setValue(VornHistoryEntry::kCompanyName, "Acme Bank");
  filling->setValue(VornHistoryEntry::kAccountNo, "12-34");
  filling->setValue(VornHistoryEntry::kBalance, "250.00");
  filling->setValue(VornHistoryEntry::kAction, "Pay in full");
  return entry;
}

char const* const kVornRow =
    "03/07/2007,--,\"False\",\"EquiFax\",\"Credit Card\",\"Acme Bank\",\"12-34\",\"250.00\",\"Pay in full\"";
} // namespace

TEST_F(CreditHistoryEntryTest, AVornEntryGoesToItsRowAndComesBackWithItsValues)
{
  EXPECT_STREQ(VornHistoryEntry::ExportAsCSV(vornEntry()), kVornRow);

  xcptref<SmartObject> const back = VornHistoryEntry::ImportAsCSV(kVornRow);
  EXPECT_EQ(back->getUint32(VornHistoryEntry::kReportedDate, 99), 20070307u);
  EXPECT_EQ(back->getUint32(VornHistoryEntry::kResolvedDate, 99), 0u);
  EXPECT_FALSE(back->getBoolean(VornHistoryEntry::kCompleted, true));
  EXPECT_EQ(text(back, VornHistoryEntry::kBureau), "EquiFax");
  EXPECT_EQ(text(back, VornHistoryEntry::kAccountType), "Credit Card");
  EXPECT_EQ(text(back, VornHistoryEntry::kCompanyName), "Acme Bank");
  EXPECT_EQ(text(back, VornHistoryEntry::kAccountNo), "12-34");
  EXPECT_EQ(text(back, VornHistoryEntry::kBalance), "250.00");
  EXPECT_EQ(text(back, VornHistoryEntry::kAction), "Pay in full");
  EXPECT_STREQ(VornHistoryEntry::ExportAsCSV(back), kVornRow);
}

TEST_F(CreditHistoryEntryTest, AMirefoldEntryWritesSevenFieldsAndTakesAVornRowByPosition)
{
  xcptref<SmartObject> const fromVorn = MirefoldHistoryEntry::ImportAsCSV(kVornRow);
  EXPECT_EQ(fromVorn->getUint32(MirefoldHistoryEntry::kReportedDate, 99), 20070307u);
  EXPECT_EQ(text(fromVorn, MirefoldHistoryEntry::kService), "False");
  EXPECT_EQ(text(fromVorn, MirefoldHistoryEntry::kItem), "EquiFax");
  EXPECT_EQ(text(fromVorn, MirefoldHistoryEntry::kCompanyName), "Credit Card");
  EXPECT_EQ(text(fromVorn, MirefoldHistoryEntry::kAccountNo), "Acme Bank");
  EXPECT_EQ(text(fromVorn, MirefoldHistoryEntry::kComments), "12-34");
  EXPECT_STREQ(MirefoldHistoryEntry::ExportAsCSV(fromVorn),
               "03/07/2007,--,\"False\",\"EquiFax\",\"Credit Card\",\"Acme Bank\",\"12-34\"");

  // Nothing set: every date "--", every text two quotes.
  EXPECT_STREQ(MirefoldHistoryEntry::ExportAsCSV(xcptref<SmartObject>(new SmartObject())),
               "--,--,\"\",\"\",\"\",\"\",\"\"");
  EXPECT_STREQ(VornHistoryEntry::ExportAsCSV(xcptref<SmartObject>(new SmartObject())),
               "--,--,\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
}

TEST_F(CreditHistoryEntryTest, AShortRowSetsOnlyWhatItHolds)
{
  xcptref<SmartObject> const two = VornHistoryEntry::ImportAsCSV("03/07/2007,04/01/2008");
  EXPECT_EQ(two->getUint32(VornHistoryEntry::kReportedDate, 0), 20070307u);
  EXPECT_EQ(two->getUint32(VornHistoryEntry::kResolvedDate, 0), 20080401u);
  for (char const* key : {VornHistoryEntry::kCompleted, VornHistoryEntry::kBureau, VornHistoryEntry::kAccountType,
                          VornHistoryEntry::kCompanyName, VornHistoryEntry::kAccountNo, VornHistoryEntry::kBalance,
                          VornHistoryEntry::kAction, VornHistoryEntry::kComments})
    EXPECT_FALSE(has(two, key)) << key;
  EXPECT_FALSE(two->getBoolean(VornHistoryEntry::kCompleted, false));
  EXPECT_DOUBLE_EQ(two->getDouble(VornHistoryEntry::kBalance, 0.0), 0.0);

  xcptref<SmartObject> const none = VornHistoryEntry::ImportAsCSV("");
  for (char const* key : {VornHistoryEntry::kReportedDate, VornHistoryEntry::kResolvedDate,
                          VornHistoryEntry::kCompleted, VornHistoryEntry::kBureau, VornHistoryEntry::kAction})
    EXPECT_FALSE(has(none, key)) << key;
}

TEST_F(CreditHistoryEntryTest, DatesOfTheRowAreStoredOnlyInsideTheWindowOfTheOtherClients)
{
  struct Case
  {
    char const* field;
    uint32_t stored;
  };
  Case const cases[] = {
      {"", 20070307},           // the day of the import
      {"  ", 20070307},         // blank is empty
      {"--", 0},                // the text of no date
      {"soon", 0},              // no date at all
      {"3/7/2007", 20070307},   // one-digit month and day
      {"12/31/1969", 0},        // before the first day
      {"01/02/1970", 19700102}, // inside
      {"02/29/2024", 20240229}, // a leap day
      {"01/18/2038", 20380118}, // the last day
      {"01/19/2038", 0},        // after it
      {"06/01/2039", 0},
      {"99/99/99999999", 0},    // absurd
      {"-1/-1/-1", 0},
  };
  for (Case const& each : cases)
  {
    std::string const row = std::string("\"") + each.field + "\"," + each.field + ",\"x\"";
    xcptref<SmartObject> const entry = MirefoldHistoryEntry::ImportAsCSV(row.c_str());
    EXPECT_EQ(entry->getUint32(MirefoldHistoryEntry::kReportedDate, 99), each.stored) << each.field;
    EXPECT_EQ(entry->getUint32(MirefoldHistoryEntry::kResolvedDate, 99), each.stored) << each.field;
  }

  // A stored number outside the window, or no date, reads as "--".
  xcptref<SmartObject> const entry(new SmartObject());
  EXPECT_STREQ(VornHistoryEntry::GetDateFrom(entry, VornHistoryEntry::kResolvedDate), "--");
  for (uint32_t const outside : {0u, 19691231u, 20380119u, 20391231u, 12345u})
  {
    modify(entry)->setValue(VornHistoryEntry::kResolvedDate, outside);
    EXPECT_STREQ(VornHistoryEntry::GetDateFrom(entry, VornHistoryEntry::kResolvedDate), "--") << outside;
  }
  modify(entry)->setValue(VornHistoryEntry::kResolvedDate, uint32_t(20380118));
  EXPECT_STREQ(MirefoldHistoryEntry::GetDateFrom(entry, VornHistoryEntry::kResolvedDate), "01/18/2038");
  EXPECT_EQ(CreditHistoryRow::kLastStoredDate, 20380118u);
}

TEST_F(CreditHistoryEntryTest, TheCompletedFieldReadsTheObjectModelsBooleanWords)
{
  struct Case
  {
    char const* field;
    bool completed;
  };
  Case const cases[] = {{"yes", true},   {"1", true},  {"True", true}, {"done", true}, {"no", false},
                        {"0", false},    {"", false},  {"NIL", false}, {"f", false}};
  for (Case const& each : cases)
  {
    std::string const row = std::string("--,--,\"") + each.field + "\"";
    xcptref<SmartObject> const entry = VornHistoryEntry::ImportAsCSV(row.c_str());
    ASSERT_TRUE(has(entry, VornHistoryEntry::kCompleted)) << each.field;
    EXPECT_EQ(entry->getBoolean(VornHistoryEntry::kCompleted, !each.completed), each.completed) << each.field;
    EXPECT_EQ(std::string(VornHistoryEntry::ExportAsCSV(entry)).substr(0, 12),
              each.completed ? "--,--,\"True\"" : "--,--,\"False")
        << each.field;
  }
}

TEST_F(CreditHistoryEntryTest, CommasAndDoubleQuotesInAValueSurviveTheRow)
{
  for (char const* company : {"Smith, Jones & Co", "The \"Best\" Bank", "\"", "ends with \"", "\"\"", "a,\"b\",c"})
  {
    xcptref<SmartObject> entry = vornEntry();
    modify(entry)->setValue(VornHistoryEntry::kCompanyName, company);
    xcptref<SmartObject> const vorn = VornHistoryEntry::ImportAsCSV(VornHistoryEntry::ExportAsCSV(entry));
    EXPECT_EQ(text(vorn, VornHistoryEntry::kCompanyName), company);
    EXPECT_EQ(text(vorn, VornHistoryEntry::kAccountNo), "12-34") << company;

    xcptref<SmartObject> mirefold(new SmartObject());
    modify(mirefold)->setValue(MirefoldHistoryEntry::kCompanyName, company);
    xcptref<SmartObject> const back = MirefoldHistoryEntry::ImportAsCSV(MirefoldHistoryEntry::ExportAsCSV(mirefold));
    EXPECT_EQ(text(back, MirefoldHistoryEntry::kCompanyName), company);
  }
  EXPECT_STREQ(MirefoldHistoryEntry::ExportAsCSV(
                   MirefoldHistoryEntry::ImportAsCSV("--,--,\"a\",\"b\",\"Say \"\"Hi\"\"\",\"\",\"\"")),
               "--,--,\"a\",\"b\",\"Say \"\"Hi\"\"\",\"\",\"\"");
}

TEST_F(CreditHistoryEntryTest, TheRowOfAnOtherActionCarriesTheWordAlone)
{
  xcptref<SmartObject> entry = vornEntry();
  modify(entry)->setValue(VornHistoryEntry::kAction, "Other");
  modify(entry)->setValue(VornHistoryEntry::kComments, "Call the creditor first");
  std::string const row = VornHistoryEntry::ExportAsCSV(entry).getConst();
  EXPECT_EQ(row.find("Call the creditor"), std::string::npos);
  EXPECT_EQ(row.substr(row.size() - 8), ",\"Other\"");

  xcptref<SmartObject> const back = VornHistoryEntry::ImportAsCSV(row.c_str());
  EXPECT_EQ(text(back, VornHistoryEntry::kAction), "Other");
  EXPECT_FALSE(has(back, VornHistoryEntry::kComments));
}

TEST_F(CreditHistoryEntryTest, PastedTextOfAnyShapeGivesTheEntryThatCouldBeRead)
{
  // Fields past the last are ignored; an unclosed quote runs to the end of the row.
  xcptref<SmartObject> const ragged =
      MirefoldHistoryEntry::ImportAsCSV("03/07/2007,,\"x\",\"y\",\"z\",\"w\",\"v\",\"extra\",more,,,");
  EXPECT_EQ(ragged->getUint32(MirefoldHistoryEntry::kResolvedDate, 0), 20070307u);
  EXPECT_EQ(text(ragged, MirefoldHistoryEntry::kComments), "v");

  xcptref<SmartObject> const unclosed = VornHistoryEntry::ImportAsCSV("--,--,\"yes,\"EquiFax");
  EXPECT_TRUE(unclosed->getBoolean(VornHistoryEntry::kCompleted, false));
  EXPECT_FALSE(has(unclosed, VornHistoryEntry::kBureau));

  // Text after a NUL byte never reaches the row.
  std::string const withNul("--,--,\"no\",\"Exp\0erian\"", 23);
  EXPECT_EQ(text(VornHistoryEntry::ImportAsCSV(withNul.c_str()), VornHistoryEntry::kBureau), "Exp");

  std::string huge = "--,--,\"yes\",\"" + std::string(1 << 20, 'B') + "\"," + std::string(1 << 20, ',');
  xcptref<SmartObject> const big = VornHistoryEntry::ImportAsCSV(huge.c_str());
  EXPECT_EQ(text(big, VornHistoryEntry::kBureau).size(), size_t(1) << 20);
  EXPECT_EQ(text(big, VornHistoryEntry::kAction), "");
}
