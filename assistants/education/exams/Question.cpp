/*
 * Registers the class and has write report success without touching its arguments.
 */
#include "assistants/education/exams/Question.h"

SMART_REGISTER_CLASS(Question)

bool Question::write(char const*, GOODSinOut&)
{
  return true;
}
