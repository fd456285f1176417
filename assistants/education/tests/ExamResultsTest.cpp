// The aggregated report over fixture templates: every section, question and answer in child order,
// the number sent with its digits grouped, and what a missing value or template does.
#include "assistants/education/tests/ExamTestSupport.h"

#include "assistants/education/exams/ExamFormer.h"
#include "objects/model/SmartException.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{



// Runs generateResults over one-line templates and compares each written file as "name=text". The
// results file comes first and the aggregated report follows only when asked for. The helper makes
// a new former for each call and reads the files while that former, and so its folder, still
// exists.
class ExamResultsTest : public ExamTest
{
protected:
  void SetUp() override
  {
    ExamTest::SetUp();
    writeTemplate("examResults.htmlt", "#ExamName#");
    writeTemplate("aggregatedReport.htmlt", "#Sent#:#SectionTables#");
    writeTemplate("aggregatedSection.htmlt", "<#PoolID# #SectionName#:#QuestionRows#>");
    writeTemplate("aggregatedQuestion.htmlt", "(#QuestionID# #QuestionText# #NumResponses#:#AnswerRows#)");
    writeTemplate("aggregatedAnswer.htmlt", "[#Answer#]");
    exam = newNode("Final");
  }

  std::vector<std::string> results(bool aggregate, unsigned long sent)
  {
    ExamFormer former(exam, "label", stamp, enable);
    XStringList files;
    former.generateResults(files, aggregate, sent);
    std::vector<std::string> texts;
    // File name and content are joined in one string, so a single comparison covers the names, the
    // texts and their order.
    for (std::string const& path : textsOf(files))
      texts.push_back(QFileInfo(QString::fromStdString(path)).fileName().toStdString() + "=" + readFile(path));
    return texts;
  }

  xcptref<SmartObject> exam;
  PTime stamp;
  PTime enable;
};

TEST_F(ExamResultsTest, TheReportCoversEverySectionQuestionAndAnswerInChildOrder)
{
  EXPECT_EQ(results(false, 5), (std::vector<std::string>{"ExamResults.csv=Final"}));
  EXPECT_EQ(results(true, 12), (std::vector<std::string>{"ExamResults.csv=Final", "ExamAggregatedResults.html=12:"}));

  // Scattering is for the form only: the report below still lists the answers as stored, c, a, b.
  modify(exam)->setValue(Exam::kScatterAnswers, true);
  modify(exam)->setValue(Exam::kScatterQuestions, true);
  // Only one question is drawn for the form, yet the report must list both.
  xcptref<SmartObject> const a = addSection(exam, "A <1>", 1, 1);
  addQuestion(a, "q1", {"c", "a", "b"});
  xcptref<SmartObject> const unanswered = addQuestion(a, "q2", {});
  // A question without an answers node gives an empty row list and no error.
  modify(unanswered)->deleteChild(Question::kAnswers);
  addSection(exam, "Empty", 1, 1);
  std::vector<std::string> const texts = results(true, 1234);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "ExamAggregatedResults.html=1,234:<Pool A &lt;1&gt;:(Question q1 :[c][a][b])(Question_0 q2 :)>"
                      "<Pool_0 Empty:>");
}

TEST_F(ExamResultsTest, SentIsGroupedByThousands)
{
  writeTemplate("aggregatedReport.htmlt", "#Sent#");
  // Covers both sides of the first comma, 999 and 1,000, and a number with two commas.
  for (auto const& [sent, text] : std::vector<std::pair<unsigned long, char const*>>{
           {0, "0"}, {12, "12"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {1234567, "1,234,567"}})
    EXPECT_EQ(results(true, sent).back(), std::string("ExamAggregatedResults.html=") + text);
}

TEST_F(ExamResultsTest, AFailureAfterTheResultsFileKeepsItsPathOnly)
{
  // The results template does not use the question text, so that file is written before the report
  // fails.
  modify(addQuestion(addSection(exam, "A", 1, 1), "q"))->deleteChild(Question::kQuestionText);
  ExamFormer former(exam, "label", stamp, enable);
  XStringList files;
  EXPECT_THROW(former.generateResults(files, true, 1), SmartException);
  ASSERT_EQ(textsOf(files).size(), 1u);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(textsOf(files).front())));

  QFile::remove(QString::fromStdString(plugins + "/education/examResults.htmlt"));
  XStringList none;
  // A missing template fails with the other exception type, and here before a path is added.
  EXPECT_THROW(former.generateResults(none, false, 1), XException);
  EXPECT_TRUE(textsOf(none).empty());
}

} // namespace
