// The dependency tool tips of the project details panel's task list (setToolTips) over a project
// of 1,000 tasks in chains of ten, each task depending on the one before it in its chain, with one
// task marked for deletion (so that positions are resolved in a copy without it), against a plain
// loop that reads the same tasks' dependency lists and names from the store and joins the same
// texts. Both on a scratch Marlobase2, offscreen. Goal: at least 0.3 of the reference.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DFileManager.h"
#include "utility/XStringList.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTasks = 1000;
constexpr int kChain = 10;
constexpr int kMarked = 500;
constexpr int kRepetitions = 5;

class Setup
{
public:
  Setup()
  {
    DFileManager::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
    VedureraZeraruvInbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, VedureraZeraruvInbox::Get(), false, false, nullptr,
                                                  true, 0, false);
    {
      SmartTransaction making(bench.session);
      project = xcptref<WorkflowProject>(new WorkflowProject());
      modify(project)->setName("P-1");
      modify(project)->setProjectName("Bench");
      for (int i = 0; i < kTasks; ++i) {
        xcptref<WorkflowTask> const task(new WorkflowTask());
        modify(task)->setTaskName(("Task " + std::to_string(i)).c_str());
        char id[16];
        std::snprintf(id, sizeof id, "%09d", i + 1);
        modify(project)->addTask(id, task);
        if (i % kChain != 0) {
          modify(task)->addDependency(uint32_t(i - 1));
          modify(task)->setStatus(WorkflowTask::kWaitingOnDependency);
        }
        if (i == kMarked)
          modify(task)->setValue(WorkflowTask::kToDelete, true);
      }
    }
    panel->setProject(project);
    panel->loadTasks(project);
    panel->resize(1000, 700);
    panel->show();
    QApplication::processEvents();
  }

  ~Setup()
  {
    panel.reset();
    VedureraZeraruvInbox::Destroy();
    DFileManager::Destroy();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  BenchSession bench{"ProjectTasksBench"};
  std::unique_ptr<ProjectDetailsPanel> panel;
  xcptref<WorkflowProject> project;
};

std::unique_ptr<Setup> shared;

void SetToolTips(benchmark::State& state)
{
  for (auto _ : state)
    shared->panel->setToolTips();
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

// The same texts from a plain walk: every task's name and dependency list read from the store,
// the positions resolved among the tasks that stay.
void ReadDependencyLists(benchmark::State& state)
{
  for (auto _ : state) {
    xcptref<SmartObject> const tasks = shared->project->getChildWithName(WorkflowProject::kTasks);
    std::vector<xcptref<WorkflowTask>> all;
    std::vector<QString> staying;
    for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<WorkflowTask> const task(it.next(nullptr));
      all.push_back(task);
      if (!task->getBoolean(WorkflowTask::kToDelete, false))
        staying.push_back(QString::fromUtf8(task->getTaskName().getConst()));
    }
    QStringList tips;
    for (xcptref<WorkflowTask> const& task : all) {
      XStringList positions;
      task->getDependencyList(positions);
      QString text = positions.isEmpty() ? QStringLiteral("No Dependencies") : QStringLiteral("Dependent on:\n");
      for (uint32_t i = 0; i < positions.getLength(); ++i) {
        size_t const position = std::strtoul(positions.getAtIndex(i), nullptr, 10);
        if (position < staying.size())
          text += QLatin1Char('\n') + staying[position];
      }
      tips << text;
    }
    benchmark::DoNotOptimize(tips);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

BENCHMARK(SetToolTips)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
BENCHMARK(ReadDependencyLists)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"setToolTips over 1,000 tasks against a plain read (>= 0.3)", "SetToolTips", "ReadDependencyLists"}});
}
