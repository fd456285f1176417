/*
 * Registers the class, has write report success without writing, and leaves naming and linking of
 * questions to Exam.
 */
#include "assistants/education/exams/QuestionPool.h"

#include "assistants/education/exams/Exam.h"

SMART_REGISTER_CLASS(QuestionPool)

bool QuestionPool::write(char const*, GOODSinOut&)
{
  return true;
}

void QuestionPool::AddQuestion(xcptref<SmartObject> pool, xcptref<SmartObject> question)
{
  Exam::AddUniqueBelow(pool, kQuestions, kQuestionBaseName, question);
}
