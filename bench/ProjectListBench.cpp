// Filling the project list with 10,000 project summaries (1,000 projects with nine sub-projects
// each, two padlocks on every tenth) until laid out and painted, and sorting it by "Due Date",
// against a plain QTreeWidget filled with the same five texts, state icon and padlock image per row
// and sorted by text; both offscreen and shown. The summaries lie in a scratch Marlobase2, as the
// workflow inbox keeps its project tree; the list is filled from that tree as CopyFromToList fills
// it (PopulateList after a clear).
//
// The Projects panel over the same 10,000 projects, which the workflow inbox took from a master
// project bundle as it takes the centre's (through a dispatch whose session the master answers):
// its refresh keeping 100 selected rows and 200 closed ones, against the QTreeWidget fill, and its
// update of 100 projects that changed in the bundle, against that refresh.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectsPanel.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QApplication>
#include <QTreeWidget>
#include <QUrlQuery>

#include <fstream>
#include <memory>
#include <sstream>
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
constexpr char kDepartment[] = "Sales";
constexpr int kSelectedRows = 100;
constexpr int kClosedRows = 200;
constexpr int kChangedProjects = 100;
// The bundle keeps fewer revisions than that (more ask for the whole bundle), so the changes come
// in two deliveries, as two refresh messages would bring them.
constexpr int kChangesPerDelivery = kChangedProjects / 2;

// The member's dispatcher whose session is answered by the master project bundle, as the
// workflow centre answers "getProjectSummaries": the revisions since the copy's, or the step of
// the whole bundle asked for.
class MasterBundleDispatcher : public Dispatcher
{
public:
  MasterBundleDispatcher(SmartManager& db, xcptref<SmartObject> master)
    : Dispatcher(db, BenchSession::kMember, BenchSession::kPassword), master(std::move(master))
  {
  }

  void callServerFunction(char const* query, XString& answer) override
  {
    QUrlQuery const asked(QString::fromUtf8(query));
    QByteArray const since = asked.queryItemValue("lastRevision", QUrl::FullyDecoded).toUtf8();
    QByteArray const step = asked.queryItemValue("step", QUrl::FullyDecoded).toUtf8();
    XString const path = SyncedBundle::ExportRevisions(master, since.constData(), step.constData(), nullptr);
    std::ifstream in(path.getConst(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    FileFP::DeleteDiskFile(path);
    answer = text.str().c_str();
  }

private:
  xcptref<SmartObject> master;
};

// The member jo on a scratch Marlobase2 with the tree of 10,000 project summaries.
class Setup
{
public:
  Setup()
  {
    VedureraZeraruvInbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
    {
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
      makeMaster();
    }
    deliver();
    xcptref<SmartObject> const taken = VedureraZeraruvInbox::Get().getProjectSummaries();
    if (!taken || taken->getNumChildren() != uint32_t(kProjects))
      throw std::runtime_error("the inbox did not take the master project bundle");
  }

  ~Setup()
  {
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VedureraZeraruvInbox::Destroy();
  }

  // The inbox takes in what changed in the master since its copy.
  void deliver()
  {
    xcptref<Message> message;
    {
      SmartTransaction making(bench.session);
      xcptref<UpdateProjectBundleMessage> const update(new UpdateProjectBundleMessage());
      modify(update)->setValue(UpdateProjectBundleMessage::kDepartment, kDepartment);
      modify(update)->setValue(UpdateProjectBundleMessage::kPrjStatus, ProjectBundle::kActive);
      message = xcptref<Message>(update);
    }
    MasterBundleDispatcher dispatcher(bench.session, xcptref<SmartObject>(master));
    Dispatch const dispatch("UpdateProjectBundleMessage", message, dispatcher, bench.session);
    VedureraZeraruvInbox::Get().updateProjectBundle(&dispatch);
  }

  // Changes kChangesPerDelivery projects of the master, others each round, and appends their
  // identifiers to changed; returns the new name they carry.
  std::string reviseMaster(XStringList& changed)
  {
    static int round = 0;
    ++round;
    std::string const name = "Revised " + std::to_string(round);
    SmartTransaction changing(bench.session);
    for (int change = 0; change < kChangesPerDelivery; ++change) {
      XString const id(uint32_t(((round * kChangesPerDelivery + change) * 97) % kProjects + 1), false);
      xcptref<SmartObject> const project = modify(master)->getBundledChildWithNameNoFail(id.getConst());
      modify(project)->setValue(ProjectSummary::kProjectName, name.c_str());
      modify(project)->setValue(ProjectSummary::kPercentComplete, double(round % 101));
      modify(master)->recordRevision(project);
      changed.addLast(id.getConst());
    }
    return name;
  }

  // The panel as the workflow page holds it, shown, having listed the inbox's projects once.
  ProjectsPanel* makePanel()
  {
    host = std::make_unique<QWidget>();
    host->resize(1000, 600);
    ProjectsPanel::AddProjectsPanel(host.get(), VedureraZeraruvInbox::Get());
    host->show();
    QApplication::processEvents();
    auto* const panel = host->findChild<ProjectsPanel*>();
    panel->updateProjectList(false);
    return panel;
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  BenchSession bench{"ProjectListBench"};
  xcptref<SmartObject> tree;
  xcptref<SyncedBundle> master;
  std::unique_ptr<QWidget> host;

private:
  // The bundle of the same projects, the sub-projects naming their parents.
  void makeMaster()
  {
    bench.session.set("MasterProjects", xcptref<SmartObject>(new ProjectBundle()));
    master = SyncedBundle::From(bench.session.getObject("MasterProjects"));
    for (int id = 1; id <= kProjects; ++id) {
      XString const name(uint32_t(id), false);
      xcptref<SmartObject> const project = modify(master)->getBundledChildWithNameNoFail(name.getConst());
      describe(project, id);
      if (int const below = (id - 1) % (kChildren + 1); below != 0)
        modify(project)->setValue(ProjectSummary::kParentProjectID, uint32_t(id - below));
      modify(master)->recordRevision(project);
    }
  }

  static xcptref<SmartObject> summary(int id)
  {
    xcptref<SmartObject> const made(new ProjectSummary());
    describe(made, id);
    return made;
  }

  static void describe(xcptref<SmartObject> const& made, int id)
  {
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

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(1000, 600);

std::unique_ptr<ProjectListView> makeList()
{
  auto list = std::make_unique<ProjectListView>();
  for (char const* title : kColumns)
    list->addColumn(title, 120);
  showAt(*list, kShownSize);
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
  showAt(*tree, kShownSize);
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

// How many top-level rows are selected and how many closed.
struct Marks
{
  int selected = 0;
  int closed = 0;
  bool operator==(Marks const&) const = default;
};

Marks marksOf(ProjectListView& list)
{
  Marks marks;
  for (LegacyListViewItem* top = list.firstChild(); top; top = top->nextSibling()) {
    marks.selected += top->isSelected() ? 1 : 0;
    marks.closed += top->isOpen() ? 0 : 1;
  }
  return marks;
}

// Selects every tenth project with its sub-projects and closes two others of every ten.
void markRows(ProjectListView& list)
{
  list.clearSelection();
  int index = 0;
  for (LegacyListViewItem* top = list.firstChild(); top; top = top->nextSibling(), ++index) {
    if (index % 10 == 0)
      list.setSelected(top, true);
    else if (index % 5 == 2)
      top->setOpen(false);
  }
}

// A new panel listing the inbox's projects, with the rows marked; throws when the marks did not take.
ProjectsPanel* markedPanel()
{
  ProjectsPanel* const panel = shared->makePanel();
  markRows(*panel->mProjectList);
  paint(*panel->mProjectList);
  if (marksOf(*panel->mProjectList) != Marks{kSelectedRows, kClosedRows})
    throw std::runtime_error("the panel did not take the selected and closed rows");
  return panel;
}

void RefreshProjectsPanel(benchmark::State& state)
{
  ProjectsPanel* const panel = markedPanel();
  ProjectListView& list = *panel->mProjectList;
  for (auto _ : state) {
    panel->updateProjectList(false);
    paint(list);
    state.PauseTiming();
    bool const kept = list.childCount() == kParents && marksOf(list) == Marks{kSelectedRows, kClosedRows};
    state.ResumeTiming();
    if (!kept) {
      state.SkipWithError("the refresh did not keep every project, the selection and the closed rows");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kProjects);
}

void UpdateChangedProjects(benchmark::State& state)
{
  ProjectsPanel* const panel = markedPanel();
  ProjectListView& list = *panel->mProjectList;
  for (auto _ : state) {
    // The centre's changes reach the inbox outside the timing, as they do on the dispatcher's task.
    state.PauseTiming();
    XStringList changed;
    std::string newName;
    for (int delivery = 0; delivery < kChangedProjects / kChangesPerDelivery; ++delivery) {
      newName = shared->reviseMaster(changed);
      shared->deliver();
    }
    state.ResumeTiming();
    panel->updateProjectListItems(changed);
    paint(list);
    state.PauseTiming();
    LegacyListViewItem* const last = list.getItemWithID(changed.getAtIndex(changed.getLength() - 1));
    bool const shown = changed.getLength() == uint32_t(kChangedProjects) && last &&
                       last->text(0) == QString::fromStdString(newName) &&
                       marksOf(list) == Marks{kSelectedRows, kClosedRows};
    state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the update did not show the changed projects in the marked list");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kChangedProjects);
}

BENCHMARK(FillProjectList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(SortProjectListByDueDate)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
BENCHMARK(SortQTreeWidgetByText)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
BENCHMARK(RefreshProjectsPanel)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
BENCHMARK(UpdateChangedProjects)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"The project list filled with 10,000 summaries against QTreeWidget (>= 0.25)", "FillProjectList",
      "FillQTreeWidget"},
     {"The project list sorted by due date against QTreeWidget sorted by text (>= 0.2)", "SortProjectListByDueDate",
      "SortQTreeWidgetByText"},
     {"The projects panel refreshed keeping 100 selected and 200 closed rows against QTreeWidget (>= 0.2)",
      "RefreshProjectsPanel", "FillQTreeWidget"},
     {"The projects panel updating 100 changed projects against its refresh (>= 20)", "UpdateChangedProjects",
      "RefreshProjectsPanel"}},
    readRows, [] { gRows.clear(); });
}
