// The messenger front: incoming messages filed in the Inbox and announced once, chat traffic
// routed, names that clash filed apart, and the member's counts, options and message bodies.
#include "messengerdata/tests/MessengerFrontTestSupport.h"
#include "objects/model/SmartCollector.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFS.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

Heard announcements;
Heard routed;
// The names the announcements carried.
Heard filed;

// The skill set's handler: the next unannounced message, if any, is announced and recorded.
void announceNext(void const* filedName)
{
  filed.note(filedName ? static_cast<char const*>(filedName) : "(none)");
  Messenger& front = Messenger::Get();
  XString const name = front.getNextUnannounced();
  if (name.isEmpty())
    return;
  announcements.note(name.getConst());
  front.reportAnnounced(name);
}

void routeChat(void const* dispatch)
{
  routed.note(static_cast<Dispatch const*>(dispatch)->getMessage()->getSubject().getConst());
}

class MessengerFrontDeliveryTest : public MessengerFrontTest
{
protected:
  void SetUp() override
  {
    MessengerFrontTest::SetUp();
    announcements.things.clear();
    routed.things.clear();
    filed.things.clear();
    Messenger::MnewMessageInInboxFn.setCallBack(&announceNext, nullptr);
    Messenger::MmessageReceivedCB.setCallBack(&routeChat, nullptr);
  }

  std::vector<std::string> inboxNames()
  {
    XStringList names;
    Messenger::Get().getMessages()->getChildNames(names);
    return namesOf(names);
  }

  // Delivers message under name as the dispatcher does.
  void deliver(char const* name, xcptref<Message> const& message)
  {
    Dispatcher dispatcher(session, "jo", "s3cret");
    Dispatch dispatch(name, message, dispatcher, session);
    Messenger::DeliverMessage(&dispatch);
  }
};

TEST_F(MessengerFrontDeliveryTest, MailFromThePostOfficeIsFiledAndAnnouncedOnceAndChatIsRouted)
{
  Messenger& front = startFront();
  std::string const mailName = postOffice.queue("jo", exportOf(new Message(), "Hello"));
  postOffice.queue("jo", exportOf(new Message(), "hi there", Message::kChatLine));
  std::string const chatStart = postOffice.queue("jo", exportOf(new Message(), "let's talk", Message::kChatStart));
  startDispatcher();
  ASSERT_TRUE(waitFor([] { return announcements.count() == 2 && routed.count() == 1; }));
  ASSERT_TRUE(waitFor([&] { return postOffice.queued("jo").empty(); }));

  EXPECT_THAT(announcements.all(), ElementsAre(mailName, chatStart));
  EXPECT_THAT(routed.all(), ElementsAre("hi there"));
  // The chat line was never filed.
  EXPECT_THAT(inboxNames(), ElementsAre(mailName, chatStart));
  EXPECT_EQ(std::string(front.getMessage(mailName.c_str())->getXString(Message::kSubject).getConst()), "Hello");
  EXPECT_TRUE(front.getNextUnannounced().isEmpty());

  // A later mail is the next to announce.
  std::string const later = postOffice.queue("jo", exportOf(new Message(), "Later"));
  ASSERT_TRUE(waitFor([] { return announcements.count() == 3; }));
  EXPECT_EQ(announcements.all().back(), later);
}

TEST_F(MessengerFrontDeliveryTest, ANameTakenInTheInboxIsFiledApartAndEachMessageAnnouncedOnce)
{
  Messenger& front = startFront();
  xcptref<Message> const first = mail("first");
  xcptref<Message> const second = mail("second");
  xcptref<Message> const receipt = mail("receipt", "jo", Message::kWaitingAfterAnswer);
  deliver("20300101000000_000001", first);
  deliver("20300101000000_000001", second);
  // The same message handed over again (its announcement failed) is not filed twice.
  deliver("20300101000000_000001", second);
  // Kind 8 is filed but never announced.
  deliver("20300101000000_000009", receipt);

  std::vector<std::string> const names = inboxNames();
  ASSERT_EQ(names.size(), 3u);
  std::string const apart = names[1];
  EXPECT_EQ(names[0], "20300101000000_000001");
  EXPECT_EQ(apart.rfind("20300101000000_000001_", 0), 0u);
  EXPECT_EQ(names[2], "20300101000000_000009");
  EXPECT_THAT(announcements.all(), ElementsAre("20300101000000_000001", apart));
  // Each announcement names the message as it was filed, also when handed over again.
  EXPECT_THAT(filed.all(), ElementsAre("20300101000000_000001", apart, apart, "20300101000000_000009"));
  EXPECT_EQ(std::string(front.getMessage(apart.c_str())->getXString(Message::kSubject).getConst()), "second");

  // Unannounced again once the record is set back: kinds 1, 2 and 4 only, in name order.
  front.reportAnnounced("");
  XStringList unannounced;
  front.getUnannouncedMessageList(unannounced);
  EXPECT_THAT(namesOf(unannounced), ElementsAre("20300101000000_000001", apart));
  front.reportAnnounced("20300101000000_000001");
  EXPECT_EQ(std::string(front.getNextUnannounced().getConst()), apart);
  // The receipt after it is never announced.
  front.reportAnnounced(apart.c_str());
  EXPECT_TRUE(front.getNextUnannounced().isEmpty());
}

// The next unannounced message, found without walking the Inbox's older messages, is the first of
// all the unannounced ones, also where names compare by their element index and not by their bytes.
TEST_F(MessengerFrontDeliveryTest, TheNextUnannouncedIsTheFirstOfAllTheUnannouncedWhateverTheNames)
{
  Messenger& front = startFront();
  for (char const* name : {"alpha", "msg", "msg_5", "msg_9", "msg_10", "msgA_1", "Msg_7", "zeta", "20300101000000_000001",
                           "20300101000000_000002", "20300101000000_000010", "20300101000001_000001"})
    deliver(name, mail(name));
  // Never announced, though its name sorts after most.
  deliver("msg_11", mail("receipt", "jo", Message::kWaitingAfterAnswer));
  for (char const* last : {"", "alpha", "msg", "msg_5", "msg_9", "msg_10", "msg_11", "msgA_1", "Msg_7", "mzz",
                           "20300101000000_000001", "20300101000000_000002", "20300101000000_000010",
                           "20300101000001_000001", "zeta", "zzzz"}) {
    front.reportAnnounced(last);
    XStringList unannounced;
    front.getUnannouncedMessageList(unannounced);
    std::vector<std::string> const all = namesOf(unannounced);
    EXPECT_EQ(std::string(front.getNextUnannounced().getConst()), all.empty() ? std::string() : all.front())
      << "last announced: \"" << last << "\"";
  }
  // Nothing was filed, lost or doubled by the look-ups.
  EXPECT_EQ(inboxNames().size(), 13u);
}

TEST_F(MessengerFrontDeliveryTest, WithoutAnInboxFolderAMessageStaysWithTheDispatcher)
{
  // No outbox has made the standard folders.
  Messenger::InitializePrimary(session, "jo");
  EXPECT_EQ(XFailure([&] { deliver("20300101000000_000001", mail("lost?")); }), "The Inbox folder is missing.");
  EXPECT_TRUE(announcements.all().empty());
}

TEST_F(MessengerFrontTest, CountsOptionsContactsAndBodiesOfTheMembersMessenger)
{
  Messenger& front = startFront();
  EXPECT_EQ(front.getNumRequests(), 0u);
  front.setNumRequests(4);
  EXPECT_EQ(front.getNumRequests(), 4u);
  EXPECT_TRUE(front.autoRunAnimations());
  front.autoRunAnimations(false);
  EXPECT_FALSE(front.autoRunAnimations());

  EXPECT_FALSE(Messenger::IsAContact(session, "jo", "bob"));
  SmartPath contacts;
  Messenger::GetContactsPath("jo", contacts);
  session.set(SmartPath(contacts, "bob"), "Bob");
  EXPECT_TRUE(Messenger::IsAContact(session, "jo", "bob"));
  EXPECT_FALSE(Messenger::IsAContact(session, "jo", "cal"));

  // A mail with a text, an announcement script and a file: three bodies, the script body 1.
  xcptref<Message> const message = mail("with a script");
  {
    SmartTransaction making(session);
    modify(message)->setBody(1, "play(chime)", Messenger::kVeskScriptMIMEtype, "announce.vs", "7bit");
    modify(message)->setBody(2, "notes", "text/plain", "notes.txt", "7bit");
    SmartVFS vfs(session, Messenger::GetVFSystem(session, "jo"), "");
    modify(vfs.getFolder(Messenger::kInbox))->addItem("20300101000000_000002", message, true);
  }
  EXPECT_EQ(front.getNumBodies("20300101000000_000002"), 3u);
  EXPECT_EQ(front.getNumBodies("no such message"), 0u);
  xcptref<SmartObject> const script = front.getAnnouncementScript("20300101000000_000002");
  ASSERT_FALSE(script.isNull());
  EXPECT_EQ(std::string(script->getXString(nullptr).getConst()), "play(chime)");
  EXPECT_TRUE(front.getAnnouncementScript("no such message").isNull());

  // One front for the process: a second start changes nothing.
  Messenger::InitializePrimary(session, "bob");
  EXPECT_EQ(&Messenger::Get(), &front);
  EXPECT_TRUE(Messenger::IsPrimaryInitialized());
}

} // namespace
