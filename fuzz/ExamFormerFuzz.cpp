// Builds an exam tree from arbitrary bytes (sections and questions with missing values, absurd
// numbers, markup, line breaks and "~") and runs the form and result files of the data folder's
// templates over it. Every input must end in written files or in the documented exceptions (never
// a crash, a stall or a leak), and no written file holds a carriage return, which no template has.
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFormer.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

// Reads the fuzz bytes in turn; past the end every read gives 0 or an empty text.
struct Bytes
{
  uint8_t const* data;
  size_t size;
  size_t at = 0;

  uint8_t next() { return at < size ? data[at++] : 0; }
  std::string text()
  {
    size_t const length = next() % 24;
    std::string out;
    while (out.size() < length && at < size)
      out += char(data[at++] ? data[at - 1] : '~');
    return out;
  }
};

void maybeSet(xcptref<SmartObject> const& node, char const* name, Bytes& in, bool number)
{
  uint8_t const how = in.next();
  if (how % 3 == 0)
    return;
  try {
    if (number)
      modify(node)->setValue(name, uint16_t(in.next() * 257u + in.next()));
    else
      modify(node)->setValue(name, in.text().c_str());
  } catch (SmartException const&) {
    // A name the object model refuses is no tree to generate.
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  static bool const ready = [] {
    PersonalAssistantPlugins::SetPluginsPath(EDUCATION_DATA_PATH);
    return true;
  }();
  (void)ready;
  SmartManager session;
  Bytes in{data, size};
  ExamFormer::SeedRandom(in.next());
  xcptref<SmartObject> const exam(new SmartObject());
  modify(exam)->setName("Fuzzed");
  for (char const* value : {Exam::kDescription, Exam::kInstructions})
    maybeSet(exam, value, in, false);
  for (char const* value : {Exam::kTimeHours, Exam::kTimeMinutes, Exam::kPassingScore})
    maybeSet(exam, value, in, true);
  uint8_t const options = in.next();
  char const* const flags[] = {Exam::kScatterQuestions, Exam::kScatterAnswers, Exam::kResultsPassFail,
                               Exam::kResultsScore,     Exam::kResultsIncorrect, Exam::kResultsCorrect};
  for (int i = 0; i < 6; ++i)
    if (options & (1 << i))
      modify(exam)->setValue(flags[i], true);
  for (int s = in.next() % 4; s > 0; --s) {
    xcptref<SmartObject> const pool(new SmartObject());
    for (char const* value : {QuestionPool::kPoolName, QuestionPool::kInstructions})
      maybeSet(pool, value, in, false);
    for (char const* value : {QuestionPool::kQuestionsFromPool, QuestionPool::kQuestionsPerPage})
      maybeSet(pool, value, in, true);
    Exam::AddPool(exam, pool);
    for (int q = in.next() % 5; q > 0; --q) {
      xcptref<SmartObject> const question(new SmartObject());
      for (char const* value : {Question::kQuestionText, Question::kCorrectAnswer, Question::kImage})
        maybeSet(question, value, in, false);
      maybeSet(question, Question::kWeight, in, true);
      if (in.next() % 4) {
        xcptref<SmartObject> const answers(new SmartObject());
        for (int a = in.next() % 5; a > 0; --a)
          modify(answers)->setValue(modify(answers)->getUniqueChildName(Question::kAnswerBaseName), in.text().c_str());
        modify(question)->addChild(Question::kAnswers, answers);
      }
      QuestionPool::AddQuestion(pool, question);
    }
  }
  PTime stamp;
  PTime enable;
  XStringList files;
  try {
    ExamFormer former(exam, "fuzz", stamp, enable);
    try {
      former.generate(files);
    } catch (SmartException const&) {
    }
    try {
      former.generateResults(files, true, in.next() * 1000u);
    } catch (SmartException const&) {
    }
    for (MeatIter it = files.getFirstHook(); !it.isNull();) {
      QFile file(QString::fromUtf8(files.getNext(it)));
      if (!file.open(QIODevice::ReadOnly) || file.readAll().contains('\r'))
        std::abort();
    }
  } catch (XException const&) {
    std::abort();
  }
  modify(exam)->shatter();
  return 0;
}
