// The "Document Search" window's loading of an answer of 5,000 hits, 1,000 in each of its five
// lists (documents, contact notes, e-mail messages, projects, tasks), until laid out and painted,
// against five plain QTreeWidgets filled with the same texts; both offscreen and shown. The hits
// lie in a scratch Marlobase2 as the find request hands them over; the window removes each branch
// it replaces, so every run gets a fresh copy, made outside the timing.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "controls/LegacyListViewItem.h"
#include "utility/Buffer.h"
#include "documents/window/DigitalFileTreeView.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "session/Message.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/requests/FastFindPanel.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kPerArea = 1000;
constexpr int kHits = 5 * kPerArea;
constexpr int kRepetitions = 5;

class BenchPanel : public FastFindPanel
{
public:
  using FastFindPanel::loadResults;
  std::vector<LegacyListView*> lists() const
  {
    return {mDigitalItemList, mContactNoteList, mEmailList, mProjectList, mTaskList};
  }
};

xcptref<SmartObject> hit(int area, int n)
{
  std::string const name = "hit " + std::to_string(n);
  xcptref<SmartObject> made;
  switch (area) {
  case 0:
  case 1:
    made = xcptref<SmartObject>(new DigitalItem());
    modify(made)->setValue(DigitalItem::kFiler, "jo");
    modify(made)->setValue(DigitalItem::kSize, uint64_t(1000 + n));
    modify(made)->setValue(DigitalItem::kModified, uint32_t(1700000000 + n));
    break;
  case 2:
    made = xcptref<SmartObject>(new DigitalMessage());
    modify(made)->setValue(DigitalItem::kMIMEtype, DigitalMessage::kMIMEdigitalMessage);
    modify(made)->setValue(Message::kSubject, name.c_str());
    modify(made)->setValue(Message::kFrom, "ann@example.com");
    modify(made)->setValue(Message::kTo, "jo@example.com");
    break;
  case 3:
    made = xcptref<SmartObject>(new ProjectSummary());
    modify(made)->setValue(ProjectSummary::kProjectID, uint32_t(n + 1));
    modify(made)->setValue(ProjectSummary::kProjectName, name.c_str());
    modify(made)->setValue(ProjectSummary::kPercentComplete, double(n % 101));
    break;
  default: {
    xcptref<TaskSummary> const task(new TaskSummary());
    modify(task)->setValue(TaskSummary::kTaskID, uint32_t(n + 1));
    modify(task)->setTaskName(name.c_str());
    modify(task)->setProjectName("Audit");
    modify(task)->setValue(TaskSummary::kStatus, WorkflowTask::kAssigned);
    made = xcptref<SmartObject>(task);
  }
  }
  modify(made)->setName(area == 4 ? WorkflowTask::GetTaskID(uint32_t(n + 1)).getConst() : name.c_str());
  if (area < 3)
    modify(made)->setValue(DigitalItem::kOriginalLocation, ("c7:Reports~" + name).c_str());
  return made;
}

// The member jo on a scratch Marlobase2 with its outbox (offline) and workflow inbox.
class Setup
{
public:
  Setup()
  {
    VedureraZeraruvInbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
    Outbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
  }
  ~Setup()
  {
    Outbox::Destroy();
    VedureraZeraruvInbox::Destroy();
  }

  // A new branch of hits, as the find request hands it over.
  xcptref<SmartObject> branch()
  {
    static char const* const kAreas[] = {"DigitalItems", "ContactNotes", "Emails", "Projects", "Tasks"};
    SmartTransaction making(bench.session);
    xcptref<SmartObject> const made(new SmartObject());
    for (int area = 0; area < 5; ++area) {
      xcptref<SmartObject> const list(new SmartObject());
      for (int n = 0; n < kPerArea; ++n) {
        xcptref<SmartObject> const found = hit(area, n);
        Buffer name;
        found->getName(name);
        modify(list)->addChild(name.getConst(), found);
      }
      modify(made)->addChild(kAreas[area], list);
    }
    return made;
  }

  BenchSession bench{"FastFindBench"};
};

std::unique_ptr<Setup> shared;
// The texts of every row of the five lists, as the window shows them.
std::vector<std::vector<QStringList>> gRows;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(900, 900);

void paint(QWidget& window)
{
  window.repaint();
  QApplication::processEvents();
}

void load(BenchPanel& panel)
{
  SmartEvent event(FastFindPanel::kResultsEvent);
  event.setObjectRef(shared->branch());
  panel.loadResults(&event);
}

void LoadResults(benchmark::State& state)
{
  BenchPanel panel;
  for (LegacyListView* list : panel.lists())
    list->show();
  showAt(panel, kShownSize);
  for (auto _ : state) {
    state.PauseTiming();
    SmartEvent event(FastFindPanel::kResultsEvent);
    event.setObjectRef(shared->branch());
    state.ResumeTiming();
    panel.loadResults(&event);
    paint(panel);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kHits);
}

void FillQTreeWidgets(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<QWidget>();
    std::vector<QTreeWidget*> trees;
    for (std::vector<QStringList> const& rows : gRows) {
      auto* const tree = new QTreeWidget(window.get());
      tree->setColumnCount(rows.empty() ? 1 : int(rows.front().size()));
      trees.push_back(tree);
    }
    showAt(*window, kShownSize);
    state.ResumeTiming();
    for (size_t list = 0; list < gRows.size(); ++list) {
      QList<QTreeWidgetItem*> items;
      items.reserve(qsizetype(gRows[list].size()));
      for (QStringList const& texts : gRows[list])
        items.append(new QTreeWidgetItem(texts));
      trees[list]->addTopLevelItems(items);
    }
    paint(*window);
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kHits);
}

// Loads the answer once and keeps the texts of each list's rows.
void readRows()
{
  BenchPanel panel;
  for (LegacyListView* list : panel.lists())
    list->show();
  load(panel);
  for (LegacyListView* list : panel.lists()) {
    std::vector<QStringList> rows;
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow()) {
      QStringList texts;
      for (int column = 0; column < list->columns(); ++column)
        texts << row->text(column);
      rows.push_back(texts);
    }
    if (int(rows.size()) != kPerArea)
      throw std::runtime_error(list->objectName().toStdString() + " listed " + std::to_string(rows.size()) +
                               " of its hits");
    gRows.push_back(rows);
  }
}

BENCHMARK(LoadResults)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidgets)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"The search window's 5,000 hits against five QTreeWidgets (>= 0.3)", "LoadResults", "FillQTreeWidgets"}},
    readRows, [] { gRows.clear(); });
}
