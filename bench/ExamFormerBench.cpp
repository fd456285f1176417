// A 500-question exam (10 sections of 50 questions, four answers each, five per page, questions and
// answers scattered) through ExamFormer's generate and generateResults, beside a plain string
// build of the same form: the templates read once into memory, one QString appended per snippet,
// the tokens replaced once. Goal: the former at least 0.2 of the plain build's speed.
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFormer.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <exception>
#include <string>

namespace
{

constexpr int kSections = 10;
constexpr int kQuestionsPerSection = 50;
constexpr int kAnswers = 4;
constexpr int kPerPage = 5;

struct Setup
{
  Setup()
  {
    SmartManager::Initialize();
    PersonalAssistantPlugins::SetPluginsPath(EDUCATION_DATA_PATH);
    exam = xcptref<SmartObject>(new SmartObject());
    modify(exam)->setName("Benchmark");
    modify(exam)->setValue(Exam::kDescription, "A long exam");
    modify(exam)->setValue(Exam::kScatterQuestions, true);
    modify(exam)->setValue(Exam::kScatterAnswers, true);
    for (int s = 0; s < kSections; ++s) {
      xcptref<SmartObject> const pool(new SmartObject());
      modify(pool)->setValue(QuestionPool::kPoolName, ("Section " + std::to_string(s)).c_str());
      modify(pool)->setValue(QuestionPool::kQuestionsFromPool, uint16_t(kQuestionsPerSection));
      modify(pool)->setValue(QuestionPool::kQuestionsPerPage, uint16_t(kPerPage));
      Exam::AddPool(exam, pool);
      for (int q = 0; q < kQuestionsPerSection; ++q) {
        xcptref<SmartObject> const question(new SmartObject());
        modify(question)->setValue(Question::kQuestionText, ("<p>Question <b>" + std::to_string(q) + "</b>?</p>").c_str());
        modify(question)->setValue(Question::kWeight, uint16_t(5));
        modify(question)->setValue(Question::kCorrectAnswer, "Answer 0");
        xcptref<SmartObject> const answers(new SmartObject());
        for (int a = 0; a < kAnswers; ++a)
          modify(answers)->setValue(modify(answers)->getUniqueChildName(Question::kAnswerBaseName),
                                    ("Answer " + std::to_string(a)).c_str());
        modify(question)->addChild(Question::kAnswers, answers);
        QuestionPool::AddQuestion(pool, question);
      }
    }
    for (char const* name : {"template.htmlt", "pageBranch.htmlt", "showQuestionPage.htmlt", "storeQuestionPage.htmlt",
                             "showQuestion.htmlt", "answerResult.htmlt", "storeQuestion.htmlt", "checkForAnswer.htmlt",
                             "scoreQuestion.htmlt"}) {
      QFile file(QStringLiteral(EDUCATION_DATA_PATH "/education/") + QLatin1String(name));
      if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no template ") + name);
      templates.insert(QLatin1String(name), QString::fromUtf8(file.readAll()));
    }
  }

  xcptref<SmartObject> exam;
  QHash<QString, QString> templates;
};

Setup& setup()
{
  static Setup shared;
  return shared;
}

void FormerGenerate(benchmark::State& state)
{
  Setup& shared = setup();
  PTime stamp;
  PTime enable;
  for (auto _ : state) {
    try {
      ExamFormer former(shared.exam, "bench", stamp, enable);
      XStringList files;
      former.generate(files);
      former.generateResults(files, true, 500);
      benchmark::DoNotOptimize(files.getLength());
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kSections * kQuestionsPerSection);
}

// The same form as plain text: each snippet's tokens replaced once and the snippet appended.
void PlainStringBuild(benchmark::State& state)
{
  Setup& shared = setup();
  QHash<QString, QString> const& t = shared.templates;
  for (auto _ : state) {
    QString shown, stored, checks, scores, contents;
    int page = 1;
    for (int s = 0; s < kSections; ++s) {
      QString const poolID = s == 0 ? QStringLiteral("Pool") : QStringLiteral("Pool_%1").arg(s - 1);
      contents += QStringLiteral("   ReportText <tr><td>\n   ReportText Section %1\n").arg(s);
      QString pageShown, pageStored;
      for (int q = 0; q < kQuestionsPerSection; ++q) {
        QString const questionID = q == 0 ? QStringLiteral("Question") : QStringLiteral("Question_%1").arg(q - 1);
        checks += QString(t["checkForAnswer.htmlt"]).replace("#PageIndex#", QString::number(page + 1))
                      .replace("#PoolID#", poolID).replace("#QuestionID#", questionID);
        scores += QString(t["scoreQuestion.htmlt"]).replace("#PoolID#", poolID).replace("#QuestionID#", questionID);
        QString table, results;
        for (int a = 0; a < kAnswers; ++a) {
          table += QStringLiteral("     ReportText Answer %1\n").arg(a);
          results += QString(t["answerResult.htmlt"]).replace("#Answer#", QStringLiteral("Answer %1").arg(a));
        }
        pageShown += QString(t["showQuestion.htmlt"]).replace("#ImageLink#", "&nbsp;")
                         .replace("#QuestionText#", QStringLiteral("<p>Question <b>%1</b>?</p>").arg(q))
                         .replace("#PoolID#", poolID).replace("#QuestionID#", questionID)
                         .replace("#AnswerTable#", table).replace("#AnswerResultsTable#", results);
        pageStored += QString(t["storeQuestion.htmlt"]).replace("#PoolID#", poolID).replace("#QuestionID#", questionID);
        if ((q + 1) % kPerPage == 0) {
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
    for (int i = 1; i <= page; ++i)
      branches += QString(t["pageBranch.htmlt"]).replace("#PageIndex#", QString::number(i));
    QString form = QString(t["template.htmlt"]).replace("#ShowPageBranches#", branches)
                       .replace("#StorePageBranches#", branches).replace("#CalculateScore#", scores)
                       .replace("#CheckForAnswers#", checks).replace("#ShowQuestionPages#", shown)
                       .replace("#StoreQuestionPages#", stored).replace("#TableOfContents#", contents);
    QFile out(QStringLiteral("/dev/null"));
    if (out.open(QIODevice::WriteOnly))
      out.write(form.toUtf8());
    benchmark::DoNotOptimize(form.size());
  }
  state.SetItemsProcessed(state.iterations() * kSections * kQuestionsPerSection);
}

BENCHMARK(FormerGenerate)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStringBuild)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  try {
    setup();
  } catch (std::exception const& error) {
    std::fprintf(stderr, "ExamFormerBench: %s\n", error.what());
    return 1;
  }
  return RunAndCompare(argc, argv,
                       {{"500-question exam against a plain string build (goal 0.2)", "FormerGenerate", "PlainStringBuild"}});
}
