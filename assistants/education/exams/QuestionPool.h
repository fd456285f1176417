#pragma once
// QuestionPool: the names of a section node's values and children, and the linking of its
// questions. Registered by class name; adds no field.
#include "objects/model/SmartObject.h"

class QuestionPool : public SmartObject
{
  SMART_CLASS(QuestionPool, SmartObject)

public:
  static constexpr char const* kPoolName = "PoolName";
  static constexpr char const* kInstructions = "Instructions";
  static constexpr char const* kQuestionsFromPool = "QuestionsFromPool";
  static constexpr char const* kQuestionsDefaultWeight = "QuestionsDefaultWeight";
  static constexpr char const* kQuestionsPerPage = "QuestionsPerPage";
  static constexpr char const* kQuestions = "Questions";
  static constexpr char const* kQuestionBaseName = "Question";

  // Links question into the pool's "Questions" (made when missing) under a unique name; a number
  // freed by a deleted question is not used again. SmartException for a null pool or question.
  static void AddQuestion(xcptref<SmartObject> pool, xcptref<SmartObject> question);
};
