// Filling the project list with 10,000 project summaries (1,000 projects with nine sub-projects
// each, two padlocks on every tenth) until laid out and painted, and sorting it by "Due Date",
// against a plain QTreeWidget filled with the same five texts, state icon and padlock image per row
// and sorted by text; both offscreen and shown. The summaries lie in a scratch Marlobase2, as the
// workflow inbox keeps its project tree; the list is filled from that tree as CopyFromToList fills
// it (PopulateList after a clear).
#include "bench/BenchSession.h"
#include "bench/SpeedRatio.h"
#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "utility/PTime.h"
#include "workflow/projects/ProjectListView.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kParents = 1000;
constexpr int kChildren = 9;
constexpr int kProjects = kParents * (kChildren + 1);
constexpr int kRepetitions = 5;
char const* const kColumns[] = {"Project Name", "Security", "Due Date", "Percent Complete", "Primary Contact"};
constexpr int kDueDateColumn = 2;

// The member jo on a scratch Marlobase2 with the tree of 10,000 project summaries.
class Setup
{
public:
  Setup()
  {
    VedureraZeraruvInbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
    SmartTransaction making(bench.session);
    tree = xcptref<SmartObject>(new SmartObject());
    modify(bench.session.getRoot())->addChild("ProjectListBench", tree);
    int id = 1;
    for (int parent = 0; parent < kParents; ++parent) {
      xcptref<SmartObject> const top = summary(id++);
      modify(tree)->addChild(XString(uint32_t(id - 1), false), top);
      for (int child = 0; child < kChildren; ++child) {
        modify(top)->addChild(XString(uint32_t(id), false), summary(id));
        ++id;
      }
    }
  }

  ~Setup() { VedureraZeraruvInbox::Destroy(); }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  BenchSession bench{"ProjectListBench"};
  xcptref<SmartObject> tree;

private:
  static xcptref<SmartObject> summary(int id)
  {
    xcptref<SmartObject> const made(new ProjectSummary());
    xcptref<SmartObject>::WriteAccess const s(made);
    s->setValue(ProjectSummary::kProjectID, uint32_t(id));
    s->setValue(ProjectSummary::kProjectName, ("Project " + std::to_string(id)).c_str());
    PTime due;
    due.setDateTime(uint32_t(20300101 + (id * 7919) % 1200), 90000);
    if (id % 13 != 0)
      s->setValue(ProjectSummary::kDueDate, int64_t(due.getUTC()));
    s->setValue(ProjectSummary::kPercentComplete, double(id % 101));
    s->setValue(ProjectSummary::kStatus, int32_t(id % 4));
    s->setValue(ProjectSummary::kPrimaryFirstName, "Pat");
    s->setValue(ProjectSummary::kPrimaryLastName, "Lee");
    if (id % 10 == 0)
      s->setValue(ProjectSummary::kPadlocks, "1,2");
    return made;
  }
};

std::unique_ptr<Setup> shared;

// The rows as the project list shows them, for the reference: a parent's row then its children's.
struct Row
{
  QStringList texts;
  QPixmap state;
  QPixmap padlocks;
  QList<Row> children;
};
QList<Row> gRows;

template <typename View>
void show(View& view)
{
  view.resize(1000, 600);
  view.show();
  QApplication::processEvents();
}

std::unique_ptr<ProjectListView> makeList()
{
  auto list = std::make_unique<ProjectListView>();
  for (char const* title : kColumns)
    list->addColumn(title, 120);
  show(*list);
  return list;
}

void fill(ProjectListView& list)
{
  list.clear();
  ProjectListView::PopulateList(shared->tree, &list, VedureraZeraruvInbox::Get(), nullptr);
}

void paint(QAbstractScrollArea& view)
{
  view.viewport()->repaint();
  QApplication::processEvents();
}

QTreeWidgetItem* referenceItem(Row const& row)
{
  auto* const item = new QTreeWidgetItem(row.texts);
  item->setIcon(0, row.state);
  item->setIcon(1, row.padlocks);
  return item;
}

std::unique_ptr<QTreeWidget> referenceTree()
{
  auto tree = std::make_unique<QTreeWidget>();
  tree->setColumnCount(int(std::size(kColumns)));
  show(*tree);
  return tree;
}

void fillReference(QTreeWidget& tree)
{
  QList<QTreeWidgetItem*> items;
  items.reserve(gRows.size());
  for (Row const& row : gRows) {
    QTreeWidgetItem* const item = referenceItem(row);
    for (Row const& child : row.children)
      item->addChild(referenceItem(child));
    items.append(item);
  }
  tree.addTopLevelItems(items);
  tree.expandAll();
}

void FillProjectList(benchmark::State& state)
{
  std::unique_ptr<ProjectListView> const list = makeList();
  for (auto _ : state) {
    // Emptied outside the timing, as the reference's tree is deleted outside it.
    state.PauseTiming();
    list->clear();
    QApplication::processEvents();
    state.ResumeTiming();
    fill(*list);
    paint(*list);
    if (list->childCount() != kParents) {
      state.SkipWithError("not every project was listed");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kProjects);
}

void FillQTreeWidget(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QTreeWidget> tree = referenceTree();
    state.ResumeTiming();
    fillReference(*tree);
    paint(*tree);
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kProjects);
}

void SortProjectListByDueDate(benchmark::State& state)
{
  std::unique_ptr<ProjectListView> const list = makeList();
  fill(*list);
  paint(*list);
  bool ascending = true;
  for (auto _ : state) {
    list->setSorting(kDueDateColumn, ascending);
    list->sort();
    paint(*list);
    ascending = !ascending;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kProjects);
}

void SortQTreeWidgetByText(benchmark::State& state)
{
  std::unique_ptr<QTreeWidget> const tree = referenceTree();
  fillReference(*tree);
  paint(*tree);
  bool ascending = true;
  for (auto _ : state) {
    tree->sortItems(kDueDateColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    paint(*tree);
    ascending = !ascending;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kProjects);
}

Row rowOf(LegacyListViewItem* item, int columns)
{
  Row row;
  for (int column = 0; column < columns; ++column)
    row.texts << item->text(column);
  row.state = item->pixmap(0) ? *item->pixmap(0) : QPixmap();
  row.padlocks = item->pixmap(1) ? *item->pixmap(1) : QPixmap();
  return row;
}

// Lists the summaries once and keeps each row's texts and images, in the tree's order.
void readRows()
{
  std::unique_ptr<ProjectListView> const list = makeList();
  fill(*list);
  int id = 1;
  for (int parent = 0; parent < kParents; ++parent) {
    LegacyListViewItem* const top = list->getItemWithID(std::to_string(id++).c_str());
    if (!top)
      throw std::runtime_error("the list did not list every project");
    Row row = rowOf(top, list->columns());
    for (int child = 0; child < kChildren; ++child) {
      LegacyListViewItem* const below = list->getItemWithID(std::to_string(id++).c_str());
      if (!below || below->parent() != top)
        throw std::runtime_error("the list did not list every sub-project under its parent");
      row.children.append(rowOf(below, list->columns()));
    }
    gRows.append(row);
  }
}

BENCHMARK(FillProjectList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(SortProjectListByDueDate)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
BENCHMARK(SortQTreeWidgetByText)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  shared = std::make_unique<Setup>();
  readRows();
  int const result = RunAndCompare(
    argc, argv,
    {{"The project list filled with 10,000 summaries against QTreeWidget (>= 0.25)", "FillProjectList",
      "FillQTreeWidget"},
     {"The project list sorted by due date against QTreeWidget sorted by text (>= 0.2)", "SortProjectListByDueDate",
      "SortQTreeWidgetByText"}});
  gRows.clear();
  shared.reset();
  return result;
}
