#pragma once
// What the outbox's tests share: a stand-in post office on a Marlobase2 of its own with the
// members jo (password "s3cret"), bob and cal; the member jo's profile in the test's own
// database; a request message whose work the test chooses; and waits for the worker.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "session/RequestMessage.h"
#include "session/VeskserverComm.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/PostOfficeStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A queued request. Its subject says what performRequest does: "ok" nothing, "pay" throws the
// service's "402 Payment Required", "missing" "404 Not Found", "call <ref>" calls the post
// office's "doWork" with that reference over jo's session, "report <ref>" too but keeps a failure
// to itself, as work that tells its window does.
class OutboxTestRequest : public RequestMessage
{
  SMART_CLASS(OutboxTestRequest, RequestMessage)

public:
  void performRequest() override;

  static inline SmartManager* Mdb = nullptr;
  static inline std::atomic<int> Mperformed{0};
};

// What the message-sent callbacks received.
struct SentReports : public XObject
{
  void sent(void const* argument)
  {
    std::lock_guard<std::mutex> guard(lock);
    arguments.push_back(reinterpret_cast<uintptr_t>(argument));
  }
  std::vector<uintptr_t> all()
  {
    std::lock_guard<std::mutex> guard(lock);
    return arguments;
  }
  std::mutex lock;
  std::vector<uintptr_t> arguments;
};

class OutboxTest : public ServerSessionTest
{
protected:
  OutboxTest() : postOffice(postOfficeServer.configPath()) {}

  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    postOffice.addMember("jo", "s3cret");
    postOffice.addMember("bob", "b");
    postOffice.addMember("cal", "c");
    MakeMember(session, "jo");
    OutboxTestRequest::Mdb = &session;
    OutboxTestRequest::Mperformed = 0;
  }

  void TearDown() override
  {
    Outbox::Destroy();
    OutboxTestRequest::Mdb = nullptr;
    ServerSessionTest::TearDown();
  }

  // The outbox of jo, started; online unless told otherwise.
  Outbox& start(bool online = true, char const* password = "s3cret")
  {
    Outbox::InitializePrimary(session, "jo", password);
    Outbox& outbox = Outbox::Get();
    outbox.addMessageSentCB(&reports, static_cast<CallBack::Method>(&SentReports::sent),
                            reinterpret_cast<void const*>(uintptr_t(7)));
    if (online)
      outbox.setInternetConnection(true);
    return outbox;
  }

  // A new message from jo, not yet queued.
  xcptref<Message> mail(char const* subject, char const* to = "bob",
                        Message::MessageType type = Message::kStandardMessage,
                        char const* appendToURL = nullptr)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new Message());
    xcptref<Message>::WriteAccess const write(message);
    write->setSender("jo");
    write->setRecipient(to);
    write->setSubject(subject);
    write->setMessageType(type);
    write->setBody(0, subject, "text/plain", nullptr, "7bit");
    if (appendToURL)
      write->setAppendToURL(appendToURL);
    return message;
  }

  xcptref<Message> request(char const* subject)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new OutboxTestRequest());
    modify(message)->setSubject(subject);
    return message;
  }

  xcptref<Message> refreshMessage()
  {
    SmartTransaction making(session);
    return xcptref<Message>(new RefreshMessage());
  }

  std::vector<std::string> outboxNames()
  {
    XStringList names;
    Outbox::Get().getOutboxRef()->getChildNames(names);
    return namesOf(names);
  }

  xcptref<Message> queued(std::string const& name)
  {
    return xcptref<Message>(Outbox::Get().getOutboxRef()->getChildWithName(name.c_str()));
  }

  // Waits (at most `limit`, a minute unless told, whatever the machine) until done holds, looking
  // every `every`: a long wait looks seldom, so that its looks take no time from the work it
  // waits for.
  static bool waitFor(std::function<bool()> const& done,
                      std::chrono::milliseconds every = std::chrono::milliseconds(10),
                      std::chrono::milliseconds limit = std::chrono::minutes(1))
  {
    for (auto waited = std::chrono::milliseconds(0); waited < limit; waited += every) {
      if (done())
        return true;
      std::this_thread::sleep_for(every);
    }
    return done();
  }

  bool waitForEmptyOutbox(std::chrono::milliseconds every = std::chrono::milliseconds(10),
                          std::chrono::milliseconds limit = std::chrono::minutes(1))
  {
    return waitFor([this] { return outboxNames().empty(); }, every, limit);
  }

  // The subjects of the mails the post office took for the member, in order.
  std::vector<std::string> putsTo(std::string const& member)
  {
    std::vector<std::string> found;
    for (ServiceStandIn::Request const& each : postOffice.actedOn())
      if (each.param("function") == "putMessage" && each.param("to").find(member) != std::string::npos)
        found.push_back(each.param("ref"));
    return found;
  }

  OdbServer postOfficeServer;
  PostOfficeStandIn postOffice;
  SentReports reports;
};
