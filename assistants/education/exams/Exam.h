#pragma once
// Exam: the names of an exam node's values and children and the linking of its sections. An exam is
// a tree of plain objects: the exam, its "QuestionPools" (one child per section, "Pool", Pool_0, …),
// each section's "Questions" ("Question", Question_0, …) and each question's "Answers" (string values
// "Answer", Answer_0, …). The six options are stored only as true; an option that is off is removed.
// The class is registered so that the object model can make such objects by name; it adds no field.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"

class Exam : public SmartObject
{
  SMART_CLASS(Exam, SmartObject)

public:
  static constexpr char const* kDescription = "Description";
  static constexpr char const* kInstructions = "Instructions";
  static constexpr char const* kTimeHours = "TimeHours";
  static constexpr char const* kTimeMinutes = "TimeMinutes";
  static constexpr char const* kPassingScore = "PassingScore";
  static constexpr char const* kScatterQuestions = "ScatterQuestions";
  static constexpr char const* kScatterAnswers = "ScatterAnswers";
  static constexpr char const* kResultsPassFail = "ResultsPassFail";
  static constexpr char const* kResultsScore = "ResultsScore";
  static constexpr char const* kResultsIncorrect = "ResultsIncorrect";
  static constexpr char const* kResultsCorrect = "ResultsCorrect";
  static constexpr char const* kQuestionPools = "QuestionPools";
  static constexpr char const* kPoolBaseName = "Pool";
  // The instructions the designer offers for a new exam and a new section.
  static constexpr char const* kDefaultInstructions =
    "Read each question carefully, then select the best answer from the available options.  You can always "
    "return to any question at any time, but remember that typically people choose the right answer the first "
    "time - so if you're not sure go with your first answer.  Good luck!";
  // Where a member's exams are kept in the custom data of the member's contact record.
  static SmartPath const kBase;

  // Links pool into the exam's "QuestionPools" (made when missing) under a unique name.
  // SmartException for a null exam or pool.
  static void AddPool(xcptref<SmartObject> exam, xcptref<SmartObject> pool);
  // The first section in child order whose "PoolName" equals poolName; null when none.
  static xcptref<SmartObject> GetPool(xcptref<SmartObject> exam, char const* poolName);

  // Links child into parent's node nodeName (made when missing) under a unique name made from
  // baseName and makes that node the child's parent.
  static void AddUniqueBelow(xcptref<SmartObject> parent, char const* nodeName, char const* baseName,
                             xcptref<SmartObject> child);
};
