// A 500-question exam (10 sections of 50 questions, four answers each, five per page, questions and
// answers scattered) through ExamFormer's generate and generateResults, beside a plain string
// build of the same form: the templates read once into memory, one QString appended per snippet,
// the tokens replaced once. Goal: the former at least 0.2 of the plain build's speed.
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/education/exams/ExamFormer.h"
#include "bench/BenchExam.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <exception>

namespace
{

constexpr BenchExamShape kShape{10, 50, 4, 5};

struct Setup
{
  Setup()
  {
    SmartManager::Initialize();
    PersonalAssistantPlugins::SetPluginsPath(EDUCATION_DATA_PATH);
    exam = MakeBenchExam(kShape, "Benchmark");
    templates = ReadExamTemplates(EDUCATION_DATA_PATH);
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
  state.SetItemsProcessed(state.iterations() * kShape.questions());
}

void PlainStringBuild(benchmark::State& state)
{
  Setup& shared = setup();
  for (auto _ : state)
    benchmark::DoNotOptimize(WritePlainExamForm(shared.templates, kShape));
  state.SetItemsProcessed(state.iterations() * kShape.questions());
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
