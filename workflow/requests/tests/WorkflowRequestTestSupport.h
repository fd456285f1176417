#pragma once
// What the workflow requests' tests share: jo's real outbox and worker, the stand-in workflow
// centre and digital-file store on one loopback service, jo's workflow inbox (the requests' road
// to the centre), and windows that keep every answer they receive.
#include "skillsdk/tests/RequestMessageTestSupport.h"
#include "workflow/requests/tests/HeldAnswer.h"
#include "workflow/requests/ContinueErrorEvent.h"

#include "objects/model/SmartTransaction.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Keeps the "Continue" of the error answers too.
class ContinuingWindow : public RecordingWindow
{
public:
  bool event(QEvent* event) override
  {
    if (auto* const error = dynamic_cast<ContinueErrorEvent*>(event))
      continued.push_back(error->shouldContinue());
    return RecordingWindow::event(event);
  }

  std::vector<bool> continued;
};

class WorkflowRequestTest : public RequestMessageTest
{
protected:
  void SetUp() override
  {
    RequestMessageTest::SetUp();
    ServerComm::OverrideRemoteServerPort(centre.address().c_str());
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  }

  // A held answer is let go before the outbox stops, whatever the test's outcome.
  void TearDown() override
  {
    held.release();
    Outbox::Destroy();
    VedureraZeraruvInbox::Destroy();
    RequestMessageTest::TearDown();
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

  // The export text of what build makes, in a transaction of the session; the object goes.
  std::string exportOf(std::function<xcptref<SmartObject>()> const& build)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const made = build();
    XString text;
    made->exportTo(text);
    modify(made)->shatter();
    return text.getConst();
  }

  // Lets the answers already posted arrive.
  static void deliverPosted() { QCoreApplication::sendPostedEvents(); }

  WorkflowCentreStandIn centre{server.configPath()};
  DigitalFileStandIn files{centre.service()};
  HeldAnswer held;
};
