// The member's task checklist of 2,000 memorized tasks, kept on a scratch Marlobase2: loaded into the
// memorized task page (shown offscreen, each run ending when the rows are painted) against a plain
// QTreeWidget filled with the same names and tick pictures; and saved back in place of the stored
// one (SaveCollection) against a plain SmartManager::set of the same deep copy at a new place.
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/pages/MemorizedTaskPanel.h"
#include "assistants/collaboration/wizards/MemorizedTasksWizard.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int kTasks = 2000;
constexpr int kRepetitions = 5;
constexpr QSize kShownSize(628, 600);
char const kMember[] = "jo";

// The member's checklist of 2,000 records on a scratch Marlobase2.
class Setup
{
public:
  Setup()
  {
    // The scratch member is already built here, so its folder exists. The variables are set before
    // anything below is initialized, so that whatever looks them up finds the scratch folder and
    // not the user's own settings.
    for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
      setenv(variable, scratch.folder.c_str(), 1);
    initEmbeddedImages();
    SmartManager::Initialize();
    session.connect(scratch.config.c_str(), false, nullptr);
    xcptref<SmartObject> const checklist(new SmartObject());
    // Every record goes in under the same child name, "Task"; the load benchmark later expects all
    // 2,000 to be there.
    for (int i = 0; i < kTasks; ++i)
      modify(checklist)->addChild("Task", record(i));
    MemorizedTasksWizard::SaveCollection(session, kMember, path, checklist);
    // The benchmarks read the checklist back through path, so this local tree is finished with
    // once it is saved.
    modify(checklist)->shatter();
    project = new WorkflowProject();
  }

  ~Setup()
  {
    // This runs before any member is destroyed, so the session is still there while the project is
    // shattered.
    modify(project)->shatter();
    cleanupEmbeddedImages();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // The declaration order matters: the server is up before session exists, and as members are
  // destroyed in reverse, session is gone before the server is stopped and the folder removed.
  Marlobase2Scratch scratch{"MemorizedTaskChecklistBench"};
  SmartManager session;
  SmartPath const path = MemorizedTasksWizard::ChecklistPathFor(kMember);
  xcptref<WorkflowProject> project;

private:
  // Builds one entry: an outer object with the name as "TaskName" and the workflow task as its
  // child "Task". The name is stored in both, so record(7) has "Memorized task 7" outside and
  // again as the name of the inner task.
  static xcptref<SmartObject> record(int i)
  {
    std::string const name = "Memorized task " + std::to_string(i);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name.c_str());
    modify(task)->setDescription(("Instructions for <b>" + name + "</b>").c_str());
    xcptref<SmartObject> const made(new SmartObject());
    modify(made)->setValue("TaskName", name.c_str());
    modify(made)->addChild("Task", xcptref<SmartObject>(task));
    return made;
  }
};

// The benchmarks use this pointer without a check, so it must be filled before the first of them
// runs and stay so until the last is done.
std::unique_ptr<Setup> shared;
QStringList gNames;

void LoadChecklistIntoPage(benchmark::State& state)
{
  // The assistant's copy of the stored checklist, read once: the page's load is what is timed.
  xcptref<SmartObject> const checklist =
    MemorizedTasksWizard::CloneSmartRefOption(shared->session, kMember, shared->path);
  for (auto _ : state) {
    // Building and showing the empty page is left out of the time; the clock runs from handing
    // over the list to the end of the event pass.
    state.PauseTiming();
    auto page = std::make_unique<MemorizedTaskPanel>(shared->project, "Memorized Task");
    showAt(*page, kShownSize);
    state.ResumeTiming();
    page->setMemorizedTaskList(checklist);
    // repaint draws at once instead of queueing a paint, and processEvents then handles what is
    // still pending, so work the page put off is timed too.
    page->taskListView()->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    // A page that dropped rows would look fast, so a wrong count turns the run into an error.
    if (page->taskListView()->childCount() != kTasks)
      state.SkipWithError("not every task was listed");
    // The page is destroyed while the clock stands still, so tearing down its rows does not count.
    page.reset();
    state.ResumeTiming();
  }
  modify(checklist)->shatter();
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

void FillQTreeWidget(benchmark::State& state)
{
  // Fetched once before the loop, so loading the picture is not charged to the tree.
  QPixmap const unticked = QtMIMEfactory::GetPixmap("checkbox.png");
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(1);
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    QList<QTreeWidgetItem*> items;
    items.reserve(gNames.size());
    for (QString const& name : gNames) {
      auto* const item = new QTreeWidgetItem(QStringList{name});
      item->setIcon(0, unticked);
      items.append(item);
    }
    // The tree takes ownership of the items here, so tree.reset() frees them. Adding them in one
    // call and sorting once avoids placing each row separately.
    tree->addTopLevelItems(items);
    tree->sortItems(0, Qt::AscendingOrder);
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

// The page's full list, as the assistant saves it on leaving the page.
xcptref<SmartObject> memorizedCollection()
{
  MemorizedTaskPanel page(shared->project, "Memorized Task");
  xcptref<SmartObject> const checklist =
    MemorizedTasksWizard::CloneSmartRefOption(shared->session, kMember, shared->path);
  page.setMemorizedTaskList(checklist);
  // The checklist is shattered before the page is asked for its collection, so this relies on the
  // page having taken over what it needs from it.
  modify(checklist)->shatter();
  xcptref<SmartObject> const collection(new SmartObject());
  page.buildMemorizedTaskCollection(collection);
  // The collection outlives the local page, and the caller has to shatter it.
  return collection;
}

void SaveChecklist(benchmark::State& state)
{
  xcptref<SmartObject> const collection = memorizedCollection();
  // The collection is made before the loop, so only the saving is timed. Each pass writes to the
  // path that Setup already filled, so replacing the stored checklist is part of the cost.
  for (auto _ : state)
    MemorizedTasksWizard::SaveCollection(shared->session, kMember, shared->path, collection);
  modify(collection)->shatter();
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

void SetDeepCopy(benchmark::State& state)
{
  xcptref<SmartObject> const collection = memorizedCollection();
  int round = 0;
  for (auto _ : state) {
    std::string const path = "MemorizedTaskChecklistBench~copy" + std::to_string(round++);
    // The clone is made inside the timed loop and counts towards the reference; the source
    // collection stays whole for the next pass.
    shared->session.set(path.c_str(), collection->deepClone(true));
  }
  modify(collection)->shatter();
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

// The names as the page shows them, for the reference.
void readNames()
{
  // Reading through a page gives the tree the very texts and order that the page displays. The
  // names are appended to gNames, so it has to be empty beforehand or they would be listed twice.
  MemorizedTaskPanel page(shared->project, "Memorized Task");
  xcptref<SmartObject> const checklist =
    MemorizedTasksWizard::CloneSmartRefOption(shared->session, kMember, shared->path);
  page.setMemorizedTaskList(checklist);
  modify(checklist)->shatter();
  for (LegacyListViewItem* row = page.taskListView()->firstChild(); row; row = row->nextSibling())
    gNames << row->text(0);
}

// One iteration per repetition gives five separate timings of a single full pass for each
// benchmark.
BENCHMARK(LoadChecklistIntoPage)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(SaveChecklist)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(SetDeepCopy)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  // The second and third strings of each entry must match the registered benchmark names; renaming
  // a function means changing them here too.
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"2,000 memorized tasks loaded into the page against QTreeWidget (>= 0.3)", "LoadChecklistIntoPage",
      "FillQTreeWidget"},
     {"SaveCollection of 2,000 memorized tasks against SmartManager::set (>= 0.3)", "SaveChecklist", "SetDeepCopy"}},
    readNames, [] { gNames.clear(); });
}
