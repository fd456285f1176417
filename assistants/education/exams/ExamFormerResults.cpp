// The teacher's files: the results file and the aggregated report of every section, question and
// answer of the exam.
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFormer.h"
#include "assistants/education/exams/FormValueText.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartIterator.h"
#include "utility/XStringList.h"

namespace
{

// n in decimal, its digits grouped by three from the right with ",".
XString grouped(unsigned long n)
{
  // Digits are counted from the right: for 1234567 (length 7) a comma goes in at i = 1, with six
  // digits left, and at i = 4, with three left, giving 1,234,567. The i > 0 test keeps 123456 from
  // starting with a comma.
  XString digits;
  digits << uint64_t(n);
  XString out;
  uint32_t const length = digits.getLength();
  for (uint32_t i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0)
      out << ',';
    out << digits.getAt(i);
  }
  return out;
}

} // namespace

void ExamFormer::generateResults(XStringList& files, bool aggregate, unsigned long sent)
{
  // Drops the templates kept from an earlier run, so this run reads them afresh while the loops
  // below can load the same template for each row.
  templates.clear();
  XString results;
  loadDataFile("examResults.htmlt", results);
  // The style is a member that outlives this call, so it is put back on both the normal and the
  // throwing path. Left at Csv, it would format the HTML report below, and any later generation,
  // as comma-separated fields.
  valueStyle = ValueStyle::Csv;
  try {
    replaceExamTokens(results);
    replaceOriginatorToken(results);
  } catch (...) {
    valueStyle = ValueStyle::Html;
    throw;
  }
  valueStyle = ValueStyle::Html;
  // The results path is appended before the report is begun, so a failure further down still
  // leaves this one entry in files.
  files.addLast(writeReportFile("", "Results", ".csv", results));
  if (!aggregate)
    return;

  XString sectionTables;
  // An exam without pools still gets a report, with an empty string in place of the section
  // tables.
  if (xcptref<SmartObject> const pools = exam->getChildWithName(Exam::kQuestionPools)) {
    for (SmartIterator p = pools->getIterToFirstAbstractChild(); !p.isNull();) {
      xcptref<SmartObject> const pool = p.next(nullptr);
      XString questionRows;
      if (xcptref<SmartObject> const questions = pool->getChildWithName(QuestionPool::kQuestions)) {
        for (SmartIterator q = questions->getIterToFirstAbstractChild(); !q.isNull();) {
          xcptref<SmartObject> const question = q.next(nullptr);
          XString answerRows;
          if (xcptref<SmartObject> const answers = question->getChildWithName(Question::kAnswers)) {
            for (SmartIterator a = answers->getIterToFirstAbstractChild(); !a.isNull();) {
              XString row;
              loadDataFile("aggregatedAnswer.htmlt", row);
              row.replace("#Answer#", FormValueText::Plain(a.next(nullptr)->getXString("", "")));
              answerRows << row;
            }
          }
          XString row;
          loadDataFile("aggregatedQuestion.htmlt", row);
          // The answer rows go in ahead of the question's own values, so a #QuestionID# standing
          // in an answer row is still there for the replacement below to fill. #PoolID# works the
          // same way for the question rows of a section.
          row.replace("#AnswerRows#", answerRows);
          row.replace("#NumResponses#", FormValueText::Plain(question->getXString("", "")));
          row.replace("#QuestionID#", ownName(question));
          row.replace("#QuestionText#", FormValueText::Rich(question->getXString(Question::kQuestionText)));
          questionRows << row;
        }
      }
      XString section;
      loadDataFile("aggregatedSection.htmlt", section);
      section.replace("#SectionName#", FormValueText::Plain(pool->getXString(QuestionPool::kPoolName)));
      section.replace("#QuestionRows#", questionRows);
      section.replace("#PoolID#", ownName(pool));
      sectionTables << section;
    }
  }
  XString report;
  loadDataFile("aggregatedReport.htmlt", report);
  report.replace("#SectionTables#", sectionTables);
  report.replace("#Sent#", grouped(sent));
  // Exam and originator tokens come last, when the tables are already in place, so those in the
  // section, question and answer templates are reached too.
  replaceExamTokens(report);
  replaceOriginatorToken(report);
  files.addLast(writeReportFile("", "AggregatedResults", ".html", report));
}
