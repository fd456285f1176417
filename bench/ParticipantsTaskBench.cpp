// The participants task page turning its rows into project tasks: 50 rows of 20 participants each
// become 1,000 workflow tasks, each a copy of its row's task assigned to its participant by the
// contact identifier that the stand-in contact centre answers on loopback. The reference is a plain
// loop doing the same 1,000 deep copies, getContactID requests and addTask calls on items held in a
// vector, in the same run. Goal: the page at least 0.7 of the plain loop.
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "bench/BenchSession.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 50;
constexpr int kParticipants = 20;
constexpr int kRepetitions = 5;

std::string numbered(char const* prefix, int n)
{
  return prefix + std::to_string(n);
}

class Setup
{
public:
  Setup()
  {
    for (int p = 0; p < kParticipants; ++p)
      contacts.setContactID(numbered("member", p), numbered("c", p));
    {
      SmartTransaction making(bench.session);
      project = xcptref<WorkflowProject>(new WorkflowProject());
      for (int row = 0; row < kRows; ++row)
        items.push_back(taskItem(row));
    }
    panel = std::make_unique<ParticipantsTaskPanel>(project, XString("Document"));
    // The page binds its rows to copies of its own.
    for (xcptref<SmartObject> const& item : items)
      panel->updateTaskList(item);
  }

  ~Setup()
  {
    panel.reset();
    SmartTransaction dismantling(bench.session);
    for (xcptref<SmartObject> const& item : items)
      modify(item)->shatter();
    modify(project)->shatter();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // A task item as the task participants dialog saves it.
  static xcptref<SmartObject> taskItem(int row)
  {
    xcptref<SmartObject> const item(new SmartObject());
    std::string const name = numbered("Review part ", row);
    modify(item)->setValue(ParticipantsTaskPanel::kTaskName, name.c_str());
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name.c_str());
    modify(task)->setDescription("Read the part through and mark what needs changing.");
    modify(item)->addChild(ParticipantsTaskPanel::kTask, xcptref<SmartObject>(task));
    xcptref<SmartObject> const participants(new SmartObject());
    for (int p = 0; p < kParticipants; ++p) {
      xcptref<SmartObject> const person(new ContactSummary());
      std::string const id = numbered("c", p);
      modify(person)->setValue(ContactSummary::kContactID, id.c_str());
      modify(person)->setValue(ContactSummary::kFirstName, numbered("First", p).c_str());
      modify(person)->setValue(ContactSummary::kLastName, numbered("Last", p).c_str());
      modify(person)->setValue(ContactSummary::kVeskmemberName, numbered("member", p).c_str());
      modify(participants)->addChild(id.c_str(), person);
    }
    modify(item)->addChild(ParticipantsTaskPanel::kParticipants, participants);
    return item;
  }

  // The project's tasks of the last run taken out.
  uint32_t takeTasks()
  {
    SmartTransaction clearing(bench.session);
    uint32_t const made = project->getNumTasks();
    if (xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks)) {
      modify(project)->deleteChild(WorkflowProject::kTasks);
      modify(tasks)->shatter();
    }
    return made;
  }

  // The same work as the page's, on the items of the vector.
  void plainLoop()
  {
    ContactCentreAPI centre(bench.session, BenchSession::kMember, BenchSession::kPassword);
    SmartTransaction adding(bench.session);
    for (xcptref<SmartObject> const& item : items) {
      xcptref<SmartObject> const copy = item->deepClone(true);
      xcptref<WorkflowTask> const task(copy->getChildWithName(ParticipantsTaskPanel::kTask));
      xcptref<SmartObject> const participants = copy->getChildWithName(ParticipantsTaskPanel::kParticipants);
      for (SmartIterator it = participants->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<ContactSummary> const person(it.next(nullptr));
        xcptref<WorkflowTask> const own(task->deepClone(true));
        xcptref<ContactSummary> const participant(person->deepClone(true));
        XString const member = participant->getVESKmemberName();
        XString const id = centre.getContactID(member);
        modify(own)->assignTo(xcptref<Assignee>(new AnyContactAssignee(id, member)));
        modify(project)->addTask(project->getNumTasks(), own);
      }
      modify(copy)->shatter();
    }
  }

  ServiceStandIn service;
  ContactCentreStandIn contacts{service};
  BenchSession bench{"ParticipantsTaskBench", service.address().c_str()};
  xcptref<WorkflowProject> project;
  std::unique_ptr<ParticipantsTaskPanel> panel;
  std::vector<xcptref<SmartObject>> items;
};

std::unique_ptr<Setup> shared;

void check(benchmark::State& state, uint32_t made)
{
  if (made != uint32_t(kRows * kParticipants))
    state.SkipWithError("not every participant got a task");
}

void AddTasksToProject(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    setup.panel->addTasksToProject();
    state.PauseTiming();
    check(state, setup.takeTasks());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kParticipants);
}

void PlainLoop(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    setup.plainLoop();
    state.PauseTiming();
    check(state, setup.takeTasks());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kParticipants);
}

#define TASKS_BENCHMARK(name)                                                                    \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->UseRealTime()->Unit(benchmark::kMillisecond)
TASKS_BENCHMARK(AddTasksToProject);
TASKS_BENCHMARK(PlainLoop);
} // namespace

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  try {
    shared = std::make_unique<Setup>();
  } catch (std::exception const& error) {
    // Returned, so that the storage server stops with the scratch folder.
    std::fprintf(stderr, "ParticipantsTaskBench: %s\n", error.what());
    return 1;
  }
  int const result = RunAndCompare(
    argc, argv, {{"1,000 project tasks from 50 rows against a plain loop (goal 0.7)", "AddTasksToProject", "PlainLoop"}});
  shared.reset();
  return result;
}
