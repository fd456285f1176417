// The workflow inbox's summary lists on a real Marlobase2, fed by the stand-in workflow centre
// over loopback HTTP:
//   a task bundle of 10,000 summaries taken whole into a new task list, then 100 changes of it,
//   each taken as the revision it is;
//   "List" of a task list of 10,000 summaries rebuilt (as after an update that changed nothing
//   in it, and from a list emptied first), and "ProjectsByID" and "Tree" of a project list of
//   10,000 summaries (2,000 of them sub-projects) rebuilt;
// beside raw SQLite inserting 10,000 small rows in one transaction (WAL, full sync at commit, as
// the storage server keeps its file). Goal: each rebuild at least 0.3 of the SQLite rate.
#include "bench/Marlobase2Scratch.h"
#include "bench/SQLiteNodeTable.h"
#include "bench/SpeedRatio.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/FileFP.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/ProjectList.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/client/TaskList.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

// The lists with their rebuilds opened to the benchmark.
class BenchTaskList : public TaskList
{
  SMART_CLASS(BenchTaskList, TaskList)

public:
  using TaskList::rebuildList;
};

bool BenchTaskList::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(BenchTaskList)

class BenchProjectList : public ProjectList
{
  SMART_CLASS(BenchProjectList, ProjectList)

public:
  using ProjectList::rebuildTree;
};

bool BenchProjectList::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(BenchProjectList)

namespace
{
constexpr int kSummaries = 10000;
constexpr int kSubProjects = 2000;
constexpr int kRevisions = 100;
constexpr int kRepetitions = 3;
constexpr char const kMember[] = "jo";
constexpr char const kPassword[] = "s3cret";

Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("WorkflowBundleBench");
  return folder;
}

// A new name for every object made in the run.
std::string nextName(char const* prefix)
{
  static int made = 0;
  return prefix + std::to_string(++made);
}

std::string readWhole(char const* path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The workflow centre: master bundles in the database, answered as the service answers a copy.
class Centre
{
public:
  Centre()
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    makeMasters();
    for (char const* function : {"getAssignedTaskSummaries", "getProjectSummaries"})
      service.on("DadavediVurara", function, [this](ServiceStandIn::Request const& request) { return answer(request); });
    // The stand-in speaks plain HTTP on loopback.
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
  }

  // Changes one task summary of the master, a revision.
  void reviseTask()
  {
    static uint32_t round = 0;
    ++round;
    uint32_t const id = (round * 97) % uint32_t(kSummaries) + 1;
    SmartTransaction changing(session);
    xcptref<SmartObject> const summary = modify(tasks)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
    modify(xcptref<TaskSummary>(summary))->setTaskName(("Revised " + std::to_string(round)).c_str());
    modify(tasks)->recordRevision(summary);
  }

  SmartManager session;

private:
  void makeMasters()
  {
    SmartTransaction making(session);
    session.set("MasterTasks", xcptref<SmartObject>(new TaskBundle()));
    session.set("MasterProjects", xcptref<SmartObject>(new ProjectBundle()));
    tasks = SyncedBundle::From(session.getObject("MasterTasks"));
    projects = SyncedBundle::From(session.getObject("MasterProjects"));
    for (uint32_t id = 1; id <= uint32_t(kSummaries); ++id) {
      xcptref<SmartObject> const task = modify(tasks)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
      modify(task)->setValue(TaskSummary::kTaskID, id);
      modify(xcptref<TaskSummary>(task))->setTaskName(("Task " + std::to_string(id)).c_str());
      modify(tasks)->recordRevision(task);
      // The last kSubProjects projects are sub-projects of the first ones.
      uint32_t const top = uint32_t(kSummaries - kSubProjects);
      xcptref<SmartObject> const project = modify(projects)->getBundledChildWithNameNoFail(XString(id, false).getConst());
      modify(project)->setValue(ProjectSummary::kProjectID, id);
      if (id > top)
        modify(project)->setValue(ProjectSummary::kParentProjectID, (id - top - 1) % top + 1);
      modify(projects)->recordRevision(project);
    }
  }

  ServiceStandIn::Answer answer(ServiceStandIn::Request const& request)
  {
    std::lock_guard<std::mutex> const guard(answering);
    session.attach();
    xcptref<SyncedBundle> const master = request.param("function") == "getProjectSummaries" ? projects : tasks;
    XString const path = SyncedBundle::ExportRevisions(master, request.param("lastRevision").c_str(),
                                                       request.param("step").c_str(), nullptr);
    std::string text = readWhole(path.getConst());
    FileFP::DeleteDiskFile(path);
    return ServiceStandIn::Answer::text(text);
  }

  ServiceStandIn service;
  xcptref<SyncedBundle> tasks;
  xcptref<SyncedBundle> projects;
  std::mutex answering;
};

Centre& centre()
{
  static Centre shared;
  return shared;
}

// The member's side: its own session, with the lists that the rebuilds work on.
class Member
{
public:
  Member() : api(session, kMember, kPassword)
  {
    session.connect(scratch().config.c_str(), false, nullptr);
    {
      SmartTransaction making(session);
      session.set("RebuiltTasks", xcptref<SmartObject>(new BenchTaskList()));
      session.set("EmptiedTasks", xcptref<SmartObject>(new BenchTaskList()));
      session.set("RebuiltProjects", xcptref<SmartObject>(new BenchProjectList()));
      session.set("RevisedTasks", xcptref<SmartObject>(new TaskList()));
    }
    rebuiltTasks = xcptref<BenchTaskList>(session.getObject("RebuiltTasks"));
    emptiedTasks = xcptref<BenchTaskList>(session.getObject("EmptiedTasks"));
    rebuiltProjects = xcptref<BenchProjectList>(session.getObject("RebuiltProjects"));
    revisedTasks = xcptref<TaskList>(session.getObject("RevisedTasks"));
    takeTasks(rebuiltTasks);
    takeTasks(emptiedTasks);
    takeTasks(revisedTasks);
    ProjectList::UpdateProjectBundle(xcptref<ProjectList>(rebuiltProjects), api, "Tax", "Active", nullptr);
  }

  // The assigned bundle taken into list; the number of summaries listed.
  uint32_t takeTasks(xcptref<TaskList> const& list)
  {
    XStringList changed;
    SmartTransaction taking(session);
    modify(list)->updateAssignedBundle(api, &changed, nullptr);
    return list->getChildWithName(TaskList::kList)->getNumChildren();
  }

  SmartManager session;
  DadavediVuraraAPI api;
  xcptref<BenchTaskList> rebuiltTasks;
  // Emptied before each of its rebuilds, apart from the list that is rebuilt unchanged: a list
  // written in another transaction is read cold once.
  xcptref<BenchTaskList> emptiedTasks;
  xcptref<BenchProjectList> rebuiltProjects;
  xcptref<TaskList> revisedTasks;
};

Member& member()
{
  centre();
  static Member shared;
  return shared;
}

SQLiteNodeTable& table()
{
  static SQLiteNodeTable shared(scratch().folder + "/reference.sqlite");
  return shared;
}

void countSummaries(benchmark::State& state, int perIteration)
{
  state.counters["summaries_per_second"] =
      benchmark::Counter(double(perIteration) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void TaskBundleWhole(benchmark::State& state)
{
  Member& shared = member();
  for (auto _ : state) {
    state.PauseTiming();
    xcptref<TaskList> list;
    {
      SmartTransaction making(shared.session);
      std::string const name = nextName("Whole");
      shared.session.set(name.c_str(), xcptref<SmartObject>(new TaskList()));
      list = xcptref<TaskList>(shared.session.getObject(name.c_str()));
    }
    state.ResumeTiming();
    uint32_t const taken = shared.takeTasks(list);
    if (taken != uint32_t(kSummaries)) {
      state.SkipWithError(("the bundle came with " + std::to_string(taken) + " summaries").c_str());
      break;
    }
  }
  countSummaries(state, kSummaries);
}

// kRevisions changes of the master, each taken alone as the revision it is.
void TaskBundleRevisions(benchmark::State& state)
{
  Member& shared = member();
  for (auto _ : state) {
    for (int i = 0; i < kRevisions; ++i) {
      state.PauseTiming();
      centre().reviseTask();
      state.ResumeTiming();
      XStringList changed;
      bool revised = false;
      {
        SmartTransaction taking(shared.session);
        revised = modify(shared.revisedTasks)->updateAssignedBundle(shared.api, &changed, nullptr);
      }
      if (!revised || changed.getLength() != 1) {
        state.SkipWithError(("a revision came as " + std::to_string(changed.getLength()) + " names" +
                             (revised ? "" : " of a whole bundle")).c_str());
        return;
      }
    }
  }
  countSummaries(state, kRevisions);
}

void RebuildList(benchmark::State& state)
{
  Member& shared = member();
  for (auto _ : state) {
    SmartTransaction rebuilding(shared.session);
    modify(shared.rebuiltTasks)->rebuildList();
  }
  if (shared.rebuiltTasks->getChildWithName(TaskList::kList)->getNumChildren() != uint32_t(kSummaries))
    state.SkipWithError("the list is incomplete");
  countSummaries(state, kSummaries);
}

// The same from a list whose "List" is gone: every entry written.
void RebuildListFromEmpty(benchmark::State& state)
{
  Member& shared = member();
  for (auto _ : state) {
    state.PauseTiming();
    {
      SmartTransaction emptying(shared.session);
      modify(shared.emptiedTasks)->deleteChild(TaskList::kList);
    }
    state.ResumeTiming();
    SmartTransaction rebuilding(shared.session);
    modify(shared.emptiedTasks)->rebuildList();
  }
  if (shared.emptiedTasks->getChildWithName(TaskList::kList)->getNumChildren() != uint32_t(kSummaries))
    state.SkipWithError("the list is incomplete");
  countSummaries(state, kSummaries);
}

void RebuildTree(benchmark::State& state)
{
  Member& shared = member();
  for (auto _ : state) {
    SmartTransaction rebuilding(shared.session);
    modify(shared.rebuiltProjects)->rebuildTree();
  }
  xcptref<SmartObject> const tree = shared.rebuiltProjects->getChildWithName(ProjectList::kTree);
  if (tree->getNumChildren() != uint32_t(kSummaries - kSubProjects))
    state.SkipWithError("the tree is wrong");
  countSummaries(state, kSummaries);
}

void SQLiteInsert(benchmark::State& state)
{
  SQLiteNodeTable& shared = table();
  static int64_t parent = 0;
  for (auto _ : state) {
    ++parent;
    shared.exec("BEGIN");
    for (int i = 0; i < kSummaries; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%09d", i);
      shared.insertRow(parent, name, parent * kSummaries + i, i);
    }
    shared.exec("COMMIT");
  }
  countSummaries(state, kSummaries);
}

BENCHMARK(TaskBundleWhole)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(TaskBundleRevisions)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildList)->Iterations(3)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildListFromEmpty)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildTree)->Iterations(3)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteInsert)->Iterations(3)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  try {
    member();
    table();
  } catch (std::exception const& error) {
    // Returned, so that the storage server stops with the scratch folder.
    std::fprintf(stderr, "WorkflowBundleBench: %s\n", error.what());
    return 1;
  }
  return RunAndCompare(argc, argv,
                       {{"rebuilding List of 10,000 against SQLite (goal 0.3)", "RebuildList", "SQLiteInsert"},
                        {"rebuilding Tree of 10,000 against SQLite (goal 0.3)", "RebuildTree", "SQLiteInsert"},
                        {"rebuilding an emptied List against SQLite", "RebuildListFromEmpty", "SQLiteInsert"},
                        {"a 10,000 bundle taken whole against SQLite", "TaskBundleWhole", "SQLiteInsert"}});
}
