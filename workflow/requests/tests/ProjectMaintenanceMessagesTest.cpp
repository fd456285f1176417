/*
 * Checks the requests that maintain projects: the query and body each sends, the lists they store,
 * and which of them report back. Several requests are carried out in one go, and the order of the
 * centre's queries is compared with the order they were given in. Most succeed without telling the
 * window; the project details are the exception, since they deliver an object to a dialog that is
 * still waiting. Failures differ as well: the digital-file check stays silent, and the details use
 * an event number of their own.
 */
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "objects/model/SmartObject.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
class ProjectMaintenanceTest : public WorkflowRequestTest
{
};

// The centre's export text of a project "Answer".
std::string projectAnswer()
{
  // The name differs from the identifier asked for on purpose of the check below: the object has
  // to reach the dialog as 1001, not as Answer.
  xcptref<SmartObject> const answer(new SmartObject());
  modify(answer)->setName("Answer");
  modify(answer)->setValue("ProjectName", "Estate plan");
  XString text;
  answer->exportTo(text);
  return text.getConst();
}
} // namespace

TEST_F(ProjectMaintenanceTest, EachRequestReachesTheCentreAsItsOwnQueryAndAnswersNothing)
{
  RecordingWindow window;
  carryOut({
    make<ChangePadlocksOnProjectsMessage>(&window, 1019,
                                          [](ChangePadlocksOnProjectsMessage& m) {
                                            m.setProjectIDs(listOf({"1001", "1002"}));
                                            // The space shows that the identifier is encoded for
                                            // the address: it arrives as L+1.
                                            m.setPadlockID("L 1");
                                          }),
    // No padlock to apply: nothing is sent.
    make<ChangePadlocksOnProjectsMessage>(&window, 1019,
                                          [](ChangePadlocksOnProjectsMessage& m) { m.setProjectIDs(listOf({"1003"})); }),
    make<ChangePadlocksOnProjectsMessage>(&window, 1019,
                                          [](ChangePadlocksOnProjectsMessage& m) {
                                            // Removing needs no padlock, so this request is sent
                                            // although neither a padlock nor a project was set.
                                            m.setTypeChange(ChangePadlocksOnProjectsMessage::kRemovePadlocks);
                                          }),
    // Empty lists are still sent.
    make<RebuildProjectSummariesMessage>(&window, 1026),
    make<DeletePendingProjectsMessage>(nullptr, 1020),
    make<CheckForDigFileChangeMessage>(&window, 1003,
                                       [](CheckForDigFileChangeMessage& m) { m.setProjectID("1001"); }),
  });
  // Six requests give five queries: the one for project 1003 has no padlock and must leave no
  // trace, not even an empty padlockID.
  EXPECT_THAT(centre.queries(), ElementsAre("&function=applyPadlockToProjects&padlockID=L+1",
                                            "&function=removePadlocksFromProjects",
                                            "&function=rebuildProjectSummaries", "&function=deletePendingProjects",
                                            "&function=checkForDigFileChange&projectID=1001"));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.puts();
  // Applying, removing and rebuilding carry their lists in a body; the other two requests are
  // queries alone and do not count here.
  ASSERT_EQ(puts.size(), 3u);
  // The line breaks and the indent are part of the match, so the projects must stand next to each
  // other, in list order and on the same level.
  EXPECT_THAT(puts[0].imported, HasSubstr("\n  SmartObject 1001\n  SmartObject 1002\n"));
  // The shared beginning of 1001, 1002 and 1003 is enough to rule out all three.
  EXPECT_THAT(puts[1].imported, Not(HasSubstr("SmartObject 100")));
  EXPECT_THAT(puts[2].imported, HasSubstr("SmartObject Padlocks"));
  EXPECT_THAT(puts[2].imported, HasSubstr("SmartObject Projects"));
  deliverPosted();
  EXPECT_THAT(window.received, IsEmpty());
}

TEST_F(ProjectMaintenanceTest, ListsAreKeptAsLinesAndReadBackInOrder)
{
  // The message is never queued; only its stored fields are read back, so it needs no window.
  xcptref<Message> const message = make<RebuildProjectSummariesMessage>(nullptr, 1026, [](RebuildProjectSummariesMessage& m) {
    m.setProjectIDs(listOf({"1001", "1002"}));
    m.setPadlockIDs(listOf({"L1"}));
  });
  xcptref<RebuildProjectSummariesMessage> const rebuild(message);
  XStringList projects;
  XStringList padlocks;
  rebuild->getProjectIDs(projects);
  rebuild->getPadlockIDs(padlocks);
  XString joined;
  projects.cat(joined, '|');
  // cat puts the separator after every entry, the last included, whereas the stored text below has
  // it only between entries: two projects give one line break.
  EXPECT_STREQ(joined.getConst(), "1001|1002|");
  EXPECT_EQ(padlocks.getLength(), 1u);
  EXPECT_STREQ(rebuild->getXString(RebuildProjectSummariesMessage::kProjectIDs).getConst(), "1001\n1002");

  XStringList none;
  xcptref<ChangePadlocksOnProjectsMessage> const change(make<ChangePadlocksOnProjectsMessage>(nullptr, 1019));
  change->getProjectIDs(none);
  // A list that was never set has to read back as no entries, not as one empty entry.
  EXPECT_EQ(none.getLength(), 0u);
  EXPECT_EQ(change->getTypeChange(), ChangePadlocksOnProjectsMessage::kApplyPadlock);
}

TEST_F(ProjectMaintenanceTest, FailuresReachTheWindowOnlyWhereTheRequestReportsThem)
{
  RecordingWindow window;
  centre.refuse("deletePendingProjects", "No pending projects");
  centre.refuse("checkForDigFileChange", "No such project");
  carryOut({make<DeletePendingProjectsMessage>(&window, 1020),
            make<CheckForDigFileChangeMessage>(&window, 1003,
                                               [](CheckForDigFileChangeMessage& m) { m.setProjectID("9"); })});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  // Both requests were refused, but the wait ends at the first event. Delivering what is left
  // gives a wrongly reported check the chance to show up as a second one.
  deliverPosted();
  ASSERT_EQ(window.received.size(), 1u) << "the digital-file check is not answered, even in failure";
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, "No pending projects");
  EXPECT_EQ(window.received[0].title, "");
}

TEST_F(ProjectMaintenanceTest, TheDetailsDialogGetsTheProjectNamedAfterItsIdentifierWhileItWaits)
{
  // The member's name format travels with the query, so the expected text has each # as %23 and
  // the space as +.
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#FirstName# #LastName#"));
  centre.answerObjects("getProject", projectAnswer());
  RecordingWindow waiting;
  RecordingWindow dismissed;
  xcptref<Message> const late = make<UpdateProjectDetailsMessage>(&dismissed, 1012,
                                                                  [](UpdateProjectDetailsMessage& m) { m.setProjectID("1001"); });
  {
    SmartTransaction cancelling(session);
    // Cancelled before it is queued, so the dialog is already gone when the project arrives.
    modify(xcptref<QtRequestMessage>(late))->cancelRequestsFor(&dismissed);
  }
  carryOut({make<UpdateProjectDetailsMessage>(&waiting, 1012,
                                             [](UpdateProjectDetailsMessage& m) { m.setProjectID("1001"); }),
            late});
  ASSERT_TRUE(runEventsUntil([&] { return !waiting.received.empty(); }));
  deliverPosted();
  // Both fetches are made, the cancelled one too; cancelling only keeps the result from the
  // window.
  EXPECT_THAT(centre.queries(), ElementsAre("&function=getProject&id=1001&nameFormat=%23FirstName%23+%23LastName%23",
                                            "&function=getProject&id=1001&nameFormat=%23FirstName%23+%23LastName%23"));
  ASSERT_EQ(waiting.received.size(), 1u);
  EXPECT_EQ(waiting.received[0].type, 1012);
  EXPECT_EQ(waiting.received[0].objectName, "1001");
  EXPECT_THAT(dismissed.received, IsEmpty()) << "fetched, but the dialog no longer waits";

  // Replaces the answer given above, so the same query now fails.
  centre.refuse("getProject", "No such project");
  queue(make<UpdateProjectDetailsMessage>(&waiting, 1012, [](UpdateProjectDetailsMessage& m) { m.setProjectID("7"); }));
  // The window still holds the event of the first fetch, so the wait is for a second one and the
  // checks read index 1.
  ASSERT_TRUE(runEventsUntil([&] { return waiting.received.size() == 2; }));
  EXPECT_EQ(waiting.received[1].type, UpdateProjectDetailsMessage::kFetchFailedEvent);
  EXPECT_EQ(waiting.received[1].error, "No such project");
}
