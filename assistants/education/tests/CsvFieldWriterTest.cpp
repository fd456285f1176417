// Fields written by CsvFieldWriter read back unchanged by the contact import's CSV reader, and the
// results file's values as fields of one record.
#include "assistants/education/tests/ExamTestSupport.h"

#include "assistants/education/exams/ExamFormer.h"
#include "documents/contactdialogs/CsvParser.h"
#include "utility/CsvFieldWriter.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

namespace
{


// The records of text as CsvParser reads them.
std::vector<std::vector<std::string>> parsed(std::string const& text)
{
  // The size is passed along, so the array does not depend on a terminating zero.
  QByteArray const data(text.data(), qsizetype(text.size()));
  CsvParser parser(data, QIODevice::ReadOnly);
  std::vector<std::vector<std::string>> records;
  // Reads until the end of the text, so a line break wrongly taken as the end of a record shows up
  // as an extra record.
  while (!parser.atEnd())
    records.push_back(textsOf(parser.getFields()));
  return records;
}

TEST(CsvFieldWriterTest, FieldsReadBackUnchanged)
{
  // A comma, a quote, a line feed or a carriage return puts the field in quotes, and quotes inside
  // are doubled: a lone quote becomes four, two for the doubled one and two around it. Spaces and
  // umlauts need no quoting.
  struct Case
  {
    char const* value;
    char const* written;
  };
  Case const cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"\"", "\"\"\"\""},
      {" spaced ", " spaced "},
      {"Überprüfung", "Überprüfung"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_STREQ(CsvFieldWriter::Field(c.value).getConst(), c.written);
  }
  XString const record = CsvFieldWriter::Record({"x", "a,b", "say \"hi\"", "two\nlines", "", "Überprüfung"});
  // The text holds three line feeds, but the one inside quotes belongs to its field, so two
  // records come back.
  std::string const text = std::string(record.getConst()) + "\n" + CsvFieldWriter::Record({"last"}).getConst() + "\n";
  auto const records = parsed(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"x", "a,b", "say \"hi\"", "two\nlines", "", "Überprüfung"}));
  EXPECT_EQ(records[1], (std::vector<std::string>{"last"}));
}

class ExamResultsFileTest : public ExamTest
{
};

TEST_F(ExamResultsFileTest, TheResultsFileHoldsTheExamValuesAsFields)
{
  // Comma and quotes in the name, and a line break in the description, would split the record if
  // written bare.
  xcptref<SmartObject> const exam = newNode("Final, \"A\"");
  modify(exam)->setValue(Exam::kDescription, "Term one,\ntwo \"quoted\"");
  PTime stamp;
  PTime enable;
  ExamFormer former(exam, "label", stamp, enable);
  XStringList files;
  former.generateResults(files, false, 0);
  ASSERT_EQ(textsOf(files).size(), 1u);
  QFile file(QString::fromStdString(textsOf(files).front()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::string const text = file.readAll().toStdString();
  auto const records = parsed(text);
  ASSERT_EQ(records.size(), 2u);
  // Equal lengths show that no value has spilled into a neighbouring column.
  ASSERT_EQ(records[0].size(), records[1].size()) << text;
  EXPECT_EQ(records[0][0], "Exam");
  EXPECT_EQ(records[1][0], "Final, \"A\"");
  EXPECT_EQ(records[1][1], "");
  // The line break of the description is gone in the file, while its comma and quotes are kept.
  EXPECT_EQ(records[1][2], "Term one,two \"quoted\"");
  EXPECT_EQ(records[1][3], "70");
  EXPECT_EQ(records[1][4], "257698037700");
  // The first comma stands after ten characters and inside the field, so this value too was
  // quoted.
  EXPECT_EQ(records[1][6].find(','), 10u);
}

} // namespace
