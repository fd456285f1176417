#include "workflow/requests/IndexedFindMessage.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "session/MemberProfile.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class IndexedFindTest : public WorkflowRequestTest
{
protected:
  // A result branch: each area with the hits named, plus what the store may add besides.
  std::string hits(std::vector<std::pair<char const*, std::vector<char const*>>> const& areas)
  {
    // With no areas this still exports a branch named Results without children, which the contact
    // test uses as a valid answer that found nothing.
    return exportOf([&areas] {
      xcptref<SmartObject> const branch(new SmartObject());
      modify(branch)->setName("Results");
      for (auto const& [area, names] : areas) {
        xcptref<SmartObject> const list(new SmartObject());
        for (char const* name : names) {
          xcptref<SmartObject> const hit(new SmartObject());
          modify(hit)->setValue("OriginalLocation", "Projects~Audit");
          modify(list)->addChild(name, hit);
        }
        modify(branch)->addChild(area, list);
      }
      return branch;
    });
  }

  std::vector<Request> finds() { return centre.service().requestsFor("indexedFind"); }
};

} // namespace

TEST_F(IndexedFindTest, TheQueryNamesTheWordsMadeSafeAndEachKindInItsOrder)
{
  files.answer("indexedFind", [this](Request const&) { return Answer::text(hits({{"DigitalItems", {"a.doc"}}})); });
  struct Case
  {
    char const* name;
    std::function<void(IndexedFindMessage&)> fill;
    std::string query;
  };
  // The kinds appear in one fixed order (contactNotes, digitalItems, emails, projects, tasks)
  // whatever the order of the setters, so each query can be compared as a whole text. A kind that
  // is off is left out, not sent as 0.
  std::vector<Case> const cases = {
    {"as built: digital items only", {}, "&function=indexedFind&searchWords=&digitalItems=1"},
    {"no kind at all", [](IndexedFindMessage& m) { m.setSearchWords("tax"); m.searchForDigitalItems(false); },
     "&function=indexedFind&searchWords=tax"},
    {"every kind, set in another order",
     [](IndexedFindMessage& m) {
       m.searchForTasks(true);
       m.searchForEmails(true);
       m.searchForProjects(true);
       m.searchForContactNotes(true);
       m.setSearchWords("tax");
     },
     "&function=indexedFind&searchWords=tax&contactNotes=1&digitalItems=1&emails=1&projects=1&tasks=1"},
    {"set twice, set and cleared: the others stay",
     [](IndexedFindMessage& m) {
       // Setting emails twice must leave it on, and clearing projects, which was never on, must
       // leave the rest alone. Flags that were toggled or added up would fail here: the result has
       // to be digitalItems and emails only.
       m.searchForEmails(true);
       m.searchForEmails(true);
       m.searchForTasks(true);
       m.searchForTasks(false);
       m.searchForProjects(false);
     },
     "&function=indexedFind&searchWords=&digitalItems=1&emails=1"},
    {"words with the address's own signs and UTF-8",
     [](IndexedFindMessage& m) { m.setSearchWords("a&b=c%d+e f\xC3\xBC"); },
     "&function=indexedFind&searchWords=a%26b%3Dc%25d%2Be+f%C3%BC&digitalItems=1"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    centre.service().clearRequests();
    ObjectKeepingWindow window;
    // The first case has an empty fill function, so its message goes out as the constructor left
    // it, with digital items on and no words.
    carryOut({make<IndexedFindMessage>(&window, 1002, c.fill)});
    // The request is counted straight after carryOut, before any events are run; only the window's
    // event has to be waited for.
    ASSERT_EQ(finds().size(), 1u);
    EXPECT_EQ(functionPart(finds()[0]), c.query);
    EXPECT_EQ(finds()[0].method, "GET") << "no contact restriction";
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0].type, 1002);
    EXPECT_TRUE(window.received[0].hasObject);
  }
  // Each round clears the requests, so this is the one from the last case. There & became %26, =
  // became %3D, % became %25, + became %2B and the space became +; reading the parameter has to
  // undo all of these, or a typed + would come back as a space.
  EXPECT_EQ(finds()[0].param("searchWords"), "a&b=c%d+e f\xC3\xBC") << "the store reads the words as typed";
}

TEST_F(IndexedFindTest, AContactListMakesItAPutOfItsExportAndASecondListReplacesTheFirst)
{
  files.answer("indexedFind", [this](Request const&) { return Answer::text(hits({})); });
  XStringList first = listOf({"c7", "c2"});
  XStringList only = listOf({"DefaultContact"});
  ObjectKeepingWindow window;
  carryOut({make<IndexedFindMessage>(&window, 1002, [&](IndexedFindMessage& m) {
    // Both calls are made on one message. The list is taken by reference and sorted in place,
    // which is why the caller's c7, c2 begins with c2 afterwards; a caller that needs its own
    // order has to keep a copy.
    m.searchDigitalFiles(first);
    m.searchDigitalFiles(only);
  })});
  EXPECT_EQ(std::string(first.getFirst()), "c2") << "the caller's list comes back sorted";
  ASSERT_EQ(finds().size(), 1u);
  EXPECT_EQ(finds()[0].method, "PUT");
  EXPECT_EQ(functionPart(finds()[0]), "&function=indexedFind&searchWords=&digitalItems=1");
  // The body is a branch named by kContactIDs with one child for each contact. Neither c2 nor c7
  // is in it, so a request that merged the two lists would not match.
  std::string const expected = exportOf([] {
    xcptref<SmartObject> const contacts(new SmartObject());
    modify(contacts)->setName(IndexedFindMessage::kContactIDs);
    modify(contacts)->addChild("DefaultContact", xcptref<SmartObject>(new SmartObject()));
    return contacts;
  });
  EXPECT_EQ(finds()[0].body, expected);
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_EQ(window.received[0].type, 1002);
}

TEST_F(IndexedFindTest, TheHitsArriveAsOneBranchWhatEverChildrenItHas)
{
  files.answer("indexedFind", [this](Request const&) {
    // Unknown is no kind the message has a setter for, and this message asked only for digital
    // items. All three areas must still arrive, so the branch is handed on as it is, without a
    // filter.
    return Answer::text(hits({{"DigitalItems", {"a.doc", "b.doc"}}, {"Tasks", {"t1"}}, {"Unknown", {"x"}}}));
  });
  ObjectKeepingWindow window;
  carryOut({make<IndexedFindMessage>(&window, 1002)});
  ASSERT_TRUE(runEventsUntil([&] { return !window.objects.empty(); }));
  SmartTransaction reading(session);
  xcptref<SmartObject> const found = window.objects[0];
  ASSERT_TRUE(found);
  EXPECT_EQ(found->getNumChildren(), 3u);
  EXPECT_EQ(found->getChildWithName("DigitalItems")->getNumChildren(), 2u);
  EXPECT_EQ(found->getChildWithName("Tasks")->getNumChildren(), 1u);
  EXPECT_FALSE(found->getChildWithName("Emails")) << "a missing area stays missing";
}

TEST_F(IndexedFindTest, FailuresReachTheWindowAsErrorEvents)
{
  struct Case
  {
    char const* name;
    Answer answer;
    std::string error;
  };
  // An empty error means that the window must get some text but its wording is left open. The last
  // case shows that an answer which cannot be read as a branch becomes the error text itself.
  std::vector<Case> const cases = {
    {"an empty answer", Answer::text(""), "Received no content from the server."},
    {"no content", Answer::text("", "204 No Content"), ""},
    {"a refusal", Answer::text("", "500 Internal Server Error"), ""},
    {"an answer that is no branch", Answer::text("Index offline"), "Index offline"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler refers to the case instead of copying it; the table outlives the loop, and each
    // round puts a new handler in place of the last.
    files.answer("indexedFind", [&c](Request const&) { return c.answer; });
    RecordingWindow window;
    carryOut({make<IndexedFindMessage>(&window, 1002)});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    deliverPosted();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].type, 1000);
    EXPECT_FALSE(window.received[0].error.empty());
    if (!c.error.empty()) {
      EXPECT_EQ(window.received[0].error, c.error);
    }
  }
}

TEST_F(IndexedFindTest, WithoutAStoredPasswordNothingIsSentAndTheWindowIsTold)
{
  // An empty password counts as none stored. The request has to notice this before it contacts the
  // store, so the window gets the message's own error text and no find is recorded.
  MemberProfile::SetMemberPassword(session, "jo", "", false);
  RecordingWindow window;
  carryOut({make<IndexedFindMessage>(&window, 1002)});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_THAT(finds(), IsEmpty());
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, IndexedFindMessage::kNoPasswordError);
}
