#include "messengerdata/MessageComparator.h"
#include "messengerdata/Messages.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartCollector.h"
#include "objects/model/SmartIterator.h"
#include "session/RefreshMessage.h"
#include "session/RequestMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A refresh of a module of its own, as the data modules derive them.
class ContactListRefresh : public RefreshMessage
{
  SMART_CLASS(ContactListRefresh, RefreshMessage)
};

using MessagesTest = MessengerDatabaseTest;

xcptref<Messages> folderOf(SmartManager& db, char const* member)
{
  return xcptref<Messages>(Messages::GetMessagesFor(member, db));
}

XString added(xcptref<Messages> const& folder, xcptref<SmartObject> message, char const* name = "x")
{
  return modify(folder)->addUniqueChild(name, message);
}

std::vector<std::string> collectedNames(ref<SmartCollector> const& collector)
{
  XStringList names;
  xcptref<SmartObject>(collector.get_handle())->getChildNames(names);
  return namesOf(names);
}

} // namespace

SMART_REGISTER_CLASS(ContactListRefresh)

bool ContactListRefresh::write(char const*, GOODSinOut&)
{
  return true;
}

TEST_F(MessagesTest, MessagesAreNamedByTheCounterInFourteenDigitsAndStampedWhenAdded)
{
  FixedClock clock;
  clock.setNow(20070119123456);
  MakeMember(session, "ann");
  xcptref<Messages> const folder = folderOf(session, "ann");
  EXPECT_EQ(folder->getLastAdditionID(), 0u);
  EXPECT_EQ(Messages::GetMessagesFor("ann", session), folder);
  SmartPath path;
  Messages::GetMessagesPath("ann", path);
  EXPECT_STREQ(path, "Tormix~Profiler~Entities~ann~PostOffice~Messages");

  xcptref<Message> const first(new Message());
  modify(first)->setValue(Message::kDateTimeSent, uint32_t(7));
  EXPECT_EQ(added(folder, first, "ignored"), "00000000000001");
  EXPECT_EQ(folder->getLastAdditionID(), 1u);
  EXPECT_EQ(first->getDateTimeSent().getUTC(), PTime().getUTC());
  for (int i = 2; i <= 10; ++i)
    added(folder, xcptref<SmartObject>(new Message()));
  EXPECT_EQ(added(folder, xcptref<SmartObject>(new Message())), "00000000000011");

  // Deleting does not lower the counter: no name is given twice.
  EXPECT_TRUE(modify(folder)->deleteChild("00000000000011"));
  EXPECT_EQ(added(folder, xcptref<SmartObject>(new Message())), "00000000000012");

  // A second session sees the stored counter and names.
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<Messages> const stored = folderOf(reader, "ann");
  EXPECT_EQ(stored->getLastAdditionID(), 12u);
  EXPECT_EQ(stored->getNumMessages(nullptr), 11u);
  EXPECT_TRUE(stored->hasChild("00000000000010"));
}

TEST_F(MessagesTest, AnObjectOfAnotherClassIsReplacedAndItsMessagesAreNumberedOn)
{
  MakeMember(session, "ann");
  SmartPath path;
  Messages::GetMessagesPath("ann", path);
  session.set(SmartPath(path, "00000000000007"), xcptref<SmartObject>(new Message()));
  session.set(SmartPath(path, "note"), xcptref<SmartObject>(new Message()));
  ASSERT_FALSE(session.getObject(path)->isOfType("Messages"));

  xcptref<Messages> const folder = folderOf(session, "ann");
  EXPECT_TRUE(folder->isOfType("Messages"));
  EXPECT_EQ(session.getObject(path), folder);
  EXPECT_EQ(childNamesAt(session, path),
            (std::vector<std::string>{Messages::kLastAdditionID, "00000000000007", "note"}));
  EXPECT_EQ(added(folder, xcptref<SmartObject>(new Message())), "00000000000008");
}

TEST_F(MessagesTest, OnlyRefreshRequestsHaveDuplicatesAndTypesAreCountedExactly)
{
  MakeMember(session, "ann");
  xcptref<Messages> const folder = folderOf(session, "ann");
  xcptref<Message> const mail(new Message());
  added(folder, mail);
  added(folder, xcptref<SmartObject>(new ContactListRefresh()));
  added(folder, xcptref<SmartObject>(new RequestMessage()));

  EXPECT_EQ(folder->getNumMessages(nullptr), 3u);
  EXPECT_EQ(folder->getNumMessages("Message"), 1u);
  EXPECT_EQ(folder->getNumMessages("RefreshMessage"), 0u);
  EXPECT_EQ(folder->getNumMessages("ContactListRefresh"), 1u);
  EXPECT_TRUE(folder->hasMessageOfType("RequestMessage"));
  EXPECT_FALSE(folder->hasMessageOfType("RefreshMessage"));
  SmartIterator it = folder->getIterToFirstAbstractChild();
  ASSERT_TRUE(Messages::HasMessageOfType(it, "ContactListRefresh"));
  XString name;
  it.copyName(name);
  EXPECT_EQ(name, "00000000000002");

  // A mail equal to the queued one is no duplicate; a refresh of the same class is, one of
  // another class is not.
  EXPECT_FALSE(folder->hasDuplicateOf(xcptref<Message>(new Message())));
  EXPECT_TRUE(folder->hasDuplicateOf(xcptref<Message>(new ContactListRefresh())));
  EXPECT_FALSE(folder->hasDuplicateOf(xcptref<Message>(new RefreshMessage())));
  // The walk begins where the iterator stands.
  SmartIterator last = folder->getIterToLastAbstractChild();
  EXPECT_FALSE(Messages::HasDuplicateOf(last, xcptref<Message>(new ContactListRefresh())));
  // Once sent, the queued refresh stands for no later one.
  SmartIterator refresh = folder->getIterToFirstAbstractChild();
  ASSERT_TRUE(Messages::HasMessageOfType(refresh, "ContactListRefresh"));
  modify(xcptref<Message>(refresh.get(nullptr)))->setSendStatus("OK");
  EXPECT_FALSE(folder->hasDuplicateOf(xcptref<Message>(new ContactListRefresh())));
}

TEST_F(MessagesTest, TheComparatorFindsMessagesAnnouncedAfterOneAndDeletedBeforeATime)
{
  FixedClock clock;
  clock.setNow(20070119120000);
  xcptref<SmartObject> const inbox(new SmartObject());
  struct Item
  {
    char const* name;
    int kind; // 0: none stored
    uint64_t deleted;
  };
  for (Item const& item : {Item{"00000000000001", 1, 0}, Item{"00000000000002", 2, 20070119115959},
                           Item{"00000000000003", 3, 20070119120000}, Item{"00000000000004", 4, 0},
                           Item{"00000000000005", 5, 20070101000000}, Item{"00000000000006", 0, 0},
                           Item{"00000000000007", 8, 0}}) {
    xcptref<Message> const message(new Message());
    if (item.kind)
      modify(message)->setMessageType(Message::MessageType(item.kind));
    if (item.deleted)
      modify(message)->setValue(Message::kDateDeleted, item.deleted);
    modify(inbox)->addChild(item.name, message);
  }

  MessageComparator announced("00000000000001");
  ref<SmartCollector> const unannounced(
      new SmartCollector(&MessageComparator::FindAnnouncedAfter, &announced));
  modify(unannounced)->collectChildrenIfEqual(inbox);
  EXPECT_EQ(collectedNames(unannounced),
            (std::vector<std::string>{"00000000000002", "00000000000004", "00000000000006"}));
  EXPECT_EQ(announced.findAnnouncedAfter(inbox->getChildWithName("00000000000001"), nullptr), -1);

  PTime now;
  MessageComparator deleted(now);
  ref<SmartCollector> const old(new SmartCollector(&MessageComparator::FindDeletedBefore, &deleted));
  modify(old)->collectChildrenIfEqual(inbox);
  EXPECT_EQ(collectedNames(old), (std::vector<std::string>{"00000000000002", "00000000000005"}));
  EXPECT_EQ(deleted.findDeletedBefore(inbox->getChildWithName("00000000000001"), nullptr), 1);
  EXPECT_EQ(deleted.findDeletedBefore(inbox->getChildWithName("00000000000003"), nullptr), 1);
}
