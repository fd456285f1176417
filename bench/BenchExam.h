/*
 * Offers the same exam twice, as objects for the exam former and as text built straight from
 * counters, both sized by one BenchExamShape. WritePlainExamForm never reads the objects, so a
 * change to the texts or counts in MakeBenchExam has to be repeated there to keep the two
 * comparable. The templates are loaded beforehand by ReadExamTemplates and passed in, which keeps
 * file reading out of the plain build.
 */
#pragma once
// The exam of the education benchmarks and the plain string build of its form that they measure
// the exam former against: sections of questions with four answers each (the first correct),
// questions and answers scattered; the plain build reads the templates once into memory, appends
// one QString per snippet, replaces each token once and writes the form to /dev/null.
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartObject.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <stdexcept>
#include <string>

// perPage must be above zero and divide questionsPerSection, because the plain build writes a page
// only once it is full: 10 questions at 5 per page give two pages, while at 4 per page the last
// two would be on none. Both counts are stored as uint16_t, so they must not exceed 65535.
struct BenchExamShape
{
  int sections;
  int questionsPerSection;
  int answers;
  int perPage;

  int questions() const { return sections * questionsPerSection; }
};

// A transient exam of that shape named name (in the caller's transaction, when there is one).
inline xcptref<SmartObject> MakeBenchExam(BenchExamShape const& shape, char const* name)
{
  xcptref<SmartObject> const exam(new SmartObject());
  modify(exam)->setName(name);
  modify(exam)->setValue(Exam::kDescription, "A long exam");
  modify(exam)->setValue(Exam::kScatterQuestions, true);
  modify(exam)->setValue(Exam::kScatterAnswers, true);
  for (int s = 0; s < shape.sections; ++s) {
    xcptref<SmartObject> const pool(new SmartObject());
    modify(pool)->setValue(QuestionPool::kPoolName, ("Section " + std::to_string(s)).c_str());
    modify(pool)->setValue(QuestionPool::kQuestionsFromPool, uint16_t(shape.questionsPerSection));
    modify(pool)->setValue(QuestionPool::kQuestionsPerPage, uint16_t(shape.perPage));
    Exam::AddPool(exam, pool);
    for (int q = 0; q < shape.questionsPerSection; ++q) {
      xcptref<SmartObject> const question(new SmartObject());
      modify(question)->setValue(Question::kQuestionText, ("<p>Question <b>" + std::to_string(q) + "</b>?</p>").c_str());
      modify(question)->setValue(Question::kWeight, uint16_t(5));
      // This is the text of the first answer made below, so the shape needs at least one answer.
      modify(question)->setValue(Question::kCorrectAnswer, "Answer 0");
      xcptref<SmartObject> const answers(new SmartObject());
      // The answers share one base name, so a free name is asked for each time, after the answer
      // before it has been stored.
      for (int a = 0; a < shape.answers; ++a)
        modify(answers)->setValue(modify(answers)->getUniqueChildName(Question::kAnswerBaseName),
                                  ("Answer " + std::to_string(a)).c_str());
      modify(question)->addChild(Question::kAnswers, answers);
      QuestionPool::AddQuestion(pool, question);
    }
  }
  return exam;
}

// The form templates of the data folder by file name; throws std::runtime_error for a missing one.
inline QHash<QString, QString> ReadExamTemplates(char const* dataPath)
{
  // The list must cover each template that WritePlainExamForm looks up: an absent key in a const
  // QHash gives an empty string, and that part of the form would vanish without an error.
  QHash<QString, QString> templates;
  for (char const* name : {"template.htmlt", "pageBranch.htmlt", "showQuestionPage.htmlt", "storeQuestionPage.htmlt",
                           "showQuestion.htmlt", "answerResult.htmlt", "storeQuestion.htmlt", "checkForAnswer.htmlt",
                           "scoreQuestion.htmlt"}) {
    QFile file(QString::fromUtf8(dataPath) + QStringLiteral("/education/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error(std::string("no template ") + name);
    templates.insert(QLatin1String(name), QString::fromUtf8(file.readAll()));
  }
  return templates;
}

// The form of the exam as plain text, written to /dev/null; its length.
inline qsizetype WritePlainExamForm(QHash<QString, QString> const& t, BenchExamShape const& shape)
{
  QString shown, stored, checks, scores, contents;
  // Question pages are numbered from 2, as page is raised before a page is written.
  int page = 1;
  for (int s = 0; s < shape.sections; ++s) {
    // The first name has no number and the second gets 0: sections 0, 1 and 2 give Pool, Pool_0
    // and Pool_1. Question names follow the same pattern.
    QString const poolID = s == 0 ? QStringLiteral("Pool") : QStringLiteral("Pool_%1").arg(s - 1);
    contents += QStringLiteral("   ReportText <tr><td>\n   ReportText Section %1\n").arg(s);
    QString pageShown, pageStored;
    for (int q = 0; q < shape.questionsPerSection; ++q) {
      QString const questionID = q == 0 ? QStringLiteral("Question") : QStringLiteral("Question_%1").arg(q - 1);
      // page still holds the number of the last finished page, so the question's own page is one
      // more. The template is copied first because replace() changes the string it is called on.
      checks += QString(t["checkForAnswer.htmlt"]).replace("#PageIndex#", QString::number(page + 1))
                  .replace("#PoolID#", poolID).replace("#QuestionID#", questionID);
      scores += QString(t["scoreQuestion.htmlt"]).replace("#PoolID#", poolID).replace("#QuestionID#", questionID);
      QString table, results;
      for (int a = 0; a < shape.answers; ++a) {
        table += QStringLiteral("     ReportText Answer %1\n").arg(a);
        results += QString(t["answerResult.htmlt"]).replace("#Answer#", QStringLiteral("Answer %1").arg(a));
      }
      // The two tables go in last, so the replacements before them do not have to search their
      // text.
      pageShown += QString(t["showQuestion.htmlt"]).replace("#ImageLink#", "&nbsp;")
                     .replace("#QuestionText#", QStringLiteral("<p>Question <b>%1</b>?</p>").arg(q))
                     .replace("#PoolID#", poolID).replace("#QuestionID#", questionID)
                     .replace("#AnswerTable#", table).replace("#AnswerResultsTable#", results);
      pageStored += QString(t["storeQuestion.htmlt"]).replace("#PoolID#", poolID).replace("#QuestionID#", questionID);
      if ((q + 1) % shape.perPage == 0) {
        ++page;
        shown += QString(t["showQuestionPage.htmlt"]).replace("#PageIndex#", QString::number(page))
                   .replace("#Questions#", pageShown);
        stored += QString(t["storeQuestionPage.htmlt"]).replace("#PageIndex#", QString::number(page))
                    .replace("#Questions#", pageStored);
        pageShown.clear();
        pageStored.clear();
      }
    }
  }
  QString branches;
  // Page 1 gets a branch too, though no questions are written for it: two sections of 10 questions
  // at 5 per page end with page at 5, giving five branches and four question pages.
  for (int i = 1; i <= page; ++i)
    branches += QString(t["pageBranch.htmlt"]).replace("#PageIndex#", QString::number(i));
  QString form = QString(t["template.htmlt"]).replace("#ShowPageBranches#", branches)
                   .replace("#StorePageBranches#", branches).replace("#CalculateScore#", scores)
                   .replace("#CheckForAnswers#", checks).replace("#ShowQuestionPages#", shown)
                   .replace("#StoreQuestionPages#", stored).replace("#TableOfContents#", contents);
  QFile out(QStringLiteral("/dev/null"));
  if (out.open(QIODevice::WriteOnly))
    out.write(form.toUtf8());
  // Counts UTF-16 units, not the bytes written, and is returned even if the output could not be
  // opened.
  return form.size();
}
