/*
 * Builds exam trees out of SmartObject nodes and gives each test a data folder of its own. A tree
 * grows from the top down: newNode makes the exam, addSection hangs a pool on it, and addQuestion
 * hangs a question with its answer list on that pool. The fixture copies the shipped templates
 * into the folder and sets the shared plug-ins path to it, which stays in force until TearDown
 * clears it.
 */
#pragma once
// What the education tests share: the member "jo" on a private Marlobase2 made the program's
// database, a personal-assistants folder holding the plug-in's data folder, and small builders of
// exam trees.
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartIterator.h"
#include "objects/services/tests/SmartVFSTestSupport.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XStringList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The texts of list, in order.
inline std::vector<std::string> textsOf(XStringList const& list)
{
  std::vector<std::string> out;
  // getNext both returns the text and moves the iterator on, so the loop header has no step of its
  // own.
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    out.emplace_back(list.getNext(it));
  return out;
}

inline std::string readFile(std::string const& path)
{
  QFile file(QString::fromStdString(path));
  // A function that returns a value cannot use ASSERT_TRUE, so a file that won't open is reported
  // here and the result is then an empty string.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll().toStdString();
}

inline xcptref<SmartObject> newNode(char const* name = nullptr)
{
  xcptref<SmartObject> const node(new SmartObject());
  if (name)
    modify(node)->setName(name);
  return node;
}

inline std::string nodeName(xcptref<SmartObject> const& object)
{
  Buffer name;
  object->getName(name);
  return name.getConst();
}

// A section named poolName with the three numbers the section dialog writes.
inline xcptref<SmartObject> addSection(xcptref<SmartObject> const& exam, char const* poolName, uint16_t fromPool,
                                       uint16_t perPage)
{
  xcptref<SmartObject> const pool = newNode();
  modify(pool)->setValue(QuestionPool::kPoolName, poolName);
  modify(pool)->setValue(QuestionPool::kQuestionsFromPool, fromPool);
  modify(pool)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(5));
  modify(pool)->setValue(QuestionPool::kQuestionsPerPage, perPage);
  Exam::AddPool(exam, pool);
  return pool;
}

// A question with its answers ("Answer", Answer_0, …), the first of them correct.
inline xcptref<SmartObject> addQuestion(xcptref<SmartObject> const& pool, char const* text,
                                        std::vector<char const*> const& answers = {"Yes", "No"})
{
  xcptref<SmartObject> const question = newNode();
  modify(question)->setValue(Question::kQuestionText, text);
  modify(question)->setValue(Question::kWeight, uint16_t(5));
  // front() is undefined on an empty vector, so a question without answers gets no correct answer
  // at all.
  if (!answers.empty())
    modify(question)->setValue(Question::kCorrectAnswer, answers.front());
  xcptref<SmartObject> const list = newNode();
  // The unique name is asked of the list as it grows, so no answer overwrites the one before it.
  for (char const* answer : answers)
    modify(list)->setValue(modify(list)->getUniqueChildName(Question::kAnswerBaseName), answer);
  modify(question)->addChild(Question::kAnswers, list);
  QuestionPool::AddQuestion(pool, question);
  return question;
}

class ExamTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    plugins = TestFolder::make("PersonalAssistants");
    copyData(EDUCATION_DATA_PATH "/education");
    PersonalAssistantPlugins::SetPluginsPath(plugins.c_str());
  }

  void TearDown() override
  {
    // The path is static and would otherwise outlive this test.
    PersonalAssistantPlugins::SetPluginsPath("");
    MemberStateTest::TearDown();
  }

  // The templates of from, in the data folder.
  void copyData(char const* from) const
  {
    QDir target(QString::fromStdString(plugins + "/education"));
    // QFile::copy does not overwrite, so a file left from an earlier call would keep its old
    // content. This also drops whatever writeTemplate has put there.
    target.removeRecursively();
    QDir().mkpath(target.path());
    // Only plain files are taken; subfolders of the source are not copied.
    for (QString const& file : QDir(QString::fromUtf8(from)).entryList(QDir::Files))
      QFile::copy(QString::fromUtf8(from) + '/' + file, target.filePath(file));
  }

  void writeTemplate(char const* name, char const* content) const
  {
    TestFolder::writeFile(plugins + "/education/" + name, content);
  }

  std::string plugins;
};
