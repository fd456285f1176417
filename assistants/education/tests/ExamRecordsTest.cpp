// The exam tree: the classes registered by name, the naming of sections and questions, the lookup
// of a section by its name, and the child order the readers walk.
#include "assistants/education/tests/ExamTestSupport.h"

#include "objects/model/SmartException.h"

#include <gtest/gtest.h>

namespace
{

// Checks the tree beneath an exam, with sections under one node and questions under another, as
// the static helpers of the exam classes build it. Names come from a base name plus a counter, and
// walks follow the names in text order. The tests build small trees through these helpers, read
// back child names and parents, and try null arguments.
class ExamRecordsTest : public ExamTest
{
};

TEST_F(ExamRecordsTest, TheClassesAreMadeByNameAndAddNoField)
{
  for (char const* type : {"Exam", "QuestionPool", "Question"}) {
    SCOPED_TRACE(type);
    xcptref<SmartObject> const made = SmartObject::CreateOfType(type);
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->getType(), type);
    EXPECT_TRUE(made->isOfType(type));
    EXPECT_TRUE(made->isDerivedFrom(type));
    EXPECT_TRUE(made->isDerivedFrom("SmartObject"));
    // isOfType matches the exact class only, while isDerivedFrom also accepts a base.
    EXPECT_FALSE(made->isOfType("SmartObject"));
    EXPECT_EQ(made->getNumChildren(), 0u);
  }
  EXPECT_STREQ(Exam::GetType(), "Exam");
  EXPECT_STREQ(QuestionPool::GetType(), "QuestionPool");
  EXPECT_STREQ(Question::GetType(), "Question");
  EXPECT_STREQ(Exam::kBase.getConst(), "PAplugins~Education~Exams");
}

TEST_F(ExamRecordsTest, SectionsAndQuestionsAreNamedInTurnAndParentedByTheirNode)
{
  xcptref<SmartObject> const exam = newNode("Final");
  // The node for the sections is missing until the first section is added.
  EXPECT_FALSE(exam->hasChild(Exam::kQuestionPools));
  xcptref<SmartObject> const first = addSection(exam, "Part A", 5, 1);
  addSection(exam, "Part B", 5, 1);
  addSection(exam, "Part C", 5, 1);
  xcptref<SmartObject> const pools = exam->getChildWithName(Exam::kQuestionPools);
  // The first child takes the bare base name and the second starts the count at 0, so the third
  // ends in _1.
  EXPECT_EQ(childNames(pools), (std::vector<std::string>{"Pool", "Pool_0", "Pool_1"}));
  EXPECT_EQ(nodeName(first), "Pool");
  EXPECT_EQ(first->getParent(1), pools);

  addQuestion(first, "One");
  addQuestion(first, "Two");
  addQuestion(first, "Three");
  xcptref<SmartObject> const questions = first->getChildWithName(QuestionPool::kQuestions);
  EXPECT_EQ(childNames(questions), (std::vector<std::string>{"Question", "Question_0", "Question_1"}));
  // A number freed by a deleted question is not taken again.
  ASSERT_TRUE(modify(questions)->deleteChild("Question_0"));
  xcptref<SmartObject> const readded = addQuestion(first, "Two again");
  // Two children are left, but the next number is 2: reusing Question_0 would give a new question
  // the identifier of a deleted one.
  EXPECT_EQ(nodeName(readded), "Question_2");
  EXPECT_EQ(readded->getParent(1), questions);
  EXPECT_EQ(childNames(readded->getChildWithName(Question::kAnswers)), (std::vector<std::string>{"Answer", "Answer_0"}));
}

TEST_F(ExamRecordsTest, GetPoolFindsASectionByItsName)
{
  xcptref<SmartObject> const exam = newNode("Final");
  // Null both when the exam has no sections at all and, below, when no section has that name.
  EXPECT_FALSE(Exam::GetPool(exam, "Part A"));
  addSection(exam, "Part A", 5, 1);
  xcptref<SmartObject> const b = addSection(exam, "Part B", 5, 1);
  EXPECT_EQ(Exam::GetPool(exam, "Part B"), b);
  EXPECT_FALSE(Exam::GetPool(exam, "Part C"));
}

TEST_F(ExamRecordsTest, NullExamsAndSectionsFailWithTheNullReferenceError)
{
  xcptref<SmartObject> const none;
  EXPECT_THROW(Exam::AddPool(none, newNode()), SmartException);
  EXPECT_THROW(Exam::GetPool(none, "Part A"), SmartException);
  EXPECT_THROW(QuestionPool::AddQuestion(none, newNode()), SmartException);
  EXPECT_THROW(Exam::AddPool(newNode("Final"), none), SmartException);
}

TEST_F(ExamRecordsTest, TwelveSectionsAreWalkedInNameOrder)
{
  xcptref<SmartObject> const exam = newNode("Final");
  for (int i = 0; i < 12; ++i)
    addSection(exam, ("S" + std::to_string(i)).c_str(), 1, 1);
  // Text order puts Pool_10 between Pool_1 and Pool_2, so a reader that walks the children meets
  // the eleventh number early.
  EXPECT_EQ(childNames(exam->getChildWithName(Exam::kQuestionPools)),
            (std::vector<std::string>{"Pool", "Pool_0", "Pool_1", "Pool_10", "Pool_2", "Pool_3", "Pool_4", "Pool_5",
                                      "Pool_6", "Pool_7", "Pool_8", "Pool_9"}));
}

} // namespace
