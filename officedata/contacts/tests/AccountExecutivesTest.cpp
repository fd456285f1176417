// The list of account executives: asked for by a watcher message that goes out through the real
// outbox worker and comes back through the post office to a real dispatcher, whose session then
// asks the contact centre.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/GetAcctExecsMessage.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "tests/support/ContactCentreStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex executiveListsLock;
std::vector<std::string> executiveLists;

void noteExecutiveList(void const* answer)
{
  std::lock_guard<std::mutex> guard(executiveListsLock);
  executiveLists.emplace_back(static_cast<XString const*>(answer)->getConst());
}

std::vector<std::string> executiveListsSoFar()
{
  std::lock_guard<std::mutex> guard(executiveListsLock);
  return executiveLists;
}

// Waits (at most a minute, whatever the machine) until done holds.
bool executivesWaitFor(std::function<bool()> const& done)
{
  for (int i = 0; i < 6000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

} // namespace

class AccountExecutivesTest : public PostOfficeTest
{
protected:
  void SetUp() override
  {
    PostOfficeTest::SetUp();
    MakeMember(session, "jo");
    postOffice.on("getAccountExecutives", centre.accountExecutivesHandler());
    centre.addAccountExecutive("c7", "Eve", "Exec");
    centre.addAccountExecutive("c8", "Sam", "Seller");
    executiveLists.clear();
    GetAcctExecsMessage::MlistChangedCBs.add(&noteExecutiveList, nullptr);
  }

  void TearDown() override
  {
    Outbox::Destroy();
    Dispatcher::Destroy();
    GetAcctExecsMessage::MlistChangedCBs.remove(&noteExecutiveList);
    PostOfficeTest::TearDown();
  }

  xcptref<Message> request()
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new GetAcctExecsMessage());
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    return message;
  }

  ContactCentreStandIn centre{postOffice.service()};
};

TEST_F(AccountExecutivesTest, TheListComesThroughTheDispatchersSessionFromTheContactCentre)
{
  Outbox::InitializePrimary(session, "jo", "s3cret");
  // Offline: the first waits in the outbox, and a second is not queued beside it.
  EXPECT_TRUE(Outbox::Get().saveWatcherMessageToOutbox(request()));
  EXPECT_FALSE(Outbox::Get().saveWatcherMessageToOutbox(request()));

  startDispatcher();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(executivesWaitFor([] { return !executiveListsSoFar().empty(); }));

  // The answer text, as the contact centre sent it: one child per executive with the names.
  xcptref<SmartObject> const list = imported(executiveListsSoFar().front());
  ASSERT_FALSE(list.isNull());
  EXPECT_EQ(childNamesOf(list), (std::vector<std::string>{"c7", "c8"}));
  EXPECT_EQ(list->getXString("c8~LastName", ""), "Seller");

  // Asked on the dispatcher's session with exactly the contact centre's query.
  std::vector<ServiceStandIn::Request> const asked = centre.requestsFor("getAccountExecutives");
  ASSERT_FALSE(asked.empty());
  for (ServiceStandIn::Request const& each : asked) {
    EXPECT_EQ(each.path, "/dispatcher");
    EXPECT_EQ(each.query, "page=session&sessionID=" + each.param("sessionID") +
                              "&function=getAccountExecutives&expert=ContactCentre&vendor=Tormix");
    EXPECT_FALSE(each.param("sessionID").empty());
  }
  // It went out as mail to the member himself.
  bool mailed = false;
  for (ServiceStandIn::Request const& each : postOffice.actedOn())
    if (each.param("function") == "putMessage" && each.body.find("GetAcctExecsMessage") != std::string::npos)
      mailed = each.param("to") == "jo";
  EXPECT_TRUE(mailed);
}

TEST_F(AccountExecutivesTest, AFailedRequestRunsNoCallback)
{
  postOffice.on("getAccountExecutives", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Busy", "500 Internal Server Error");
  });
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(executivesWaitFor([&] { return dispatcher.isConnected(); }));
  Outbox::InitializePrimary(session, "jo", "s3cret");
  Outbox::Get().setInternetConnection(true);
  EXPECT_TRUE(Outbox::Get().saveWatcherMessageToOutbox(request()));
  ASSERT_TRUE(executivesWaitFor([&] { return !centre.requestsFor("getAccountExecutives").empty(); }));
  // The dispatcher gives the message up after its attempts; no list was announced meanwhile.
  ASSERT_TRUE(executivesWaitFor([&] {
    return centre.requestsFor("getAccountExecutives").size() >= Dispatcher::MmaxDispatchAttempts;
  }));
  EXPECT_TRUE(executiveListsSoFar().empty());
}
