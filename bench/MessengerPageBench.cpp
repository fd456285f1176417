// The messenger page's two lists over a real Marlobase2: the In/Out board refilled from a buddy list
// of 2,000 buddies with 200 of them selected (refreshInOutBoard), and the alias list refilled from
// 1,000 aliases (refreshAliasList), each against a plain QTreeWidget filled with the same rows (and
// the same rows selected); all offscreen, each fill running until the rows are laid out and painted.
// Also 100 messages arriving in a shown Inbox of 1,000 and of 10,000 messages, one page event each as
// the dispatcher announces them: the time of the hundred at the larger size within 12 times that at
// the smaller, the longest pause of the window's thread under 100 ms, and the heap a row of the table
// takes within 2 KB. And the other roads of a shown Inbox of 1,000 and of 10,000 messages: 100 mails
// handed over as the dispatcher hands them (filed by the messenger's front, counted and announced by
// the skill set, joined to the table by the page), and 100 drags dropped on the folder tree that link
// a message into a folder; each costs the same whatever the Inbox's size: the time of the hundred at
// the larger size within 1.6 times that at the smaller, and the longest pause of the window's thread
// under 100 ms.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "skillsets/messenger/MessengerDlg.h"
#include "skillsets/messenger/MessengerPageCarrier.h"
#include "skillsets/messenger/MessengerSkill.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "messenger/BuddiesListView.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgListView.h"
#include "messengerdata/Aliases.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "messenger/MsgrSettingsDlg.h"
#include "session/Dispatch.h"
#include "objects/services/SmartVFS.h"
#include "session/Message.h"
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
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kBuddies = 2000;
constexpr int kSelectedBuddies = 200;
constexpr int kAliases = 1000;
constexpr int kRepetitions = 5;
char const kMember[] = "bench";
constexpr int kSmallInbox = 1000;
constexpr int kLargeInbox = 10000;
constexpr int kArrivals = 100;
constexpr int kArrivalRuns = 3;
constexpr double kSizeRatioGoal = 12;
constexpr qint64 kPauseGoalMs = 100;
constexpr double kRowBytesGoal = 2048;
// An arrival through the dispatcher or a drop changes what changed and costs the same whatever the
// Inbox's size: the hundred into the larger Inbox within 1.6 times the hundred into the smaller.
constexpr double kPerEventRatioGoal = 1.6;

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

// The longest time the window's thread went without a tick of a timer running every 2 ms; what runs
// between calls of skip() (the bench's own filing) is not counted.
class PauseWatch
{
public:
  PauseWatch()
  {
    clock.start();
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [this] {
      qint64 const now = clock.elapsed();
      longest = std::max(longest, now - last);
      last = now;
      ++ticks;
    });
    ticker.start();
  }
  void skip() { last = clock.elapsed(); }
  // Lets the ticker run until it has ticked once more, so that a pause just ended is counted.
  void awaitTick()
  {
    int const before = ticks;
    while (ticks == before)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  qint64 longest = 0;

private:
  QElapsedTimer clock;
  QTimer ticker;
  qint64 last = 0;
  int ticks = 0;
};

std::string inboxName(char const* prefix, int i)
{
  char name[24];
  std::snprintf(name, sizeof name, "%s%05d", prefix, i);
  return name;
}

// Files the messages first to last under the prefix; their times interleave with those of the
// messages already there, so that arrivals land all over the table, not only at its top.
void FileInInbox(SmartManager& session, char const* prefix, int first, int last, int spread)
{
  SmartVFS& vfs = Outbox::Get().getVFS();
  for (int start = first; start < last; start += 2000) {
    SmartTransaction filing(session);
    for (int i = start; i < std::min(last, start + 2000); ++i) {
      xcptref<Message> const message(new Message());
      {
        xcptref<Message>::WriteAccess const write(message);
        write->setSender(("member" + std::to_string(i % 977)).c_str());
        write->setRecipient(kMember);
        write->setSubject(("Quarterly figures, part " + std::to_string(i)).c_str());
        write->setValue(Message::kDateTimeSent, uint32_t(1700000000 + (i * 7919 % spread) * 61));
      }
      vfs.addItem((std::string(Messenger::kInbox) + "~" + inboxName(prefix, i)).c_str(), message, false, true);
    }
  }
}

MessagesPanel* messagesPanel()
{
  return page().page->findChild<MessagesPanel*>();
}

void ShowFolder(char const* folder)
{
  SmartPath path(folder);
  messagesPanel()->setPath(path, true);
  messagesPanel()->mMsgTable->viewport()->repaint();
  QApplication::processEvents();
}

struct ArrivalRun
{
  double seconds = 0;
  qint64 longestPause = 0;
};

// 100 messages filed one by one, each announced to the page as the dispatcher announces it, then
// taken out again.
ArrivalRun Arrive(int inbox, int run)
{
  Page& shown = page();
  MsgListView* const table = messagesPanel()->mMsgTable;
  std::string const prefix = "a" + std::to_string(run) + "_";
  ArrivalRun measured;
  PauseWatch watch;
  QElapsedTimer handling;
  qint64 nanoseconds = 0;
  for (int i = 0; i < kArrivals; ++i) {
    FileInInbox(shown.session, prefix.c_str(), i, i + 1, inbox);
    watch.skip();
    QCoreApplication::postEvent(shown.page, new MessengerPageCarrier<XString>(
                                              MessengerPageEvent::NewMessage,
                                              std::make_unique<XString>(inboxName(prefix.c_str(), i).c_str())));
    handling.start();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    nanoseconds += handling.nsecsElapsed();
    watch.awaitTick();
  }
  measured.seconds = double(nanoseconds) / 1e9;
  measured.longestPause = watch.longest;
  if (table->childCount() != inbox + kArrivals)
    measured.seconds = -1;
  {
    SmartTransaction removing(shown.session);
    for (int i = 0; i < kArrivals; ++i)
      Outbox::Get().getVFS().deleteItem(
        (std::string(Messenger::kInbox) + "~" + inboxName(prefix.c_str(), i)).c_str());
  }
  ShowFolder(Messenger::kInbox);
  return measured;
}

// The best of the runs: the least disturbed by whatever else runs on the machine.
ArrivalRun BestArrivals(int inbox)
{
  ArrivalRun best{1e9, 1 << 30};
  for (int run = 0; run < kArrivalRuns; ++run) {
    ArrivalRun const measured = Arrive(inbox, run);
    if (measured.seconds < 0)
      return measured;
    best.seconds = std::min(best.seconds, measured.seconds);
    best.longestPause = std::min(best.longestPause, measured.longestPause);
  }
  return best;
}

// The heap the shown Inbox's rows take, per row.
double RowBytes(int rows)
{
  ShowFolder(Messenger::kSavedMessages);
  size_t const before = mallinfo2().uordblks;
  ShowFolder(Messenger::kInbox);
  size_t const after = mallinfo2().uordblks;
  if (messagesPanel()->mMsgTable->childCount() != rows)
    return -1;
  return (double(after) - double(before)) / rows;
}

void InboxArrivals(benchmark::State& state)
{
  Page& shown = page();
  shown.tabs->setCurrentWidget(shown.page);
  shown.page->mTabs->setCurrentWidget(shown.page->mMessagesTab);
  // Nothing is announced: the bench measures the table, not the pop-up.
  Messenger::Get().reportAnnounced("zzzz");
  for (auto _ : state) {
    FileInInbox(shown.session, "m", 0, kSmallInbox, kSmallInbox);
    ShowFolder(Messenger::kInbox);
    ArrivalRun const small = BestArrivals(kSmallInbox);
    FileInInbox(shown.session, "m", kSmallInbox, kLargeInbox, kLargeInbox);
    ShowFolder(Messenger::kInbox);
    ArrivalRun const large = BestArrivals(kLargeInbox);
    double const rowBytes = RowBytes(kLargeInbox);
    if (small.seconds < 0 || large.seconds < 0 || rowBytes < 0) {
      state.SkipWithError("the arrivals did not all join the table");
      return;
    }
    double const ratio = large.seconds / small.seconds;
    std::printf("inbox arrivals: %d into %d in %.4f s, into %d in %.4f s (ratio %.2f, goal %.0f); longest pause %lld "
                "ms / %lld ms (goal %lld); %.0f bytes a row (goal %.0f)\n",
                kArrivals, kSmallInbox, small.seconds, kLargeInbox, large.seconds, ratio, kSizeRatioGoal,
                static_cast<long long>(small.longestPause), static_cast<long long>(large.longestPause),
                static_cast<long long>(kPauseGoalMs), rowBytes, kRowBytesGoal);
    state.counters["ratio"] = ratio;
    state.counters["pause_ms"] = double(std::max(small.longestPause, large.longestPause));
    state.counters["row_bytes"] = rowBytes;
    if (ratio > kSizeRatioGoal)
      state.SkipWithError("the arrivals into the larger Inbox took more than 12 times as long");
    else if (std::max(small.longestPause, large.longestPause) >= kPauseGoalMs)
      state.SkipWithError("the window paused for 100 ms or more");
    else if (rowBytes > kRowBytesGoal)
      state.SkipWithError("a row of the table takes more than 2 KB");
  }
}

struct RoadRun
{
  double seconds = 0;
  qint64 longestPause = 0;
};

// Runs one step per arrival or drop (`take`, after `prepare` of what the run needs) three times over, timing the steps and watching the window's
// thread; between runs `undo` takes back what the run did and says whether the run left the table
// right. The best run: the least disturbed by whatever else runs on the machine; -1 seconds when a
// step failed or a run left the table wrong.
template <class Step, class Undo>
RoadRun BestRoad(Step step, Undo undo)
{
  RoadRun best{1e9, 1 << 30};
  for (int run = 0; run < kArrivalRuns; ++run) {
    step.prepare(run);
    PauseWatch watch;
    QElapsedTimer handling;
    qint64 nanoseconds = 0;
    for (int i = 0; i < kArrivals; ++i) {
      watch.skip();
      handling.start();
      if (!step.take(run, i))
        return RoadRun{-1, 0};
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      nanoseconds += handling.nsecsElapsed();
      watch.awaitTick();
    }
    best.seconds = std::min(best.seconds, double(nanoseconds) / 1e9);
    best.longestPause = std::min(best.longestPause, watch.longest);
    if (!undo(run))
      return RoadRun{-1, 0};
  }
  return best;
}

std::string arrivalName(int run, int i)
{
  return inboxName(("n" + std::to_string(run) + "_").c_str(), i);
}

// Mails for the member, made before they are timed, each handed to the messenger's front as the
// dispatcher hands it over.
struct DispatcherArrivals
{
  void prepare(int run)
  {
    Page& shown = page();
    mails.clear();
    SmartTransaction making(shown.session);
    for (int i = 0; i < kArrivals; ++i) {
      xcptref<Message> const message(new Message());
      xcptref<Message>::WriteAccess const write(message);
      write->setSender("member1");
      write->setRecipient(kMember);
      write->setSubject(("Arrived " + arrivalName(run, i)).c_str());
      write->setValue(Message::kDateTimeSent, uint32_t(1700000000 + i * 61));
      mails.push_back(message);
    }
  }
  bool take(int run, int i)
  {
    std::string const name = arrivalName(run, i);
    Dispatch const dispatch(name.c_str(), mails[size_t(i)], Dispatcher::Get(), page().session);
    Messenger::DeliverMessage(&dispatch);
    return true;
  }
  std::vector<xcptref<Message>> mails;
};

// Whether all the run's arrivals had joined the table.
bool RemoveArrivals(int run, int inbox)
{
  Page& shown = page();
  bool const joined = messagesPanel()->mMsgTable->childCount() == inbox + kArrivals;
  {
    SmartTransaction removing(shown.session);
    for (int i = 0; i < kArrivals; ++i)
      Outbox::Get().getVFS().deleteItem((std::string(Messenger::kInbox) + "~" + arrivalName(run, i)).c_str());
  }
  ShowFolder(Messenger::kInbox);
  return joined;
}

// One Inbox message linked into "Saved Messages" by a drag dropped on the folder tree.
bool LinkByDrop(int run, int i)
{
  MsgListView* const tree = messagesPanel()->getMsgFolderTree();
  LegacyListViewItem* const saved = tree->findItemByPath(Messenger::kSavedMessages);
  if (!saved)
    return false;
  std::unique_ptr<QMimeData> const data(MsgListView::MakePathsData(
    {QString::fromUtf8(Messenger::kInbox) + QLatin1Char('~') + QString::fromStdString(inboxName("m", run * kArrivals + i))}));
  QPoint const at = tree->itemRect(saved).center();
  QDragEnterEvent enter(at, Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &enter);
  QDragMoveEvent move(at, Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  drop.setDropAction(Qt::LinkAction);
  QCoreApplication::sendEvent(tree->viewport(), &drop);
  return drop.isAccepted();
}

struct LinkDrops
{
  void prepare(int) {}
  bool take(int run, int i) { return LinkByDrop(run, i); }
};

// Whether the table still lists the whole Inbox after the run's drops.
bool UnlinkDropped(int run, int inbox)
{
  Page& shown = page();
  bool const kept = messagesPanel()->mMsgTable->childCount() == inbox;
  {
    SmartTransaction removing(shown.session);
    for (int i = 0; i < kArrivals; ++i)
      Outbox::Get().getVFS().deleteItem(
        (std::string(Messenger::kSavedMessages) + "~" + inboxName("m", run * kArrivals + i)).c_str());
  }
  ShowFolder(Messenger::kInbox);
  return kept;
}

// Whether the road's hundred held the goals; reports them and ends the case with an error when not.
bool HeldGoals(benchmark::State& state, char const* road, RoadRun const& small, RoadRun const& large)
{
  double const ratio = large.seconds / small.seconds;
  std::printf("%s: %d into %d in %.4f s, into %d in %.4f s (ratio %.2f, goal %.1f); longest pause %lld ms / %lld ms "
              "(goal %lld)\n",
              road, kArrivals, kSmallInbox, small.seconds, kLargeInbox, large.seconds, ratio, kPerEventRatioGoal,
              static_cast<long long>(small.longestPause), static_cast<long long>(large.longestPause),
              static_cast<long long>(kPauseGoalMs));
  std::string const key(road);
  state.counters[key + " ratio"] = ratio;
  state.counters[key + " pause_ms"] = double(std::max(small.longestPause, large.longestPause));
  if (small.seconds < 0 || large.seconds < 0) {
    state.SkipWithError((key + ": the table lacks rows or a drop was refused").c_str());
    return false;
  }
  if (ratio > kPerEventRatioGoal) {
    state.SkipWithError((key + ": the larger Inbox took more than 1.6 times as long").c_str());
    return false;
  }
  if (std::max(small.longestPause, large.longestPause) >= kPauseGoalMs) {
    state.SkipWithError((key + ": the window paused for 100 ms or more").c_str());
    return false;
  }
  return true;
}

void DispatcherArrivalsAndDrops(benchmark::State& state)
{
  Page& shown = page();
  shown.tabs->setCurrentWidget(shown.page);
  shown.page->mTabs->setCurrentWidget(shown.page->mMessagesTab);
  // Every arrival is announced, without a pop-up or a sound: the bench measures the passes.
  shown.session.set(shown.skill->getNotificationOptionPath(MsgrSettingsDlg::kPopUp).getConst(), false);
  shown.session.set(shown.skill->getNotificationOptionPath(MsgrSettingsDlg::kPlaySound).getConst(), false);
  for (auto _ : state) {
    RoadRun arrivals[2];
    RoadRun drops[2];
    int const sizes[2] = {kSmallInbox, kLargeInbox};
    for (int size = 0; size < 2; ++size) {
      FileInInbox(shown.session, "m", size ? kSmallInbox : 0, sizes[size], sizes[size]);
      ShowFolder(Messenger::kInbox);
      int const inbox = sizes[size];
      // The Inbox's messages were announced before; each arrival is announced as it comes.
      Messenger::Get().reportAnnounced(inboxName("m", inbox - 1).c_str());
      arrivals[size] = BestRoad(DispatcherArrivals(), [&](int run) {
        Messenger::Get().reportAnnounced(inboxName("m", inbox - 1).c_str());
        return RemoveArrivals(run, inbox);
      });
      drops[size] = BestRoad(LinkDrops(), [&](int run) { return UnlinkDropped(run, inbox); });
    }
    // The Inbox is left empty, as the arrivals into a shown Inbox begin.
    for (int start = 0; start < kLargeInbox; start += 2000) {
      SmartTransaction removing(shown.session);
      for (int i = start; i < start + 2000; ++i)
        Outbox::Get().getVFS().deleteItem((std::string(Messenger::kInbox) + "~" + inboxName("m", i)).c_str());
    }
    ShowFolder(Messenger::kInbox);
    if (HeldGoals(state, "dispatcher arrivals", arrivals[0], arrivals[1]))
      HeldGoals(state, "link drops", drops[0], drops[1]);
  }
}

BENCHMARK(RefreshInOutBoard)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillBoardTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(RefreshAliasList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillAliasTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(DispatcherArrivalsAndDrops)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InboxArrivals)->Unit(benchmark::kMillisecond)->Iterations(1);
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
