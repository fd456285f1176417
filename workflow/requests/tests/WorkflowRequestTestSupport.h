#pragma once
// What the workflow requests' tests share: jo's real outbox and worker, the stand-in workflow
// centre and digital-file store on one loopback service, jo's workflow inbox (the requests' road
// to the centre), and windows that keep every answer they receive.
#include "skillsdk/tests/RequestMessageTestSupport.h"

#include "objects/model/SmartTransaction.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class WorkflowRequestTest : public RequestMessageTest
{
protected:
  void SetUp() override
  {
    RequestMessageTest::SetUp();
    ServerComm::OverrideRemoteServerPort(centre.address().c_str());
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    Outbox::Destroy();
    VedureraZeraruvInbox::Destroy();
    RequestMessageTest::TearDown();
  }

  // A member for the window (null: none) with the event number, addressed to jo and filled.
  template <class Member>
  xcptref<Message> make(QObject* target, int eventNumber, std::function<void(Member&)> const& fill = {})
  {
    SmartTransaction making(session);
    xcptref<Member> const message(new Member(target, eventNumber));
    {
      typename xcptref<Member>::WriteAccess const write(message);
      write->addressToSelf();
      if (fill)
        fill(*write);
    }
    return xcptref<Message>(message);
  }

  // Queues the requests to an online outbox and waits until every one was handled.
  void carryOut(std::initializer_list<xcptref<Message>> requests)
  {
    start();
    for (xcptref<Message> const& request : requests)
      queue(request);
    ASSERT_TRUE(waitForEmptyOutbox());
  }

  static XStringList listOf(std::initializer_list<char const*> entries)
  {
    XStringList list;
    for (char const* entry : entries)
      list.addLast(entry);
    return list;
  }

  // The queries of the requests that reached the workflow centre, in order.
  std::vector<std::string> centreQueries() const
  {
    std::vector<std::string> own;
    for (std::string const& query : centre.queries())
      if (!query.empty())
        own.push_back(query);
    return own;
  }

  // Lets the answers already posted arrive.
  static void deliverPosted() { QCoreApplication::sendPostedEvents(); }

  WorkflowCentreStandIn centre{server.configPath()};
  DigitalFileStandIn files{centre.service()};
};
