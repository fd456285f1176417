// Reading a large template file from before the assignee objects (2,000 tasks, about 4 MB): the
// template reader's steps (unscrambling test, rewrite of the old assignments, import, assignee
// objects) against a plain import of the same text (its old lines made comments, which a plain
// import needs), on a session without a database.
#include "bench/SpeedRatio.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/templates/TemplateSelectionPanel.h"
#include "workflow/templates/tests/OldTemplateFile.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTasks = 2000;
constexpr int kRepetitions = 5;

struct Shared
{
  SmartManager session;
  std::string text;
  // The same file with its old lines already comments: what a plain import can read.
  std::string commented;
};

// The export of a template of kTasks tasks, rewritten as an old file.
std::string oldTemplateFile(SmartManager& session)
{
  // The session has no database: the objects live in memory only, as in the reader's scratch use.
  XString exported;
  {
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setName("Export");
    xcptref<WorkflowProject> const project(new WorkflowProject());
    modify(project)->setProjectName("Large");
    xcptref<SmartObject> const tasks = modify(project)->getTasksNoFail();
    std::string const description(1800, 'd');
    for (int i = 0; i < kTasks; ++i) {
      xcptref<WorkflowTask> const task(new WorkflowTask());
      modify(task)->setTaskName(("Task " + std::to_string(i)).c_str());
      modify(task)->setDescription(description.c_str());
      modify(tasks)->addChild(("T" + std::to_string(i)).c_str(), task);
    }
    xcptref<SmartObject> const holder(new SmartObject());
    modify(root)->addChild(WorkflowProject::kTemplate, holder);
    modify(holder)->addChild("Large", project);
    root->exportTo(exported);
    modify(root)->shatter();
  }
  char const* const kinds[] = {"jo", "Clerks", "#SameAs:1#"};
  return OldTemplateFile(exported.getConst(), [&](int task) {
    return OldAssignment{"Sales", kinds[task % 3], task % 3 == 1 ? "0" : "1", "1"};
  });
}

Shared& shared()
{
  static Shared* const made = [] {
    auto* const fresh = new Shared();
    fresh->text = oldTemplateFile(fresh->session);
    XString rewritten(fresh->text.c_str());
    XStringList entries;
    TemplateSelectionPanel::RetrofitOldTemplateContent(rewritten, &entries);
    fresh->commented = rewritten.getConst();
    std::printf("template file: %zu bytes, %d tasks\n", fresh->text.size(), kTasks);
    return fresh;
  }();
  return *made;
}

void drop(xcptref<SmartObject> const& root)
{
  modify(root)->shatter();
}

void GarvaneReadTemplateFile(benchmark::State& state)
{
  Shared& data = shared();
  for (auto _ : state) {
    XString text(data.text.c_str());
    bool scrambled = false;
    xcptref<SmartObject> const root = TemplateSelectionPanel::ReadTemplateText(data.session, text, scrambled);
    if (!root) {
      state.SkipWithError("the template file did not read");
      return;
    }
    state.PauseTiming();
    drop(root);
    state.ResumeTiming();
  }
}

void OrvickImportText(benchmark::State& state)
{
  Shared& data = shared();
  for (auto _ : state) {
    xcptref<SmartObject> const root = data.session.importFrom(XString(data.commented.c_str()), nullptr, nullptr);
    if (!root) {
      state.SkipWithError("the text did not import");
      return;
    }
    state.PauseTiming();
    drop(root);
    state.ResumeTiming();
  }
}

BENCHMARK(GarvaneReadTemplateFile)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvickImportText)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {{"reading an old 4 MB template file", "GarvaneReadTemplateFile", "OrvickImportText"}});
}
