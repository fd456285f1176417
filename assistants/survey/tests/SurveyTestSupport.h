#pragma once
// What the survey windows' tests share: jo's office of the assistants' walks (the stand-in post
// office answering as workflow centre, contact centre and digital-file store), jo's resource cache
// naming his contact c1, whose custom data holds one survey below the survey branch, and the
// education templates of this source tree for the former.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "workflowdata/client/ResourceCache.h"

// The texts the member's survey holds that the exam words and the export's headers would catch.
inline constexpr char const* kOwnText = "exam student WorkflowTask 000000001";

class SurveyWalkTest : public AssistantWalkTest
{
protected:
  void SetUp() override
  {
    AssistantWalkTest::SetUp();
    PersonalAssistantPlugins::SetPluginsPath(EDUCATION_DATA_PATH);
    contacts.putContact("c1", exportOf([] {
                          xcptref<Contact> const contact = sampleContact("c1");
                          modify(contact)->setFirstName("Jo");
                          modify(contact)->setLastName("Member");
                          modify(contact)->setMember("jo");
                          xcptref<SmartObject> branch(contact);
                          for (char const* name : {"CustomData", "PAplugins", "Survey", "Surveys"})
                            branch = modify(branch)->getChildWithNameNoFail(name, nullptr);
                          modify(branch)->addChild("Customer exam", survey());
                          return xcptref<SmartObject>(contact);
                        }));
    fillResourceCache();
  }

  void TearDown() override
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResourceCache::DestroyPrimary();
    PersonalAssistantPlugins::SetPluginsPath("");
    AssistantWalkTest::TearDown();
  }

  // "Customer exam": one section and one question with two answers, all in exam words.
  static xcptref<SmartObject> survey()
  {
    xcptref<SmartObject> const made(new SmartObject());
    modify(made)->setValue(Exam::kDescription, kOwnText);
    xcptref<SmartObject> const pool(new SmartObject());
    modify(pool)->setValue(QuestionPool::kPoolName, "Student exam");
    modify(pool)->setValue(QuestionPool::kInstructions, kOwnText);
    modify(pool)->setValue(QuestionPool::kQuestionsFromPool, uint16_t(1));
    modify(pool)->setValue(QuestionPool::kQuestionsPerPage, uint16_t(1));
    modify(pool)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(5));
    Exam::AddPool(made, pool);
    xcptref<SmartObject> const question(new SmartObject());
    modify(question)->setValue(Question::kQuestionText, kOwnText);
    modify(question)->setValue(Question::kWeight, uint16_t(5));
    modify(question)->setValue(Question::kCorrectAnswer, "exam");
    xcptref<SmartObject> const answers(new SmartObject());
    for (char const* answer : {"exam", "student"})
      modify(answers)->setValue(modify(answers)->getUniqueChildName(Question::kAnswerBaseName), answer);
    modify(question)->addChild(Question::kAnswers, answers);
    QuestionPool::AddQuestion(pool, question);
    return made;
  }
};
