// The template tree filled with departments, vendors, folders and templates (CopyDeptsFrom then
// CopyVendorsFrom) from a library of 1,000 templates of 20 departments and 5 vendors, folders three
// deep, against a plain QTreeWidget filled with the same texts and icons by a plain walk of the
// same objects; both offscreen, shown, each run ending when the rows are painted. Goal: at least
// 0.5 of the reference. Also the template overview of a 300-task template (addProject). The
// library lies in a scratch Marlobase2, taken in by the workflow inbox as from the service.
#include "bench/BenchSession.h"
#include "bench/ListingDispatcher.h"
#include "bench/ShownView.h"
#include "bench/SpeedRatio.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "session/Dispatch.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/templates/TemplateListView.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
// Setup builds the template library as objects, exports it to text and lets the inbox take that
// text in through the callback of UpdateProjectTemplatesMessage. FillTemplateTree and
// FillQTreeWidget then both read the library from the inbox, so they show the same objects.
// AddProjectOverview does not touch the library: it uses a project and a task list that Setup
// makes separately. All three reach their data through the global shared, which main fills after
// creating the application and empties before the application ends.
constexpr int kDepartments = 20;
constexpr int kVendors = 5;
// With 4 innermost folders for each of the 25 owners this makes 25 * 4 * 10 = 1,000 templates, the
// number named in the title that main passes on.
constexpr int kTemplatesPerFolder = 10;
constexpr int kTasks = 300;
constexpr int kRepetitions = 5;

// Adds an empty object under the given name and returns it, so that calls can be nested to build a
// path.
xcptref<SmartObject> child(xcptref<SmartObject> const& parent, std::string const& name)
{
  xcptref<SmartObject> const made(new SmartObject());
  modify(parent)->addChild(name.c_str(), made);
  return made;
}

// Each owner: two folders of two sub-folders of one sub-sub-folder, each of those holding ten
// templates, every seventh shared: 40 templates an owner.
void addOwner(xcptref<SmartObject> const& branch, std::string const& name, int& number)
{
  // The counter is passed by reference and runs on from owner to owner, so names stay unique in
  // the whole library: Department 0 gets T0 to T39, and Vendor 0 starts at T800.
  xcptref<SmartObject> const folders = child(child(branch, name), "Folders");
  for (int top = 0; top < 2; ++top)
    for (int sub = 0; sub < 2; ++sub) {
      // Read from the inside out, this gives for example Folder 0, Sub 1, Forms below the owner's
      // Folders object.
      xcptref<SmartObject> const deepest =
        child(child(child(folders, "Folder " + std::to_string(top)), "Sub " + std::to_string(sub)), "Forms");
      for (int i = 0; i < kTemplatesPerFolder; ++i, ++number) {
        xcptref<ProjectSummary> const summary(new ProjectSummary());
        modify(summary)->setValue(ProjectSummary::kProjectName, ("Template " + std::to_string(number)).c_str());
        // True for 0, 7, 14 up to 994, so 143 of the 1,000 templates are shared. The others get no
        // status value at all.
        if (number % 7 == 0)
          modify(summary)->setValue(ProjectSummary::kStatus, uint8_t(ProjectSummary::kSharedBit));
        modify(deepest)->addChild(("T" + std::to_string(number)).c_str(), summary);
      }
    }
}

// The two branches are named by the same constants with which FillQTreeWidget looks them up later.
// The return value is a std::string of its own, so it outlasts the local XString.
std::string exportedLibrary()
{
  xcptref<SmartObject> const root(new SmartObject());
  int number = 0;
  xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
  for (int i = 0; i < kDepartments; ++i)
    addOwner(departments, "Department " + std::to_string(i), number);
  xcptref<SmartObject> const vendors = child(root, DeptListView::kVendors);
  for (int i = 0; i < kVendors; ++i)
    addOwner(vendors, "Vendor " + std::to_string(i), number);
  XString text;
  root->exportTo(text);
  return text.getConst();
}

class Setup
{
public:
  Setup()
  {
    SmartManager& session = bench.session;
    VedureraZeraruvInbox::InitializePrimary(session, BenchSession::kMember, BenchSession::kPassword);
    std::string listing;
    {
      // The block ends the transaction before the callback is run below.
      SmartTransaction making(session);
      listing = exportedLibrary();
    }
    ListingDispatcher dispatcher(session, listing);
    Dispatch const dispatch("UpdateProjectTemplatesMessage", xcptref<Message>(), dispatcher, session);
    // Calls the callback directly, with an empty message reference in the Dispatch. The library is
    // expected in the inbox as soon as this returns, which the next check relies on.
    UpdateProjectTemplatesMessage::MretrieveProjectTemplatesCB.execute(&dispatch);
    if (!VedureraZeraruvInbox::Get().getProjectTemplates())
      throw std::runtime_error("the inbox did not take the template library");
    makeProject();
  }

  // The rows of the task list refer to the project's tasks, so the list goes first. The inbox
  // follows while the session inside bench still exists, since members are destroyed only after
  // this body.
  ~Setup()
  {
    tasks.reset();
    VedureraZeraruvInbox::Destroy();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // Declared first so that it outlives the project and the task list, which are destroyed before
  // it.
  BenchSession bench{"TemplateTreeBench"};
  xcptref<WorkflowProject> project;
  std::unique_ptr<TaskListView> tasks;

private:
  // 300 tasks, each with two actions, listed in a task list as the details panel lists them.
  void makeProject()
  {
    SmartTransaction making(bench.session);
    project = new WorkflowProject();
    modify(project)->setProjectName("Audit");
    // This list is not shown here; it only serves as an argument to addProject.
    tasks = std::make_unique<TaskListView>();
    tasks->addColumn("Task Name");
    tasks->addColumn("Status");
    QPixmap const status = QtMIMEfactory::GetPixmap("assignedTask.png");
    // The row made last, passed on so that the next one follows it; null for the first row.
    SmartListViewItem* last = nullptr;
    for (int i = 0; i < kTasks; ++i) {
      xcptref<WorkflowTask> const task(new WorkflowTask());
      modify(task)->setTaskName(("Task " + std::to_string(i)).c_str());
      // Chains the tasks: task 5 names "4", which is the child name its predecessor gets below.
      // Task 0 has no predecessor and gets no value, so there are 299 links.
      if (i > 0)
        modify(task)->setValue(WorkflowTask::kDependencies, std::to_string(i - 1).c_str());
      xcptref<SmartObject> const actions = modify(task)->getChildWithNameNoFail(WorkflowTask::kActions, nullptr);
      for (uint8_t type : {Action::kDelivery, Action::kClose}) {
        xcptref<Action> const action(new Action());
        modify(action)->setActionType(type);
        // Adding the type gives the two actions of a task different names under the same parent.
        modify(actions)->addChild(std::to_string(20070300 + type).c_str(), action);
      }
      modify(project)->addChild(std::to_string(i).c_str(), task);
      auto* const row = new SmartListViewItem(tasks.get(), last);
      row->setText(0, QString::fromUtf8(("Task " + std::to_string(i)).c_str()));
      row->setPixmap(1, status);
      row->setObjectRef(task);
      last = row;
    }
  }
};

// Filled by main before the benchmarks run, since AddProjectOverview dereferences it without a
// check.
std::unique_ptr<Setup> shared;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(400, 600);

void FillTemplateTree(benchmark::State& state)
{
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn("Templates");
  showAt(view, kShownSize);
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  for (auto _ : state) {
    // The view is not emptied between the iterations, so these calls have to replace the items of
    // the round before, not add to them.
    TemplateListView::CopyDeptsFrom(inbox, &view, true);
    TemplateListView::CopyVendorsFrom(inbox, &view, true);
    view.viewport()->repaint();
    QApplication::processEvents();
  }
  int templates = 0;
  // Counts after the timing and through all levels, because the templates lie several folders
  // deep. Expected are (20 + 5) * 4 * 10 = 1,000; a refill that added to the old items would
  // exceed this and void the result.
  for (LegacyListViewItem* item = view.firstChild(); item; item = SmartListViewItem::NextInTree(item))
    templates += TemplateListView::IsTemplateItem(item) ? 1 : 0;
  if (templates != (kDepartments + kVendors) * 4 * kTemplatesPerFolder)
    state.SkipWithError("not every template was listed");
}

// The reference: the same items by a plain walk, "ProjectName" telling templates from folders.
void addPlainChildren(xcptref<SmartObject> const& folder, QTreeWidgetItem* parent, QIcon const& folderIcon,
                      QIcon const& templateIcon, QIcon const& sharedIcon)
{
  // The loop header has no step because next() both returns the entry and moves on, filling in the
  // name on the way.
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const entry = it.next(&name);
    // The folders of the library are plain objects without this value, so the default "" marks
    // them. A template with an empty project name would be walked as a folder.
    XString const projectName = entry->getXString(ProjectSummary::kProjectName, "");
    auto* const item = new QTreeWidgetItem(parent);
    if (projectName.isEmpty()) {
      item->setText(0, QString::fromUtf8(name.getConst()));
      item->setIcon(0, folderIcon);
      // Takes effect only because the item already hangs in the tree through its parent;
      // QTreeWidgetItem ignores it otherwise.
      item->setExpanded(true);
      addPlainChildren(entry, item, folderIcon, templateIcon, sharedIcon);
    } else {
      item->setText(0, QString::fromUtf8(projectName.getConst()));
      // The type is tested first, so the conversion to ProjectSummary is reached only for entries
      // that are one.
      bool const isShared = entry->isDerivedFrom(ProjectSummary::GetType()) && xcptref<ProjectSummary>(entry)->isShared();
      item->setIcon(0, isShared ? sharedIcon : templateIcon);
    }
  }
}

void FillQTreeWidget(benchmark::State& state)
{
  // The icons are made once, before the timing starts, so the loop measures items and painting
  // rather than image loading.
  QIcon const folderIcon(QtMIMEfactory::GetPixmap("folder.png"));
  QIcon const templateIcon(QtMIMEfactory::GetPixmap("project.png"));
  QIcon const sharedIcon(SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap("project.png")));
  QIcon const departmentIcon(QtMIMEfactory::GetPixmap("department.png"));
  QIcon const vendorIcon(QtMIMEfactory::GetPixmap("group.png"));
  QTreeWidget tree;
  showAt(tree, kShownSize);
  xcptref<SmartObject> const library = VedureraZeraruvInbox::Get().getProjectTemplates();
  for (auto _ : state) {
    // Timed on purpose of comparison with the other side, which also refills a view that is still
    // full from the round before.
    tree.clear();
    for (auto [rootText, branchName, ownerIcon] :
         {std::tuple{"All Departments", VedureraZeraruv::kDepartments, departmentIcon},
          std::tuple{"All Vendors", DeptListView::kVendors, vendorIcon}}) {
      auto* const root = new QTreeWidgetItem(&tree, QStringList{QString::fromUtf8(rootText)});
      root->setIcon(0, folderIcon);
      root->setExpanded(true);
      // Both branches have to exist, as exportedLibrary makes them; the result is used without a
      // check.
      xcptref<SmartObject> const branch = library->getChildWithName(branchName);
      for (SmartIterator it = branch->getIterToFirstAbstractChild(); !it.isNull();) {
        XString name;
        xcptref<SmartObject> const owner = it.next(&name);
        auto* const item = new QTreeWidgetItem(root, QStringList{QString::fromUtf8(name.getConst())});
        item->setIcon(0, ownerIcon);
        item->setExpanded(true);
        // The Folders object itself gets no item: its children are placed directly below the
        // owner. An owner without one stays a bare item.
        if (xcptref<SmartObject> const folders = owner->getChildWithName("Folders"))
          addPlainChildren(folders, item, folderIcon, templateIcon, sharedIcon);
      }
    }
    tree.resizeColumnToContents(0);
    tree.viewport()->repaint();
    QApplication::processEvents();
  }
}

void AddProjectOverview(benchmark::State& state)
{
  TemplateOverviewListView overview(nullptr, "mOverviewList");
  overview.addColumn("Selected Template");
  showAt(overview, kShownSize);
  for (auto _ : state) {
    state.PauseTiming();
    overview.clear();
    // Finishes the work left over from clearing before the clock runs again.
    QApplication::processEvents();
    state.ResumeTiming();
    overview.addProject(shared->project, "Audit", shared->tasks.get());
    overview.viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTasks);
}

BENCHMARK(FillTemplateTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
// Not among the pairs in main, so this one is timed but not compared with a reference.
BENCHMARK(AddProjectOverview)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
  // Has to be set before the QApplication is constructed, because that is when Qt chooses its
  // platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Needs the application to exist already, since it creates a widget and a pixmap.
  shared = std::make_unique<Setup>();
  int const result = RunAndCompare(
    argc, argv,
    {{"template tree of 1,000 templates against QTreeWidget (>= 0.5)", "FillTemplateTree", "FillQTreeWidget"}});
  // The application is local to main while shared is global: without this reset the task list
  // widget would be destroyed only after the application was gone.
  shared.reset();
  return result;
}
