// The survey scheduler's preparation of 200 participants' projects of ten tasks each (the survey's
// file names in every open-file action, the invitation on the task the participant opens the
// survey from) beside a deep clone of the same projects in the same run, the copy the exam
// scheduler makes of each project anyway. Goal: the preparation at least 0.3 of the clone's speed.
#include "assistants/survey/wizards/SurveyProjects.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartManager.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <exception>
#include <string>
#include <vector>

namespace
{

constexpr int kProjects = 200;
constexpr int kTasks = 10;

// A task of the exam scheduler's kind: a closing transfer, a notification transfer and the
// double-click that opens the form.
xcptref<WorkflowTask> newTask(int number)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName(("Task " + std::to_string(number) + " of the exam").c_str());
  modify(task)->setDescription("<html><body>Double-click on this task to open the exam.</body></html>");
  xcptref<SmartObject> const actions = modify(task)->getActionsNoFail();
  for (uint8_t start : {Action::kOn, Action::kImmediately}) {
    xcptref<Action> const transfer(new Action());
    modify(transfer)->setActionType(Action::kTransferTask);
    modify(transfer)->setStartTime(start);
    modify(transfer)->setValue(Action::kTransferChangeStatus, uint32_t(2));
    modify(actions)->addUniqueChild("20261220", transfer);
  }
  xcptref<Action> const open(new Action());
  modify(open)->setActionType(Action::kOpenFile);
  modify(open)->setStartTime(Action::kTaskDblClicked);
  modify(open)->setOpenSelection(true);
  modify(open)->setBrowseFile("Exam.htmlf");
  modify(modify(open)->getBrowseFileDataNoFail())->setValue("Exam.htmlf", "Exam.htmlf");
  modify(actions)->addUniqueChild("20261220", open);
  return task;
}

struct Setup
{
  Setup()
  {
    SmartManager::Initialize();
    for (int p = 0; p < kProjects; ++p) {
      xcptref<WorkflowProject> const project(new WorkflowProject());
      modify(project)->setProjectName(("Survey " + std::to_string(p)).c_str());
      modify(project)->setDescription("This project administers an exam for a student.");
      for (int t = 0; t < kTasks; ++t)
        modify(project)->addTask(uint32_t(t), newTask(t));
      projects.push_back(project);
    }
  }

  std::vector<xcptref<WorkflowProject>> copies() const
  {
    std::vector<xcptref<WorkflowProject>> out;
    out.reserve(projects.size());
    for (xcptref<WorkflowProject> const& project : projects)
      out.emplace_back(project->deepClone(true));
    return out;
  }

  std::vector<xcptref<WorkflowProject>> projects;
};

Setup& setup()
{
  static Setup shared;
  return shared;
}

void PrepareProjects(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<xcptref<WorkflowProject>> projects = setup().copies();
    state.ResumeTiming();
    int invited = 0;
    try {
      for (xcptref<WorkflowProject> const& project : projects)
        invited += SurveyProjects::Prepare(project, false) ? 1 : 0;
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
    if (invited != kProjects) {
      state.SkipWithError("a project went without its invitation");
      return;
    }
    state.PauseTiming();
    projects.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kProjects);
}

void DeepCloneProjects(benchmark::State& state)
{
  for (auto _ : state) {
    std::vector<xcptref<WorkflowProject>> projects = setup().copies();
    benchmark::DoNotOptimize(projects.data());
    state.PauseTiming();
    projects.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kProjects);
}

BENCHMARK(PrepareProjects)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepCloneProjects)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  try {
    setup();
  } catch (std::exception const& error) {
    std::fprintf(stderr, "SurveyBench: %s\n", error.what());
    return 1;
  }
  return RunAndCompare(argc, argv, {{"200 survey projects against their deep clone (goal 0.3)", "PrepareProjects",
                                     "DeepCloneProjects"}});
}
