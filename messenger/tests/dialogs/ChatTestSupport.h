#pragma once
// What the chat and buddy-list tests share: jo's outbox against the stand-in post office, the chat
// windows' collection on a recording messenger page, jo's buddies and aliases, and the chat
// messages the post office received.
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "messenger/ChatDlgs.h"
#include "messenger/ChatMessageData.h"
#include "messenger/ChatWnd.h"
#include "messenger/MessengerPageEvent.h"

#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"
#include "utility/PTime.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

// The messenger page: keeps the senders of the RefreshViews records it receives.
class RecordingPage : public QWidget
{
public:
  RecordingPage() { setObjectName(MessengerPageEvent::kPageName); }
  bool event(QEvent* e) override
  {
    if (e->type() == QEvent::Type(MessengerPageEvent::RefreshViews))
      refreshedFor.push_back(static_cast<ChatMessageEvent*>(e)->record().sender.getConst());
    return QWidget::event(e);
  }
  std::vector<std::string> refreshedFor;
};

// A message as the post office received it.
struct SentMessage
{
  std::string to;
  int type = 0;
  std::string subject;
};

class ChatTest : public MessengerDialogTest
{
protected:
  void SetUp() override
  {
    MessengerDialogTest::SetUp();
    for (char const* member : {"ann", "bob"})
      postOffice.addMember(member, "pw");
    Outbox::InitializePrimary(session, "jo", "s3cret");
    Outbox::Get().setInternetConnection(true);
    ChatDlgs::InitializePrimary(&page, session);
  }

  void TearDown() override
  {
    closeAllChats();
    ChatDlgs::Destroy();
    MessengerDialogTest::TearDown();
  }

  // Every chat window closed and deleted (no save question is answered Yes).
  void closeAllChats()
  {
    if (!ChatDlgs::IsInitialized())
      return;
    ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::No, 1, {}}; });
    ChatDlgs::Get().removeAllWnd();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void addBuddy(char const* name, BuddyStatus::Status status, char const* comments = "", int64_t returnAt = 0)
  {
    AddBuddy(session, "jo", name, status, comments, returnAt);
  }

  void addAlias(char const* alias, char const* members)
  {
    SmartTransaction adding(session);
    modify(xcptref<Aliases>(Aliases::GetAliasesFor("jo", session)))->updateAlias(alias, members);
  }

  // The messages the post office received, once there are `count` of them.
  std::vector<SentMessage> waitForSent(size_t count)
  {
    std::vector<ServiceStandIn::Request> seen;
    runEventsUntil([&] {
      seen = postOffice.service().requestsFor("putMessage");
      return seen.size() >= count;
    });
    std::vector<SentMessage> sent;
    for (ServiceStandIn::Request const& request : seen) {
      xcptref<SmartObject> const uploaded = session.importFrom(XString(request.body.c_str()), nullptr, nullptr);
      xcptref<Message> const message(uploaded);
      sent.push_back({request.param("to"), int(message->getMessageType()), message->getSubject().getConst()});
    }
    return sent;
  }

  // The upload requests the post office received, once there are `count` of them.
  std::vector<ServiceStandIn::Request> uploads(size_t count)
  {
    std::vector<ServiceStandIn::Request> seen;
    EXPECT_TRUE(runEventsUntil([&] {
      seen = postOffice.service().requestsFor("putMessage");
      return seen.size() >= count;
    }));
    return seen;
  }

  // The messages the post office received, once there are `count` of them.
  std::vector<xcptref<Message>> delivered(size_t count)
  {
    std::vector<xcptref<Message>> messages;
    for (ServiceStandIn::Request const& request : uploads(count))
      messages.push_back(xcptref<Message>(session.importFrom(XString(request.body.c_str()), nullptr, nullptr)));
    return messages;
  }

  RecordingPage page;
};
