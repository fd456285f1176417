#pragma once
// What the transfer requests' tests share: the member jo with the real outbox worker, the
// digital-file store's stand-in, no wait before a retry, and a window that records what it
// receives and queues the copies of a chain again as the transfer dialog does.
#include "skillsdk/tests/RequestMessageTestSupport.h"

#include "documents/transfer/GetDigitalItemMessage.h"
#include "documents/transfer/ImportItemsMessage.h"
#include "documents/transfer/TransferRetry.h"
#include "documents/transfer/TransferWanted.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "tests/support/DigitalFileStandIn.h"
#include "services/ExportText.h"

#include <QApplication>

#include <functional>
#include <random>

// One event of a chain.
struct ChainEvent
{
  int type = 0;
  std::string error;
  xcptref<SmartObject> object;  // the copy, the successor or the result
  unsigned percent = 0;          // the copy's progress when it is one
  std::string retry;             // the fetch copy's "Retry" text; "Retry" for an import's
  bool done = false;             // an import's successor was not queued again
  bool hasItem = false;          // the copy carried "Item" when it came
  Values values;                 // the event's values
};

class ChainWindow : public QObject
{
public:
  explicit ChainWindow(SmartManager& db) : db(db) {}

  bool event(QEvent* event) override
  {
    if (event->type() < QEvent::User)
      return QObject::event(event);
    ChainEvent got;
    got.type = int(event->type());
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      got.error = error->getErrorMsg().toStdString();
    else if (auto* const smart = dynamic_cast<SmartEvent*>(event))
      got.object = smart->getObjectRef();
    if (auto* const values = dynamic_cast<QtAVevent*>(event))
      for (QString const& key : values->getKeyList())
        got.values[key.toStdString()] = values->getValueFor(key.toUtf8().constData()).toStdString();
    SmartTransaction answering(db);
    bool queueAgain = false;
    if (got.object && got.object->isDerivedFrom(GetDigitalItemMessage::GetType())) {
      xcptref<GetDigitalItemMessage> const copy(got.object);
      got.percent = copy->getPercentDone();
      got.hasItem = !copy->getChildWithName(GetDigitalItemMessage::kItem).isNull();
      if (copy->getChildWithName(GetDigitalItemMessage::kRetry))
        got.retry = copy->getXString(GetDigitalItemMessage::kRetry).getConst();
      queueAgain = true;
    } else if (got.object && got.object->isDerivedFrom(ImportItemsMessage::GetType())) {
      xcptref<ImportItemsMessage> const successor(got.object);
      got.percent = successor->getCurrentItemPercentDone();
      if (successor->getChildWithName(ImportItemsMessage::kRetry))
        got.retry = ImportItemsMessage::kRetry;
      queueAgain = onSuccessor ? onSuccessor(successor) : !successor->isDone() && !successor->destinationExists();
      got.done = !queueAgain;
    }
    events.push_back(got);
    if (queueAgain)
      Outbox::Get().saveMessageToOutbox(xcptref<Message>(got.object));
    return true;
  }

  // The last event ends the chain: an error, an object that is no request, or an import's
  // successor not queued again.
  bool chainEnded() const
  {
    if (events.empty())
      return false;
    ChainEvent const& last = events.back();
    if (!last.error.empty())
      return true;
    if (last.object && last.object->isDerivedFrom(ImportItemsMessage::GetType()))
      return last.done;
    return last.object && !last.object->isDerivedFrom(GetDigitalItemMessage::GetType());
  }

  SmartManager& db;
  std::vector<ChainEvent> events;
  // Decides, on the GUI thread, whether an import's successor is queued again; it may answer
  // the successor first. Without it, a successor is queued until done or in conflict.
  std::function<bool(xcptref<ImportItemsMessage> const&)> onSuccessor;
};

class TransferTest : public RequestMessageTest
{
protected:
  void SetUp() override
  {
    RequestMessageTest::SetUp();
    DigitalFileAPI::kRetryTimeout = 0;
    files = TestFolder::make("transfer");
  }

  void TearDown() override
  {
    TransferRetry::MaxBusyAnswers = 20;
    DigitalFileAPI::kRetryTimeout = 3;
    RequestMessageTest::TearDown();
  }

  static std::string bytesOf(size_t size, unsigned seed = 5)
  {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
      c = static_cast<char>(random());
    return bytes;
  }

  std::string writeFile(std::string const& name, std::string const& content)
  {
    std::string const path = files + "/" + name;
    TestFolder::writeFile(path, content);
    return path;
  }

  xcptref<ImportItemsMessage> importRequest(QObject* target, std::vector<std::pair<std::string, DigitalFilePath>> const& entries)
  {
    SmartTransaction making(session);
    xcptref<ImportItemsMessage> const request(new ImportItemsMessage(target, 1003));
    for (auto const& [file, destination] : entries)
      modify(request)->add(file.c_str(), destination);
    return request;
  }

  xcptref<GetDigitalItemMessage> fetchRequest(QObject* target, DigitalFilePath const& path)
  {
    SmartTransaction making(session);
    xcptref<GetDigitalItemMessage> const request(new GetDigitalItemMessage(target, 1001));
    modify(request)->setDigitalPath(path);
    return request;
  }

  // Runs the chain the request starts until its window hears its end.
  bool runChain(ChainWindow& window, xcptref<Message> request)
  {
    queue(request);
    return runEventsUntil([&] { return window.chainEnded(); }) && waitForEmptyOutbox();
  }

  // Runs a request that answers with one event; false when none came.
  bool runRequest(ChainWindow& window, xcptref<Message> request)
  {
    queue(request);
    return runEventsUntil([&] { return !window.events.empty(); }) && waitForEmptyOutbox();
  }

  // Runs a request that is to post nothing, and lets anything it posted arrive.
  bool runSilentRequest(xcptref<Message> request)
  {
    queue(request);
    bool const handled = waitForEmptyOutbox();
    QApplication::processEvents();
    return handled;
  }

  // The query of the request from "&function=" up to the member's identity.
  static std::string functionQuery(Request const& request)
  {
    size_t const start = request.query.find("&function=");
    if (start == std::string::npos)
      return std::string();
    std::string const query = request.query.substr(start);
    return query.substr(0, query.find("&login="));
  }

  // The queries the store was asked, in order.
  std::vector<std::string> storeQueries() const
  {
    std::vector<std::string> queries;
    for (Request const& request : service.requests())
      if (request.param("expert") == DigitalFileStandIn::kExpert)
        queries.push_back(functionQuery(request));
    return queries;
  }

  // The export text of a stored item holding content.
  std::string itemText(std::string const& content)
  {
    SmartTransaction making(session);
    return DigitalFileStandIn::ItemExport(content);
  }

  // The functions the store was asked, in order.
  std::vector<std::string> storeFunctions() const
  {
    std::vector<std::string> functions;
    for (Request const& request : service.requests())
      if (request.param("expert") == DigitalFileStandIn::kExpert)
        functions.push_back(request.param("function"));
    return functions;
  }

  // The content of a fetched item, written out and read back.
  std::string contentOf(xcptref<SmartObject> const& item)
  {
    std::string const path = files + "/fetched";
    xcptref<DigitalItem>(item)->writeDataToFile(path.c_str(), nullptr);
    return TestFolder::readFile(path);
  }

  DigitalFileStandIn store{service};
  std::string files;
};
