// Listing 10,000 task summaries in a task list of eight columns (TaskListView::PopulateList, with
// status and priority icons and highlighting) and refreshing 100 of them (updateItems), against a
// plain QTreeWidget filled with the same texts and icons and updated the same way; both offscreen
// and shown, each run ending when the rows are painted. The summaries lie in a scratch Marlobase2.
#include "bench/BenchMember.h"
#include "bench/BenchTaskSummary.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"
#include "workflow/inbox/TaskListView.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QHash>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
// The four benchmarks form two pairs: each pair does the same job once on a TaskListView and once
// on a plain QTreeWidget. Setup stores the summaries in the scratch database, and readRows then
// lists them once through the real TaskListView and keeps the resulting texts and pixmaps in
// gRows. Both reference benchmarks draw on gRows, so readRows has to run before them. Everything
// is tied together by one numbering: task i is the child named 100000 + i, the entry i of gRows
// and, where it is refreshed, a name in Setup::updated.
constexpr int kTasks = 10000;
// Has to divide kTasks evenly: the names to refresh are picked with the stride kTasks / kUpdated,
// here 100, and the item counts assume exactly this many. A value above kTasks would make the
// stride 0 and the picking loop endless.
constexpr int kUpdated = 100;
constexpr int kRepetitions = 5;
char const kMember[] = "jo";
// The position matters: column 1 (Name) carries the status icon and column 4 (Priority) the
// priority icon, and both numbers are repeated in readRows and in the reference benchmarks.
char const* const kColumns[] = {"From", "Name", "Project", "Due Date", "Priority", "Hours", "Primary Contact",
                                "Responsibility"};

class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

// The member jo on a scratch Marlobase2 with 10,000 summaries, every tenth one overdue and every
// seventh with a double-click action.
class Setup
{
public:
  Setup()
  {
    // Points the home, configuration, data, runtime and temporary folders into the scratch folder
    // before SmartManager::Initialize runs; the 1 replaces values that are already set.
    for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
      setenv(variable, scratch.folder.c_str(), 1);
    SmartManager::Initialize();
    session.connect(scratch.config.c_str(), false, nullptr);
    // Stores only the address of the session, so the destructor has to take it back before the
    // session goes.
    ProgramDatabase::use(&session);
    CreateBenchMember(session, kMember);
    MemberProfile::SetMemberName(session, kMember, true);
    VedureraZeraruvInbox::InitializePrimary(session, kMember, "s3cret");
    // Lives to the end of the constructor, so the holder object and all summaries are added within
    // one transaction.
    SmartTransaction making(session);
    summaries = xcptref<SmartObject>(new SmartObject());
    modify(session.getRoot())->addChild("TaskListBench", summaries);
    for (int i = 0; i < kTasks; ++i)
      addSummary(i);
    // Takes i = 0, 100, 200 up to 9900, which gives the 100 names 100000, 100100, 100200 up to
    // 109900.
    for (int i = 0; i < kTasks; i += kTasks / kUpdated)
      updated.addLast(std::to_string(100000 + i).c_str());
  }

  // Runs before the members are destroyed, so the inbox is taken down and the pointer cleared
  // while the session still exists.
  ~Setup()
  {
    VedureraZeraruvInbox::Destroy();
    ProgramDatabase::use(nullptr);
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // Declared first and so destroyed last: the summaries and the session are gone before the
  // scratch database is.
  Marlobase2Scratch scratch{"TaskListBench"};
  SmartManager session;
  xcptref<SmartObject> summaries;
  XStringList updated;

private:
  void addSummary(int i)
  {
    xcptref<TaskSummary> const summary(new TaskSummary());
    {
      // The inner block ends the write access before the summary is added to its parent.
      xcptref<TaskSummary>::WriteAccess const s(summary);
      SetBenchTaskValues(*s, i, ("Task " + std::to_string(i)).c_str());
    }
    // The base of 100000 keeps all names at six digits, 100000 to 109999, so their order as text
    // is also their order as numbers.
    modify(summaries)->addChild(std::to_string(100000 + i).c_str(), summary);
  }
};

// The benchmarks dereference this without a check, so it has to be filled before the first of them
// runs.
std::unique_ptr<Setup> shared;

// The rows as the task list shows them, for the reference.
struct Row
{
  QStringList texts;
  QPixmap status;
  QPixmap priority;
};
// A global lasts beyond main, but pixmaps need a living application object; hence the clearing
// step that main passes along.
QList<Row> gRows;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(1000, 600);

std::unique_ptr<TaskListView> makeList()
{
  auto list = std::make_unique<TaskListView>();
  for (char const* title : kColumns)
    list->addColumn(title, 110);
  showAt(*list, kShownSize);
  return list;
}

void PopulateTaskList(benchmark::State& state)
{
  std::unique_ptr<TaskListView> const list = makeList();
  for (auto _ : state) {
    // Emptied outside the timing, as the reference's tree is deleted outside it.
    state.PauseTiming();
    list->clear();
    // Handles the events left over from clearing while the clock stands still, so they do not
    // count towards the listing.
    QApplication::processEvents();
    state.ResumeTiming();
    TaskListView::PopulateList(shared->summaries, list.get(), VedureraZeraruvInbox::Get(), false, 0, nullptr);
    list->viewport()->repaint();
    QApplication::processEvents();
    // A listing that dropped rows would look faster than it is, so a wrong count voids the result.
    // SkipWithError does not leave the loop by itself.
    if (list->childCount() != kTasks) {
      state.SkipWithError("not every task was listed");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

void FillQTreeWidget(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(int(std::size(kColumns)));
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    fillAndPaint(*tree, gRows, [](Row const& row) {
      auto* const item = new QTreeWidgetItem(row.texts);
      item->setIcon(1, row.status);
      item->setIcon(4, row.priority);
      return item;
    });
    state.PauseTiming();
    // Deletes the tree and its items while the timing is paused; left to the end of the scope, the
    // destructor would run on the clock.
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

void UpdateTaskItems(benchmark::State& state)
{
  std::unique_ptr<TaskListView> const list = makeList();
  // Filled once, before the loop: only the refresh of the same 100 rows is timed.
  TaskListView::PopulateList(shared->summaries, list.get(), VedureraZeraruvInbox::Get(), false, 0, nullptr);
  for (auto _ : state) {
    list->updateItems(shared->updated, shared->summaries, VedureraZeraruvInbox::Get());
    list->viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kUpdated);
}

void UpdateQTreeWidgetItems(benchmark::State& state)
{
  QTreeWidget tree;
  tree.setColumnCount(int(std::size(kColumns)));
  // Finds an item by its task name without a walk through the tree. It is built before the timing
  // starts.
  QHash<QString, QTreeWidgetItem*> index;
  for (int i = 0; i < gRows.size(); ++i) {
    auto* const item = new QTreeWidgetItem(&tree, gRows[i].texts);
    index.insert(QString::number(100000 + i), item);
  }
  showAt(tree, kShownSize);
  for (auto _ : state) {
    for (uint32_t n = 0; n < shared->updated.getLength(); ++n) {
      QString const id = QString::fromUtf8(shared->updated.getAtIndex(n));
      QTreeWidgetItem* const item = index.value(id);
      // The name leads back to the row: "100100" becomes 100100 - 100000 = 100, the entry of task
      // 100. Both lookups rely on the names in updated being among the tasks listed.
      Row const& row = gRows[id.toInt() - 100000];
      for (int column = 0; column < row.texts.size(); ++column)
        item->setText(column, row.texts[column]);
      item->setIcon(1, row.status);
      item->setIcon(4, row.priority);
    }
    tree.viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kUpdated);
}

// Lists the summaries once and keeps each row's texts and icons, in the order of the children.
void readRows()
{
  std::unique_ptr<TaskListView> const list = makeList();
  TaskListView::PopulateList(shared->summaries, list.get(), VedureraZeraruvInbox::Get(), false, 0, nullptr);
  for (int i = 0; i < kTasks; ++i) {
    // Looks the row up by name rather than by position, so gRows follows the task numbers however
    // the list arranges its rows.
    LegacyListViewItem* const item = list->getItemWithID(std::to_string(100000 + i).c_str());
    if (!item)
      throw std::runtime_error("the list did not list every task");
    Row row;
    for (int column = 0; column < list->columns(); ++column)
      row.texts << item->text(column);
    // A cell without a pixmap gives null; the empty QPixmap kept instead leaves the reference cell
    // without an icon too.
    row.status = item->pixmap(1) ? *item->pixmap(1) : QPixmap();
    row.priority = item->pixmap(4) ? *item->pixmap(4) : QPixmap();
    gRows.append(row);
  }
}

BENCHMARK(PopulateTaskList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(UpdateTaskItems)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(5);
BENCHMARK(UpdateQTreeWidgetItems)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
  // The last two strings of each entry have to match the names of the registered functions, first
  // ours and then the reference.
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"PopulateList of 10,000 task summaries against QTreeWidget (>= 0.3)", "PopulateTaskList", "FillQTreeWidget"},
     {"updateItems of 100 tasks against QTreeWidget", "UpdateTaskItems", "UpdateQTreeWidgetItems"}},
    readRows, [] { gRows.clear(); });
}
