// The contact manager against the stand-in contact centre, with a real outbox and its worker:
// searches, queries and options fetched in the background, their callbacks, answers gone wrong,
// the singleton's life and the member's option.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartValue.h"
#include "officedata/contacts/ContactManagerMessages.h"
#include "officedata/contacts/ContactOptions.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/contacts/tests/ContactCentreTestSupport.h"
#include "session/Message.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the manager's callback lists heard: each run with its argument and whether it ran on the
// test's own thread.
struct HeardRuns
{
  // The callbacks run on another thread than the test's, so every field here is read and written
  // under this lock.
  std::mutex lock;
  std::vector<std::string> summaryKeys;
  // Stays 0 as long as summaries are announced from a thread other than the one that ran SetUp.
  int summariesOnTestThread = 0;
  int queries = 0;
  int options = 0;
  std::thread::id testThread;
};

// Global because the callbacks are plain functions registered with a null argument and so have no
// way to reach the fixture. SetUp resets it for each test.
HeardRuns heardRuns;

// The key is copied into a string at once, so the record doesn't depend on how long the caller
// keeps it. A null key is written down as "(null)", because building a std::string from a null
// pointer is undefined.
void heardSummaries(void const* key)
{
  std::lock_guard const guard(heardRuns.lock);
  heardRuns.summaryKeys.emplace_back(key ? static_cast<char const*>(key) : "(null)");
  if (std::this_thread::get_id() == heardRuns.testThread)
    ++heardRuns.summariesOnTestThread;
}

void heardQueries(void const*)
{
  std::lock_guard const guard(heardRuns.lock);
  ++heardRuns.queries;
}

void heardOptions(void const*)
{
  std::lock_guard const guard(heardRuns.lock);
  ++heardRuns.options;
}

// Takes the lock itself, as optionRuns and summaryRuns do. std::mutex isn't recursive, so none of
// the three may be called while holding heardRuns.lock; the guarded blocks in the tests read the
// fields directly instead.
int queryRuns()
{
  std::lock_guard const guard(heardRuns.lock);
  return heardRuns.queries;
}

int optionRuns()
{
  std::lock_guard const guard(heardRuns.lock);
  return heardRuns.options;
}

size_t summaryRuns()
{
  std::lock_guard const guard(heardRuns.lock);
  return heardRuns.summaryKeys.size();
}

// Waits at most a minute (the worker shares a crowded machine) until done holds; whether it did.
bool contactManagerWaitFor(std::function<bool()> const& done)
{
  // The minute is a ceiling, not a delay: the condition is polled about every 5 ms and the wait
  // ends as soon as it holds.
  return eventuallyWithin(std::chrono::minutes(1), done);
}

std::vector<std::string> outboxItemNames()
{
  XStringList names;
  Outbox::Get().getOutboxRef()->getChildNames(names);
  std::vector<std::string> out;
  // getNext returns the name at the iterator and moves it on, so the loop has no increment of its
  // own.
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    out.emplace_back(names.getNext(it));
  return out;
}

bool outboxIsEmpty()
{
  return outboxItemNames().empty();
}

std::string textOf(xcptref<SmartObject> const& result)
{
  // A null key reads the object's own value instead of that of a named child.
  return result->getXString(nullptr, "").getConst();
}

} // namespace

class ContactManagerTest : public ContactCentreTest
{
protected:
  void SetUp() override
  {
    ContactCentreTest::SetUp();
    MakeMember(session, "jo smith");
    centre.putContact("c42", exported(xcptref<SmartObject>(sampleContact("c42"))));
    // The last name is what tells the two contacts apart: the search "Sm*" on last names finds
    // Smith (c42) and must leave out Jones (c43).
    xcptref<Contact> const other = sampleContact("c43");
    modify(other)->setLastName("Jones");
    centre.putContact("c43", exported(xcptref<SmartObject>(other)));
    {
      // The record is cleared before the callbacks are added and the manager starts, so the reset
      // can't wipe out a run that belongs to this test.
      std::lock_guard const guard(heardRuns.lock);
      heardRuns.summaryKeys.clear();
      heardRuns.summariesOnTestThread = heardRuns.queries = heardRuns.options = 0;
      heardRuns.testThread = std::this_thread::get_id();
    }
    // The lists are static and don't go away with the singleton, so TearDown has to take these
    // entries out again or they would carry over into the next test.
    RuzizorEdezivu::McontactSummariesUpdatedCBs.add(&heardSummaries, nullptr);
    RuzizorEdezivu::McontactQueriesUpdatedCBs.add(&heardQueries, nullptr);
    RuzizorEdezivu::MstickyLabelUpdatedCBs.add(&heardOptions, nullptr);
    Outbox::InitializePrimary(session, "jo smith", "s3cret");
    RuzizorEdezivu::InitializePrimary(session, "jo smith");
  }

  void TearDown() override
  {
    // A test may already have destroyed the outbox or the manager, so both calls must bear being
    // repeated. The base class is torn down last because both were built on its session.
    Outbox::Destroy();
    RuzizorEdezivu::Destroy();
    RuzizorEdezivu::McontactSummariesUpdatedCBs.remove(&heardSummaries);
    RuzizorEdezivu::McontactQueriesUpdatedCBs.remove(&heardQueries);
    RuzizorEdezivu::MstickyLabelUpdatedCBs.remove(&heardOptions);
    ContactCentreTest::TearDown();
  }

  // Queues through run and waits until the worker has handled everything queued.
  void handled(std::function<void()> const& run)
  {
    // Queuing happens within the call, so an empty outbox afterwards means handled and not "not
    // yet queued". The connection must be on, or be switched on by run; otherwise the items stay
    // and the wait lasts its full minute. A failed ASSERT here leaves this helper, not the calling
    // test.
    run();
    ASSERT_TRUE(contactManagerWaitFor(outboxIsEmpty));
  }

  void answerSearchWith(ServiceStandIn::Answer const& answer)
  {
    // The answer is captured by value because the handler runs later, when the parameter is gone.
    centre.answer("searchContacts", [answer](ServiceStandIn::Request const&) { return answer; });
  }

  // Looks the singleton up on each call, so a test that destroys and recreates the manager gets
  // the current one. Throws XException while there is none.
  static RuzizorEdezivu& manager() { return RuzizorEdezivu::Get(); }
};

// The expected callback runs are 1 after the first answer, 2 after the text answer, still 2 after
// both failures, and 3 after the last answer.
TEST_F(ContactManagerTest, ASearchIsFetchedOnTheWorkerAndEachAnswerReplacesTheResult)
{
  // Without a stored search nothing is queued.
  manager().invalidateContactSummaries("K");
  // Invalidating repeats the query stored for the key, and setContactQuery hasn't stored one for K
  // yet.
  EXPECT_TRUE(outboxIsEmpty());
  EXPECT_TRUE(manager().getContactSummaries("K").isNull());

  // Offline, the search waits in the outbox as one request addressed to the member.
  manager().setContactQuery("Last Name", "Sm*", "K");
  // Reading the queue is free of races here: with the connection off, the item stays where it is.
  std::vector<std::string> const names = outboxItemNames();
  ASSERT_EQ(names.size(), 1u);
  xcptref<SmartObject> const queued = Outbox::Get().getOutboxRef()->getChildWithName(names.front().c_str());
  ASSERT_TRUE(queued->isOfType(GetContactSummariesMessage::GetType()));
  EXPECT_EQ(textOf(queued->getChildWithName("CollectionID")), "K");
  EXPECT_EQ(queued->getXString("Query", ""), "Last Name");
  EXPECT_EQ(queued->getXString("Search", ""), "Sm*");
  EXPECT_EQ(xcptref<Message>(queued)->getSender(), "jo smith");
  EXPECT_EQ(xcptref<Message>(queued)->getRecipient(), "jo smith");

  handled([] { Outbox::Get().setInternetConnection(true); });
  // The callback is waited for separately; an empty outbox isn't taken as proof that it has
  // already run.
  ASSERT_TRUE(contactManagerWaitFor([] { return summaryRuns() == 1; }));
  // The asterisk travels as %2A and the space as a plus sign. only() also checks that there was a
  // single search request.
  EXPECT_EQ(functionQuery(only("searchContacts")), "&function=searchContacts&search=Sm%2A&query=Last+Name");
  xcptref<SmartObject> const first = manager().getContactSummaries("K");
  EXPECT_EQ(childNamesOf(first), (std::vector<std::string>{"c42"}));
  EXPECT_EQ(xcptref<ContactSummary>(first->getChildWithName("c42"))->getLastName(), "Smith");
  {
    std::lock_guard const guard(heardRuns.lock);
    EXPECT_EQ(heardRuns.summaryKeys, (std::vector<std::string>{"K"}));
    EXPECT_EQ(heardRuns.summariesOnTestThread, 0);
  }
  EXPECT_TRUE(manager().getContactSummaries("other key").isNull());

  // A text answer is cached as a text result; the replaced result is released, not removed.
  answerSearchWith(ServiceStandIn::Answer::text("More than 500 contacts match; please narrow the search."));
  handled([] { manager().invalidateContactSummaries("K"); });
  ASSERT_TRUE(contactManagerWaitFor([] { return summaryRuns() == 2; }));
  xcptref<SmartObject> const text = manager().getContactSummaries("K");
  EXPECT_TRUE(text->isOfType(SmartStringValue::GetType()));
  EXPECT_EQ(textOf(text), "More than 500 contacts match; please narrow the search.");
  // A caller may still hold the old result. Had replacing it also removed its children, this list
  // would now be empty.
  EXPECT_EQ(childNamesOf(first), (std::vector<std::string>{"c42"}));

  // A refusal and an export that imports nothing leave the cache as it was and run nothing.
  for (ServiceStandIn::Answer const& failing :
       {ServiceStandIn::Answer::text("Busy", "500 Internal Server Error"),
        ServiceStandIn::Answer::text("Version 1\n{{{ not an export")}) {
    // Counted beforehand to show that the failing fetch did reach the centre, once and without a
    // retry; an unchanged cache would otherwise prove nothing.
    size_t const requests = centre.requestsFor("searchContacts").size();
    answerSearchWith(failing);
    handled([] { manager().invalidateContactSummaries("K"); });
    EXPECT_EQ(centre.requestsFor("searchContacts").size(), requests + 1);
    EXPECT_EQ(summaryRuns(), 2u);
    EXPECT_EQ(textOf(manager().getContactSummaries("K")), "More than 500 contacts match; please narrow the search.");
  }

  // The worker goes on: an empty answer is an empty collection.
  answerSearchWith(ServiceStandIn::Answer::text(""));
  handled([] { manager().invalidateContactSummaries("K"); });
  ASSERT_TRUE(contactManagerWaitFor([] { return summaryRuns() == 3; }));
  xcptref<SmartObject> const empty = manager().getContactSummaries("K");
  EXPECT_FALSE(empty->isOfType(SmartStringValue::GetType()));
  EXPECT_TRUE(childNamesOf(empty).empty());
}

TEST_F(ContactManagerTest, QueriesAndOptionsAreFetchedAndOptionsOfAnotherClassCopied)
{
  // The getters hand out what has been fetched so far. Before the first fetch that is null, and
  // asking doesn't start one.
  EXPECT_TRUE(manager().getContactQueries().isNull());
  EXPECT_TRUE(manager().getContactOptions().isNull());
  Outbox::Get().setInternetConnection(true);

  handled([] { manager().invalidateContactQueries(); });
  ASSERT_TRUE(contactManagerWaitFor([] { return queryRuns() == 1; }));
  EXPECT_EQ(childNamesOf(manager().getContactQueries()),
            (std::vector<std::string>{"Account Executive", "Company Name", "Last Name"}));
  EXPECT_EQ(functionQuery(only("getContactQueries")), "&function=getContactQueries");

  handled([] { manager().invalidateContactOptions(); });
  ASSERT_TRUE(contactManagerWaitFor([] { return optionRuns() == 1; }));
  EXPECT_EQ(manager().getContactOptions()->getOption("StickyLabelFormat"), "#LastName#, #FirstName#");

  // Options answered as a plain object are taken into a new ContactOptions.
  xcptref<SmartObject> const plain(new SmartObject());
  modify(plain)->setName("Options");
  modify(plain)->setValue("RuzizorEdezivuLabel", "#FirstName# #LastName#");
  modify(plain)->setValue("ShowPhoto", "1");
  // The answer carries this text and not the object, so the export has to be taken before the
  // object is shattered.
  std::string const plainExport = exported(plain);
  modify(plain)->shatter();
  centre.answer("getContactOptions",
                [plainExport](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(plainExport); });
  handled([] { manager().invalidateContactOptions(); });
  ASSERT_TRUE(contactManagerWaitFor([] { return optionRuns() == 2; }));
  xcptref<ContactOptions> const options = manager().getContactOptions();
  EXPECT_TRUE(options->isOfType(ContactOptions::GetType()));
  // The option asked for as StickyLabelFormat is held under the value name RuzizorEdezivuLabel, so
  // the "#FirstName# #LastName#" set there comes back here. ShowPhoto has the same name on both
  // sides.
  EXPECT_EQ(options->getOption("StickyLabelFormat"), "#FirstName# #LastName#");
  EXPECT_EQ(options->getOption("ShowPhoto"), "1");
  {
    // Two option fetches have left the other counts alone: each kind of fetch runs its own
    // callback list.
    std::lock_guard const guard(heardRuns.lock);
    EXPECT_EQ(heardRuns.queries, 1);
    EXPECT_TRUE(heardRuns.summaryKeys.empty());
  }

  // Without an outbox nothing is queued and nothing fails.
  Outbox::Destroy();
  manager().setContactQuery("Last Name", "Sm*", "K");
  manager().invalidateContactQueries();
  manager().invalidateContactOptions();
  EXPECT_TRUE(centre.requestsFor("searchContacts").empty());
}

TEST_F(ContactManagerTest, TheSingletonLivesOnceAndRequestsOutliveItHarmlessly)
{
  // The first initialisation wins.
  RuzizorEdezivu* const first = &manager();
  RuzizorEdezivu::InitializePrimary(session, "someone else");
  EXPECT_EQ(&manager(), first);
  EXPECT_TRUE(outboxIsEmpty());

  // The member option: true on a fresh profile, false once set, also for a new singleton.
  EXPECT_TRUE(manager().isNowCheckedOutOn());
  manager().setNowCheckedOutOn(false);

  // A search queued offline and still waiting when the manager goes does nothing when it runs.
  manager().setContactQuery("Last Name", "Sm*", "K");
  ASSERT_EQ(outboxItemNames().size(), 1u);
  RuzizorEdezivu::Destroy();
  RuzizorEdezivu::Destroy();
  EXPECT_FALSE(RuzizorEdezivu::IsInitialized());
  // Caught by hand so that the message can be compared too; ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    RuzizorEdezivu::Get();
    ADD_FAILURE() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), RuzizorEdezivu::kNotRunning);
  }
  // The queued request is taken out of the outbox as usual, but without a manager it ends before
  // asking the centre.
  handled([] { Outbox::Get().setInternetConnection(true); });
  EXPECT_TRUE(centre.requestsFor("searchContacts").empty());
  EXPECT_EQ(summaryRuns(), 0u);

  RuzizorEdezivu::InitializePrimary(session, "jo smith");
  EXPECT_TRUE(manager().getContactSummaries("K").isNull());
  // The option outlives the singleton and is kept per member: false was set for "jo smith", while
  // "ann other" still gets the initial true.
  EXPECT_FALSE(manager().isNowCheckedOutOn());
  manager().setMemberName("ann other");
  EXPECT_TRUE(manager().isNowCheckedOutOn());
}

// The centre's handler blocks in the middle of the fetch, which holds the worker there while the
// test thread destroys the manager.
TEST_F(ContactManagerTest, AFetchUnderWayWhenTheManagerGoesEndsQuietly)
{
  std::promise<void> arrived;
  std::promise<void> release;
  std::shared_future<void> const released = release.get_future().share();
  centre.answer("searchContacts", [&arrived, released](ServiceStandIn::Request const&) {
    // A promise can be set once, so a second search request would throw here.
    arrived.set_value();
    released.wait();
    return ServiceStandIn::Answer::text("");
  });
  Outbox::Get().setInternetConnection(true);
  manager().setContactQuery("Last Name", "Sm*", "K");
  // Kept and asserted further down, so that even after a timeout the manager is destroyed and the
  // handler released before the test can return.
  bool const underWay = arrived.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  // Must return while the fetch is still blocked, since the release comes after it. Waiting for
  // the worker here would deadlock.
  RuzizorEdezivu::Destroy();
  release.set_value();
  ASSERT_TRUE(underWay);
  EXPECT_FALSE(RuzizorEdezivu::IsInitialized());
  ASSERT_TRUE(contactManagerWaitFor(outboxIsEmpty));
  EXPECT_EQ(centre.requestsFor("searchContacts").size(), 1u);
  EXPECT_EQ(summaryRuns(), 0u);
}

// The worker storing results for a key while another thread reads that key: run once under the
// thread sanitizer as well.
TEST_F(ContactManagerTest, ReadingAKeyWhileTheWorkerStoresItIsSafe)
{
  Outbox::Get().setInternetConnection(true);
  std::atomic<bool> done{false};
  std::atomic<int> seen{0};
  std::thread reader([&] {
    while (!done) {
      // Null until the first result is stored, hence the check before the names are compared.
      // Get() throws once the manager is gone, so this thread has to be joined before TearDown.
      xcptref<SmartObject> const result = RuzizorEdezivu::Get().getContactSummaries("K");
      if (result && childNamesOf(result) == std::vector<std::string>{"c42"})
        ++seen;
    }
  });
  // One fetch comes from setContactQuery and eleven from the loop (i = 1 to 11). Each must run the
  // callback, so requests for the same key may not be merged.
  constexpr size_t kFetches = 12;
  manager().setContactQuery("Last Name", "Sm*", "K");
  for (size_t i = 1; i < kFetches; ++i)
    manager().invalidateContactSummaries("K");
  // Also waits for seen, because the worker could finish all twelve before the reader gets a turn.
  bool const stored = contactManagerWaitFor([&] { return summaryRuns() == kFetches && seen > 0; });
  // Stopping and joining come before the ASSERT: leaving the test with a joinable std::thread
  // would terminate the program.
  done = true;
  reader.join();
  ASSERT_TRUE(stored);
  EXPECT_GT(seen.load(), 0);
  EXPECT_EQ(childNamesOf(manager().getContactSummaries("K")), (std::vector<std::string>{"c42"}));
}
