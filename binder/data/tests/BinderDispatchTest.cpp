// The binder's incoming messages travel for real: mailed to the stand-in post office, fetched
// and dispatched by the member's dispatcher, each to its class's one callback.
#include "binder/data/AssemblerMsg.h"
#include "binder/data/BinderStatsMsg.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "binder/data/tests/BinderTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "session/tests/PostOfficeTestSupport.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using testing::ElementsAre;

namespace {

// What the binder's handlers were given, one line per call: the handler, the message's class and
// its content.
struct Handled
{
  static inline std::mutex lock;
  static inline std::vector<std::string> lines;

  static void note(char const* handler, void const* argument)
  {
    auto const* dispatch = static_cast<Dispatch const*>(argument);
    xcptref<Message> const message = dispatch->getMessage();
    std::string line = std::string(handler) + " " + message->getType();
    if (message->isOfType(RecognitionProgressMsg::GetType())) {
      xcptref<RecognitionProgressMsg> const progress(message);
      line += " page " + std::to_string(progress->getPageNumber()) + " " + progress->getBookmark().getConst() + " " +
              std::to_string(progress->getCertainty()) + "% " + std::to_string(progress->getSeconds()) + "s";
    } else if (message->isOfType(AssemblerMsg::GetType())) {
      for (std::string const& page : PageListOf(xcptref<AssemblerMsg>(message)))
        line += " " + page;
    }
    std::lock_guard<std::mutex> guard(lock);
    lines.push_back(line);
  }
  static void assembly(void const* argument) { note("assembly", argument); }
  static void progress(void const* argument) { note("progress", argument); }
  static void stats(void const* argument) { note("stats", argument); }

  static std::vector<std::string> all()
  {
    std::lock_guard<std::mutex> guard(lock);
    return lines;
  }
};

class BinderDispatchTest : public PostOfficeTest
{
protected:
  void SetUp() override
  {
    PostOfficeTest::SetUp();
    std::lock_guard<std::mutex> guard(Handled::lock);
    Handled::lines.clear();
  }

  void TearDown() override
  {
    Dispatcher::Destroy();
    unbindAll();
    PostOfficeTest::TearDown();
  }

  static void unbindAll()
  {
    RefreshCallBacks::Bind(AssemblerMsg::MassemblerCB, CallBack());
    RefreshCallBacks::Bind(RecognitionProgressMsg::MshowProgressCB, CallBack());
    RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack());
  }

  // The export of message, addressed from jo to jo.
  std::string exported(xcptref<Message> const& message)
  {
    SmartTransaction building(session);
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    return text.getConst();
  }

  std::string progressNote(uint32_t page, char const* bookmark, uint8_t certainty, uint32_t seconds)
  {
    xcptref<RecognitionProgressMsg> const note(new RecognitionProgressMsg());
    {
      SmartTransaction filling(session);
      modify(note)->setValue(RecognitionProgressMsg::kPageNumber, page);
      modify(note)->setValue(RecognitionProgressMsg::kBookmark, bookmark);
      modify(note)->setValue(RecognitionProgressMsg::kCertainty, certainty);
      modify(note)->setValue(RecognitionProgressMsg::kSeconds, seconds);
    }
    return exported(xcptref<Message>(note));
  }

  std::string instructions()
  {
    xcptref<AssemblerMsg> const message(new AssemblerMsg());
    {
      SmartTransaction filling(session);
      AddSection(message, "2", false, {{"Wages", "00000001.jpg"}});
      AddSection(message, "1", false, {{"CoverSheet", "00000002.jpg"}, {"Tax", "00000003.jpg\n00000001.jpg"}});
    }
    return exported(xcptref<Message>(message));
  }

  std::string stats() { return exported(xcptref<Message>(new BinderStatsMsg())); }

  // Queues a plain message after the others and waits until the messenger has it, so that every
  // message before it has been dispatched.
  bool dispatchedSoFar(char const* marker)
  {
    postOffice.queue("jo", messageExport(marker));
    return eventually([marker] {
      std::vector<std::string> const subjects = Deliveries::subjects();
      return std::find(subjects.begin(), subjects.end(), marker) != subjects.end();
    });
  }

  size_t waitingToDispatch() { return Dispatcher::Get().getMessagesToDispatch()->getNumChildren(); }
};

TEST_F(BinderDispatchTest, EachMessageReachesOnlyItsOwnCallbackWithItsContent)
{
  RefreshCallBacks::Bind(AssemblerMsg::MassemblerCB, CallBack(&Handled::assembly, nullptr));
  RefreshCallBacks::Bind(RecognitionProgressMsg::MshowProgressCB, CallBack(&Handled::progress, nullptr));
  RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack(&Handled::stats, nullptr));
  postOffice.queue("jo", progressNote(3, "W-2 Wages", 87, 12));
  postOffice.queue("jo", instructions());
  postOffice.queue("jo", stats());
  postOffice.queue("jo", progressNote(4294967295u, "", 255, 0));
  startDispatcher();
  ASSERT_TRUE(dispatchedSoFar("after the binder's"));
  EXPECT_THAT(Handled::all(),
              ElementsAre("progress RecognitionProgressMsg page 3 W-2 Wages 87% 12s",
                          "assembly AssemblerMsg 00000002 00000003 00000001 00000001",
                          "stats BinderStatsMsg", "progress RecognitionProgressMsg page 4294967295  255% 0s"));
  // The message just delivered leaves the list of those to dispatch once its delivery is done.
  EXPECT_TRUE(eventually([this] { return waitingToDispatch() == 0; }));
  EXPECT_TRUE(Deliveries::subjects() == std::vector<std::string>{"after the binder's"});
}

TEST_F(BinderDispatchTest, MessagesArrivingWithoutACallbackAreDroppedAndTheNextOnesStillArrive)
{
  startDispatcher();
  postOffice.queue("jo", instructions());
  postOffice.queue("jo", progressNote(1, "Tax", 50, 1));
  postOffice.queue("jo", stats());
  ASSERT_TRUE(dispatchedSoFar("first"));
  EXPECT_TRUE(Handled::all().empty());
  // The message just delivered leaves the list of those to dispatch once its delivery is done.
  EXPECT_TRUE(eventually([this] { return waitingToDispatch() == 0; }));
  SmartPath failed;
  Dispatcher::Get().getFailedToDispatchPath(failed);
  xcptref<SmartObject> const folder = session.getObject(failed);
  EXPECT_TRUE(folder.isNull() || folder->getNumChildren() == 0);

  RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, CallBack(&Handled::stats, nullptr));
  postOffice.queue("jo", stats());
  postOffice.queue("jo", progressNote(2, "Tax", 50, 1));
  ASSERT_TRUE(dispatchedSoFar("second"));
  EXPECT_THAT(Handled::all(), ElementsAre("stats BinderStatsMsg"));
}

// A handler object, bound by its method.
class StatsWindow : public XObject
{
public:
  void statsChanged(void const*) { ++calls; }
  std::atomic<int> calls{0};
};

TEST_F(BinderDispatchTest, ACallbackReboundWhileMessagesArriveIsNeverCopiedHalfWay)
{
  // One binding is a function, the other a method of an object: a copy torn between them would
  // have neither a function nor an object and call nothing.
  static std::atomic<int> functionCalls{0};
  functionCalls = 0;
  StatsWindow window;
  CallBack const byFunction([](void const*) { ++functionCalls; }, nullptr);
  CallBack const byMethod(&window, static_cast<CallBack::Method>(&StatsWindow::statsChanged), nullptr);
  RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, byFunction);
  std::atomic<bool> stop{false};
  std::thread binder([&] {
    for (bool method = false; !stop; method = !method)
      RefreshCallBacks::Bind(BinderStatsMsg::MbinderStatsCB, method ? byMethod : byFunction);
  });
  SmartTransaction making(session);
  xcptref<BinderStatsMsg> const message(new BinderStatsMsg());
  int const dispatches = 20000;
  for (int i = 0; i < dispatches; ++i) {
    CallBack out;
    message->getDispatcher(out, nullptr);
    out.execute();
  }
  stop = true;
  binder.join();
  EXPECT_EQ(functionCalls + window.calls, dispatches);
}

} // namespace
