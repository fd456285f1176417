#pragma once
// Question: the names of a question node's values and children. Registered by class name; adds no
// field.
#include "objects/model/SmartObject.h"

class Question : public SmartObject
{
  SMART_CLASS(Question, SmartObject)

public:
  static constexpr char const* kQuestionText = "QuestionText";
  static constexpr char const* kWeight = "Weight";
  static constexpr char const* kCorrectAnswer = "CorrectAnswer";
  static constexpr char const* kImage = "Image";
  static constexpr char const* kAnswers = "Answers";
  static constexpr char const* kAnswerBaseName = "Answer";
};
