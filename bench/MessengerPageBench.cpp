// The messenger page's two lists over a real Marlobase2: the In/Out board refilled from a buddy list
// of 2,000 buddies with 200 of them selected (refreshInOutBoard), and the alias list refilled from
// 1,000 aliases (refreshAliasList), each against a plain QTreeWidget filled with the same rows (and
// the same rows selected); all offscreen, each fill running until the rows are laid out and painted.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "skillsets/messenger/MessengerDlg.h"
#include "skillsets/messenger/MessengerSkill.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "messenger/BuddiesListView.h"
#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>
#include <string>

namespace
{
constexpr int kBuddies = 2000;
constexpr int kSelectedBuddies = 200;
constexpr int kAliases = 1000;
constexpr int kRepetitions = 5;
char const kMember[] = "bench";

// The skill set reads the program's database.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

class BenchSkill : public MessengerSkill
{
public:
  void free() { delete this; }
};

// The member's buddies and aliases, the messenger tab showing them, and the texts of its rows.
class Page
{
public:
  Page() : server("MessengerPageBench")
  {
    SmartManager::Initialize();
    session.connect(server.config.c_str(), false, nullptr);
    ProgramDatabase::use(&session);
    CreateBenchMember(session, kMember);
    MemberProfile::SetMemberName(session, kMember, true);
    MemberProfile::SetMemberPassword(session, kMember, "bench", true);
    // No service answers: the outbox and the dispatcher stay off-line.
    ServerComm::OverrideRemoteServerPort("127.0.0.1:1");
    {
      SmartTransaction making(session);
      xcptref<SmartObject> const list = Buddy::GetBuddyList(session, kMember);
      for (int i = 0; i < kBuddies; ++i) {
        xcptref<BuddyStatus> const record(new BuddyStatus());
        modify(record)->setStatus(BuddyStatus::Status(i % 8));
        modify(list)->addChild(buddyName(i).c_str(), xcptref<Buddy>(new Buddy(record)));
      }
      xcptref<Aliases> const aliases(Aliases::GetAliasesFor(kMember, session));
      xcptref<Aliases>::WriteAccess const write(aliases);
      for (int i = 0; i < kAliases; ++i)
        write->updateAlias(("team" + std::to_string(i)).c_str(), ("buddy0001,buddy0002,buddy" + std::to_string(i)).c_str());
    }
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    window.resize(900, 600);
    window.show();
    skill = new BenchSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
    tabs->setCurrentWidget(page);
    page->mTabs->setCurrentWidget(page->mContactsTab);
    page->mContactsTabs->setCurrentWidget(page->mInOutTab);
    XStringList selected;
    for (int i = 0; i < kBuddies; i += kBuddies / kSelectedBuddies)
      selected.addLast(buddyName(i).c_str());
    page->refreshInOutBoard();
    page->mInOutList->selectItemsWithSmartNames(selected, false);
    QApplication::processEvents();
    boardRows = rowsOf(page->mInOutList, boardSelected);
    page->refreshAliasList();
    QList<int> none;
    aliasRows = rowsOf(page->mAliasList, none);
  }

  ~Page()
  {
    delete page;
    skill->free();
    Dispatcher::Destroy();
    ProgramDatabase::use(nullptr);
  }

  static std::string buddyName(int i)
  {
    char name[16];
    std::snprintf(name, sizeof name, "buddy%04d", i);
    return name;
  }

  // Every row's texts, in order, and the numbers of the selected rows.
  static QList<QStringList> rowsOf(LegacyListView* view, QList<int>& selected)
  {
    QList<QStringList> rows;
    int number = 0;
    for (LegacyListViewItem* row = view->firstChild(); row; row = row->nextSibling(), ++number) {
      QStringList texts;
      for (int column = 0; column < view->columns(); ++column)
        texts << row->text(column);
      rows << texts;
      if (row->isSelected())
        selected << number;
    }
    return rows;
  }

  Marlobase2Scratch server;
  SmartManager session;
  QMainWindow window;
  QTabWidget* tabs = nullptr;
  BenchSkill* skill = nullptr;
  MessengerDlg* page = nullptr;
  QList<QStringList> boardRows;
  QList<int> boardSelected;
  QList<QStringList> aliasRows;
};

std::unique_ptr<Page> gPage;

Page& page()
{
  if (!gPage)
    gPage = std::make_unique<Page>();
  return *gPage;
}

template <class Refill>
void Measure(benchmark::State& state, LegacyListView* view, int rows, Refill refill)
{
  for (auto _ : state) {
    refill();
    view->viewport()->repaint();
    QApplication::processEvents();
  }
  if (view->childCount() != rows)
    state.SkipWithError("the list lacks rows");
  state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}

void FillTree(benchmark::State& state, QList<QStringList> const& rows, QList<int> const& selected)
{
  QTreeWidget tree;
  tree.setColumnCount(rows.isEmpty() ? 1 : int(rows.first().size()));
  tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree.resize(700, 500);
  tree.show();
  QApplication::processEvents();
  for (auto _ : state) {
    tree.clear();
    QList<QTreeWidgetItem*> items;
    for (QStringList const& texts : rows)
      items << new QTreeWidgetItem(&tree, texts);
    for (int number : selected)
      items.at(number)->setSelected(true);
    tree.viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * rows.size());
}

void RefreshInOutBoard(benchmark::State& state)
{
  Page& shown = page();
  Measure(state, shown.page->mInOutList, kBuddies, [&] { shown.page->refreshInOutBoard(); });
}

void FillBoardTree(benchmark::State& state)
{
  FillTree(state, page().boardRows, page().boardSelected);
}

void RefreshAliasList(benchmark::State& state)
{
  Page& shown = page();
  Measure(state, shown.page->mAliasList, kAliases, [&] { shown.page->refreshAliasList(); });
}

void FillAliasTree(benchmark::State& state)
{
  FillTree(state, page().aliasRows, QList<int>());
}

BENCHMARK(RefreshInOutBoard)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillBoardTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(RefreshAliasList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillAliasTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  page();
  int const result = RunAndCompare(
    argc, argv,
    {{"refreshInOutBoard of 2,000 buddies against QTreeWidget (>= 0.3)", "RefreshInOutBoard", "FillBoardTree"},
     {"refreshAliasList of 1,000 aliases against QTreeWidget (>= 0.3)", "RefreshAliasList", "FillAliasTree"}});
  gPage.reset();
  return result;
}
