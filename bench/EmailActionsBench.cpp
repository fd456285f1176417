// The Email assistant's scheduled actions on a real Marlobase2 session: 1,000 transfer actions
// (the kind that asks the contact centre nothing) filed on one task on one day, so that every
// one after the first takes a unique variant of the day's name. Beside them, in the same run: a
// plain loop adding as many new actions to a folder under names made in advance (what the unique
// naming must not fall far behind, nor grow with the square of the count).
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"

#include "assistants/collaboration/wizards/EmailWizard.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObject.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kActions = 1000;
constexpr int kRepetitions = 5;

Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("EmailActionsBench");
  return folder;
}

class Session
{
public:
  Session()
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    // The names the day gives its actions, in the order addUniqueChild takes them.
    XString const day(PTime().getDate(), false);
    names.emplace_back(day.getConst());
    for (int i = 0; i + 1 < kActions; ++i)
      names.emplace_back(SmartMember::GetElementName(day, uint32_t(i)).getConst());
  }

  SmartManager session;
  std::vector<std::string> names;
};

Session& shared()
{
  static Session made;
  return made;
}

// A task of a project, due in a week, neither linked anywhere.
xcptref<WorkflowTask> freshTask(xcptref<WorkflowProject>& project)
{
  project = xcptref<WorkflowProject>(new WorkflowProject());
  xcptref<WorkflowTask> const task(new WorkflowTask());
  PTime due;
  due.addDays(7);
  modify(task)->setTaskName("Draft");
  modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
  modify(project)->addTask("Draft", task);
  return task;
}

// Both let go of what they made while the clock stands.
void FileTransfers(benchmark::State& state)
{
  shared();
  xcptref<WorkflowProject> project;
  xcptref<WorkflowTask> task;
  for (auto _ : state) {
    state.PauseTiming();
    task = freshTask(project);
    state.ResumeTiming();
    for (int i = 0; i < kActions; ++i)
      EmailWizard::SetActionOnAttributes(EmailWizard::kTransferAtDue, task, "bob", 0, project);
    state.PauseTiming();
    if (task->getChildWithName("Actions")->getNumChildren() != uint32_t(kActions))
      state.SkipWithError("the actions did not all get names of their own");
    state.ResumeTiming();
  }
}

void AddNamedActions(benchmark::State& state)
{
  Session& made = shared();
  xcptref<SmartObject> folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder = xcptref<SmartObject>(new SmartObject());
    state.ResumeTiming();
    for (int i = 0; i < kActions; ++i)
      modify(folder)->addChild(made.names[size_t(i)].c_str(), xcptref<SmartObject>(new Action()));
  }
}

BENCHMARK(FileTransfers)->Iterations(3)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(AddNamedActions)->Iterations(3)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  try {
    shared();
  } catch (std::exception const& error) {
    // Returned, so that the storage server stops with the scratch folder.
    std::fprintf(stderr, "EmailActionsBench: %s\n", error.what());
    return 1;
  }
  return RunAndCompare(argc, argv,
                       {{"1,000 actions filed on one day against addChild (goal 0.5)", "FileTransfers",
                         "AddNamedActions"}});
}
