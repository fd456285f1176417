// A document's way to the digital-file store and back through the transfer requests, on a real
// Marlobase2 with the outbox's worker running, against the stand-in store over loopback HTTP:
//   a 10 MB file (40 chunks) imported by the chain of ImportItemsMessage (one step per run of the
//   worker, each successor queued again by the window), then fetched back by the chain of
//   GetDigitalItemMessage, no wait before a retry;
// beside a plain loop that sends the same requests (the same queries and bodies, recorded from
// the chains' own run) to the same stand-in through ServerComm, with no outbox and no object
// store. Goal: the chains at least 0.3 of the loop's throughput.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "bench/TransferMember.h"
#include "controls/QtErrorEvent.h"
#include "documents/transfer/GetDigitalItemMessage.h"
#include "documents/transfer/ImportItemsMessage.h"
#include "documents/transfer/TransferWanted.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "network/ServerComm.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr size_t kFileSize = 40 * 250000;
constexpr int kRepetitions = 3;
// The longest wait for a chain before the run is given up.
constexpr auto kChainLimit = std::chrono::minutes(5);

char const kMember[] = "jo";
char const kPassword[] = "s3cret";
char const kContact[] = "c1";

// The window of a chain, as the transfer dialog is: it queues every copy and successor again
// until the chain ends.
class ChainWindow : public QObject
{
public:
  explicit ChainWindow(SmartManager& db) : db(db) { TransferWanted::Set(this); }

  bool event(QEvent* event) override
  {
    if (event->type() < QEvent::User)
      return QObject::event(event);
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event)) {
      failure = error->getErrorMsg().toStdString();
      ended = true;
      return true;
    }
    auto* const smart = dynamic_cast<SmartEvent*>(event);
    xcptref<SmartObject> const object = smart ? smart->getObjectRef() : xcptref<SmartObject>();
    SmartTransaction answering(db);
    bool again = false;
    if (object && object->isDerivedFrom(ImportItemsMessage::GetType()))
      again = !xcptref<ImportItemsMessage>(object)->isDone();
    else if (object && object->isDerivedFrom(GetDigitalItemMessage::GetType()))
      again = true;
    else
      result = object;
    if (again)
      Outbox::Get().saveMessageToOutbox(xcptref<Message>(object));
    else
      ended = true;
    return true;
  }

  // Queues the request and lets the events run until its chain ends; throws when it fails.
  xcptref<SmartObject> run(xcptref<Message> const& request)
  {
    ended = false;
    failure.clear();
    result = xcptref<SmartObject>();
    Outbox::Get().saveMessageToOutbox(request);
    auto const deadline = std::chrono::steady_clock::now() + kChainLimit;
    QTimer wake;
    wake.start(100);
    while (!ended && std::chrono::steady_clock::now() < deadline)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!ended)
      throw std::runtime_error("the chain did not end");
    if (!failure.empty())
      throw std::runtime_error(failure);
    return result;
  }

private:
  SmartManager& db;
  bool ended = false;
  std::string failure;
  xcptref<SmartObject> result;
};

// A request to the store as the chains sent it.
struct StoreRequest
{
  bool put = false;
  std::string query;  // from "&function=" to the identity
  std::string body;
};

class Setup
{
public:
  Setup()
  {
    SignInTransferMember(session, scratch.folder, scratch.config, service.address().c_str(), kMember, kPassword);

    std::mt19937 random(5);
    content.resize(kFileSize);
    for (char& c : content)
      c = static_cast<char>(random());
    file = scratch.folder + "/document.bin";
    std::ofstream(file, std::ios::binary) << content;

    Outbox::InitializePrimary(session, kMember, kPassword);
    Outbox::Get().setInternetConnection(true);
  }

  ~Setup()
  {
    Outbox::Destroy();
    SignOutTransferMember();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // Imports the file over the stored one and fetches it back; throws unless it comes back whole.
  void importAndFetch()
  {
    DigitalFilePath const destination(kContact, "Audit", "document.bin");
    xcptref<ImportItemsMessage> import;
    xcptref<GetDigitalItemMessage> fetch;
    {
      SmartTransaction making(session);
      import = xcptref<ImportItemsMessage>(new ImportItemsMessage(&window, 1003));
      modify(import)->add(file.c_str(), destination);
      modify(import)->replaceDestinationAlways();
      fetch = xcptref<GetDigitalItemMessage>(new GetDigitalItemMessage(&window, 1001));
      modify(fetch)->setDigitalPath(destination);
    }
    window.run(xcptref<Message>(import));
    xcptref<SmartObject> const item = window.run(xcptref<Message>(fetch));
    if (!item || !item->isDerivedFrom(DigitalItem::GetType()))
      throw std::runtime_error("the fetch answered no item");
    std::string const fetched = scratch.folder + "/fetched.bin";
    {
      SmartTransaction reading(session);
      xcptref<DigitalItem>(item)->writeDataToFile(fetched.c_str(), nullptr);
    }
    // Read back in one piece: a read character by character would weigh on the round.
    std::ifstream in(fetched, std::ios::binary | std::ios::ate);
    std::streamoff const size = in.tellg();
    if (size < 0)
      throw std::runtime_error("the fetched document cannot be read");
    std::string back(size_t(size), '\0');
    in.seekg(0).read(back.data(), std::streamsize(back.size()));
    if (!in || back != content)
      throw std::runtime_error("the document came back changed");
  }

  // The chains' requests of one import and fetch, recorded.
  std::vector<StoreRequest> recordChains()
  {
    service.clearRequests();
    importAndFetch();
    std::vector<StoreRequest> recorded;
    for (ServiceStandIn::Request const& request : service.requests()) {
      size_t const from = request.query.find("&function=");
      size_t const to = request.query.find("&login=");
      if (from == std::string::npos || to == std::string::npos || to < from)
        throw std::runtime_error("a request without function or identity: " + request.query);
      recorded.push_back({request.method == "PUT", request.query.substr(from, to - from), request.body});
    }
    service.clearRequests();
    return recorded;
  }

  Marlobase2Scratch scratch{"TransferBench"};
  ServiceStandIn service;
  DigitalFileStandIn store{service};
  SmartManager session;
  ChainWindow window{session};
  std::string content;
  std::string file;
};

std::unique_ptr<Setup> shared;

// Times one round per iteration, each moving the document there and back; the stand-in forgets
// the round's requests outside the time.
void timeRounds(benchmark::State& state, std::function<void()> const& round)
{
  for (auto _ : state) {
    try {
      round();
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      break;
    }
    state.PauseTiming();
    shared->service.clearRequests();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * kFileSize));
}

void TransferChains(benchmark::State& state)
{
  timeRounds(state, [] { shared->importAndFetch(); });
}

void ServerCommLoop(benchmark::State& state)
{
  std::vector<StoreRequest> requests;
  try {
    requests = shared->recordChains();
  } catch (std::exception const& error) {
    state.SkipWithError(error.what());
    return;
  }
  ServerComm comm(kMember, kPassword, DigitalFileAPI::kServerSystem, DigitalFileAPI::kVendor);
  timeRounds(state, [&] {
    for (StoreRequest const& request : requests) {
      XString answer;
      if (request.put)
        comm.callServerPutFunction(request.query.c_str(), request.body.data(), request.body.size(), answer);
      else
        comm.callServerFunction(request.query.c_str(), answer);
      if (answer.isEmpty())
        throw std::runtime_error("an empty answer to " + request.query);
    }
  });
}

#define TRANSFER_BENCHMARK(name)                                                                   \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->UseRealTime()->Unit(benchmark::kMillisecond)
TRANSFER_BENCHMARK(TransferChains);
TRANSFER_BENCHMARK(ServerCommLoop);
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  shared = std::make_unique<Setup>();
  int const result = RunAndCompare(argc, argv, {{"import and fetch 10 MB (aim 0.3)", "TransferChains", "ServerCommLoop"}});
  shared.reset();
  return result;
}
