// The resource tree rebuilt from the resource cache: 2,000 member rows (20 departments of 60
// members, 100 groups of 8 members drawn from them, all shared), every department open and a
// member selected in every department, against a plain QTreeWidget emptied and filled with the
// same rows, texts and pictures, opened and selected again; both offscreen and shown, each rebuild
// running until the rows are laid out and painted. The cache comes once beforehand through its own
// refresh, from an export of the tree the resource centre sends.
#include "bench/BenchSession.h"
#include "bench/ListingDispatcher.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "resources/ResourceTreeView.h"
#include "session/Dispatch.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"

#include <QApplication>
#include <QHash>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kDepartments = 20;
constexpr int kMembersPerDepartment = 60;
constexpr int kGroupsPerDepartment = 5;
constexpr int kMembersPerGroup = 8;
constexpr int kMemberRows = kDepartments * (kMembersPerDepartment + kGroupsPerDepartment * kMembersPerGroup);
constexpr int kRepetitions = 5;

class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

QString departmentName(int department)
{
  return QStringLiteral("Department %1").arg(department, 2, 10, QLatin1Char('0'));
}

QString contactID(int department, int member)
{
  return QStringLiteral("c%1_%2").arg(department).arg(member);
}

// The tree the resource centre sends: contacts, departments with members and groups.
std::string exportedOffice()
{
  xcptref<SmartObject> const root(new SmartObject());
  xcptref<SmartObject>::WriteAccess const write(root);
  for (int department = 0; department < kDepartments; ++department) {
    QByteArray const name = departmentName(department).toUtf8();
    write->setValue(("Your Departments~" + name).constData(), contactID(department, 0).toUtf8().constData());
    for (int member = 0; member < kMembersPerDepartment; ++member) {
      QByteArray const id = contactID(department, member).toUtf8();
      xcptref<Contact> const contact(new Contact());
      modify(contact)->setFirstName(QStringLiteral("First%1").arg(member).toUtf8().constData());
      modify(contact)->setLastName(QStringLiteral("Last%1 %2").arg(department).arg(member).toUtf8().constData());
      modify(contact)->setMember(id.constData());
      write->setNode(("Contacts~" + id).constData(), xcptref<SmartObject>(contact));
      write->setNode(("Your Departments~" + name + "~Resources~" + id).constData(), new SmartObject());
    }
    for (int group = 0; group < kGroupsPerDepartment; ++group)
      for (int member = 0; member < kMembersPerGroup; ++member)
        write->setNode(("Your Departments~" + name + "~Groups~Team " + QByteArray::number(group) + "~" +
                        contactID(department, group * kMembersPerGroup + member).toUtf8())
                         .constData(),
                       new SmartObject());
  }
  XString text;
  write->exportTo(text);
  return text.getConst();
}

class Setup
{
public:
  Setup()
  {
    SmartManager& session = bench.session;
    ProgramDatabase::use(&session);
    Outbox::InitializePrimary(session, BenchSession::kMember, BenchSession::kPassword);
    ResourceCache::InitializePrimary(session, BenchSession::kMember);
    ListingDispatcher dispatcher(session, exportedOffice());
    Dispatch const dispatch("GetResourcesMessage", xcptref<Message>(), dispatcher, session);
    GetResourcesMessage::MgetResourcesCB.execute(&dispatch);
    xcptref<SmartObject> const yours = ResourceCache::Get().getYourDepartments();
    if (!yours || yours->getNumChildren() != kDepartments)
      throw std::runtime_error("the resource cache did not take the listed office");
  }

  ~Setup()
  {
    ResourceCache::DestroyPrimary();
    Outbox::Destroy();
    ProgramDatabase::use(nullptr);
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  BenchSession bench{"ResourceTreeBench"};
};

std::unique_ptr<Setup> shared;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(360, 700);

// The rows of the view below the top rows, and the selected ones.
std::pair<int, int> countRows(ResourceTreeView& view)
{
  int rows = 0;
  int selected = 0;
  for (LegacyListViewItem* row = view.firstChild(); row; row = SmartListViewItem::NextInTree(row)) {
    auto* const item = dynamic_cast<ResourceTreeViewItem*>(row);
    if (item && item->getType() <= ResourceTreeViewItem::kOfficeWideGroupMember)
      ++rows;
    selected += row->isSelected() ? 1 : 0;
  }
  return {rows, selected};
}

void RebuildResourceTree(benchmark::State& state)
{
  ResourceTreeView view;
  view.addColumn(QStringLiteral("Name"), 200);
  view.addColumn(QStringLiteral("Manager"), 120);
  view.setSelectionMode(LegacyListView::Extended);
  view.updateTreeView();
  showAt(view, kShownSize);
  for (LegacyListViewItem* department = view.getYourDepartmentsItem()->firstChild(); department;
       department = department->nextSibling()) {
    department->setOpen(true);
    LegacyListViewItem* member = department->firstChild();
    while (member && member->childCount() > 0)
      member = member->nextSibling();
    if (member)
      view.setSelected(member, true);
  }
  QApplication::processEvents();
  for (auto _ : state) {
    view.updateTreeView();
    view.viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    auto const [rows, selected] = countRows(view);
    state.ResumeTiming();
    if (rows != kMemberRows || selected != kDepartments) {
      state.SkipWithError("the tree lost rows or the selection");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kMemberRows);
}

// The same rows in a plain QTreeWidget: emptied, filled, opened and selected again.
void FillQTreeWidget(benchmark::State& state)
{
  QIcon const folder(QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
  QIcon const departmentIcon(QtMIMEfactory::GetPixmap(QStringLiteral("department.png")));
  QIcon const groupIcon(QtMIMEfactory::GetPixmap(QStringLiteral("group.png")));
  QIcon const member(SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"))));
  QTreeWidget tree;
  tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Manager")});
  tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
  showAt(tree, kShownSize);
  auto memberName = [](int department, int index) {
    return QStringLiteral("Last%1 %2, First%2").arg(department).arg(index);
  };
  auto fill = [&] {
    auto* const yours = new QTreeWidgetItem(QStringList{QStringLiteral("Your Departments")});
    yours->setIcon(0, folder);
    for (int department = 0; department < kDepartments; ++department) {
      auto* const row = new QTreeWidgetItem(yours, QStringList{departmentName(department), memberName(department, 0)});
      row->setIcon(0, departmentIcon);
      for (int group = 0; group < kGroupsPerDepartment; ++group) {
        auto* const groupRow = new QTreeWidgetItem(row, QStringList{QStringLiteral("Team %1").arg(group)});
        groupRow->setIcon(0, groupIcon);
        for (int i = 0; i < kMembersPerGroup; ++i)
          (new QTreeWidgetItem(groupRow, QStringList{memberName(department, group * kMembersPerGroup + i)}))
            ->setIcon(0, member);
      }
      for (int i = 0; i < kMembersPerDepartment; ++i)
        (new QTreeWidgetItem(row, QStringList{memberName(department, i)}))->setIcon(0, member);
    }
    auto* const groups = new QTreeWidgetItem(QStringList{QStringLiteral("Office Wide Groups")});
    groups->setIcon(0, folder);
    tree.addTopLevelItems({groups, yours});
    groups->setExpanded(true);
    yours->setExpanded(true);
    for (int department = 0; department < kDepartments; ++department)
      yours->child(department)->setExpanded(true);
  };
  fill();
  QApplication::processEvents();
  for (auto _ : state) {
    // What the snapshot keeps: the selected rows by path.
    QHash<QString, bool> selected;
    for (QTreeWidgetItem* row : tree.selectedItems())
      selected.insert(row->parent()->text(0) + QLatin1Char('~') + row->text(0), true);
    tree.clear();
    fill();
    QTreeWidgetItem* const yours = tree.topLevelItem(1);
    for (int department = 0; department < yours->childCount(); ++department) {
      QTreeWidgetItem* const row = yours->child(department);
      for (int i = 0; i < row->childCount(); ++i)
        if (selected.contains(row->text(0) + QLatin1Char('~') + row->child(i)->text(0)))
          row->child(i)->setSelected(true);
    }
    tree.viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kMemberRows);
}

BENCHMARK(RebuildResourceTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"resource tree rebuild of 2,000 members against QTreeWidget (>= 0.3)", "RebuildResourceTree",
      "FillQTreeWidget"}});
}
