// The tax-return files and the state files that go with them, told by their names.
#include "officedata/documents/DigitalItem.h"

#include <gtest/gtest.h>

TEST(DigitalItemTaxFilesTest, TaxReturnFilesAreToldByTheirExtensions)
{
  struct
  {
    char const* path;
    bool estate;
    bool fiduciary;
  } const cases[] = {
      {"Smith.etr", true, false},       {"docs/SMITH.ETR", true, false},
      {"Smith.etr.bak", false, false},  {"etr", false, false},
      {"Trust.92p", false, true},       {"Trust.99P", false, true},
      {"Trust.00p", false, true},       {"Trust.20P", false, true},
      {"Trust.91p", false, false},      {"Trust.21p", false, false},
      {"Trust.20x", false, false},      {"Trust.2ap", false, false},
      {"Trust.920p", false, false},     {"dir.05p/Trust", false, false},
      {"dir\\Trust.05p", false, true},  {"", false, false},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(DigitalItem::IsEstateTaxReturnFile(c.path), c.estate) << c.path;
    EXPECT_EQ(DigitalItem::IsFiduciaryReturnFile(c.path), c.fiduciary) << c.path;
  }
  EXPECT_FALSE(DigitalItem::IsEstateTaxReturnFile(nullptr));
  EXPECT_FALSE(DigitalItem::IsFiduciaryReturnFile(nullptr));
}

TEST(DigitalItemTaxFilesTest, StateFilesGoWithTheReturnOfTheSameNameOnly)
{
  struct
  {
    char const* name;
    char const* mainFile;
    bool associated;
  } const cases[] = {
      // Beside an estate-tax return: its base name, in any case, and a state extension.
      {"Smith.et1", "Smith.etr", true},
      {"SMITH.NYS", "smith.etr", true},
      {"Smith.flo", "Smith.etr", true},
      {"Smith.txi", "Smith.etr", true},
      {"Smith.ill", "Smith.ETR", true},
      {"Smith.mic", "Smith.etr", true},
      {"Smith.doc", "Smith.etr", false},
      {"Smitt.et1", "Smith.etr", false},
      {"Smith.et1", "Smith.et1", false},
      {"Smith.etr", "Smith.etr", false},
      {"Smith.et12", "Smith.etr", false},
      {"Smithet1", "Smith.etr", false},
      // Beside a fiduciary return: the same name but for a last character other than "P".
      {"Trust.92a", "Trust.92p", true},
      {"TRUST.20Z", "trust.20P", true},
      {"Trust.001", "Trust.00p", true},
      {"Trust.92P", "Trust.92p", false},
      {"Trust.93a", "Trust.92p", false},
      {"Trust.91a", "Trust.91p", false},
      {"Trust.21a", "Trust.21p", false},
      {"Trust.92ab", "Trust.92p", false},
      // Neither kind of return.
      {"Smith.et1", "Smith.doc", false},
      {"", "", false},
  };
  for (auto const& c : cases)
    EXPECT_EQ(DigitalItem::IsAssociatedStateFile(c.name, c.mainFile), c.associated)
        << c.name << " / " << c.mainFile;
  EXPECT_FALSE(DigitalItem::IsAssociatedStateFile(nullptr, "Smith.etr"));
  EXPECT_FALSE(DigitalItem::IsAssociatedStateFile("Smith.et1", nullptr));
}
