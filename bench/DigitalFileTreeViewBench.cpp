// Filling the digital file view: as the item list of a folder from 50,000 documents made in memory
// (their rows made from the objects, sorted by name), and as the folder tree from 5,000 folders in
// three levels; against a plain QTreeWidget filled with the same texts and pictures, read from the
// view beforehand. Both offscreen, each fill running until the rows are laid out and painted.
// Then the document manager window on a folder of 500 and of 5,000 documents: from the click on the
// folder to its rows shown, and the answers that follow (a document added, renamed, its summary
// changed, removed), each answer taken by the window as the store's listing comes in; the larger
// within 12 times the smaller, the window's longest pause under 100 ms, the rows' memory within
// 2 KB a row. The same folders at a firm, their listings carrying ten contacts a document, each
// row showing the name of the contact its document is filed under.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kItems = 50000;
constexpr int kColumns = 5;
// 8 top folders, 24 in each, 25 in each of those: 5,000 folders.
constexpr int kTop = 8;
constexpr int kMiddle = 24;
constexpr int kBottom = 25;
constexpr int kRepetitions = 3;
char const* const kTitles[kColumns] = {"Name", "Modified", "Size", "Filer", "Original Location"};

// The views' column arrangements are read from the program's database, as in the running program.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

// A row of the plain widget: the texts and pictures the view showed.
struct ShownRow
{
  QStringList texts;
  QIcon first;
  QIcon last;
};

class Data
{
public:
  Data() : server("DigitalFileTreeViewBench")
  {
    SmartManager::Initialize();
    session.connect(server.config.c_str(), false, nullptr);
    ProgramDatabase::use(&session);
    CreateBenchMember(session, "bench");
    MemberProfile::SetMemberName(session, "bench", true);
    MemberProfile::SetMemberPassword(session, "bench", "bench", false);
    // The window reads the member's rights from the manager; without an outbox it queues nothing.
    DFileManager::InitializePrimary(session, "bench", "bench");
    items = xcptref<SmartObject>(new SmartObject());
    for (int i = 0; i < kItems; ++i) {
      xcptref<DigitalItem> const item(new DigitalItem());
      std::string const name = "Report " + std::to_string((i * 7919) % kItems) + (i % 3 ? ".doc" : ".pdf");
      modify(item)->setName(name.c_str());
      modify(item)->setValue(DigitalItem::kMIMEtype, i % 3 ? "application/msword" : "application/pdf");
      modify(item)->setValue(DigitalItem::kFiler, ("member" + std::to_string(i % 97)).c_str());
      modify(item)->setValue(DigitalItem::kSize, uint64_t(i * 37 % 100000));
      modify(item)->setValue(DigitalItem::kModified, uint32_t(1700000000 + i * 61));
      modify(item)->setValue(DigitalItem::kOriginalLocation, ("c9:Letters~Old~" + name).c_str());
      modify(items)->addChild(name.c_str(), xcptref<SmartObject>(item));
    }
    folders = folderNamed("DigitalFile");
    for (int top = 0; top < kTop; ++top) {
      xcptref<SmartObject> const a = subFolder(folders, "Area " + std::to_string(top));
      for (int middle = 0; middle < kMiddle; ++middle) {
        xcptref<SmartObject> const b = subFolder(a, "Client " + std::to_string(middle));
        for (int bottom = 0; bottom < kBottom; ++bottom)
          subFolder(b, "Year " + std::to_string(2000 + bottom));
      }
    }
    readRows();
  }

  ~Data()
  {
    DFileManager::Destroy();
    ProgramDatabase::use(nullptr);
  }

  static xcptref<SmartObject> folderNamed(char const* name)
  {
    xcptref<SmartObject> const folder(new DigitalFolder());
    modify(folder)->setName(name);
    return folder;
  }

  static xcptref<SmartObject> subFolder(xcptref<SmartObject> const& parent, std::string const& name)
  {
    xcptref<SmartObject> const made = folderNamed(name.c_str());
    xcptref<SmartObject> const children = modify(parent)->getChildWithNameNoFail(DigitalItem::kFolders, nullptr);
    modify(children)->addChild(name.c_str(), made);
    return made;
  }

  Marlobase2Scratch server;
  SmartManager session;
  xcptref<SmartObject> items;
  xcptref<SmartObject> folders;
  std::vector<ShownRow> listRows;

private:
  void readRows()
  {
    DigitalFileTreeView view(nullptr, "ItemList");
    for (char const* title : kTitles)
      view.addColumn(QString::fromUtf8(title));
    view.copyFromToList(items, false);
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling()) {
      ShownRow shown;
      for (int column = 0; column < kColumns; ++column)
        shown.texts << row->text(column);
      shown.first = QIcon(*row->pixmap(0));
      shown.last = QIcon(*row->pixmap(kColumns - 1));
      listRows.push_back(shown);
    }
  }
};

// Made before anything is timed; it goes before the application does.
std::unique_ptr<Data> gData;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(800, 500);

std::unique_ptr<DigitalFileTreeView> shownView(bool flat)
{
  auto view = std::make_unique<DigitalFileTreeView>(nullptr, flat ? "ItemList" : "FolderTree");
  view->setListViewFlag(flat);
  for (char const* title : kTitles)
    view->addColumn(QString::fromUtf8(title));
  view->initialize();
  view->setSorting(0, true);
  showAt(*view, kShownSize);
  return view;
}

// The rows from first on and every row below them.
int rowsFrom(LegacyListViewItem* first)
{
  int rows = 0;
  for (LegacyListViewItem* row = first; row; row = row->nextSibling())
    rows += 1 + rowsFrom(row->firstChild());
  return rows;
}

// Each iteration fills a view shown empty from source until its rows are laid out and painted; the
// run fails when the view does not hold the rows expected, at every level.
void fillShownView(benchmark::State& state, bool flat, xcptref<SmartObject> const& source, int rows)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<DigitalFileTreeView> view = shownView(flat);
    state.ResumeTiming();
    view->copyFromToList(source, false);
    view->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    int const shown = rowsFrom(view->firstChild());
    view.reset();
    if (shown != rows) {
      state.SkipWithError(("the view showed " + std::to_string(shown) + " rows of " + std::to_string(rows)).c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}

void FillDigitalFileList(benchmark::State& state)
{
  fillShownView(state, true, gData->items, kItems);
}

void FillQTreeWidget(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({"Name", "Modified", "Size", "Filer", "Original Location"});
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    QList<QTreeWidgetItem*> made;
    made.reserve(kItems);
    for (ShownRow const& row : gData->listRows) {
      auto* const item = new QTreeWidgetItem(row.texts);
      item->setIcon(0, row.first);
      item->setIcon(kColumns - 1, row.last);
      made << item;
    }
    tree->addTopLevelItems(made);
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kItems);
}

// The root's row over every folder of the three levels.
void FillDigitalFileTree(benchmark::State& state)
{
  fillShownView(state, false, gData->folders, 1 + kTop * (1 + kMiddle * (1 + kBottom)));
}

// The store's answers for the window, by function: the folder tree (the root and the folder "Big")
// and the listing of "Big" as it stands at each answer.
class StoreDispatcher : public Dispatcher
{
public:
  explicit StoreDispatcher(SmartManager& db) : Dispatcher(db, "bench", "bench") {}

  void callServerFunction(char const* function, XString& answer) override
  {
    bool const folderTree = std::string(function).find("function=getDigitalFileSubFolders") != std::string::npos;
    answer = folderTree ? folders.c_str() : listing.c_str();
  }

  std::string folders;
  std::string listing;
};

// One listing of the folder: the documents as the store summarises them, in the store's order.
struct ListedDocument
{
  std::string name;
  uint64_t size;
  uint32_t modified;
  bool pdf;
  int filer;
};

std::string exportOf(SmartManager& session, xcptref<SmartObject> const& root)
{
  XString text;
  root->exportTo(text);
  modify(root)->shatter();
  return text.getConst();
}

std::string folderTreeExport(SmartManager& session)
{
  SmartTransaction making(session);
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("SubFolders");
  xcptref<SmartObject> const file(new SmartObject());
  modify(root)->addChild(DigitalItem::kDigitalFileRoot, file);
  xcptref<SmartObject> const top(new SmartObject());
  modify(file)->addChild(DigitalItem::kFolders, top);
  xcptref<SmartObject> const big(new DigitalFolder());
  modify(top)->addChild("Big", big);
  modify(big)->addChild(DigitalItem::kFolders, xcptref<SmartObject>(new SmartObject()));
  return exportOf(session, root);
}

// contacts: the firm's contacts the listing carries, contact n the member "member<n>".
std::string listingExport(SmartManager& session, std::vector<ListedDocument> const& documents, int contacts = 0)
{
  SmartTransaction making(session);
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("Summaries");
  xcptref<SmartObject> const list(new SmartObject());
  modify(root)->addChild(Contact::kDigitalFile, list);
  xcptref<SmartObject> const summaries(new SmartObject());
  modify(root)->addChild("Contacts", summaries);
  for (int i = 0; i < contacts; ++i) {
    xcptref<SmartObject> const summary(new ContactSummary());
    std::string const number = std::to_string(i);
    modify(summary)->setValue(ContactSummary::kFirstName, ("First" + number).c_str());
    modify(summary)->setValue(ContactSummary::kLastName, ("Last" + number).c_str());
    modify(summary)->setValue(ContactSummary::kVeskmemberName, ("member" + number).c_str());
    modify(summaries)->addChild(("c" + number).c_str(), summary);
  }
  for (ListedDocument const& document : documents) {
    xcptref<SmartObject> const item(new DigitalItem());
    modify(item)->setValue(DigitalItem::kItemName, document.name.c_str());
    modify(item)->setValue(DigitalItem::kMIMEtype, document.pdf ? "application/pdf" : "application/msword");
    modify(item)->setValue(DigitalItem::kFiler, ("member" + std::to_string(document.filer)).c_str());
    modify(item)->setValue(DigitalItem::kSize, document.size);
    modify(item)->setValue(DigitalItem::kModified, document.modified);
    modify(list)->addChild(document.name.c_str(), item);
  }
  return exportOf(session, root);
}

std::vector<ListedDocument> folderDocuments(int count)
{
  std::vector<ListedDocument> documents;
  for (int i = 0; i < count; ++i)
    documents.push_back({"Letter " + std::to_string((i * 7919) % count) + (i % 3 ? ".doc" : ".pdf"),
                         uint64_t(i * 37 % 100000), uint32_t(1700000000 + i * 61), i % 3 == 0, i % 97});
  return documents;
}

// The listings of the folder of count documents: the first answer, then one with a document
// added, one with a document renamed, one with a document's size changed, one with one removed.
std::vector<std::string> folderAnswers(SmartManager& session, int count)
{
  std::vector<ListedDocument> documents = folderDocuments(count);
  std::vector<std::string> answers{listingExport(session, documents)};
  documents.push_back({"Letter added.doc", 12, 1800000000, false, 1});
  answers.push_back(listingExport(session, documents));
  documents[size_t(count / 2)].name = "Letter renamed.doc";
  answers.push_back(listingExport(session, documents));
  documents[size_t(count / 3)].size += 1000;
  answers.push_back(listingExport(session, documents));
  documents.erase(documents.begin() + count / 4);
  answers.push_back(listingExport(session, documents));
  return answers;
}

// The listings of the folder of count documents at a firm of contacts: filed under every tenth
// contact, from the first to near the last; the first answer, then one with a document renamed.
std::vector<std::string> firmFolderAnswers(SmartManager& session, int count, int contacts)
{
  std::vector<ListedDocument> documents = folderDocuments(count);
  for (size_t i = 0; i < documents.size(); ++i)
    documents[i].filer = int(i * 10 % size_t(contacts));
  std::vector<std::string> answers{listingExport(session, documents, contacts)};
  documents[size_t(count / 2)].name = "Letter renamed.doc";
  answers.push_back(listingExport(session, documents, contacts));
  return answers;
}

// The longest time the window's thread went without running its events, from a timer ticking every
// 2 ms while the window works, and the most processor time the thread spent between two ticks; a wait
// of the benchmark's own (the store's answer) does not count.
class PauseWatch
{
public:
  PauseWatch() : lastBusy(threadNanoseconds())
  {
    clock.start();
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [this] { tick(); });
    ticker.start();
  }

  void resume()
  {
    last = clock.nsecsElapsed();
    lastBusy = threadNanoseconds();
  }
  double longestSeconds() const { return double(longest) / 1e9; }
  double longestBusySeconds() const { return double(longestBusy) / 1e9; }

private:
  static qint64 threadNanoseconds()
  {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
  }

  void tick()
  {
    qint64 const now = clock.nsecsElapsed();
    qint64 const busy = threadNanoseconds();
    longest = std::max(longest, now - last);
    longestBusy = std::max(longestBusy, busy - lastBusy);
    last = now;
    lastBusy = busy;
  }

  QElapsedTimer clock;
  QTimer ticker;
  qint64 last = 0;
  qint64 lastBusy;
  qint64 longest = 0;
  qint64 longestBusy = 0;
};

// The window on the member's own file, the folder tree holding the root and "Big".
class FolderWindow
{
public:
  explicit FolderWindow(SmartManager& session) : dispatcher(session), session(session)
  {
    dispatcher.folders = folderTreeExport(session);
    dispatcher.listing = listingExport(session, {});
    xcptref<Contact> contact;
    {
      SmartTransaction making(session);
      contact = xcptref<Contact>(new Contact());
      modify(contact)->setName("c1");
    }
    window = std::make_unique<DigitalFileDlg>(QString(), contact, nullptr);
    QObject::connect(window.get(), &DigitalFileDlg::foldersLoaded, [this] { ++loads; });
    window->resize(900, 500);
    window->show();
    QApplication::setActiveWindow(window.get());
    answer(nullptr);
  }

  ~FolderWindow()
  {
    window.reset();
    QApplication::processEvents();
  }

  // The store's change of the file comes in: the window's cache fetches its listing, and the window
  // takes it. False when the window did not.
  bool answer(PauseWatch* watch)
  {
    int const before = loads;
    xcptref<UpdateDigitalFileMessage> message;
    {
      SmartTransaction making(session);
      message = xcptref<UpdateDigitalFileMessage>(new UpdateDigitalFileMessage());
      modify(message)->setContactID("c1");
      modify(message)->setFoldersChanged(true);
    }
    Dispatch const dispatch("UpdateDigitalFile", xcptref<Message>(message), dispatcher, session);
    // As the dispatcher hands the message to the digital-file manager on its task.
    UpdateDigitalFileMessage::MdigitalFileChangedCB.execute(&dispatch);
    if (watch)
      watch->resume();
    QElapsedTimer waited;
    waited.start();
    while (loads == before && waited.elapsed() < 600000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    window->getFileListView()->viewport()->repaint();
    QApplication::processEvents();
    return loads > before;
  }

  // The member clicks the folder "Big" in the tree.
  void clickBig()
  {
    DigitalFileTreeView* const tree = window->getFileTreeView();
    LegacyListViewItem* const big = tree->firstChild() ? tree->firstChild()->firstChild() : nullptr;
    if (!big)
      return;
    tree->setSelected(big, true);
    tree->setCurrentItem(big);
    QApplication::processEvents();
  }

  int rows() const { return window->getFileListView()->childCount(); }

  StoreDispatcher dispatcher;
  SmartManager& session;
  std::unique_ptr<DigitalFileDlg> window;
  int loads = 0;
};

// Milliseconds a replaced listing may take to be broken up in the background.
constexpr uint32_t kBreakUpWait = 60000;

// What one run of the window on a folder measured.
struct FolderRun
{
  double seconds = 0;
  double longestPause = 0;
  double longestBusy = 0;
  double bytesPerRow = 0;
  bool complete = false;
};

// From the click on the folder to its rows shown and every answer after it taken; timed for the
// benchmark's state when one is given.
FolderRun runFolder(benchmark::State* timed, int count, std::vector<std::string> const& answers)
{
  auto window = std::make_unique<FolderWindow>(gData->session);
  FolderRun run;
  PauseWatch watch;
  QElapsedTimer clock;
  if (timed)
    timed->ResumeTiming();
  clock.start();
  window->clickBig();
  run.complete = true;
  for (size_t i = 0; i < answers.size() && run.complete; ++i) {
    window->dispatcher.listing = answers[i];
    run.complete = window->answer(&watch);
  }
  run.seconds = double(clock.nsecsElapsed()) / 1e9;
  if (timed)
    timed->PauseTiming();
  run.complete = run.complete && window->rows() == count;
  // What the rows hold: the heap they free when the list lets them go (the replaced listings
  // broken up before each look).
  SmartHammer::WaitForBackgroundRemovals(kBreakUpWait);
  size_t const heapWithRows = mallinfo2().uordblks;
  window->window->getFileListView()->clear();
  SmartHammer::WaitForBackgroundRemovals(kBreakUpWait);
  run.bytesPerRow = (double(heapWithRows) - double(mallinfo2().uordblks)) / count;
  run.longestPause = watch.longestSeconds();
  run.longestBusy = watch.longestBusySeconds();
  return run;
}

constexpr int kSmallFolder = 500;
constexpr double kMostTimesSmall = 12;
constexpr double kLongestPause = 0.1;
constexpr double kMostBytesPerRow = 2048;

// Each iteration runs the folder and, for the larger one, the smaller beside it; the goals hold for
// the least disturbed of the iterations (the shortest time and pause, as the speed ratios take the
// best time), so that a slow spell of the shared machine is not taken for the window's.
void measureFolder(benchmark::State& state, int count, std::vector<std::string> const& answers,
                   std::vector<std::string> const& smallAnswers)
{
  FolderRun best;
  best.seconds = best.longestPause = best.longestBusy = best.bytesPerRow = 1e9;
  double smallSeconds = 1e9;
  bool complete = true;
  for (auto _ : state) {
    state.PauseTiming();
    FolderRun const run = runFolder(&state, count, answers);
    complete = complete && run.complete;
    best.seconds = std::min(best.seconds, run.seconds);
    best.longestPause = std::min(best.longestPause, run.longestPause);
    best.longestBusy = std::min(best.longestBusy, run.longestBusy);
    best.bytesPerRow = std::min(best.bytesPerRow, run.bytesPerRow);
    if (run.complete && count > kSmallFolder)
      smallSeconds = std::min(smallSeconds, runFolder(nullptr, kSmallFolder, smallAnswers).seconds);
    state.ResumeTiming();
  }
  double const times = count > kSmallFolder ? best.seconds / smallSeconds : 1;
  state.counters["longest_pause_ms"] = best.longestPause * 1000;
  state.counters["longest_busy_ms"] = best.longestBusy * 1000;
  state.counters["bytes_per_row"] = best.bytesPerRow;
  state.counters["times_small"] = times;
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  std::string failure;
  if (!complete)
    failure = "the folder's rows were not all shown";
  else if (best.longestPause >= kLongestPause)
    failure = "the window paused " + std::to_string(int(best.longestPause * 1000)) + " ms";
  else if (best.bytesPerRow > kMostBytesPerRow)
    failure = "a row took " + std::to_string(int(best.bytesPerRow)) + " bytes";
  else if (times > kMostTimesSmall)
    failure = "the folder took " + std::to_string(times) + " times as long as one of " + std::to_string(kSmallFolder);
  if (!failure.empty()) {
    failure += " (best " + std::to_string(best.seconds) + " s, " + std::to_string(times) + " times the small folder's, " +
               std::to_string(int(best.bytesPerRow)) + " bytes a row, longest pause " +
               std::to_string(int(best.longestPause * 1000)) + " ms)";
    state.SkipWithError(failure.c_str());
  }
}

void FolderShownWithAnswers(benchmark::State& state)
{
  int const count = int(state.range(0));
  measureFolder(state, count, folderAnswers(gData->session, count), folderAnswers(gData->session, kSmallFolder));
}

// The same at a firm: the listing carries ten contacts for each document of the folder, the
// documents filed under a tenth of them.
void FolderFiledAtFirm(benchmark::State& state)
{
  int const count = int(state.range(0));
  int const contactsPerDocument = 10;
  measureFolder(state, count, firmFolderAnswers(gData->session, count, count * contactsPerDocument),
                firmFolderAnswers(gData->session, kSmallFolder, kSmallFolder * contactsPerDocument));
}

BENCHMARK(FillDigitalFileList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillDigitalFileTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FolderShownWithAnswers)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(kRepetitions);
BENCHMARK(FolderFiledAtFirm)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(kRepetitions);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, gData,
    {{"DigitalFileTreeView list fill of 50,000 items against QTreeWidget (>= 0.5)",
      "FillDigitalFileList", "FillQTreeWidget"},
     {"folder of 5,000 shown with its answers against 500 (>= 0.083)", "FolderShownWithAnswers/5000",
      "FolderShownWithAnswers/500"},
     {"folder of 5,000 at a firm of 50,000 contacts against 500 at 5,000 (>= 0.083)", "FolderFiledAtFirm/5000",
      "FolderFiledAtFirm/500"}});
}
