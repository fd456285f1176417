#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

// Copied rows travel through the clipboard as text, one row a line, and come back as the entries
// they were, a comma and double quotes inside a company name among them.
TEST(CreditHistoryClipboardTest, RowsCopiedAsTextComeBackAsTheSameEntries)
{
  ensureWidgetApplication();
  QStringList rows;
  for (char const* company : {"Smith, Jones & Co", "The \"Best\" Bank"})
  {
    xcptref<SmartObject> entry(new SmartObject());
    xcptref<SmartObject>::WriteAccess filling(entry);
    filling->setValue(MirefoldHistoryEntry::kReportedDate, uint32_t(20070307));
    filling->setValue(MirefoldHistoryEntry::kService, "Experian");
    filling->setValue(MirefoldHistoryEntry::kCompanyName, company);
    rows << QString::fromUtf8(MirefoldHistoryEntry::ExportAsCSV(entry).getConst());
  }
  QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));

  QStringList const pasted = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  ASSERT_EQ(pasted, rows);
  xcptref<SmartObject> const second = MirefoldHistoryEntry::ImportAsCSV(pasted[1].toUtf8().constData());
  EXPECT_STREQ(second->getXString(MirefoldHistoryEntry::kCompanyName, ""), "The \"Best\" Bank");
  EXPECT_STREQ(second->getXString(MirefoldHistoryEntry::kService, ""), "Experian");
  EXPECT_STREQ(MirefoldHistoryEntry::GetDateFrom(second, MirefoldHistoryEntry::kReportedDate), "03/07/2007");
  // The Vorn table takes a Mirefold row by position, as it takes any pasted text: the service is an
  // unlisted word for completed, the company lands in the account type.
  xcptref<SmartObject> const asVorn = VornHistoryEntry::ImportAsCSV(pasted[0].toUtf8().constData());
  EXPECT_TRUE(asVorn->getBoolean(VornHistoryEntry::kCompleted, false));
  EXPECT_STREQ(asVorn->getXString(VornHistoryEntry::kAccountType, ""), "Smith, Jones & Co");
}
