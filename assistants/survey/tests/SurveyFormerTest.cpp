// The survey former over the education plug-in's templates: the files' names, the templates'
// words relabelled while the survey's own texts go in as entered, and the period passage cut.
#include "assistants/education/tests/ExamTestSupport.h"

#include "assistants/survey/former/SurveyFormer.h"
#include "utility/XStringList.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

// The entered texts are full of the very words that relabelling changes in the templates, so a
// text relabelled by mistake shows up at once.
class SurveyFormerTest : public ExamTest
{
protected:
  void SetUp() override
  {
    // The base fixture goes first, as the nodes and sections below are made with its helpers.
    ExamTest::SetUp();
    survey = newNode("Exam of students");
    modify(survey)->setValue(Exam::kDescription, "exam student WorkflowTask 000000001");
    xcptref<SmartObject> const pool = addSection(survey, "Student exam", 2, 2);
    addQuestion(pool, "Which exam suits a student?", {"an exam", "Student scores"});
    addQuestion(pool, "Exam Scores", {"EXAM", "Education"});
  }

  // The names and texts of the files, read while their former lives.
  std::vector<std::pair<std::string, std::string>> generateAll()
  {
    SurveyFormer former(survey, "label", stamp, enable);
    XStringList files;
    former.generate(files);
    // The 3 comes back in the report as "Sent to 3 participants on".
    former.generateResults(files, true, 3);
    std::vector<std::pair<std::string, std::string>> out;
    // The pairs keep the order of writing: the form from generate first, then the two result
    // files, which is what the indexes 0 to 2 in the tests rely on.
    for (std::string const& path : textsOf(files))
      out.emplace_back(QFileInfo(QString::fromStdString(path)).fileName().toStdString(), readFile(path));
    return out;
  }

  xcptref<SmartObject> survey;
  PTime stamp;
  PTime enable;
};

TEST_F(SurveyFormerTest, TheTemplatesSpeakOfSurveysAndTheSurveysTextsStayAsEntered)
{
  auto const written = generateAll();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].first, "Survey.htmlf");
  EXPECT_EQ(written[1].first, "SurveyResults.csv");
  EXPECT_EQ(written[2].first, "SurveyAggregatedResults.html");

  std::string const& form = written[0].second;
  // The first # of the form has to be the one that opens #SessionID#. A token left unfilled ahead
  // of it would move the first # forward and fail the comparison.
  EXPECT_EQ(form.find("#"), form.find("#SessionID#")) << form;
  EXPECT_NE(form.find("Your survey was handed in"), std::string::npos) << form;
  EXPECT_EQ(form.find("Your exam"), std::string::npos);
  std::string const& csv = written[1].second;
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the file.
  EXPECT_EQ(csv.rfind("Survey,Originator,Description,Passing Score,", 0), 0u) << csv;
  std::string const& report = written[2].second;
  EXPECT_NE(report.find("Sent to 3 participants on"), std::string::npos) << report;

  for (auto const& [name, file] : written)
    for (char const* own : {"Exam of students", "exam student WorkflowTask 000000001"})
      EXPECT_NE(file.find(own), std::string::npos) << own << " in " << file;
  for (char const* own : {"Which exam suits a student?", "an exam", "Student scores", "EXAM", "Education",
                          "Student exam", "Exam Scores"}) {
    EXPECT_NE(form.find(own), std::string::npos) << own;
    EXPECT_NE(report.find(own), std::string::npos) << own;
  }
  // "Which exam suits a student?" would read "survey suits" had the words been changed after the
  // entered texts went in.
  EXPECT_EQ(form.find("survey suits"), std::string::npos);
  EXPECT_EQ(report.find("Participant results"), std::string::npos);
}

TEST_F(SurveyFormerTest, TheWrittenFilesLoseThePeriodPassage)
{
  // The template still says "exam period", while the passage is recognised only as "survey
  // period". The cut therefore works only if the relabelling has run before it.
  writeTemplate("template.htmlt", "Head #ExamName#\n   ReportText The exam period will be over at #TimeStamp#.\n"
                                  "   ReportText  to your results.\nTail");
  auto const written = generateAll();
  ASSERT_FALSE(written.empty());
  // The cut runs from "The" through "to your results.", so the first "ReportText " and the line
  // break before "Tail" remain.
  EXPECT_EQ(written[0].second, "Head Exam of students\n   ReportText \nTail");
}

// The cut needs the start phrase and, somewhere after it, the end phrase. A start at position 0
// does not count as found, and text without a complete passage comes back unchanged.
TEST(SurveyFormerPassageTest, OnlyAPassageWithBothEndsAfterTheFirstCharacterIsCut)
{
  struct Case
  {
    char const* text;
    char const* kept;
  };
  // In the first case "a " and " b" stay around the cut, which gives two spaces. In the fifth the
  // cut stops at the first end phrase, so the second one is kept.
  for (Case const& c : std::initializer_list<Case>{
         {"a The survey period will be over at 5. ReportText  to your results. b", "a  b"},
         {"The survey period will be over at 5. ReportText  to your results. b",
          "The survey period will be over at 5. ReportText  to your results. b"},
         {"a The survey period will be over at 5. b", "a The survey period will be over at 5. b"},
         {"a ReportText  to your results. The survey period will be over at 5.",
          "a ReportText  to your results. The survey period will be over at 5."},
         {"a The survey period will be over at x ReportText  to your results. y ReportText  to your results. z",
          "a  y ReportText  to your results. z"},
         {"a The exam period will be over at 5. ReportText  to your results.",
          "a The exam period will be over at 5. ReportText  to your results."},
         {"a ReportText to your results.", "a ReportText to your results."},
         {"", ""},
       })
    EXPECT_STREQ(SurveyFormer::WithoutPeriodPassage(c.text).getConst(), c.kept) << c.text;
}

} // namespace
