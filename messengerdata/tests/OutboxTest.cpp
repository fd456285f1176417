#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/tests/OutboxTestSupport.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

SMART_REGISTER_CLASS(OutboxTestRequest)

bool OutboxTestRequest::write(char const*, GOODSinOut&)
{
  return true;
}

// The subject decides the work: "pay" and "missing" throw HTTP errors, "call" and "report"
// followed by references call the post office, and another text such as "ok" succeeds without a
// call.
void OutboxTestRequest::performRequest()
{
  // Counted before anything can throw, so the number tells tries and not successes: a request
  // refused once and then carried out counts 2.
  ++Mperformed;
  std::string const subject = getSubject().getConst();
  if (subject == "pay")
    throw HTTPexception(PConnection::k402paymentRequired, "Payment Required");
  if (subject == "missing")
    throw HTTPexception(PConnection::k404notFound, "404 Not Found: no such task");
  bool const reports = subject.rfind("report ", 0) == 0;
  if (subject.rfind("call ", 0) == 0 || reports) {
    // One call per reference.
    VeskserverComm comm(*Mdb, "jo", "s3cret", "PostOffice", "Tormix");
    // The references are what follows the first space, split at white space: "call r2 r2b" gives
    // the calls "r2" and "r2b", in that order, over the one comm object.
    std::istringstream refs(subject.substr(subject.find(' ') + 1));
    for (std::string ref; refs >> ref;) {
      XString answer;
      try {
        comm.callServerFunction(("&function=doWork&ref=" + ref).c_str(), answer);
      } catch (XException const&) {
        // A "report" request swallows the failure and goes on with its next reference, so to its
        // caller it looks like a success. A "call" request ends here and leaves its remaining
        // references uncalled.
        if (!reports)
          throw;
      }
    }
  }
}

namespace {

// Joins the folder's item names with commas, in the order in which getItemNames gives them, so
// that one comparison checks both content and order. An empty folder gives "". A subfolder is
// named with "~", as in "Saved Messages~bob".
std::string folderNames(Outbox& outbox, char const* folder)
{
  XStringList names;
  outbox.getVFS().getItemNames(names, folder);
  std::string joined;
  for (std::string const& name : namesOf(names))
    joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

// Writes the member's "SaveSent" option straight into the database, as a change made outside the
// outbox. In the tests below 0 files delivered mail under "Sent Messages", 1 files it in a folder
// for each recipient, and 2 deletes it.
void setSaveSent(SmartManager& db, uint8_t value)
{
  SmartPath path;
  Messenger::GetOptionsPath("jo", path);
  path.addBranch(Outbox::kSaveSent);
  db.set(path, value);
}

// A start step that holds the start's clean-up inside its commit, the outbox's items locked,
// until it is let go; it counts the messages it is asked about and removes none.
struct HeldCleanUp
{
  // Guards the fields below, which the test's thread and the start's clean-up both use; changed is
  // signalled under it.
  std::mutex lock;
  std::condition_variable changed;
  bool armed = false;
  bool entered = false;
  bool released = false;
  int asked = 0;

  // Must come before the start that is to be held. It also takes back an earlier release, without
  // which the next hold would fall straight through.
  void arm()
  {
    std::lock_guard<std::mutex> const guard(lock);
    armed = true;
    entered = released = false;
    asked = 0;
  }

  // The number of messages asked about.
  int disarm()
  {
    // Stops later holds but does not wake one that is already waiting: that needs release(), which
    // is why the guard object below calls release() first.
    std::lock_guard<std::mutex> const guard(lock);
    armed = false;
    return asked;
  }

  void release()
  {
    // The flag stays set until the next arm(), so a release that comes before the wait is not lost
    // and a second one does no harm.
    std::lock_guard<std::mutex> const guard(lock);
    released = true;
    changed.notify_all();
  }
};
HeldCleanUp heldCleanUp;

// Handed to Outbox::AddStartRemoval. Returning false keeps the message asked about, so the hold
// changes the timing of the clean-up and not its result.
bool holdTheCleanUp(xcptref<SmartObject> const&)
{
  std::unique_lock<std::mutex> guard(heldCleanUp.lock);
  // While not armed it neither counts nor waits, so that the starts of other tests in the same run
  // are not held up.
  if (!heldCleanUp.armed)
    return false;
  ++heldCleanUp.asked;
  heldCleanUp.entered = true;
  // Wakes the test that waits for entered. The wait below gives up the mutex, so the test can see
  // the flag and later release; once released, further messages are counted and pass without a
  // pause.
  heldCleanUp.changed.notify_all();
  // Bounded only so that a fault cannot hang the run.
  heldCleanUp.changed.wait_for(guard, std::chrono::minutes(1), [] { return heldCleanUp.released; });
  return false;
}

} // namespace

// The numbers are the folder types the outbox gives its own folders. The test also pins the
// option's name and the defaults that hold while nothing is stored: sent mail is not saved, and
// neither is anything saved automatically.
TEST_F(OutboxTest, TheStandardFoldersAreMadeOnceWithTheirIconsAndTypes)
{
  Outbox& outbox = start(false);
  struct Case
  {
    char const* name;
    char const* icon;
    uint32_t type;
  };
  for (Case const& c : {Case{"Inbox", "inbox.png", 11}, Case{"Outbox", "outbox.png", 11},
                        Case{"Saved Messages", "folder.png", 1}, Case{"Sent Messages", "folder.png", 1},
                        Case{"Search Results", "search.png", 15}, Case{"Trash Can", "trashcan.png", 31}}) {
    xcptref<SmartVFSFolder> const folder = outbox.getVFS().getFolder(c.name);
    ASSERT_TRUE(folder) << c.name;
    EXPECT_EQ(folder->getFolderType(), c.type) << c.name;
    EXPECT_EQ(folder->getFolderIcon(), c.icon) << c.name;
  }
  EXPECT_EQ(Outbox::kSaveSent, std::string("SaveSent"));
  EXPECT_EQ(outbox.getSaveSentMsgOption(), Outbox::kDontSave);
  EXPECT_FALSE(outbox.getSaveAutoOption());
}

// With the clock fixed, the first name is the plain time and the second contains that time but
// differs. A second refresh message is refused with an empty name, yet its sent time moves to
// 09:30:20, five seconds after the first. The outbox ends with three items: two mails and one
// refresh message.
TEST_F(OutboxTest, MessagesAreStampedAndNamedApartAndARefreshDuplicateIsDroppedButStamped)
{
  FixedClock clock("UTC");
  clock.setNow(20261217093015);
  Outbox& outbox = start(false);
  XString const first = outbox.saveMessageToOutbox(mail("one"));
  XString const second = outbox.saveMessageToOutbox(mail("two"));
  EXPECT_EQ(first, "20261217093015");
  EXPECT_NE(second, first);
  EXPECT_THAT(second.getConst(), HasSubstr("20261217093015"));
  PTime stamp;
  stamp.setDateTime(20261217093015);
  EXPECT_EQ(queued(first.getConst())->getUint32(Message::kDateTimeSent), uint32_t(stamp.getUTC()));

  xcptref<Message> refresh;
  {
    SmartTransaction making(session);
    refresh = xcptref<Message>(new RefreshMessage());
  }
  EXPECT_FALSE(outbox.saveMessageToOutbox(refresh).isEmpty());
  xcptref<Message> again;
  {
    // Made in a commit of its own, before the clock is moved, so the later stamp can come only
    // from the attempt to queue it.
    SmartTransaction making(session);
    again = xcptref<Message>(new RefreshMessage());
  }
  clock.setNow(20261217093020);
  EXPECT_TRUE(outbox.saveMessageToOutbox(again).isEmpty());
  stamp.setDateTime(20261217093020);
  EXPECT_EQ(again->getUint32(Message::kDateTimeSent), uint32_t(stamp.getUTC()));
  EXPECT_EQ(outboxNames().size(), 3u);
  // Offline: nothing was sent.
  EXPECT_EQ(postOffice.actedOn().size(), 0u);
}

// The duplicate check must find a waiting refresh message wherever it stands, and must forget it
// once it is deleted or has a send status. Counted through: three requests, the first refresh and
// "after" make 5; deleting the first leaves 4; the second refresh makes 5, and the third, accepted
// because the second is marked as sent, makes 6.
TEST_F(OutboxTest, ARefreshIsTheDuplicateOfTheOneWaitingBehindRequestsUntilItIsSentOrFiled)
{
  Outbox& outbox = start(false);
  for (int i = 0; i < 3; ++i)
    outbox.saveMessageToOutbox(request(("before " + std::to_string(i)).c_str()));
  XString const first = outbox.saveMessageToOutbox(refreshMessage());
  ASSERT_FALSE(first.isEmpty());
  outbox.saveMessageToOutbox(request("after"));
  EXPECT_TRUE(outbox.saveMessageToOutbox(refreshMessage()).isEmpty()) << "the first one waits";

  {
    SmartTransaction filing(session);
    modify(outbox.getOutboxRef())->deleteChild(first.getConst());
  }
  XString const second = outbox.saveMessageToOutbox(refreshMessage());
  EXPECT_FALSE(second.isEmpty()) << "the first one was filed";
  EXPECT_TRUE(outbox.saveMessageToOutbox(refreshMessage()).isEmpty());

  {
    SmartTransaction sending(session);
    // Only the status is set and the message stays in the outbox: being marked as sent is enough
    // for it to stop counting as a waiting duplicate.
    modify(xcptref<Message>(queued(second.getConst())))->setSendStatus(ServerComm::kServerOK);
  }
  EXPECT_FALSE(outbox.saveMessageToOutbox(refreshMessage()).isEmpty()) << "the second one was sent";
  EXPECT_EQ(outboxNames().size(), 6u);
}

// The worker's order rests on the names, so each new name must sort after those given before it.
// Here the first name is freed, the clock goes back 14 seconds from 09:30:15 to 09:30:01, and then
// on to 09:31:00, where the plain time is again later than every name given and is used as it is.
TEST_F(OutboxTest, NameOrderStaysTheOrderOfQueueingWithinASecondAndWhenTheClockGoesBack)
{
  FixedClock clock("UTC");
  clock.setNow(20261217093015);
  Outbox& outbox = start(false);
  std::vector<std::string> queuedOrder;
  auto const queue = [&](char const* subject) { queuedOrder.push_back(outbox.saveMessageToOutbox(mail(subject)).getConst()); };
  queue("a");
  queue("b");
  queue("c");
  {
    // The first one was sent and filed away: the next one must not take its free name.
    SmartTransaction filing(session);
    // Removing the first item leaves its plain time free. If "d" took that name it would sort
    // before "b" and "c", and would be sent ahead of them.
    modify(outbox.getOutboxRef())->deleteChild(queuedOrder.front().c_str());
    queuedOrder.erase(queuedOrder.begin());
  }
  queue("d");
  clock.setNow(20261217093001);
  queue("e");
  clock.setNow(20261217093100);
  queue("f");
  EXPECT_EQ(outboxNames(), queuedOrder);
  EXPECT_EQ(queuedOrder.back(), "20261217093100");
}

// Cancelling is done while offline, so the message is certain not to have left. The callback of
// the cancelled one is refused with false and not run, that of the other runs once, and after
// going online only "k" reaches bob.
TEST_F(OutboxTest, ACancelledMessageIsNeverSentAndItsCallbackNeverRuns)
{
  Outbox& outbox = start(false);
  XString const cancelled = outbox.saveMessageToOutbox(mail("cancelled", "bob", Message::kStandardMessage, "&ref=c"));
  XString const kept = outbox.saveMessageToOutbox(mail("kept", "bob", Message::kStandardMessage, "&ref=k"));
  outbox.cancelMessage(cancelled);

  int runs = 0;
  // The callback receives its argument as a pointer to const, so the cast is needed to count in
  // the local variable.
  CallBack counting([](void const* count) { ++*static_cast<int*>(const_cast<void*>(count)); }, &runs);
  EXPECT_FALSE(outbox.executeCallbackIfNotCanceled(queued(cancelled.getConst()), counting));
  EXPECT_TRUE(outbox.executeCallbackIfNotCanceled(queued(kept.getConst()), counting));
  EXPECT_EQ(runs, 1);

  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(putsTo("bob"), ElementsAre("k"));
}

// Cancelling goes by name, so a name must not be given twice. If "later" received the freed name
// of "gone", cancelling "gone" would stop a message nobody cancelled.
TEST_F(OutboxTest, ACancellationOfAMessageThatHasLeftReachesNoLaterMessageOfTheSameSecond)
{
  FixedClock clock("UTC");
  clock.setNow(20261217093015);
  Outbox& outbox = start(false);
  XString const gone = outbox.saveMessageToOutbox(mail("gone", "bob", Message::kStandardMessage, "&ref=g"));
  {
    // Sent and filed away before its window closed.
    SmartTransaction filing(session);
    modify(outbox.getOutboxRef())->deleteChild(gone);
  }
  XString const later = outbox.saveMessageToOutbox(mail("later", "bob", Message::kStandardMessage, "&ref=l"));
  outbox.cancelMessage(gone);
  EXPECT_STRNE(later.getConst(), gone.getConst());

  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(putsTo("bob"), ElementsAre("l"));
}

// Three answers in one pass: zed's mail is refused, "later" is put off at its first try, and
// "fine" is accepted. The first pass reports 0 and the next one, which delivers "later", reports
// 1. Bob's mails therefore arrive as later, f, later, n, while zed's is tried once.
TEST_F(OutboxTest, TheAnswersOfThePostOfficeMarkTheMessagesAndReachTheCallbacks)
{
  std::atomic<int> deferred{0};
  postOffice.on("putMessage", [&deferred](ServiceStandIn::Request const& request) {
    // The counter goes up only for this reference, so the first try is put off and the second
    // falls through to "200 OK"; it ends at 2.
    if (request.param("ref") == "later" && deferred++ == 0)
      return ServiceStandIn::Answer::text("Waiting To Be Sent");
    if (request.param("to") == "zed")
      return ServiceStandIn::Answer::text("404 Unknown recipient: zed");
    return ServiceStandIn::Answer::text("200 OK");
  });
  setSaveSent(session, 0);
  Outbox& outbox = start(false);
  XString const refused = outbox.saveMessageToOutbox(mail("refused", "zed", Message::kStandardMessage, "&ref=r"));
  XString const later = outbox.saveMessageToOutbox(mail("later", "bob", Message::kQuickSendMessage, "&ref=later"));
  outbox.saveMessageToOutbox(mail("fine", "bob", Message::kStandardMessage, "&ref=f"));
  outbox.setInternetConnection(true);

  // The refused mail stays, marked; the deferred one is sent again by the next pass.
  ASSERT_TRUE(waitFor([&] { return reports.all().size() >= 1; }));
  xcptref<Message> const stays = queued(refused.getConst());
  ASSERT_TRUE(stays);
  EXPECT_EQ(stays->getSendStatus(), "404 Unknown recipient: zed");
  EXPECT_EQ(stays->getMessageType(), Message::kStandardNotAccepted);
  EXPECT_TRUE(stays->isOld());
  EXPECT_EQ(reports.all()[0], 0u);

  // The mail that was put off is still in the outbox; this asks for the pass that tries it again.
  outbox.queueMessages();
  // The callbacks run once the pass has filed what it handled.
  ASSERT_TRUE(waitFor([&] { return outboxNames().size() == 1 && reports.all().size() >= 2; }));
  EXPECT_EQ(deferred.load(), 2);
  // The pass reports after it has filed what it handled.
  ASSERT_TRUE(waitFor([&] { return reports.all().size() >= 2; }));
  EXPECT_THAT(reports.all().back(), 1u);
  // Delivered, the deferred mail is filed as "SaveSent" says.
  EXPECT_EQ(folderNames(outbox, "Sent Messages").find(later.getConst()) != std::string::npos, true);
  // A refused mail is not sent again: the pass that sends the next mail passes it over. (The next
  // mail may be sent before this looks: the wait is for it, not for a count.)
  outbox.saveMessageToOutbox(mail("next", "bob", Message::kStandardMessage, "&ref=n"));
  ASSERT_TRUE(waitFor([&] { return !putsTo("bob").empty() && putsTo("bob").back() == "n"; }));
  EXPECT_THAT(putsTo("bob"), ElementsAre("later", "f", "later", "n"));
  EXPECT_EQ(putsTo("zed").size(), 1u);
}

// A refused login differs from a refused mail: the messages keep waiting and are sent again once
// the password changes. The pass still tries both mails, which makes two calls, and then the
// worker holds. After the new password bob has "first" and "third", and cal has "second".
TEST_F(OutboxTest, AnInvalidLoginHoldsTheWorkerAndTheMailIsSentAgainWithTheNewPassword)
{
  Outbox& outbox = start(false, "wrong");
  outbox.saveMessageToOutbox(mail("first", "bob", Message::kStandardMessage, "&ref=1"));
  outbox.saveMessageToOutbox(mail("second", "cal", Message::kStandardMessage, "&ref=2"));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitFor([&] { return outbox.getConnectedStatus() == VeskserverCommThread::kInvalidLogin; }));
  ASSERT_TRUE(waitFor([&] { return postOffice.service().requestsFor("putMessage").size() == 2; }))
      << postOffice.service().requestsFor("putMessage").size();
  // The rest of the pass was tried; both stay, marked.
  ASSERT_TRUE(waitFor([&] { return reports.all().size() == 1; }));
  for (std::string const& name : outboxNames())
    EXPECT_EQ(queued(name)->getSendStatus(), "Invalid Login Information");

  // Held: a new message is not sent.
  outbox.saveMessageToOutbox(mail("third", "bob", Message::kStandardMessage, "&ref=3"));
  // That something does not happen cannot be waited for, so the worker gets 50 ms in which a wrong
  // send would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(postOffice.service().requestsFor("putMessage").size(), 2u);

  // Storing the new password is all the test does to free the worker; the outbox is neither
  // restarted nor asked for a pass.
  MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  ASSERT_TRUE(waitForEmptyOutbox());
  // Each delivered once.
  EXPECT_EQ(postOffice.queued("bob").size(), 2u);
  EXPECT_EQ(postOffice.queued("cal").size(), 1u);
}

// A request leaves the outbox when it is refused as well as when it succeeds: 402 and 404 both
// delete it. They differ in the report: "ok" and "pay" cause none, "missing" causes one with the
// argument 1.
TEST_F(OutboxTest, RequestsArePerformedOnTheWorkerAndDeletedAsTheirOutcomeSays)
{
  Outbox& outbox = start(false);
  outbox.saveMessageToOutbox(request("ok"));
  outbox.saveMessageToOutbox(request("pay"));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), 2);
  // Only requests, and none failed: no report.
  EXPECT_TRUE(reports.all().empty());

  outbox.saveMessageToOutbox(request("missing"));
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_TRUE(waitFor([&] { return reports.all().size() == 1; }));
  EXPECT_EQ(reports.all()[0], 1u);
}

// Reads the send status of the requests it follows each time the outbox says requests are done.
struct RequestOutcomes : public XObject
{
  explicit RequestOutcomes(std::vector<xcptref<Message>> followed) : followed(std::move(followed)) {}
  void done(void const*)
  {
    // Read before the lock is taken, so the lock covers no access to the messages and is held only
    // for the append.
    std::vector<std::string> statuses;
    for (xcptref<Message> const& request : followed)
      statuses.push_back(request->getSendStatus().getConst());
    std::lock_guard<std::mutex> guard(lock);
    read.push_back(statuses);
  }
  std::vector<std::vector<std::string>> seen()
  {
    std::lock_guard<std::mutex> guard(lock);
    return read;
  }
  // Set by the constructor and const, so done() reads it without the lock.
  std::vector<xcptref<Message>> const followed;
  // Guards read, which done() extends while the test polls seen().
  std::mutex lock;
  std::vector<std::vector<std::string>> read;
};

// The test looks at the first notice, not the last: if the outbox told of the requests before
// storing their outcome, the first snapshot would lack the statuses, and a later one could hide
// it. Both requests are queued offline, so that one pass takes them together.
TEST_F(OutboxTest, RequestsDoneAreToldAfterTheirOutcomeIsStored)
{
  Outbox& outbox = start(false);
  xcptref<Message> const delivered = request("ok");
  xcptref<Message> const refused = request("missing");
  outbox.saveMessageToOutbox(delivered);
  outbox.saveMessageToOutbox(refused);
  RequestOutcomes outcomes({delivered, refused});
  outbox.addRequestsDoneCB(&outcomes, static_cast<CallBack::Method>(&RequestOutcomes::done));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_TRUE(waitFor([&] { return !outcomes.seen().empty(); }));
  std::vector<std::string> const first = outcomes.seen().front();
  EXPECT_EQ(first[0], "200 OK");
  EXPECT_THAT(first[1], HasSubstr("404 Not Found"));
  // The outbox outlives this local object, so its callback has to go before the object does.
  outbox.removeCallbacksFor(&outcomes);
}

TEST_F(OutboxTest, DeliveredMailIsFiledAsSaveSentSays)
{
  {
    SmartTransaction making(session);
    // Mail to "team" is delivered to bob and cal, so under option 1 it is filed in three folders:
    // team, bob and cal.
    modify(xcptref<Aliases>(Aliases::GetAliasesFor("jo", session)))->updateAlias("team", "bob, cal");
  }
  Outbox& outbox = start();
  std::vector<std::string> folderAdds;
  struct Adds : XObject
  {
    void added(void const*) { ++count; }
    std::atomic<int> count{0};
  } adds;
  outbox.addFolderAddedCB(&adds, static_cast<CallBack::Method>(&Adds::added));

  // 2, the default: deleted.
  outbox.saveMessageToOutbox(mail("dropped"));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(folderNames(outbox, "Sent Messages"), "");

  // The outbox is already running and is not started again: the new value must count for the next
  // mail delivered.
  setSaveSent(session, 0);
  XString const sent = outbox.saveMessageToOutbox(mail("sent"));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(folderNames(outbox, "Sent Messages"), sent.getConst());

  setSaveSent(session, 1);
  // The list ends in a comma. Names and folders show the mail once under bob and once under cal,
  // in front of the aliased mail that was queued after it.
  XString const two = outbox.saveMessageToOutbox(mail("two", "bob, cal,"));
  XString const aliased = outbox.saveMessageToOutbox(mail("aliased", "team"));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(folderNames(outbox, "Saved Messages~bob"), std::string(two.getConst()) + "," + aliased.getConst());
  EXPECT_EQ(folderNames(outbox, "Saved Messages~cal"), std::string(two.getConst()) + "," + aliased.getConst());
  EXPECT_EQ(folderNames(outbox, "Saved Messages~team"), aliased.getConst());
  // A lower bound only: the test wants to know that the callback runs, not how many times it is
  // called for the folders made here.
  EXPECT_GE(adds.count.load(), 1);
  outbox.removeCallbacksFor(&adds);

  // A chat line is never filed.
  std::string const filed = folderNames(outbox, "Saved Messages~bob");
  outbox.saveMessageToOutbox(mail("chat", "bob", Message::kChatLine));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(folderNames(outbox, "Saved Messages~bob"), filed);
}

// Updates are kept for each buddy and not for each call: two changes of the member's own status
// while offline become one update with the later text. In "bob,nobody" the second name is not on
// the buddy list and sends nothing. Two updates result, bob's first and then the member's own,
// which carries an empty buddy name.
TEST_F(OutboxTest, StatusChangesAreSentOnceWithTheLaterValues)
{
  xcptref<SmartObject> record;
  {
    SmartTransaction making(session);
    record = xcptref<SmartObject>(new BuddyStatus());
    modify(Buddy::GetBuddyList(session, "jo"))->addChild("bob", xcptref<SmartObject>(new Buddy(record)));
    BuddyStatus::GetFor(session, "jo");
  }
  Outbox& outbox = start(false);
  outbox.setBuddyStatus(BuddyStatus::kOnline, "In", nullptr);
  outbox.setBuddyStatus(BuddyStatus::kOnline, "Back at ten", nullptr);
  outbox.setBuddyStatus("bob,nobody", BuddyStatus::kOnline, nullptr, nullptr);
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitFor([&] { return postOffice.statusUpdates().size() == 2; }));
  // Leaves time for a third update, which would mean that the replaced "In" was sent as well.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<PostOfficeStandIn::StatusUpdate> const updates = postOffice.statusUpdates();
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].buddy, "bob");
  EXPECT_EQ(updates[1].buddy, "");
  EXPECT_EQ(updates[1].description, "Back at ten");
  EXPECT_EQ(updates[1].status, "0");

  // A refused update is kept and tried again.
  std::atomic<int> calls{0};
  // The first call is answered with an error and the second accepted. The count of 2 is reached
  // without another setBuddyStatus, so the outbox itself must try again.
  postOffice.on("updateBuddyStatus", [&calls](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text(calls++ == 0 ? "500 Database down" : "200 OK");
  });
  outbox.setBuddyStatus(BuddyStatus::kOnline, "Again", nullptr);
  ASSERT_TRUE(waitFor([&] { return calls.load() == 2; }));
}

// The member's own row on his buddy list holds the service's copy of his status: it shows a
// change at once, while the rows of others and a member without a row of his own stay as they are.
TEST_F(OutboxTest, TheMembersOwnStatusShowsAtOnceOnHisOwnRow)
{
  // Two records hold the member's status, the one from BuddyStatus::GetFor and this one on his
  // row. Keeping a reference to each lets the test see that one call changes both.
  xcptref<SmartObject> ownCopy;
  xcptref<SmartObject> bobs;
  {
    SmartTransaction making(session);
    ownCopy = xcptref<SmartObject>(new BuddyStatus());
    bobs = xcptref<SmartObject>(new BuddyStatus());
    modify(Buddy::GetBuddyList(session, "jo"))->addChild("jo", xcptref<SmartObject>(new Buddy(ownCopy)));
    modify(Buddy::GetBuddyList(session, "jo"))->addChild("bob", xcptref<SmartObject>(new Buddy(bobs)));
  }
  Outbox& outbox = start(false);
  outbox.setBuddyStatus(BuddyStatus::kAtLunch, "Back at one", nullptr);
  for (xcptref<SmartObject> const& record : {BuddyStatus::GetFor(session, "jo"), ownCopy}) {
    xcptref<BuddyStatus>::ReadAccess const status{xcptref<BuddyStatus>(record)};
    EXPECT_EQ(status->getStatus(), BuddyStatus::kAtLunch);
    EXPECT_EQ(std::string(status->getDescription().getConst()), "Back at one");
  }
  EXPECT_EQ(xcptref<BuddyStatus>(bobs)->getStatus(), BuddyStatus::kNotConnected);
  // A buddy's status changes his row alone.
  outbox.setBuddyStatus("bob", BuddyStatus::kMeeting, nullptr, nullptr);
  EXPECT_EQ(xcptref<BuddyStatus>(bobs)->getStatus(), BuddyStatus::kMeeting);
  EXPECT_EQ(xcptref<BuddyStatus>(ownCopy)->getStatus(), BuddyStatus::kAtLunch);
}

// A watcher message is kept as a pattern and queued afresh whenever the connection is established.
// The outbox goes from 2 items to 3, since the mail is copied and the refresh message is still
// waiting. Bob gets two mails from that, and a third after the next notice.
TEST_F(OutboxTest, WatcherMessagesAreQueuedAgainAtEachSessionStart)
{
  Outbox& outbox = start(false);
  EXPECT_TRUE(outbox.saveWatcherMessageToOutbox(mail("watch", "bob", Message::kStandardMessage, "&ref=w")));
  xcptref<Message> refresh;
  {
    SmartTransaction making(session);
    refresh = xcptref<Message>(new RefreshMessage());
    modify(refresh)->setRecipient("jo");
  }
  EXPECT_TRUE(outbox.saveWatcherMessageToOutbox(refresh));
  EXPECT_EQ(outboxNames().size(), 2u);
  XString const established("1001");
  Dispatcher::MconnectionEstablishedCB.execute(&established);
  // The refresh message still waits: its copy is dropped.
  EXPECT_EQ(outboxNames().size(), 3u);
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  Dispatcher::MconnectionEstablishedCB.execute(&established);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(putsTo("bob"), ElementsAre("w", "w", "w"));
  // The count is 1 although a refresh message is registered too: it is not taken for the type
  // "Message". The second call finds nothing left.
  EXPECT_EQ(outbox.removeWatcherMessagesOfType("Message"), 1u);
  EXPECT_EQ(outbox.removeWatcherMessagesOfType("Message"), 0u);
}

// Refused and broken exchanges say nothing about the message itself, so they must neither mark it
// as failed nor delete it. Each mail and the request must get through in the end, and a report,
// where there is one, must carry 1.
TEST_F(OutboxTest, AFailureThatSaysNothingAboutTheMessageLeavesItWaitingUntilItIsSent)
{
  postOffice.refuseEvery(2);
  Outbox& outbox = start(false);
  for (char const* ref : {"&ref=1", "&ref=2", "&ref=3"})
    outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, ref));
  outbox.saveMessageToOutbox(request("call r1"));
  postOffice.dropBeforeBodyAfter(0);
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(putsTo("bob"), UnorderedElementsAre("1", "2", "3"));
  EXPECT_EQ(postOffice.service().requestsFor("doWork").size() >= 1, true);
  size_t done = 0;
  // Requests received can exceed the work done, as a try may fail on the way; the work the post
  // office acted on must be exactly one.
  for (ServiceStandIn::Request const& each : postOffice.actedOn())
    done += each.param("function") == "doWork";
  EXPECT_EQ(done, 1u);
  // Each delivered: nothing was reported as failed.
  for (uintptr_t argument : reports.all())
    EXPECT_EQ(argument, 1u);
}

// Mail and requests outlive the outbox object because they are stored in the database, while a
// waiting refresh message is dropped at the next start. The outbox starts offline again, so both
// survivors can be examined before they are sent.
TEST_F(OutboxTest, WorkQueuedBeforeARestartIsSentAndRefreshMessagesAreDropped)
{
  Outbox& outbox = start(false);
  outbox.saveMessageToOutbox(mail("kept", "bob", Message::kStandardMessage, "&ref=kept"));
  XString const pending = outbox.saveMessageToOutbox(request("ok"));
  xcptref<Message> refresh;
  {
    SmartTransaction making(session);
    refresh = xcptref<Message>(new RefreshMessage());
  }
  outbox.saveMessageToOutbox(refresh);
  Outbox::Destroy();
  EXPECT_FALSE(Outbox::IsInstantiated());
  // No list reaches the destroyed outbox.
  XString const established("1001");
  // Both lists are run while no outbox exists: a callback left behind by the destroyed one would
  // be called on a dead object.
  Dispatcher::MconnectionEstablishedCB.execute(&established);
  ServerComm::MproxyChangedCBs.execute();

  Outbox& again = start(false);
  // The worker drops the refresh message before its first pass.
  ASSERT_TRUE(waitFor([this] { return outboxNames().size() == 2; }));
  xcptref<SmartObject> const kept = again.getOutboxRef()->getChildWithName(pending);
  ASSERT_TRUE(kept);
  // Whoever waited for the request's outcome belonged to the run before, so the start turns the
  // notice off but keeps the request.
  EXPECT_FALSE(xcptref<RequestMessage>(kept)->isNotifyingTarget());
  again.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(putsTo("bob"), ElementsAre("kept"));
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), 1);
}

// The start must tell the earlier run's messages from those queued while it is still looking. The
// earlier run leaves 600 requests, a mail and a refresh message. The refresh message goes and two
// new messages come, which makes 603 items, of which just one request still notifies.
TEST_F(OutboxTest, TheStartLooksAtTheEarlierRunsMessagesOverManyCommitsAndLeavesThisRunsAlone)
{
  // More requests than two of the start's commits look at, a refresh message among them.
  constexpr int kEarlier = 600;
  // A pointer, because the outbox is destroyed and started anew further down and a reference could
  // not be set to the new one.
  Outbox* outbox = &start(false);
  {
    SmartTransaction queueing(session);
    for (int i = 0; i < kEarlier; ++i) {
      outbox->saveMessageToOutbox(request(("call " + std::to_string(i)).c_str()));
      if (i == kEarlier / 2)
        ASSERT_FALSE(outbox->saveMessageToOutbox(refreshMessage()).isEmpty());
    }
    outbox->saveMessageToOutbox(mail("kept", "bob", Message::kStandardMessage, "&ref=kept"));
  }
  Outbox::Destroy();

  outbox = &start(false);
  // Queued while the start may still be looking: neither is taken for the earlier run's.
  XString const refresh = outbox->saveMessageToOutbox(refreshMessage());
  ASSERT_FALSE(refresh.isEmpty()) << "no duplicate of a refresh message that the start drops";
  XString const current = outbox->saveMessageToOutbox(request("current"));
  ASSERT_TRUE(waitFor([&] {
    std::vector<std::string> const names = outboxNames();
    return names.size() == size_t(kEarlier) + 3;
  }));
  // Counts the requests that still have somebody to tell. It must come to 1, the one queued after
  // the restart; more would mean that the clean-up skipped some of the 600.
  int notifying = 0;
  for (std::string const& name : outboxNames()) {
    xcptref<SmartObject> const child = queued(name);
    if (child->isDerivedFrom(RefreshMessage::GetType()))
      EXPECT_EQ(name, refresh.getConst()) << "the earlier run's refresh message is dropped";
    else if (child->isDerivedFrom(RequestMessage::GetType()) && xcptref<RequestMessage>(child)->isNotifyingTarget())
      ++notifying;
  }
  EXPECT_TRUE(xcptref<RequestMessage>(queued(current.getConst()))->isNotifyingTarget());
  EXPECT_EQ(notifying, 1) << "the earlier run's requests have nobody to tell";

  // Starts the count afresh, so that the 601 expected below are the 600 earlier requests and the
  // current one, each performed once.
  OutboxTestRequest::Mperformed = 0;
  outbox->setInternetConnection(true);
  outbox->queueMessages();
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), kEarlier + 1);
  EXPECT_THAT(putsTo("bob"), ElementsAre("kept"));
}

// Two commits cross here: the clean-up holds the outbox's items while a task has written the
// member's options and then wants to queue. If the clean-up needed the options too, each would
// wait for the other. The hold makes this moment certain instead of leaving it to chance.
TEST_F(OutboxTest, TheStartsCleanUpAndATaskThatWroteTheOptionsBeforeQueueingNeverWaitForEachOther)
{
  Outbox* outbox = &start(false);
  outbox->saveMessageToOutbox(request("earlier"));
  ASSERT_FALSE(outbox->saveMessageToOutbox(refreshMessage()).isEmpty());
  Outbox::Destroy();

  Outbox::AddStartRemoval(&holdTheCleanUp);
  heldCleanUp.arm();
  // A failed ASSERT leaves the test at once. The destructor then still lets the clean-up go, and
  // keeps the hook from holding the starts of later tests.
  struct Disarming
  {
    ~Disarming()
    {
      heldCleanUp.release();
      heldCleanUp.disarm();
    }
  } const disarming;
  outbox = &start(false);
  {
    // Goes on only when the clean-up is known to be inside its commit; otherwise the task might
    // finish before the two could meet.
    std::unique_lock<std::mutex> guard(heldCleanUp.lock);
    ASSERT_TRUE(heldCleanUp.changed.wait_for(guard, std::chrono::minutes(1), [] { return heldCleanUp.entered; }));
  }
  // As an upload does: it writes its record into the member's options, then queues, in one
  // commit, while the clean-up holds the outbox's items.
  std::string failure;
  XString current;
  try {
    SmartTransaction queueing(session);
    setSaveSent(session, Outbox::kDontSave);
    // Let go after the options are written and before queueing: earlier, the two would not
    // overlap; later, the queueing would find the clean-up still held.
    heldCleanUp.release();
    current = outbox->saveMessageToOutbox(request("current"));
  } catch (std::exception const& error) {
    failure = error.what();
  }
  // Needed when the commit fails before it reaches its own release; otherwise it changes nothing.
  heldCleanUp.release();
  EXPECT_EQ(failure, "") << "the task's commit goes through";
  EXPECT_FALSE(current.isEmpty());
  ASSERT_TRUE(waitFor([this] { return outboxNames().size() == 2; })) << "the refresh message is dropped";
  // Asked once means one try. Had the clean-up's commit been undone and repeated, the same message
  // would have been asked about again and the count would be 2.
  EXPECT_EQ(heldCleanUp.disarm(), 1) << "the clean-up went through at its first try";
  OutboxTestRequest::Mperformed = 0;
  outbox->setInternetConnection(true);
  outbox->queueMessages();
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), 2);
}

// Of the numbers 0 to 999, the 334 divisible by 3 become requests and the other 666 become mails,
// each with its number as reference. Despite refusals, two cut connections and a restart in the
// middle, the post office must have acted on each number exactly once, and each mail must be
// filed.
TEST_F(OutboxTest, ThousandMailsAndRequestsThroughFaultsAndARestartArriveExactlyOnce)
{
  constexpr int kCount = 1000;
  postOffice.on("doWork", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  setSaveSent(session, 0);
  Outbox* outbox = &start(false);
  int mails = 0;
  {
    // Queued in one commit: what is tested is the delivery.
    SmartTransaction queueing(session);
    for (int i = 0; i < kCount; ++i) {
      std::string const ref = std::to_string(i);
      if (i % 3 == 0) {
        outbox->saveMessageToOutbox(request(("call " + ref).c_str()));
      } else {
        outbox->saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, ("&ref=" + ref).c_str()));
        ++mails;
      }
    }
  }
  // Each refusal ends a pass and waits for the retry, which keeps the messages' order: one in
  // seven keeps a hundred and more of them without a pass per two messages.
  postOffice.refuseEvery(7);
  postOffice.dropBeforeBodyAfter(50);
  postOffice.dropBeforeBodyAfter(200);

  // Each piece of work the post office acted on, by its reference.
  auto const arrivals = [this] {
    std::map<std::string, int> seen;
    for (ServiceStandIn::Request const& each : postOffice.actedOn())
      if (each.param("function") == "doWork" || each.param("function") == "putMessage")
        ++seen[each.param("ref")];
    return seen;
  };
  outbox->setInternetConnection(true);
  // Each half may take two minutes on a crowded machine; the two stay within the test's limit.
  auto const seldom = std::chrono::milliseconds(250);
  auto const halfLimit = std::chrono::minutes(2);
  // Waits for 500 different references, so that the restart falls in the middle of the work, with
  // about half still in the outbox.
  ASSERT_TRUE(waitFor([&] { return arrivals().size() >= kCount / 2; }, seldom, halfLimit));
  // An orderly restart on the same database.
  Outbox::Destroy();
  outbox = &start(true);
  ASSERT_TRUE(waitForEmptyOutbox(seldom, halfLimit));

  std::map<std::string, int> const seen = arrivals();
  EXPECT_EQ(seen.size(), size_t(kCount));
  for (auto const& [ref, times] : seen)
    EXPECT_EQ(times, 1) << ref;
  EXPECT_EQ(postOffice.queued("bob").size(), size_t(mails));
  XStringList filed;
  outbox->getVFS().getItemNames(filed, "Sent Messages");
  EXPECT_EQ(filed.getLength(), uint32_t(mails));
  // A request cut before its body arrived is recorded as incomplete. Two of them prove that both
  // planned cuts took place and the test did not pass without its faults.
  size_t dropped = 0;
  for (ServiceStandIn::Request const& each : postOffice.service().requests())
    dropped += !each.complete;
  EXPECT_EQ(dropped, 2u);
}

// The recipient "~x" begins with the character that separates folder names, so no folder can be
// made for him although the post office accepts the mail. The mail stays with the status "200 OK"
// and a "FilingError". That status is what keeps later passes from sending it again, and the mail
// to bob behind it is not held up.
TEST_F(OutboxTest, AMailThatCannotBeFiledKeepsTheErrorAndHoldsUpNothing)
{
  postOffice.on("putMessage", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  setSaveSent(session, 1);
  Outbox& outbox = start(false);
  XString const unfiled = outbox.saveMessageToOutbox(mail("odd", "~x", Message::kStandardMessage, "&ref=odd"));
  XString const filed = outbox.saveMessageToOutbox(mail("fine", "bob", Message::kStandardMessage, "&ref=fine"));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitFor([&] { return outboxNames().size() == 1; }));
  EXPECT_EQ(folderNames(outbox, "Saved Messages~bob"), filed.getConst());
  xcptref<Message> const kept = queued(unfiled.getConst());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->getSendStatus(), "200 OK");
  EXPECT_FALSE(kept->getXString("FilingError", "").isEmpty());
  // Delivered once: a later pass files it again but never sends it again.
  outbox.saveMessageToOutbox(mail("more", "bob", Message::kStandardMessage, "&ref=more"));
  ASSERT_TRUE(waitFor([&] { return putsTo("bob").size() == 2; }));
  EXPECT_EQ(putsTo("~x").size(), 1u);
}

// The first update is held inside the post office's handler while the status changes again. The
// outbox must notice, when the answer to "First" comes, that the record has moved on, and send
// "Later"; taking the answer as settling both would lose the change.
TEST_F(OutboxTest, AStatusChangedWhileItIsSentIsSentAgainAndBuddyNamesAreMadeSafe)
{
  {
    SmartTransaction making(session);
    modify(Buddy::GetBuddyList(session, "jo"))
        ->addChild("a&b", xcptref<SmartObject>(new Buddy(xcptref<SmartObject>(new BuddyStatus()))));
  }
  // Atomic, because the handler and the test's body set and read the two flags on different
  // threads.
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  postOffice.on("updateBuddyStatus", [&](ServiceStandIn::Request const& request) {
    if (request.param("Description") == "First") {
      entered = true;
      waitFor([&] { return release.load(); });
    }
    return ServiceStandIn::Answer::text("200 OK");
  });
  Outbox& outbox = start();
  outbox.setBuddyStatus(" a&b ", BuddyStatus::kOnline, "First", nullptr);
  ASSERT_TRUE(waitFor([&] { return entered.load(); }));
  outbox.setBuddyStatus("a&b", BuddyStatus::kOnline, "Later", nullptr);
  release = true;
  ASSERT_TRUE(waitFor([&] { return postOffice.service().requestsFor("updateBuddyStatus").size() == 2; }));
  std::vector<ServiceStandIn::Request> const sent = postOffice.service().requestsFor("updateBuddyStatus");
  EXPECT_EQ(sent[0].param("buddy"), "a&b");
  // The name is given with blanks around it and sent without them. Its "&" has to be encoded, or
  // the address would read as buddy "a" followed by a parameter "b".
  EXPECT_THAT(sent[0].target, HasSubstr("&buddy=a%26b"));
  EXPECT_EQ(sent[1].param("Description"), "Later");
}

// The outbox is online from the start, so mails are added while passes are running. The test finds
// both kinds of error: a mail overlooked leaves the outbox waiting, and a mail taken by two passes
// makes the list of references longer than the set.
TEST_F(OutboxTest, MailQueuedWhileTheWorkerSendsIsEachSentOnce)
{
  setSaveSent(session, 0);
  Outbox& outbox = start();
  constexpr int kMails = 150;
  for (int i = 0; i < kMails; ++i)
    outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, ("&ref=" + std::to_string(i)).c_str()));
  ASSERT_TRUE(waitForEmptyOutbox());
  std::vector<std::string> const refs = putsTo("bob");
  EXPECT_EQ(refs.size(), size_t(kMails));
  EXPECT_EQ(std::set<std::string>(refs.begin(), refs.end()).size(), size_t(kMails));
  XStringList filed;
  outbox.getVFS().getItemNames(filed, "Sent Messages");
  EXPECT_EQ(filed.getLength(), uint32_t(kMails));
}

// The post office recognises repeated work by the "Idempotency-Key" header, so a repeat must carry
// the key of the first try and different work must never share one. Five references are sent: two
// mails, "r1", and "r2" with "r2b" out of a single request.
TEST_F(OutboxTest, EachMailAndRequestCarriesAKeyOfItsOwnSoThatAnAnswerLostAfterTheActIsNotActedOnAgain)
{
  postOffice.on("doWork", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  // The first answer to each piece of work is lost after the post office acted on it.
  std::mutex lock;
  std::set<std::string> answered;
  postOffice.service().dropAnswersWhen([&](ServiceStandIn::Request const& request) {
    std::string const ref = request.param("ref");
    std::lock_guard<std::mutex> guard(lock);
    // insert reports true only the first time a reference is seen, so each piece of work loses one
    // answer and its repeat gets through. Calls without a reference are left alone.
    return !ref.empty() && answered.insert(ref).second;
  });
  Outbox& outbox = start(false);
  for (char const* ref : {"&ref=1", "&ref=2"})
    outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, ref));
  outbox.saveMessageToOutbox(request("call r1"));
  outbox.saveMessageToOutbox(request("call r2 r2b"));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  // The predicate refers to locals of this test, so it is taken off once the faults have done
  // their work.
  postOffice.service().dropAnswersWhen(nullptr);

  std::map<std::string, std::vector<std::string>> keysOf;
  for (ServiceStandIn::Request const& each : postOffice.service().requests())
    if (each.param("function") == "doWork" || each.param("function") == "putMessage")
      keysOf[each.param("ref")].push_back(each.headerValue("Idempotency-Key"));
  ASSERT_EQ(keysOf.size(), 5u);
  // The second call of a request carries its key with "/2"; the first and the whole request are
  // sent again after each lost answer, with the same keys.
  EXPECT_EQ(keysOf["r2b"].back(), keysOf["r2"].back() + "/2");
  // Its key is derived from that of "r2" and checked above. The four that remain, two mails and
  // two requests, must have four different keys.
  keysOf.erase("r2b");
  std::set<std::string> keys;
  for (auto const& [ref, sent] : keysOf) {
    ASSERT_GE(sent.size(), 2u) << ref;
    EXPECT_FALSE(sent[0].empty()) << ref;
    for (std::string const& again : sent)
      EXPECT_EQ(again, sent[0]) << ref;
    keys.insert(sent[0]);
  }
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_THAT(putsTo("bob"), UnorderedElementsAre("1", "2"));
  EXPECT_EQ(postOffice.queued("bob").size(), 2u);
  size_t acted = 0;
  for (ServiceStandIn::Request const& each : postOffice.actedOn())
    acted += each.param("function") == "doWork";
  // "r1", "r2" and "r2b", once each, although each was sent at least twice.
  EXPECT_EQ(acted, 3u);
}

// The body gives no status the outbox could recognise, so the 503 of the answer itself must decide
// that the request waits instead of being deleted as failed.
TEST_F(OutboxTest, ARequestAnsweredServiceUnavailableWaitsWhateverTheAnswersText)
{
  std::atomic<int> calls{0};
  postOffice.on("doWork", [&calls](ServiceStandIn::Request const&) {
    return calls++ == 0 ? ServiceStandIn::Answer::text("Too busy, come back later", "503 Service Unavailable")
                        : ServiceStandIn::Answer::text("200 OK");
  });
  Outbox& outbox = start(false);
  outbox.saveMessageToOutbox(request("call busy"));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  // Kept after the refusal and performed by the next pass.
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), 2);
}

// The program ends while the service holds a request of the outbox (it took it and answers
// nothing): the exchange is cut, and the request, also one whose work keeps the failure to itself,
// stays in the outbox, not filed as handled; the next start asks for it again under the same key,
// and the service acts on it once.
TEST_F(OutboxTest, ARequestCutByTheProgramsEndWaitsUnderItsKeyForTheNextStart)
{
  std::mutex lock;
  std::condition_variable released;
  // Read and changed under lock. While it is true the handler keeps the request without an answer,
  // which stands for a service that is still at work.
  bool holding = true;
  postOffice.on("doWork", [&](ServiceStandIn::Request const&) {
    std::unique_lock<std::mutex> guard(lock);
    released.wait(guard, [&] { return !holding; });
    return ServiceStandIn::Answer::text("200 OK");
  });
  Outbox& outbox = start(false);
  // The first request hides its failure, so the outbox cannot rely on an exception to learn that
  // the exchange was cut. The second shows that the work behind it is not started either.
  for (char const* subject : {"report held", "call after"})
    outbox.saveMessageToOutbox(request(subject));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitFor([&] { return postOffice.service().requestsFor("doWork").size() == 1; }));
  ServerComm::AbandonExchanges(std::chrono::milliseconds(0));
  // Waits until the worker has let go of the cut request, whose name comes first because it was
  // queued first. The count of 1 also says that "call after" was not performed.
  ASSERT_TRUE(waitFor([&] { return OutboxTestRequest::Mperformed == 1 && !outbox.isUnderWay(outboxNames().at(0).c_str()); }));
  Outbox::Destroy();
  {
    std::lock_guard<std::mutex> guard(lock);
    // Lets the handler finish the held call. The test then waits until that work is recorded, so
    // the repeat after the restart meets work already done and only its key can prevent a second
    // act.
    holding = false;
  }
  released.notify_all();
  auto const actedOn = [&] {
    std::map<std::string, int> acted;
    for (ServiceStandIn::Request const& each : postOffice.actedOn())
      if (each.param("function") == "doWork")
        ++acted[each.param("ref")];
    return acted;
  };
  // The service carries out what it took before the program ended.
  ASSERT_TRUE(waitFor([&] { return actedOn().count("held") == 1; }));

  // Takes back AbandonExchanges before the next outbox starts, as that outbox has to exchange with
  // the service again.
  ServerComm::ResumeExchanges();
  // Started offline, so the two items can be counted before either is sent.
  start(false);
  EXPECT_EQ(outboxNames().size(), 2u) << "the cut request, or the one behind it, was filed as handled";
  // Reached through Get(), because the reference taken above belongs to the destroyed outbox.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  std::vector<std::string> keys;
  for (ServiceStandIn::Request const& each : postOffice.service().requestsFor("doWork"))
    if (each.param("ref") == "held")
      keys.push_back(each.headerValue("Idempotency-Key"));
  // One asking before the end and one after the restart; their equal keys are why the last check
  // finds "held" acted on once.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_FALSE(keys[0].empty());
  EXPECT_EQ(keys[1], keys[0]);
  EXPECT_EQ(actedOn(), (std::map<std::string, int>{{"after", 1}, {"held", 1}}));
}
