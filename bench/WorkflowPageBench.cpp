// The workflow tab's inbox fed by event 1044 over a real Marlobase2: the member's 10,000 assigned
// tasks taken by the workflow inbox from the stand-in workflow centre (over loopback HTTP) and
// listed by the page, into an empty list and in place of a full one, and then 100 of them changed
// at the centre and refreshed by name; against a plain QTreeWidget filled, emptied and refilled,
// and updated with the same rows. All offscreen, each run ending when the rows are painted; what
// the centre and the inbox do before the event is outside the timing.
//
// The centre keeps the last 100 revisions of its bundle, and a copy 100 or more revisions behind
// is sent the whole bundle, after which the page lists every task again. So the 100 changes reach
// the inbox as two polls of 50, each of which posts the event with the names of its tasks.
#include "bench/BenchSession.h"
#include "bench/BenchTaskSummary.h"
#include "bench/SpeedRatio.h"
#include "bench/ShownView.h"
#include "skillsets/workflow/VedureraZeraruvDlg.h"
#include "skillsets/workflow/VedureraZeraruvSkill.h"
#include "skillsets/workflow/WorkflowPageEvent.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyItemRef.h"
#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "session/Dispatcher.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/FileFP.h"
#include "workflow/inbox/TaskInboxPanel.h"
#include "workflow/inbox/TaskListView.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QHash>
#include <QMainWindow>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr int kTasks = 10000;
constexpr int kChanged = 100;
// Each poll stays within the revisions the centre keeps.
constexpr int kPolls = 2;
constexpr int kRepetitions = 5;

// The name of task i's summary.
XString taskID(int i)
{
  return WorkflowTask::GetTaskID(uint32_t(100000 + i));
}

class BenchSkill : public VedureraZeraruvSkill
{
public:
  void free() { delete this; }
};

// The workflow centre: the member's assigned tasks as a master bundle, answered as the service
// answers a copy of its revisions.
class Centre
{
public:
  Centre(ServiceStandIn& service, char const* config, int count)
  {
    session.connect(config, false, nullptr);
    SmartTransaction making(session);
    session.set("MasterTasks", xcptref<SmartObject>(new TaskBundle()));
    tasks = SyncedBundle::From(session.getObject("MasterTasks"));
    for (int i = 0; i < count; ++i)
      revise(i, ("Task " + std::to_string(i)).c_str());
    // The same tasks are the member's and his group's, as each case asks for one or the other.
    for (char const* function : {"getAssignedTaskSummaries", "getAvailableTaskSummaries"})
      service.on("DadavediVurara", function, [this](ServiceStandIn::Request const& request) { return answer(request); });
  }

  // A new name for poll's share of every kTasks / kChanged-th task: one revision each.
  void changeSome(int poll)
  {
    ++round;
    SmartTransaction changing(session);
    for (int n = poll; n < kChanged; n += kPolls) {
      int const i = n * (kTasks / kChanged);
      revise(i, ("Task " + std::to_string(i) + " revised " + std::to_string(round)).c_str());
    }
  }

  // Task i for the member, in a revision of its own, as a colleague gives it (on any thread).
  void give(int i)
  {
    std::lock_guard<std::mutex> const guard(answering);
    session.attach();
    SmartTransaction giving(session);
    revise(i, ("Task " + std::to_string(i)).c_str());
  }

  SmartManager session;

private:
  void revise(int i, char const* name)
  {
    xcptref<SmartObject> const task =
      modify(tasks)->getBundledChildWithNameNoFail(taskID(i).getConst());
    {
      xcptref<TaskSummary>::WriteAccess const s{xcptref<TaskSummary>(task)};
      SetBenchTaskValues(*s, i, name);
    }
    modify(tasks)->recordRevision(task);
  }

  ServiceStandIn::Answer answer(ServiceStandIn::Request const& request)
  {
    std::lock_guard<std::mutex> const guard(answering);
    session.attach();
    XString const path = SyncedBundle::ExportRevisions(tasks, request.param("lastRevision").c_str(),
                                                       request.param("step").c_str(), nullptr);
    std::ifstream in(path.getConst(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    FileFP::DeleteDiskFile(path);
    return ServiceStandIn::Answer::text(text.str());
  }

  xcptref<SyncedBundle> tasks;
  std::mutex answering;
  int round = 0;
};

// The stand-in centre, jo signed in against it, and the workflow tab in a main window.
class Page
{
public:
  explicit Page(int count) : centre{service, member.scratch.config.c_str(), count}
  {
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    skill = new BenchSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
    tabs->setCurrentWidget(page);
    showAt(window, QSize(1000, 640));
  }

  ~Page()
  {
    delete page;
    skill->free();
    Dispatcher::Destroy();
    VedureraZeraruvInbox::Destroy();
  }

  Page(Page const&) = delete;
  Page& operator=(Page const&) = delete;

  TaskListView* list() { return page->getTaskInboxPanel()->getTaskList(); }

  // The inbox takes the centre's revisions; its callback posts 1044 to the page.
  static void takeRevisions() { VedureraZeraruvInbox::Get().updateAssignedTaskBundle(nullptr); }
  // The same as the tasks of the member's group; its callback posts 1045.
  static void takeGroupRevisions() { VedureraZeraruvInbox::Get().updateAvailableBundle(nullptr, "Probate"); }

  // Handles what was posted to the page and paints the list.
  void deliver()
  {
    QCoreApplication::sendPostedEvents(page);
    list()->viewport()->repaint();
    QApplication::processEvents();
  }

  ServiceStandIn service;
  BenchSession member{"WorkflowPageBench", service.address().c_str()};
  Centre centre;
  QMainWindow window;
  QTabWidget* tabs = nullptr;
  BenchSkill* skill = nullptr;
  VedureraZeraruvDlg* page = nullptr;
};

std::unique_ptr<Page> shared;

// The rows as the page lists them, by task number, for the reference.
struct Row
{
  QStringList texts;
  QList<QPixmap> icons;
};
QList<Row> gRows;

void setIcons(QTreeWidgetItem* item, Row const& row)
{
  for (int column = 0; column < row.icons.size(); ++column)
    if (!row.icons[column].isNull())
      item->setIcon(column, row.icons[column]);
}

void readRows()
{
  for (int i = 0; i < kTasks; ++i) {
    LegacyListViewItem* const item = shared->list()->getItemWithID(taskID(i).getConst());
    if (!item)
      throw std::runtime_error("the page did not list every task");
    Row row;
    for (int column = 0; column < shared->list()->columns(); ++column) {
      row.texts << item->text(column);
      row.icons << (item->pixmap(column) ? *item->pixmap(column) : QPixmap());
    }
    gRows.append(row);
  }
}

void prepare()
{
  Page::takeRevisions();
  shared->deliver();
  readRows();
}

// The reference shown as the page's list is.
std::unique_ptr<QTreeWidget> makeTree()
{
  auto tree = std::make_unique<QTreeWidget>();
  tree->setColumnCount(int(gRows.first().texts.size()));
  showAt(*tree, shared->list()->size());
  return tree;
}

QTreeWidgetItem* referenceItem(Row const& row)
{
  auto* const item = new QTreeWidgetItem(row.texts);
  setIcons(item, row);
  return item;
}

// Event 1044 without names, each run into an emptied list (emptied outside the timing, as the
// reference's tree is made outside it) or on the full one, where every row goes and comes again
// (as after a full transfer).
void ListEveryTask(benchmark::State& state, bool intoEmptyList)
{
  for (auto _ : state) {
    state.PauseTiming();
    if (intoEmptyList)
      shared->list()->clear();
    else if (!shared->list()->currentItem())
      shared->list()->setCurrentItem(shared->list()->firstChild());
    QApplication::processEvents();
    QCoreApplication::postEvent(shared->page, new LegacyCustomEvent(WorkflowPageEvent::AssignedTasksChanged));
    state.ResumeTiming();
    shared->deliver();
    if (shared->list()->childCount() != kTasks) {
      state.SkipWithError("not every task was listed");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

void AssignedTasksIntoInbox(benchmark::State& state)
{
  ListEveryTask(state, true);
}

void AssignedTasksReplacingTheInbox(benchmark::State& state)
{
  ListEveryTask(state, false);
}

void FillQTreeWidget(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QTreeWidget> tree = makeTree();
    state.ResumeTiming();
    fillAndPaint(*tree, gRows, referenceItem);
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

void RefillQTreeWidget(benchmark::State& state)
{
  std::unique_ptr<QTreeWidget> const tree = makeTree();
  fillAndPaint(*tree, gRows, referenceItem);
  for (auto _ : state) {
    state.PauseTiming();
    tree->setCurrentItem(tree->topLevelItem(0));
    state.ResumeTiming();
    tree->clear();
    fillAndPaint(*tree, gRows, referenceItem);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

bool showsRevised(int i)
{
  LegacyListViewItem* const row = shared->list()->getItemWithID(taskID(i).getConst());
  for (int column = 0; row && column < shared->list()->columns(); ++column)
    if (row->text(column).contains(QLatin1String("revised")))
      return true;
  return false;
}

void ChangedTasksInInbox(benchmark::State& state)
{
  // A row no change touches stays the same row when the page refreshes by name.
  LegacyItemRef const untouched(shared->list()->getItemWithID(taskID(1).getConst()));
  for (auto _ : state) {
    state.PauseTiming();
    for (int poll = 0; poll < kPolls; ++poll) {
      shared->centre.changeSome(poll);
      Page::takeRevisions();
    }
    state.ResumeTiming();
    shared->deliver();
  }
  if (shared->list()->childCount() != kTasks || !showsRevised(0) || !showsRevised(kTasks - kTasks / kChanged))
    state.SkipWithError("the changed tasks were not shown");
  else if (!untouched)
    state.SkipWithError("the page listed every task again instead of the changed ones");
  state.SetItemsProcessed(int64_t(state.iterations()) * kChanged);
}

void UpdateQTreeWidgetItems(benchmark::State& state)
{
  std::unique_ptr<QTreeWidget> const tree = makeTree();
  QHash<int, QTreeWidgetItem*> index;
  for (int i = 0; i < gRows.size(); ++i) {
    auto* const item = new QTreeWidgetItem(tree.get(), gRows[i].texts);
    setIcons(item, gRows[i]);
    index.insert(i, item);
  }
  QApplication::processEvents();
  // Every cell of a changed row is set again, the task's name to a new text, as the page does.
  int const nameColumn = int(gRows.first().texts.indexOf(QStringLiteral("Task 0")));
  int round = 0;
  for (auto _ : state) {
    QString const revised = QStringLiteral(" revised %1").arg(++round);
    for (int i = 0; i < kTasks; i += kTasks / kChanged) {
      QTreeWidgetItem* const item = index.value(i);
      Row const& row = gRows[i];
      for (int column = 0; column < row.texts.size(); ++column)
        item->setText(column, column == nameColumn ? row.texts[column] + revised : row.texts[column]);
      setIcons(item, row);
    }
    tree->viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kChanged);
}


// A firm's Inbox at two sizes, each in a page of its own before the shared one is made, filled in
// two ways: the centre's whole bundle taken at once (a first start), and the tasks given one by one,
// each taken by a poll of its own (as the centre tells the member of each new task); and the Group
// Inbox, in front, filled with a group's tasks given one by one. The inbox
// polls on a thread of its own, as the program's outbox worker does, while the window's thread
// handles what comes and paints the list. Measured: the time from the first request to every row
// shown, the window's longest pause meanwhile (a timer ticking every 2 ms) and, for the whole
// bundle, the heap that stays per row once they are shown (the growth from the smaller size to the
// larger, per added row). Task by task the stand-in centre in this process makes its own copy of
// each task meanwhile, so the heap's growth is printed but holds no goal.
constexpr int kFirmSizes[] = {200, 2000};
constexpr double kMostGrowth = 12.0;
constexpr double kMostPauseSeconds = 0.1;
constexpr double kMostBytesPerRow = 2048.0;
// Each size is measured this many times: a run of 200 tasks takes a quarter of a second, which the
// rest of the machine can stretch by a good part.
constexpr int kFirmRuns = 5;

enum class Filling
{
  Whole,
  TaskByTask,
  GroupTaskByTask
};
constexpr Filling kFillings[] = {Filling::Whole, Filling::TaskByTask, Filling::GroupTaskByTask};
constexpr char const* kFillingNames[] = {"the whole bundle at once", "task by task", "the Group Inbox, task by task"};

struct FirmInbox
{
  double seconds = 0;
  double longestPause = 0;
  double heapGrowth = 0;
  bool listed = false;
  // Of several runs: the best time (the least disturbed by the rest of the machine), the longest
  // pause, and the first run's heap (later runs find memory the earlier ones gave back).
  void keepBestOf(FirmInbox const& other)
  {
    seconds = std::min(seconds, other.seconds);
    longestPause = std::max(longestPause, other.longestPause);
    listed = listed && other.listed;
  }
};
// By filling, then size.
FirmInbox gFirm[std::size(kFillings)][std::size(kFirmSizes)];

// The largest gap between the ticks of a timer on the window's thread while it runs.
class WindowPauses
{
public:
  WindowPauses()
  {
    ticks.setInterval(2);
    QObject::connect(&ticks, &QTimer::timeout, [this] { tick(); });
    ticks.start();
    since.start();
  }
  double longest() const { return double(longestNs) / 1e9; }

private:
  void tick()
  {
    qint64 const now = since.nsecsElapsed();
    longestNs = std::max(longestNs, now - lastNs);
    lastNs = now;
  }

  QTimer ticks;
  QElapsedTimer since;
  qint64 lastNs = 0;
  qint64 longestNs = 0;
};

size_t heapInUse()
{
  return mallinfo2().uordblks;
}

// The environment's folders, which a page's session points into its scratch folder, as they were,
// for the next page's scratch folder.
class KeptFolders
{
public:
  KeptFolders()
  {
    for (char const* variable : kVariables)
      kept.emplace_back(variable, std::getenv(variable) ? std::optional<std::string>(std::getenv(variable)) : std::nullopt);
  }
  ~KeptFolders()
  {
    for (auto const& [variable, value] : kept)
      value ? setenv(variable, value->c_str(), 1) : unsetenv(variable);
  }
  KeptFolders(KeptFolders const&) = delete;
  KeptFolders& operator=(KeptFolders const&) = delete;

private:
  static constexpr char const* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
  std::vector<std::pair<char const*, std::optional<std::string>>> kept;
};

FirmInbox measureFirmInbox(int count, Filling filling)
{
  FirmInbox measured;
  KeptFolders const folders;
  Page page(filling == Filling::Whole ? count : 0);
  bool const group = filling == Filling::GroupTaskByTask;
  if (group)
    page.page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kGroupInboxTab);
  TaskListView* const list = group ? page.page->AvailableTasksListView : page.list();
  QApplication::processEvents();
  size_t const heapBefore = heapInUse();
  std::atomic<bool> taken{false};
  QElapsedTimer timer;
  timer.start();
  {
    WindowPauses const pauses;
    std::thread taking([&] {
      page.member.session.attach();
      if (filling == Filling::Whole) {
        Page::takeRevisions();
      } else {
        for (int i = 0; i < count; ++i) {
          page.centre.give(i);
          group ? Page::takeGroupRevisions() : Page::takeRevisions();
        }
      }
      page.member.session.detach();
      taken = true;
    });
    // Five minutes at most.
    while ((!taken || list->childCount() < count) && timer.elapsed() < 300000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    list->viewport()->repaint();
    measured.seconds = double(timer.nsecsElapsed()) / 1e9;
    taking.join();
    QApplication::processEvents();
    measured.longestPause = pauses.longest();
  }
  measured.listed = list->childCount() == count;
  measured.heapGrowth = double(heapInUse()) - double(heapBefore);
  return measured;
}

double bytesPerRow(Filling filling)
{
  FirmInbox const(&sizes)[std::size(kFirmSizes)] = gFirm[int(filling)];
  return (sizes[1].heapGrowth - sizes[0].heapGrowth) / (kFirmSizes[1] - kFirmSizes[0]);
}

// Range 0: the filling; range 1: the size.
void AFirmsInbox(benchmark::State& state)
{
  auto const filling = Filling(state.range(0));
  size_t const size = size_t(state.range(1));
  FirmInbox const& measured = gFirm[int(filling)][size];
  for (auto _ : state)
    state.SetIterationTime(measured.seconds);
  state.counters["rows"] = kFirmSizes[size];
  state.counters["longest_pause_ms"] = measured.longestPause * 1000;
  if (!measured.listed)
    state.SkipWithError("the Inbox did not list every task");
  else if (measured.longestPause >= kMostPauseSeconds)
    state.SkipWithError("the window paused 100 ms or longer");
  else if (size > 0 && filling == Filling::Whole && bytesPerRow(filling) > kMostBytesPerRow)
    state.SkipWithError("a row kept more than 2 KB");
  else if (size > 0 && measured.seconds > kMostGrowth * gFirm[int(filling)][0].seconds)
    state.SkipWithError("2,000 tasks took more than 12 times as long as 200");
}

BENCHMARK(AFirmsInbox)->ArgsProduct({{0, 1, 2}, {0, 1}})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AssignedTasksIntoInbox)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(AssignedTasksReplacingTheInbox)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(RefillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(ChangedTasksInInbox)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
BENCHMARK(UpdateQTreeWidgetItems)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The first page of the process pays once what any first window does (its fonts, icons and
  // styles loaded): one page filled before, not counted.
  measureFirmInbox(kFirmSizes[0], Filling::Whole);
  for (Filling const filling : kFillings) {
    FirmInbox(&sizes)[std::size(kFirmSizes)] = gFirm[int(filling)];
    for (size_t size = 0; size < std::size(kFirmSizes); ++size) {
      sizes[size] = measureFirmInbox(kFirmSizes[size], filling);
      for (int run = 1; run < kFirmRuns; ++run)
        sizes[size].keepBestOf(measureFirmInbox(kFirmSizes[size], filling));
      std::printf("a firm's Inbox of %d tasks, %s: rows shown in %.3f s, longest pause %.1f ms\n", kFirmSizes[size],
                  kFillingNames[int(filling)], sizes[size].seconds, sizes[size].longestPause * 1000);
    }
    std::printf("a firm's Inbox, %s: 2,000 tasks took %.1f times as long as 200 (goal at most %.0f), the heap grew "
                "%.0f bytes per row (goal at most %.0f for the whole bundle)\n",
                kFillingNames[int(filling)], sizes[1].seconds / sizes[0].seconds, kMostGrowth, bytesPerRow(filling),
                kMostBytesPerRow);
  }
  shared = std::make_unique<Page>(kTasks);
  prepare();
  int const result = RunAndCompare(
    argc, argv,
    {{"event 1044 with 10,000 assigned tasks against QTreeWidget (>= 0.3)", "AssignedTasksIntoInbox",
      "FillQTreeWidget"},
     {"event 1044 replacing a full inbox of 10,000 against QTreeWidget", "AssignedTasksReplacingTheInbox",
      "RefillQTreeWidget"},
     {"event 1044 with 100 changed tasks against QTreeWidget (>= 0.3)", "ChangedTasksInInbox",
      "UpdateQTreeWidgetItems"}});
  gRows.clear();
  shared.reset();
  return result;
}
