#include "skillsdk/DownloadFileFromServerMessage.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/QtRequestMessage.h"
#include "skillsdk/tests/RequestMessageTestSupport.h"

#include "officedata/contacts/Operation.h"
#include "utility/FileFP.h"

#include <QObject>

#include <gmock/gmock.h>

#include <set>

// A request whose subject says what its answer is.
class EchoRequest : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(EchoRequest, QtRequestMessage)

public:
  EchoRequest() : QtRequestMessage(self_class) {}
  explicit EchoRequest(class_descriptor& descriptor) : QtRequestMessage(descriptor) {}
  EchoRequest(QObject* target, int number) : QtRequestMessage(self_class, target, number) {}
  EchoRequest(object_handle* handle, class_descriptor& descriptor, size_t n) : QtRequestMessage(handle, descriptor, n)
  {
  }

  using QtRequestMessage::handTargetTo;

  void performRequest() override
  {
    ++Mperformed;
    XString const subject = getSubject();
    if (subject == "object") {
      xcptref<SmartObject> const result(new SmartObject());
      modify(result)->setName("result");
      EXPECT_TRUE(sendObjectToTarget(result, "Colour", "red", "Empty", nullptr));
    } else if (subject == "notify") {
      EXPECT_TRUE(notifyTarget());
    } else if (subject == "error") {
      reportError("It went wrong", nullptr, -1);
    } else if (subject == "own error") {
      reportError("It went wrong", "Sending the file", 1500);
    } else {
      Mposted.push_back(notifyTarget("Subject", subject));
    }
  }

  static inline std::atomic<int> Mperformed{0};
  // What the last requests' notifyTarget returned, on the worker.
  static inline std::vector<bool> Mposted;
};

SMART_REGISTER_CLASS(EchoRequest)

bool EchoRequest::write(char const*, GOODSinOut&)
{
  return true;
}

namespace
{
class QtRequestMessageTest : public RequestMessageTest
{
protected:
  void SetUp() override
  {
    RequestMessageTest::SetUp();
    EchoRequest::Mperformed = 0;
    EchoRequest::Mposted.clear();
  }

  xcptref<Message> echo(QObject* target, int number, char const* subject)
  {
    SmartTransaction making(session);
    xcptref<Message> const request(new EchoRequest(target, number));
    modify(request)->setSubject(subject);
    return request;
  }
};

std::set<std::string> tempFiles()
{
  XStringList paths;
  FileFP::FindTempFiles(paths);
  std::set<std::string> files;
  for (MeatIter it = paths.getFirstHook(); !it.isNull();)
    files.insert(paths.getNext(it));
  return files;
}
} // namespace

TEST_F(QtRequestMessageTest, AnswersReachTheWindowAsEventsOfItsNumber)
{
  RecordingWindow window;
  start();
  for (auto const& [number, subject] : std::vector<std::pair<int, char const*>>{
           {1101, "object"}, {1102, "notify"}, {1103, "error"}, {1104, "own error"}})
    queue(echo(&window, number, subject));
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 4; }));

  std::map<int, Received> byType;
  for (Received const& each : window.received)
    byType[each.type] = each;
  ASSERT_EQ(byType.count(1101), 1u);
  EXPECT_EQ(byType[1101].objectName, "result");
  EXPECT_EQ(byType[1101].values, (Values{{"Colour", "red"}}));
  ASSERT_EQ(byType.count(1102), 1u);
  EXPECT_FALSE(byType[1102].hasObject);
  EXPECT_TRUE(byType[1102].values.empty());
  ASSERT_EQ(byType.count(1000), 1u) << "an error without a number of the window's own";
  EXPECT_EQ(byType[1000].error, "It went wrong");
  EXPECT_EQ(byType[1000].title, "");
  ASSERT_EQ(byType.count(1500), 1u);
  EXPECT_EQ(byType[1500].title, "Sending the file");
}

TEST_F(QtRequestMessageTest, NothingReachesACancelledOrDestroyedWindow)
{
  RecordingWindow window;
  RecordingWindow other;
  auto* const closing = new RecordingWindow;
  start(false);
  xcptref<Message> const kept = queue(echo(&window, 1101, "kept"));
  xcptref<Message> const cancelled = queue(echo(&window, 1102, "cancelled"));
  queue(echo(closing, 1103, "closed"));
  xcptref<Message> const withdrawn = queue(echo(&other, 1104, "withdrawn"));
  {
    SmartTransaction cancelling(session);
    modify(xcptref<QtRequestMessage>(kept))->cancelRequestsFor(&other);
    modify(xcptref<QtRequestMessage>(cancelled))->cancelRequestsFor(&window);
  }
  EXPECT_TRUE(xcptref<QtRequestMessage>(kept)->hasTarget());
  EXPECT_FALSE(xcptref<QtRequestMessage>(cancelled)->hasTarget());
  EXPECT_FALSE(xcptref<QtRequestMessage>(cancelled)->isNotifyingTarget());
  delete closing;
  XString name;
  withdrawn->getName(name);
  Outbox::Get().cancelMessage(name);

  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  QApplication::processEvents();
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0].values, (Values{{"Subject", "kept"}}));
  EXPECT_TRUE(other.received.empty());
  // The withdrawn request was never carried out; the others told nobody.
  EXPECT_EQ(EchoRequest::Mperformed, 3);
  EXPECT_EQ(EchoRequest::Mposted, (std::vector<bool>{true, false, false}));
}

TEST_F(QtRequestMessageTest, ARequestLeftFromAnEarlierOutboxTellsNobody)
{
  RecordingWindow window;
  start(false);
  queue(echo(&window, 1101, "left"));
  Outbox::Destroy();
  start();
  ASSERT_TRUE(waitForEmptyOutbox());
  QApplication::processEvents();
  EXPECT_EQ(EchoRequest::Mperformed, 1);
  EXPECT_TRUE(window.received.empty());
}

TEST_F(QtRequestMessageTest, ADownloadedFileReachesTheWindowAsATemporaryFileOfItsOwn)
{
  std::string const bytes("%PDF\0\x01\xff end", 11);
  service.onPath("/files/report.pdf", [&](Request const&) { return Answer::text(bytes); });
  RecordingWindow window;
  auto* const closing = new RecordingWindow;
  std::set<std::string> const before = tempFiles();
  start(false);
  auto download = [&](QObject* target, int number, char const* path) {
    SmartTransaction making(session);
    auto* const made = new DownloadFileFromServerMessage(target, number);
    made->setFilePath(path);
    return queue(xcptref<Message>(made));
  };
  download(&window, 1200, "files/report.pdf");
  download(&window, 1201, "/files/missing.pdf");
  download(closing, 1202, "/files/report.pdf");
  delete closing;
  goOnline();
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  ASSERT_TRUE(waitForEmptyOutbox());

  std::vector<std::string> asked;
  for (Request const& request : service.requests())
    asked.push_back(request.method + " " + request.path);
  EXPECT_EQ(asked, (std::vector<std::string>{"GET /files/report.pdf", "GET /files/missing.pdf",
                                             "GET /files/report.pdf"}));
  std::map<int, Received> byType;
  for (Received const& each : window.received)
    byType[each.type] = each;
  std::string const copy = byType[1200].values[DownloadFileFromServerMessage::kFileContents];
  EXPECT_EQ(TestFolder::readFile(copy), bytes);
  EXPECT_THAT(byType[1000].error, testing::HasSubstr("404 Not Found"));
  // Only the file handed to the window is left, which is the window's to delete.
  std::set<std::string> after = tempFiles();
  after.erase(copy);
  EXPECT_EQ(after, before);
  std::remove(copy.c_str());

  xcptref<DownloadFileFromServerMessage> const unset(new DownloadFileFromServerMessage(nullptr, 1200));
  EXPECT_EQ(unset->getFilePath(), "/");
}

TEST_F(QtRequestMessageTest, AnOperationGoesToItsExpertAndTheObjectItBringsBackToTheWindow)
{
  std::vector<std::string> bodies;
  service.on("ContactCentre", "handleOperation", [&](Request const& request) {
    bodies.push_back(request.body);
    if (request.body.find("deleteEverything") != std::string::npos)
      return Answer::text("<p>Not allowed");
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setName("answer");
    modify(answer)->setValue("Status", "200 OK");
    XString text;
    answer->exportTo(text);
    return Answer::text(text.getConst());
  });
  RecordingWindow window;
  start(false);
  std::vector<std::string> sent;
  std::vector<xcptref<SmartObject>> operations;
  auto send = [&](char const* name, std::vector<char const*> const& arguments, int number, int errorNumber) {
    SmartTransaction making(session);
    xcptref<SmartObject> const operation(new Operation());
    modify(operation)->setName(name);
    for (uint32_t i = 0; i < arguments.size(); ++i)
      modify(xcptref<Operation>(operation))->setArgument(i, arguments[i]);
    XString text;
    operation->exportTo(text);
    sent.push_back(text.getConst());
    operations.push_back(operation);
    xcptref<Message> const request(new OperationRequestMessage(&window, number, operation, "ContactCentre", "VSK"));
    modify(xcptref<OperationRequestMessage>(request))->setErrorEvent(errorNumber);
    queue(request);
  };
  send("openDigitalFile", {"42", "Smith"}, 1300, -1);
  send("openGeneralTab", {}, 1301, -1);
  send("startProject", {"All Vendors"}, 0, -1);
  send("deleteEverything", {"now"}, 1302, -1);
  send("deleteEverything", {"later"}, 1302, 1005);
  goOnline();
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 4; }));
  ASSERT_TRUE(waitForEmptyOutbox());
  QApplication::processEvents();

  EXPECT_EQ(bodies, sent);
  for (Request const& request : service.requestsFor("handleOperation")) {
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.param("expert"), "ContactCentre");
    EXPECT_EQ(request.param("login"), "jo");
    EXPECT_EQ(request.param("password"), "s3cret");
  }
  ASSERT_EQ(window.received.size(), 4u);
  EXPECT_EQ(window.received[0].type, 1300);
  EXPECT_EQ(window.received[0].objectName, "answer");
  EXPECT_EQ(window.received[0].values, (Values{{OperationRequestMessage::kArgument1, "42"}}));
  EXPECT_EQ(window.received[1].type, 1301);
  EXPECT_TRUE(window.received[1].hasObject);
  EXPECT_TRUE(window.received[1].values.empty());
  // No event for number 0; refusals titled with the operation's name, of the window's number.
  EXPECT_EQ(window.received[2].type, 1000);
  EXPECT_EQ(window.received[2].title, "deleteEverything");
  EXPECT_EQ(window.received[2].error, "Not allowed");
  EXPECT_EQ(window.received[3].type, 1005);

  // A refused operation is still whole in the local database; a taken one is gone.
  EXPECT_EQ(xcptref<Operation>(operations[3])->getArgument(0, ""), "now");
  EXPECT_EQ(xcptref<Operation>(operations[0])->getArgument(0, ""), "");

  xcptref<OperationRequestMessage> const numbers(new OperationRequestMessage());
  EXPECT_EQ(numbers->getErrorEvent(), -1);
  modify(numbers)->setErrorEvent(1005);
  modify(numbers)->setErrorEvent(-1);
  EXPECT_EQ(numbers->getErrorEvent(), -1);
}

TEST_F(QtRequestMessageTest, ARequestForNoWindowIsStoredAnsweringNobodyUntilItIsHandedAWindowsTarget)
{
  RecordingWindow window;
  start(false);
  xcptref<Message> const forWindow = echo(&window, 1101, "for the window");
  xcptref<Message> const forNobody = echo(nullptr, 1102, "handed on");
  EXPECT_TRUE(xcptref<QtRequestMessage>(forWindow)->isNotifyingTarget());
  EXPECT_FALSE(xcptref<QtRequestMessage>(forNobody)->isNotifyingTarget());
  EXPECT_FALSE(forNobody->getBoolean(RequestMessage::kNotifyTarget)) << "the outbox's start has nothing to clear";
  {
    SmartTransaction handing(session);
    xcptref<EchoRequest>(forWindow)->handTargetTo(*modify(xcptref<QtRequestMessage>(forNobody)));
  }
  EXPECT_TRUE(xcptref<QtRequestMessage>(forNobody)->hasTarget());
  queue(forNobody);
  goOnline();
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 1; }));
  EXPECT_EQ(window.received.front().type, 1102);
}
