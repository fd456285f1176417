// The records of the open-file manager's list: whole five-line records only, in order, written
// back as they were read.
#include "documents/transfer/OpenFileRecord.h"

#include <gtest/gtest.h>

TEST(OpenFileRecordTest, ATextHoldsItsLineFeedsDividedByFiveRecordsAndIsWrittenBackUpToTheLast)
{
  struct Case
  {
    char const* text;
    qsizetype records;
    char const* written;
  };
  Case const cases[] = {
    {"", 0, ""},
    {"c1\ned\n/v/c1/a.txt\nThu Dec 17 10:00:00 2026\n1", 0, ""},
    {"c1\ned\n/v/c1/a.txt\nThu Dec 17 10:00:00 2026\n1\n", 1, "c1\ned\n/v/c1/a.txt\nThu Dec 17 10:00:00 2026\n1\n"},
    // Eleven line feeds: two records; the eleventh line is none.
    {"c1\ned\n/a\nt\n0\nc2\nvi\n/b\nt\n1\n\n", 2, "c1\ned\n/a\nt\n0\nc2\nvi\n/b\nt\n1\n"},
    {"\n\n\n\n\nc2\n", 1, "\n\n\n\n\n"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.text);
    QList<OpenFileRecord> const records = OpenFileRecord::Parse(QString::fromUtf8(test.text));
    EXPECT_EQ(records.size(), test.records);
    EXPECT_EQ(OpenFileRecord::Join(records).toStdString(), test.written);
  }
  QList<OpenFileRecord> const two = OpenFileRecord::Parse(QStringLiteral("c1\ned\n/a\nt\n0\nc2\nvi\n/b\nu\n1\n"));
  ASSERT_EQ(two.size(), 2);
  EXPECT_EQ(two[1], OpenFileRecord::Make("c2", "vi", "/b", "u", true));
  EXPECT_FALSE(two[0].isMaster());
  EXPECT_TRUE(two[1].isMaster());
  // Only "1" marks a master item.
  EXPECT_FALSE(OpenFileRecord::Parse(QStringLiteral("c\np\n/f\nt\n01\n"))[0].isMaster());
}
