// Listing 10,000 contact summaries in the contact manager's list (ContactListPanel::updateContactList
// from the contact data's stored result, 100 selected rows, or all 10,000, kept across the refresh)
// against a plain QTreeWidget filled with the same seven texts and icon per row, sorted the same way
// and with as many rows selected; both offscreen and shown, each fill running until the rows are
// laid out and painted. The result is fetched once beforehand from the contact centre's stand-in
// through the contact data.
//
// Then 10,000 new clients arriving as a practice database's synchronisation sends them: each
// client's "importData" operation queued in the outbox in one commit, then the contact data's
// search, all carried out by the outbox's worker to the contact centre's stand-in, and the list
// refilled when the contact data announce the new result, as the contact manager's page does;
// timed from the worker's start until the list shows every client. Against the plain fill above,
// and against the same operations sent one after the other without the outbox (to the same
// clients, whom they create or change, whichever of the two runs first).
//
// Then a firm's contact list at a small firm's size (5,000 contacts) and a large firm's (50,000),
// in one run: the contact data's stored result, the page's fill, a refill from a new result and a
// select-all, each run from the event loop as the page runs them. Each size reports the time of the
// three steps, the heap the program holds per contact once they are done (what the contact data
// keep and what the list shows) and the window's longest pause (the largest gap of a timer ticking
// on the window's thread), the best time of three runs and the worst pause and heap. The larger
// size must take at most 12 times the smaller's time in each step, hold at most 2 KB per contact,
// and no pause may reach 100 ms.
#include "bench/BenchSession.h"
#include "bench/ClientImportOperation.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "contacts/ContactListPanel.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "session/VeskserverComm.h"
#include "skillsdk/OperationRequestMessage.h"
#include "services/contactcentre/ContactCentreServer.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kContacts = 10000;
constexpr int kSelected = 100;
constexpr int kRepetitions = 5;
constexpr int kArriving = 10000;
// The longest wait for the arriving clients before the run is given up.
constexpr qint64 kArrivalLimitMs = 15 * 60 * 1000;
std::string contactID(int i)
{
  return std::to_string(100000 + i);
}

constexpr int kSmallFirm = 5000;
constexpr int kLargeFirm = 50000;
// The goals of a firm's list.
constexpr double kFirmTimeScaleLimit = 12;
constexpr double kBytesPerContactLimit = 2048;
constexpr qint64 kPauseLimitMs = 100;
constexpr int kFirmRepetitions = 3;
// The search text whose answer is a firm of that size, and the collection the firm's page keeps.
std::string firmSearch(int contacts)
{
  return "Firm" + std::to_string(contacts);
}

// The contact centre's answer to a search of a firm of that many contacts: their summaries as the
// centre makes them, all ten values set.
std::string firmAnswer(int contacts)
{
  xcptref<SmartObject> const found(new SmartObject());
  modify(found)->setName("Found");
  for (int i = 0; i < contacts; ++i) {
    std::string const id = std::to_string(700000 + i);
    xcptref<SmartObject> const summary(new ContactSummary());
    {
      xcptref<SmartObject>::WriteAccess const s(summary);
      s->setValue(ContactSummary::kContactID, id.c_str());
      s->setValue(ContactSummary::kClientID, ("C" + std::to_string(i)).c_str());
      s->setValue(ContactSummary::kCompanyName, ("Company " + std::to_string(i % 311)).c_str());
      s->setValue(ContactSummary::kFirstName, ("First" + std::to_string(i % 613)).c_str());
      s->setValue(ContactSummary::kLastName, ("Firm" + std::to_string(i % 1979)).c_str());
      s->setValue(ContactSummary::kNickName, "");
      s->setValue(ContactSummary::kEmail, (id + "@firm.example").c_str());
      s->setValue(ContactSummary::kPhoneNumber, ("555-" + std::to_string(1000 + i % 9000)).c_str());
      s->setValue(ContactSummary::kPhoneExt, std::to_string(i % 100).c_str());
      s->setValue(ContactSummary::kVeskmemberName, "");
    }
    modify(found)->addChild(id.c_str(), summary);
  }
  XString text;
  found->exportTo(text);
  modify(found)->shatter();
  return text.getConst();
}

// The member jo on a scratch Marlobase2, the contact centre's stand-in holding 10,000 contacts,
// and their summaries stored by the contact data as the page's collection.
class Setup
{
public:
  Setup()
  {
    for (int i = 0; i < kContacts; ++i)
      putContact(i);
    RuzizorEdezivu::InitializePrimary(bench.session, BenchSession::kMember);
    RuzizorEdezivu::Get().retrieveContactSummaries(ContactListPanel::kCollectionID, "Last Name", "Last");
    xcptref<SmartObject> const result = RuzizorEdezivu::Get().getContactSummaries(ContactListPanel::kCollectionID);
    if (!result || result->getNumChildren() != kContacts)
      throw std::runtime_error("the contact centre did not answer every contact");
    for (int i = 0; i < kContacts; ++i)
      (i % (kContacts / kSelected) == 0 ? selected : unselected).addLast(contactID(i).c_str());
    // The firms' searches are answered from their texts, made once; every other request as before.
    for (int contacts : {kSmallFirm, kLargeFirm})
      firmAnswers[firmSearch(contacts)] = firmAnswer(contacts);
    // The service keeps no search's answer for a repeat of the request: the program's memory alone
    // is counted.
    service.keepsAnswersOf([](ServiceServer::Request const& request) {
      return request.param("function") != "searchContacts";
    });
    ServiceServer::Handler const standing = service.handlerFor(ContactCentreServer::kExpert, "");
    service.on(ContactCentreServer::kExpert, "", [this, standing](ServiceServer::Request const& request) {
      if (request.param("function") == "searchContacts") {
        auto const firm = firmAnswers.find(request.param("search"));
        if (firm != firmAnswers.end()) {
          return ServiceServer::Answer::text(firm->second);
        }
      }
      return standing(request);
    });
  }

  // The first count of the contacts, those of selected first.
  XStringList selection(int count) const
  {
    XStringList chosen = selected;
    for (MeatIter it = unselected.getFirstHook(); !it.isNull() && int(chosen.getLength()) < count;)
      chosen.addLast(unselected.getNext(it));
    return chosen;
  }

  ~Setup()
  {
    RuzizorEdezivu::Destroy();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  ServiceStandIn service;
  ContactCentreStandIn centre{service};
  BenchSession bench{"ContactListBench", service.address().c_str()};
  XStringList selected;
  XStringList unselected;
  std::map<std::string, std::string> firmAnswers;

private:
  void putContact(int i)
  {
    xcptref<Contact> const contact(new Contact());
    {
      xcptref<Contact>::WriteAccess const c(contact);
      c->setName(contactID(i).c_str());
      c->setFirstName(("First" + std::to_string(i % 613)).c_str());
      c->setLastName(("Last" + std::to_string(i % 1979)).c_str());
      c->setValue(Contact::kWorkPhoneNumber, ("555-" + std::to_string(1000 + i % 9000)).c_str());
      c->setValue(Contact::kWorkEmail, (contactID(i) + "@work.example").c_str());
      xcptref<Office> const office = c->getOffice();
      modify(office)->setValue(Address::kCity, ("City" + std::to_string(i % 97)).c_str());
      modify(office)->setValue(Address::kState, "IL");
      modify(office)->setValue(Office::kCompanyName, ("Company " + std::to_string(i % 311)).c_str());
    }
    XString text;
    contact->exportTo(text);
    centre.putContact(contactID(i), text.getConst());
  }
};

// Made before the first benchmark runs; it goes before the application does.
std::unique_ptr<Setup> shared;

// The rows' texts as the panel lists them, for the reference.
struct RowTexts
{
  int columns = 0;
  QList<QStringList> rows;
};
RowTexts gTexts;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(900, 600);

void UpdateContactListPanel(benchmark::State& state)
{
  auto panel = std::make_unique<ContactListPanel>();
  showAt(*panel, kShownSize);
  auto* const list = static_cast<SmartListView*>(panel->getContactListView());
  panel->updateContactList(ContactListPanel::kCollectionID);
  int const selectedCount = int(state.range(0));
  XStringList const selection = shared->selection(selectedCount);
  for (auto _ : state) {
    state.PauseTiming();
    list->clearSelection();
    list->selectItemsWithSmartNames(selection, false);
    QApplication::processEvents();
    state.ResumeTiming();
    panel->updateContactList(ContactListPanel::kCollectionID);
    list->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    XStringList kept;
    list->getSelectedNames(kept);
    bool const complete = list->childCount() == kContacts && int(kept.getLength()) == selectedCount;
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("not every contact was listed, or the selection was lost");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kContacts);
}

void FillQTreeWidget(benchmark::State& state)
{
  QIcon const icon(QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(gTexts.columns);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    QList<QTreeWidgetItem*> items;
    items.reserve(gTexts.rows.size());
    for (QStringList const& texts : gTexts.rows) {
      auto* const item = new QTreeWidgetItem(texts);
      item->setIcon(0, icon);
      items.append(item);
    }
    tree->addTopLevelItems(items);
    tree->sortByColumn(0, Qt::AscendingOrder);
    if (state.range(0) >= kContacts)
      tree->selectAll();
    else
      for (int i = 0; i < kContacts; i += kContacts / kSelected)
        tree->topLevelItem(i)->setSelected(true);
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kContacts);
}

// Arriving client n: named "Arrived<n>" by his identifier and his last name, which the search of
// the first 10,000 ("Last") does not find.
xcptref<ContactOperation> importOperation(int n)
{
  std::string const id = "Arrived" + std::to_string(n);
  return ClientImportOperation(id, id);
}

// Refills the panel on the GUI thread when the contact data announce a new result, as the page does.
class RefillOnNotice : public XObject
{
public:
  explicit RefillOnNotice(ContactListPanel& panel) : panel(panel)
  {
    RuzizorEdezivu::McontactSummariesUpdatedCBs.add(this, static_cast<CallBack::Method>(&RefillOnNotice::notice),
                                                    nullptr);
  }
  ~RefillOnNotice() override { RuzizorEdezivu::McontactSummariesUpdatedCBs.removeFor(this); }
  RefillOnNotice(RefillOnNotice const&) = delete;
  RefillOnNotice& operator=(RefillOnNotice const&) = delete;

private:
  void notice(void const*)
  {
    QMetaObject::invokeMethod(
      &panel, [this] { panel.updateContactList(ContactListPanel::kCollectionID); }, Qt::QueuedConnection);
  }

  ContactListPanel& panel;
};

// Waits, running the events, until the list shows that many rows; false past the limit.
bool waitForRows(LegacyListView& list, int rows)
{
  QElapsedTimer waited;
  waited.start();
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (list.childCount() == rows || waited.elapsed() > kArrivalLimitMs)
      loop.quit();
  });
  look.start(20);
  loop.exec();
  return list.childCount() == rows;
}

void ClientsArrivingThroughTheOutbox(benchmark::State& state)
{
  SmartManager& db = shared->bench.session;
  for (auto _ : state) {
    state.PauseTiming();
    bool listed = false;
    {
      auto panel = std::make_unique<ContactListPanel>();
      showAt(*panel, kShownSize);
      panel->updateContactList(ContactListPanel::kCollectionID);
      RefillOnNotice const refill(*panel);
      Outbox::InitializePrimary(db, BenchSession::kMember, BenchSession::kPassword);
      Outbox::Get().setInternetConnection(false);
      {
        // As the synchronisation queues them: the operations in one commit, then the search.
        SmartTransaction sending(db);
        for (int n = 0; n < kArriving; ++n)
          Outbox::Get().saveMessageToOutbox(xcptref<Message>(
            new OperationRequestMessage(nullptr, 0, xcptref<SmartObject>(importOperation(n)),
                                        RuzizorEdezivu::kServerSystem, RuzizorEdezivu::kVendor)));
      }
      // Every contact, the earlier ones and the new.
      RuzizorEdezivu::Get().setContactQuery("Last Name", "*", ContactListPanel::kCollectionID);
      state.ResumeTiming();
      Outbox::Get().setInternetConnection(true);
      listed = waitForRows(*panel->getContactListView(), kContacts + kArriving);
      state.PauseTiming();
      Outbox::Destroy();
    }
    // The other benchmarks list the first 10,000 alone.
    RuzizorEdezivu::Get().retrieveContactSummaries(ContactListPanel::kCollectionID, "Last Name", "Last");
    state.ResumeTiming();
    if (!listed) {
      state.SkipWithError("the arriving clients were not all listed");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kArriving);
}

void OperationsSentOneByOne(benchmark::State& state)
{
  SmartManager& db = shared->bench.session;
  VeskserverComm session(db, BenchSession::kMember, BenchSession::kPassword, RuzizorEdezivu::kServerSystem,
                         RuzizorEdezivu::kVendor);
  for (auto _ : state) {
    for (int n = 0; n < kArriving; ++n) {
      state.PauseTiming();
      xcptref<ContactOperation> operation;
      {
        SmartTransaction making(db);
        operation = importOperation(n);
      }
      state.ResumeTiming();
      try {
        session.sendOperationRequest(xcptref<SmartObject>(operation));
      } catch (XException const& failure) {
        state.SkipWithError(failure.what());
        return;
      }
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kArriving);
}

// The heap the program holds, in bytes.
double heapInUse()
{
  struct mallinfo2 const heap = mallinfo2();
  return double(heap.uordblks + heap.hblkhd);
}

// Runs work from the event loop, as the page's handlers run, and the events until it has run and
// done says so; meanwhile a timer ticking on the window's thread keeps the largest gap between its
// ticks.
struct Watched
{
  double milliseconds = 0;
  qint64 longestPauseMs = 0;
  bool done = false;
};
Watched runWatched(std::function<void()> const& work, std::function<bool()> const& done)
{
  constexpr qint64 kGiveUpMs = 10 * 60 * 1000;
  Watched watched;
  QElapsedTimer clock;
  QEventLoop loop;
  QTimer tick;
  qint64 lastTick = 0;
  bool ran = false;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    qint64 const now = clock.elapsed();
    watched.longestPauseMs = std::max(watched.longestPauseMs, now - lastTick);
    if ((ran && done()) || now > kGiveUpMs)
      loop.quit();
    // The look at the list is the benchmark's, not the window's.
    lastTick = clock.elapsed();
  });
  QTimer::singleShot(0, &loop, [&] {
    work();
    ran = true;
  });
  clock.start();
  tick.start(2);
  loop.exec();
  watched.milliseconds = double(clock.nsecsElapsed()) / 1e6;
  watched.done = ran && done();
  return watched;
}

// One firm's list: the contact data's result, the page's fill, a refill and a select-all.
struct FirmRun
{
  Watched fill;
  Watched refill;
  Watched selectAll;
  double bytesKept = 0;
  double bytesShown = 0;
  qint64 longestPauseMs() const
  {
    return std::max({fill.longestPauseMs, refill.longestPauseMs, selectAll.longestPauseMs});
  }
  // Each step's best time of the runs (the least disturbed by the rest of the machine), their
  // longest pause and their largest heap.
  void keepBestOf(FirmRun const& other)
  {
    for (auto [mine, theirs] : {std::pair{&fill, &other.fill}, std::pair{&refill, &other.refill},
                                std::pair{&selectAll, &other.selectAll}}) {
      mine->milliseconds = std::min(mine->milliseconds, theirs->milliseconds);
      mine->longestPauseMs = std::max(mine->longestPauseMs, theirs->longestPauseMs);
      mine->done = mine->done && theirs->done;
    }
    bytesKept = std::max(bytesKept, other.bytesKept);
    bytesShown = std::max(bytesShown, other.bytesShown);
  }
};

FirmRun runFirm(int contacts)
{
  std::string const key = "Firm" + std::to_string(contacts) + "Page";
  std::string const search = firmSearch(contacts);
  RuzizorEdezivu& data = RuzizorEdezivu::Get();
  // An empty result first, so that nothing of an earlier run stays.
  data.retrieveContactSummaries(key.c_str(), "Last Name", "NoSuchContact");
  FirmRun run;
  // The page's panel, shown empty, is no contact's.
  auto panel = std::make_unique<ContactListPanel>();
  showAt(*panel, kShownSize);
  auto* const list = static_cast<SmartListView*>(panel->getContactListView());
  double const before = heapInUse();
  data.retrieveContactSummaries(key.c_str(), "Last Name", search.c_str());
  run.bytesKept = heapInUse() - before;
  auto const listed = [&] { return list->childCount() == contacts && !list->isSyncingWithServer(); };
  auto const refill = [&] { panel->updateContactList(key.c_str()); };
  run.fill = runWatched(refill, listed);
  data.retrieveContactSummaries(key.c_str(), "Last Name", search.c_str());
  run.refill = runWatched(refill, listed);
  run.selectAll = runWatched([&] { list->selectAll(true); },
                             [&] { return ContactSelectorDlg::CountSelectedRows(list) == contacts; });
  run.bytesShown = heapInUse() - before;
  panel.reset();
  data.retrieveContactSummaries(key.c_str(), "Last Name", "NoSuchContact");
  return run;
}

void FirmContactList(benchmark::State& state)
{
  for (auto _ : state) {
    FirmRun small = runFirm(kSmallFirm);
    FirmRun large = runFirm(kLargeFirm);
    for (int repetition = 1; repetition < kFirmRepetitions; ++repetition) {
      small.keepBestOf(runFirm(kSmallFirm));
      large.keepBestOf(runFirm(kLargeFirm));
    }
    std::string failure;
    auto const check = [&](char const* step, Watched const& smallStep, Watched const& largeStep) {
      if (!smallStep.done || !largeStep.done)
        failure += std::string(step) + " did not end; ";
      double const scale = largeStep.milliseconds / std::max(smallStep.milliseconds, 0.001);
      state.counters[std::string(step) + "_5k_ms"] = smallStep.milliseconds;
      state.counters[std::string(step) + "_50k_ms"] = largeStep.milliseconds;
      state.counters[std::string(step) + "_scale"] = scale;
      if (scale > kFirmTimeScaleLimit)
        failure += std::string(step) + " of 50,000 took " + std::to_string(scale) + " times that of 5,000; ";
    };
    check("fill", small.fill, large.fill);
    check("refill", small.refill, large.refill);
    check("selectall", small.selectAll, large.selectAll);
    for (auto const& [size, run] : {std::pair{kSmallFirm, &small}, std::pair{kLargeFirm, &large}}) {
      std::string const at = size == kSmallFirm ? "_5k" : "_50k";
      double const kept = run->bytesKept / size;
      double const shown = run->bytesShown / size;
      state.counters["kept_bytes_per_contact" + at] = kept;
      state.counters["bytes_per_contact" + at] = shown;
      state.counters["longest_pause_ms" + at] = double(run->longestPauseMs());
      if (shown > kBytesPerContactLimit)
        failure += "a contact of " + std::to_string(size) + " holds " + std::to_string(int(shown)) + " bytes; ";
      if (run->longestPauseMs() >= kPauseLimitMs)
        failure += "the window paused " + std::to_string(run->longestPauseMs()) + " ms at " +
                   std::to_string(size) + "; ";
    }
    std::printf("firm list: 5,000 fill %.0f ms, refill %.0f ms, select-all %.0f ms, %.0f bytes a contact "
                "(%.0f kept by the contact data), longest pause %lld ms\n",
                small.fill.milliseconds, small.refill.milliseconds, small.selectAll.milliseconds,
                small.bytesShown / kSmallFirm, small.bytesKept / kSmallFirm, (long long)small.longestPauseMs());
    std::printf("firm list: 50,000 fill %.0f ms, refill %.0f ms, select-all %.0f ms, %.0f bytes a contact "
                "(%.0f kept by the contact data), longest pause %lld ms\n",
                large.fill.milliseconds, large.refill.milliseconds, large.selectAll.milliseconds,
                large.bytesShown / kLargeFirm, large.bytesKept / kLargeFirm, (long long)large.longestPauseMs());
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
  }
}

// Lists the result once and keeps each row's texts.
void readRowTexts()
{
  ContactListPanel panel;
  panel.updateContactList(ContactListPanel::kCollectionID);
  LegacyListView* const list = panel.getContactListView();
  gTexts.columns = list->columns();
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling()) {
    QStringList texts;
    for (int column = 0; column < gTexts.columns; ++column)
      texts << row->text(column);
    gTexts.rows.append(texts);
  }
  if (gTexts.rows.size() != kContacts)
    throw std::runtime_error("the panel did not list every contact");
}

BENCHMARK(UpdateContactListPanel)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1)->Arg(kSelected)->Arg(kContacts);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1)->Arg(kSelected)->Arg(kContacts);
BENCHMARK(ClientsArrivingThroughTheOutbox)->Unit(benchmark::kMillisecond)->Repetitions(1)->Iterations(1);
BENCHMARK(OperationsSentOneByOne)->Unit(benchmark::kMillisecond)->Repetitions(1)->Iterations(1);
BENCHMARK(FirmContactList)->Unit(benchmark::kMillisecond)->Repetitions(1)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"updateContactList of 10,000 contacts against QTreeWidget (>= 0.25)", "UpdateContactListPanel/100",
      "FillQTreeWidget/100"},
     {"the same with all 10,000 selected (>= 0.5)", "UpdateContactListPanel/10000", "FillQTreeWidget/10000"},
     {"10,000 clients arriving through the outbox against the plain fill", "ClientsArrivingThroughTheOutbox",
      "FillQTreeWidget/10000"},
     {"the same against their operations sent one by one", "ClientsArrivingThroughTheOutbox",
      "OperationsSentOneByOne"}},
    readRowTexts);
}
