#pragma once
// What the request messages' tests share: the member jo (password "s3cret") known to the program,
// the stand-in service as the hosted service, the real outbox and its worker, and a window that
// keeps every answer it receives.
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "platform/odb/socket.h"
#include "session/Message.h"
#include "session/VeskserverCommThread.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TestFolder.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using Values = std::map<std::string, std::string>;
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// One event a window received.
struct Received
{
  int type = 0;
  Values values;
  bool hasObject = false;
  std::string objectName;
  std::string error;
  std::string title;
};

class RecordingWindow : public QObject
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() < QEvent::User)
      return QObject::event(event);
    Received got;
    got.type = int(event->type());
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event)) {
      got.error = error->getErrorMsg().toStdString();
      got.title = error->getErrorTitle().toStdString();
    } else if (auto* const values = dynamic_cast<QtAVevent*>(event)) {
      for (QString const& key : values->getKeyList())
        got.values[key.toStdString()] = values->getValueFor(key.toUtf8().constData()).toStdString();
      if (auto* const smart = dynamic_cast<SmartEvent*>(event)) {
        xcptref<SmartObject> const object = smart->getObjectRef();
        got.hasObject = !object.isNull();
        if (object) {
          XString name;
          object->getName(name);
          got.objectName = name.getConst();
        }
      }
    }
    received.push_back(got);
    return true;
  }

  std::vector<Received> received;
};

// A window that also keeps the objects that SmartEvents carry.
class ObjectKeepingWindow : public RecordingWindow
{
public:
  bool event(QEvent* event) override
  {
    if (auto* const smart = dynamic_cast<SmartEvent*>(event))
      objects.push_back(smart->getObjectRef());
    return RecordingWindow::event(event);
  }

  std::vector<xcptref<SmartObject>> objects;
};

// The request's own part of the query: from "&function=" to the member's identity.
inline std::string functionPart(Request const& request)
{
  size_t const from = request.query.find("&function=");
  size_t const to = request.query.find("&login=");
  return from == std::string::npos ? std::string() : request.query.substr(from, to - from);
}

class RequestMessageTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    socket_t::connect_delay_unit_ms = 0;
    SSLswitch::SwitchOff();
    VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(20);
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    MakeMember(session, "jo");
    rememberMember("jo");
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  }

  void TearDown() override
  {
    Outbox::Destroy();
    ServerComm::ShutdownKeepAliveConnection();
    ServerComm::MremoteServerPort = "";
    SSLswitch::SwitchOn();
    VeskserverCommThread::kRetryInterval = std::chrono::seconds(20);
    SkillSetDatabaseTest::TearDown();
  }

  // The outbox of jo, started; online unless told otherwise.
  void start(bool online = true)
  {
    Outbox::InitializePrimary(session, "jo", "s3cret");
    if (online)
      goOnline();
  }
  void goOnline() { Outbox::Get().setInternetConnection(true); }

  xcptref<Message> queue(xcptref<Message> request)
  {
    Outbox::Get().saveMessageToOutbox(request);
    return request;
  }

  // Waits (a minute at most, whatever the machine) until the worker has handled everything.
  bool waitForEmptyOutbox()
  {
    return runEventsUntil([] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; });
  }

  // A request for the window (null: none) with the event number, addressed to jo and filled.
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

  ServiceStandIn service;
};
