// Bulk workflow operations: the queued ones as SendObjectsMessages in the outbox (their function,
// attributes and collection), one of them carried to the centre by the outbox worker, and the
// operations sent at once.
#include "messengerdata/SendObjectsMessage.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartValue.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/TaskSummary.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A compact form of a collection: each child in name order as "name;", a value as "name=text;",
// the note and the assignee as "name<note>;" and "name<assignee>;", a child with children as
// "name{...};".
std::string shapeOf(xcptref<SmartObject> const& collection)
{
  std::string shape;
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    shape += name.getConst();
    if (child->isDerivedFrom(SmartValue::GetType()))
      shape += std::string("=") + child->getXString("", "").getConst();
    else if (child->isOfType(ProgressNote::GetType()))
      shape += "<note>";
    else if (child->isDerivedFrom(Assignee::GetType()))
      shape += "<assignee>";
    else if (std::string const inner = shapeOf(child); !inner.empty())
      shape += "{" + inner + "}";
    shape += ";";
  }
  return shape;
}

XStringList listOf(std::initializer_list<char const*> texts)
{
  XStringList list;
  for (char const* text : texts)
    list.addLast(text);
  return list;
}

class BulkOperationsTest : public WorkflowCentreTest
{
protected:
  void SetUp() override
  {
    WorkflowCentreTest::SetUp();
    startOutbox(false);
  }

  xcptref<ProgressNote> note()
  {
    SmartTransaction making(session);
    return xcptref<ProgressNote>(new ProgressNote(nullptr, ProgressNote::kManual, PTime(), "Done", 5, "jo"));
  }

  // Two task summaries and a plain child, as a window's selection.
  xcptref<SmartObject> selection()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const selected(new SmartObject());
    xcptref<TaskSummary> const summary(new TaskSummary());
    modify(summary)->setValue(TaskSummary::kTaskID, uint32_t(501));
    modify(selected)->addChild("first", xcptref<SmartObject>(summary));
    modify(selected)->addChild("000000502", xcptref<SmartObject>(new SmartObject()));
    return selected;
  }

  // The last message queued, as "function|attributes|collection".
  std::string lastOperation()
  {
    std::vector<xcptref<SmartObject>> const messages = queued();
    if (messages.empty())
      return "nothing queued";
    xcptref<SendObjectsMessage> const message(messages.back());
    EXPECT_EQ(message->getSender(), "jo");
    EXPECT_EQ(message->getRecipient(), "jo");
    EXPECT_EQ(message->getServerSystem(), "DadavediVurara");
    EXPECT_EQ(message->getVendor(), "Tormix");
    return std::string(message->getFunctionName().getConst()) + "|" + message->getFunctionAttributes().getConst() +
           "|" + shapeOf(message->getCollection());
  }

  XStringList const tasks = listOf({"000000501", "000000502"});
};

} // namespace

TEST_F(BulkOperationsTest, EachQueuedOperationNamesItsFunctionAttributesAndCollection)
{
  PTime when;
  when.setDateTime(20070308090000);
  XString const text("Please call");
  XString const empty;
  XStringList projects = listOf({"1001", "1002"});
  XStringList none;
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#FirstName# #LastName#"));

  struct Row
  {
    std::function<void()> call;
    char const* operation;
  };
  Row const rows[] = {
    {[&] { api.addActionToTasks(tasks, DadavediVuraraAPI::kTransferBackToMe, when, &text, &empty); },
     "addActionToTasks|&action=3&on=1173362400|000000501;000000502;MessageText=Please call;"},
    {[&] { api.addActionToTasks(tasks, DadavediVuraraAPI::kNotifySender, when, nullptr, nullptr); },
     "addActionToTasks|&action=2&on=1173362400|000000501;000000502;"},
    {[&] { api.addOpenFileActionsToTasks(tasks, listOf({"a.pdf", "b.doc", "c.txt"})); },
     "addOpenFileActionsToTasks||Actions{FileName=a.pdf;FileName_0=b.doc;FileName_1=c.txt;};"
     "Tasks{000000501;000000502;};"},
    {[&] { api.addOpenFileActionsToTasks(tasks, none); }, "addOpenFileActionsToTasks||Actions;Tasks{000000501;000000502;};"},
    {[&] { api.addProgressNoteToTasks(tasks, note()); }, "addProgressNote||000000501;000000502;Notes<note>;"},
    {[&] { api.addProgressNoteToTasks(none, note()); }, "addProgressNote||Notes<note>;"},
    {[&] { api.replyToTasks(tasks, note()); },
     "replyToTasks||000000501;000000502;NameFormat=#FirstName# #LastName#;Notes<note>;"},
    {[&] { api.closeTasks(selection(), note(), false); }, "closeTasks||000000501;000000502;Notes<note>;"},
    {[&] { api.closeTasks(selection(), note(), true); }, "closeTasks|&template=1|000000501;000000502;Notes<note>;"},
    {[&] { api.updateTaskStatus(tasks, WorkflowTask::kSuspended, note(), false); },
     "updateTaskStatus|&status=Suspended|000000501;000000502;Notes<note>;"},
    {[&] { api.updateTaskStatus(selection(), 4, note(), true); },
     "updateTaskStatus|&status=Waiting+On+Dependency&template=1|000000501;000000502;Notes<note>;"},
    {[&] {
       SmartTransaction making(session);
       api.transferTasks(tasks, xcptref<Assignee>(new IndividualAssignee("bob")), note(), false);
     },
     "transferTasks||000000501;000000502;Assignee<assignee>;Notes<note>;"},
    {[&] {
       SmartTransaction making(session);
       api.transferTasks(selection(), xcptref<Assignee>(new IndividualAssignee("bob")), note(), true);
     },
     "transferTasks|&template=1|000000501;000000502;Assignee<assignee>;Notes<note>;"},
    {[&] { api.suspendProjects(projects); }, "suspendProjects||1001;1002;"},
    {[&] { api.suspendProjects(none); }, "suspendProjects||"},
    {[&] { api.reactivateProjects(projects); }, "reactivateProjects||1001;1002;"},
    {[&] { api.removeProjects(projects); }, "removeProjects||1001;1002;"},
    {[&] { api.cancelProjects(projects); }, "cancelProjects||1001=;1002=;"},
    {[&] { api.changeProjectsPriority(projects, WorkflowTask::kLow); }, "changeProjectsPriority|&priority=3|1001=;1002=;"},
    {[&] { api.makeSubProject(projects, "P 7&x=1"); }, "makeSubProject|&parentID=P+7%26x%3D1|1001;1002;"},
  };
  size_t count = 0;
  for (Row const& row : rows) {
    SCOPED_TRACE(row.operation);
    // Messages are named by the time they were queued.
    PTime::SetClockOverride(kNow + int64_t(count));
    row.call();
    EXPECT_EQ(queued().size(), ++count);
    EXPECT_EQ(lastOperation(), row.operation);
  }
  // For a member without a name format option the first of the table goes.
  DadavediVuraraAPI cal(session, "cal", "c");
  PTime::SetClockOverride(kNow + int64_t(count));
  cal.replyToTasks(tasks, note());
  xcptref<SendObjectsMessage> const reply(queued().back());
  EXPECT_EQ(reply->getSender(), "cal");
  EXPECT_EQ(reply->getCollection()->getXString(MemberProfile::kNameFormat), "#LastName#, #FirstName#");
  // The same operation twice is queued twice.
  api.suspendProjects(projects);
  api.suspendProjects(projects);
  EXPECT_EQ(queued().size(), count + 3);
  EXPECT_EQ(lastOperation(), "suspendProjects||1001;1002;");
  EXPECT_EQ(centre.service().requestCount(), 0u);
}

TEST_F(BulkOperationsTest, AnIdentifierThatCannotNameAnEntryQueuesNothing)
{
  XStringList bad = listOf({"1001", "10~02"});
  EXPECT_THROW(api.suspendProjects(bad), SmartException);
  XStringList empty = listOf({""});
  EXPECT_THROW(api.removeProjects(empty), SmartException);
  EXPECT_TRUE(queued().empty());
}

TEST_F(BulkOperationsTest, TheOutboxWorkerCarriesAQueuedOperationToTheCentre)
{
  api.closeTasks(selection(), note(), false);
  api.updateTaskStatus(tasks, 4, note(), true);
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(waitFor([this] { return queued().empty(); }));
  EXPECT_THAT(centre.queries(), ElementsAre("&function=closeTasks",
                                            "&function=updateTaskStatus&status=Waiting+On+Dependency&template=1"));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.puts();
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[0].error, "");
  EXPECT_THAT(puts[0].imported, HasSubstr("\n  SmartObject 000000501\n"));
  EXPECT_THAT(puts[0].imported, HasSubstr("\n  SmartObject 000000502\n"));
  EXPECT_THAT(puts[0].imported, HasSubstr("\n  ProgressNote Notes\n"));
  EXPECT_THAT(puts[0].imported, HasSubstr("Comments Done"));
}

TEST_F(BulkOperationsTest, PadlockAndSummaryOperationsAreSentAtOnce)
{
  XStringList projects = listOf({"1001", "1002"});
  api.applyPadlockToProjects("L 1", projects);
  api.removePadlocksFromProjects(projects);
  api.rebuildProjectSummaries(projects, listOf({"L1"}));
  api.detatchFromParentProject(projects);
  XStringList none;
  api.detatchFromParentProject(none);
  EXPECT_THAT(centre.queries(),
              ElementsAre("&function=applyPadlockToProjects&padlockID=L+1", "&function=removePadlocksFromProjects",
                          "&function=rebuildProjectSummaries", "&function=detachFromParentProject&ids=1001,1002,",
                          "&function=detachFromParentProject&ids="));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.puts();
  ASSERT_EQ(puts.size(), 3u);
  for (size_t i : {0u, 1u}) {
    EXPECT_THAT(puts[i].imported, HasSubstr("\n  SmartObject 1001\n  SmartObject 1002\n"));
  }
  EXPECT_THAT(puts[2].imported, HasSubstr("\n  SmartObject Padlocks\n   Children {\n    SmartObject L1\n"));
  EXPECT_THAT(puts[2].imported, HasSubstr("\n  SmartObject Projects\n   Children {\n    SmartObject 1001\n"));
  EXPECT_TRUE(queued().empty());

  centre.refuse("removePadlocksFromProjects", "<p>Not the padlock's owner");
  EXPECT_EQ(thrown([&] { api.removePadlocksFromProjects(projects); }), "Not the padlock's owner");
  centre.refuse("detachFromParentProject", "No such parent");
  EXPECT_EQ(thrown([&] { api.detatchFromParentProject(projects); }), "No such parent");
}
