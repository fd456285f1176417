// Scheduled actions: their defaults and values, the timing lists, the owner they belong to,
// token expansion and their export form.
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ActionTest = WorkflowTest;

namespace {

xcptref<Action> made(uint8_t type, uint8_t start)
{
  xcptref<Action> const action(new Action());
  modify(action)->setActionType(type);
  modify(action)->setStartTime(start);
  return action;
}

} // namespace

TEST_F(ActionTest, ANewActionIsAnImmediateDeliveryWithDefaultTiming)
{
  xcptref<Action> const action(new Action());
  EXPECT_EQ(action->getActionType(), Action::kDelivery);
  EXPECT_EQ(action->getStartTime(), Action::kImmediately);
  uint32_t count = 0;
  uint32_t unit = 9;
  XString time("x");
  action->getAfterValues(count, unit, time);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(unit, 0u);
  EXPECT_EQ(time, "");
  int32_t every = 9;
  action->getEveryValues(every, unit, time);
  EXPECT_EQ(every, 0);
  EXPECT_EQ(unit, 0u);
  EXPECT_TRUE(action->getOnValues().isTimeSetTo0());
  EXPECT_EQ(action->getDeliveryContact(), 0u);
  EXPECT_EQ(action->getStartProjectPrimaryOption(), 0);
  EXPECT_FALSE(action->isSubProject());
  EXPECT_FALSE(action->hasBeenScheduled());
  bool open = true;
  action->getOpenSelection(open);
  EXPECT_FALSE(open);
}

TEST_F(ActionTest, TimingValuesReadBackAndATimeOfDayGoesWhenNoneIsGiven)
{
  xcptref<Action> const action(new Action());
  modify(action)->setAfterValues(3, 2, "090000");
  uint32_t count = 0;
  uint32_t unit = 0;
  XString time;
  action->getAfterValues(count, unit, time);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(unit, 2u);
  EXPECT_EQ(time, "090000");
  modify(action)->setAfterValues(2, 2, nullptr);
  EXPECT_FALSE(action->hasChild(Action::kAfterTimeEdit));

  modify(action)->setEveryValues(-1, 27, "");
  int32_t every = 0;
  action->getEveryValues(every, unit, time);
  EXPECT_EQ(every, -1);
  EXPECT_EQ(unit, 27u);
  EXPECT_FALSE(action->hasChild(Action::kEveryTimeEdit));

  PTime on = at(20070310090000);
  modify(action)->setOnValues(on);
  EXPECT_EQ(action->getOnValues(), on);
  EXPECT_EQ(action->getUint32(Action::kOnDateTime, 0), uint32_t(on.getUTC()));
}

TEST_F(ActionTest, EachValueIsStoredUnderItsOwnName)
{
  struct Case
  {
    char const* name;
    std::function<void(Action&, char const*)> set;
    std::function<XString(Action const&)> get;
  };
  Case const cases[] = {
      {"Contact", [](Action& a, char const* t) { a.setDeliveryContactText(t); },
       [](Action const& a) { return a.getDeliveryContactText(); }},
      {"DeliveryNames", [](Action& a, char const* t) { a.setDeliveryNamesText(t); },
       [](Action const& a) { return a.getDeliveryNamesText(); }},
      {"SenderContact", [](Action& a, char const* t) { a.setDeliveryContactSenderText(t); },
       [](Action const& a) { return a.getDeliveryContactSenderText(); }},
      {"DeliveryNameSender", [](Action& a, char const* t) { a.setDeliveryNameSenderText(t); },
       [](Action const& a) { return a.getDeliveryNameSenderText(); }},
      {"SubjectText", [](Action& a, char const* t) { a.setSubjectText(t); },
       [](Action const& a) { return a.getSubjectText(); }},
      {"MessageText", [](Action& a, char const* t) { a.setMessageText(t); },
       [](Action const& a) { return a.getMessageText(); }},
      {"PlainMessageText", [](Action& a, char const* t) { a.setPlainMessageText(t); },
       [](Action const& a) { return a.getPlainMessageText(); }},
      {"BrowseFile", [](Action& a, char const* t) { a.setBrowseFile(t); },
       [](Action const& a) { XString t; a.getBrowseFile(t); return t; }},
      {"CmdLine", [](Action& a, char const* t) { a.setCmdLine(t); },
       [](Action const& a) { XString t; a.getCmdLine(t); return t; }},
      {"SelectedContact", [](Action& a, char const* t) { a.setSelectedContact(t); },
       [](Action const& a) { return a.getSelectedContact(); }},
      {"SelectedProjectID", [](Action& a, char const* t) { a.setSelectedProjectID(t); },
       [](Action const& a) { return a.getSelectedProjectID(); }},
      {"SelectedTaskID", [](Action& a, char const* t) { a.setValue("SelectedTaskID", t); },
       [](Action const& a) { return a.getSelectedTaskID(); }},
      {"SelectedProjectName", [](Action& a, char const* t) { a.setValue("SelectedProjectName", t); },
       [](Action const& a) { return a.getSelectedProjectName(); }},
      {"TemplatePath", [](Action& a, char const* t) { a.setSelectedTemplate(t); },
       [](Action const& a) { return a.getSelectedTemplate(); }},
      {"StartProjectPrimaryName", [](Action& a, char const* t) { a.setStartProjectPrimaryName(t); },
       [](Action const& a) { return a.getStartProjectPrimaryName(); }},
      {"PrimaryNames", [](Action& a, char const* t) { a.setStartProjectPrimaryNamesText(t); },
       [](Action const& a) { return a.getStartProjectPrimaryNamesText(); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    xcptref<Action> const action(new Action());
    c.set(*modify(action), "text");
    EXPECT_EQ(action->getXString(c.name, ""), "text");
    EXPECT_EQ(c.get(*typename xcptref<Action>::ReadAccess(action)), "text");
    // A cleared value stays, empty.
    c.set(*modify(action), "");
    EXPECT_TRUE(action->hasChild(c.name));
    EXPECT_EQ(c.get(*typename xcptref<Action>::ReadAccess(action)), "");
  }

  xcptref<Action> const action(new Action());
  modify(action)->setDeliveryContact(Action::kIndividuals);
  modify(action)->setDeliveryContactSender(Action::kIndividuals);
  modify(action)->setTaskStatusOption(2);
  modify(action)->setOpenSelection(true);
  modify(action)->setSubProject(true);
  modify(action)->setStartProjectPrimaryOption(2);
  EXPECT_EQ(action->getUint32(Action::kDeliveryContact, 0), 1u);
  EXPECT_EQ(action->getDeliveryContactSender(), 1u);
  EXPECT_EQ(action->getTaskStatusOption(), 2u);
  EXPECT_TRUE(action->getBoolean(Action::kOpenSelection, false));
  EXPECT_TRUE(action->isSubProject());
  EXPECT_EQ(action->getStartProjectPrimaryOption(), 2);
  xcptref<SmartObject> const attachments = modify(action)->getDeliveryAttachmentsNoFail();
  EXPECT_EQ(action->getChildWithName("DeliveryAttachments"), attachments);
  EXPECT_EQ(modify(action)->getDeliveryAttachmentsNoFail(), attachments);
  xcptref<SmartObject> const data = modify(action)->getBrowseFileDataNoFail();
  EXPECT_EQ(action->getChildWithName("BrowseFileData"), data);

  xcptref<ProgressNote> const note(new ProgressNote());
  modify(action)->setTransferNote(note);
  EXPECT_EQ(action->getChildWithName("TransferNote"), note);
  modify(action)->setTransferNote(nullptr);
  EXPECT_FALSE(action->hasChild("TransferNote"));
}

TEST_F(ActionTest, TheTimingListsHoldTheirUnitsInOrder)
{
  XStringList list("left over");
  Action::GetEveryDisplay(list);
  EXPECT_EQ(entriesOf(list),
            (std::vector<std::string>{"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Day of Month",
                                      "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                      "Day of January", "Day of February", "Day of March", "Day of April",
                                      "Day of May", "Day of June", "Day of July", "Day of August",
                                      "Day of September", "Day of October", "Day of November", "Day of December",
                                      "Days Before End of Month", "Business Days"}));
  Action::GetAfterDisplay(list);
  EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months"}));
  EXPECT_EQ(Action::GetDayOfText(0), "");
  EXPECT_EQ(Action::GetDayOfText(13), "");
}

TEST_F(ActionTest, AnActionKnowsTheTaskAndProjectThatHoldIt)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(project)->addTask(0u, task);
  xcptref<Action> const ofProject(new Action());
  modify(project)->addAction("20070307", ofProject);
  xcptref<Action> const ofTask(new Action());
  modify(modify(task)->getActionsNoFail())->addChild("20070307", ofTask);
  EXPECT_FALSE(ofProject->getTask());
  EXPECT_EQ(ofProject->getProject(), project);
  EXPECT_EQ(ofTask->getTask(), task);
  EXPECT_EQ(ofTask->getProject(), project);

  // A task by itself, whose project is a summary that stands in for it.
  xcptref<WorkflowTask> const alone(new WorkflowTask());
  modify(alone)->addChild(WorkflowTask::kProjectSummary, xcptref<SmartObject>(new SmartObject()));
  xcptref<Action> const ofAlone(new Action());
  modify(modify(alone)->getActionsNoFail())->addChild("20070307", ofAlone);
  EXPECT_EQ(ofAlone->getTask(), alone);
  EXPECT_FALSE(ofAlone->getProject());

  xcptref<SmartObject> const other(new SmartObject());
  xcptref<Action> const ofOther(new Action());
  modify(modify(other)->getChildWithNameNoFail("Actions", nullptr))->addChild("x", ofOther);
  for (xcptref<Action> const& unowned : {ofOther, xcptref<Action>(new Action())}) {
    EXPECT_FALSE(unowned->getTask());
    EXPECT_FALSE(unowned->getProject());
  }
}

TEST_F(ActionTest, TokensAreExpandedInTheTextsTheActionsHave)
{
  XString2XStringMap tokens;
  tokens.setAt("#Primary#", "C1,C2", nullptr);
  xcptref<SmartObject> const actions(new SmartObject());
  xcptref<Action> const invitation(new Action());
  modify(invitation)->setDeliveryContactText("#Primary#");
  modify(invitation)->setSubjectText("For #Primary#");
  xcptref<Action> const plain(new Action());
  modify(plain)->setSubjectText("Plain");
  modify(actions)->addChild("20070301", plain);
  modify(actions)->addChild("20070302", invitation);
  modify(actions)->addChild("20070303", xcptref<SmartObject>(new SmartObject()));

  EXPECT_TRUE(Action::ExpandTokensInActions(actions, tokens));
  EXPECT_EQ(invitation->getDeliveryContactText(), "C1,C2");
  EXPECT_EQ(invitation->getSubjectText(), "For C1,C2");
  EXPECT_FALSE(invitation->hasChild(Action::kMessageText));
  EXPECT_EQ(plain->getSubjectText(), "Plain");
  EXPECT_FALSE(Action::ExpandTokensInActions(actions, tokens));
  EXPECT_FALSE(Action::ExpandTokensInActions(nullptr, tokens));
}

TEST_F(ActionTest, AnActionExportsItsTypeAndStartByNameAndImportsAsAClone)
{
  xcptref<Action> const transfer = made(Action::kTransferTask, Action::kOn);
  {
    xcptref<Action>::WriteAccess a(transfer);
    a->setName("20070307");
    PTime on = at(20070310090000);
    a->setOnValues(on);
    a->replaceChild(Action::kTransferAssignee, xcptref<SmartObject>(new GroupAssignee("Lawyers", "Legal")));
    a->setValue(Action::kTransferChangeStatus, uint8_t(WorkflowTask::kClosed));
  }
  EXPECT_EQ(exported(transfer), exportFile("Action 20070307\n"
                                           " ActionType 5 (kTransferTask)\n"
                                           " StartTime 3 (kOn)\n"
                                           " Children {\n"
                                           "  SmartUint32Value OnDateTime\n"
                                           "   Value 1173535200\n"
                                           "  GroupAssignee TransferAssignee\n"
                                           "   Department Legal\n"
                                           "   Group Lawyers\n"
                                           "  SmartUint8Value TransferChangeStatus\n"
                                           "   Value 2\n"
                                           " }\n"));
  xcptref<SmartObject> const back = reimported(transfer);
  ASSERT_TRUE(back && back->isOfType(Action::GetType()));
  EXPECT_TRUE(back->isDeepClone(transfer));
  for (auto [type, start] : {std::pair{Action::kStartProject, Action::kTaskDblClicked},
                             std::pair{Action::kClose, Action::kUponAssignmentNotification}})
    EXPECT_TRUE(reimported(made(type, start))->isDeepClone(made(type, start)));
}

// The grading action opens the exam form it was made for and no other: the digest travels as a
// plain value, so the service and other clients keep and pass it on unchanged.
TEST_F(ActionTest, AFileDigestTravelsAsAValueAndMatchesOnlyTheSameBytes)
{
  xcptref<Action> const grading = made(Action::kOpenFile, Action::kOn);
  EXPECT_TRUE(grading->isBrowseFileUnchanged("anything"));
  {
    xcptref<Action>::WriteAccess a(grading);
    a->setName("20070307");
    a->setValue(Action::kRunScript, uint8_t(1));
    a->setBrowseFileDigest("abc");
  }
  EXPECT_EQ(exported(grading), exportFile("Action 20070307\n"
                                          " ActionType 2 (kOpenFile)\n"
                                          " StartTime 3 (kOn)\n"
                                          " Children {\n"
                                          "  SmartStringValue BrowseFileDigest\n"
                                          "   Value ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
                                          "  SmartUint8Value RunScript\n"
                                          "   Value 1\n"
                                          " }\n"));
  xcptref<SmartObject> const back = reimported(grading);
  ASSERT_TRUE(back && back->isOfType(Action::GetType()));
  xcptref<Action> const carried(back);
  EXPECT_TRUE(carried->hasBrowseFileDigest());
  EXPECT_TRUE(carried->isBrowseFileUnchanged("abc"));
  for (char const* other : {"abd", "ab", "abc\n", ""})
    EXPECT_FALSE(carried->isBrowseFileUnchanged(other)) << other;

  // Written in capitals elsewhere it still matches; a value that is no digest matches nothing.
  modify(carried)->setValue(Action::kBrowseFileDigest,
                            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_TRUE(carried->isBrowseFileUnchanged("abc"));
  modify(carried)->setValue(Action::kBrowseFileDigest, "");
  EXPECT_FALSE(carried->isBrowseFileUnchanged(""));
}

// The survey invitation as the survey assistant sends it.
TEST_F(ActionTest, AnInvitationFromTheServiceReadsThroughTheGetters)
{
  xcptref<SmartObject> const imported_ = imported(exportFile("Action 20050601\n"
                                                             " ActionType 0 (kDelivery)\n"
                                                             " StartTime 0 (kImmediately)\n"
                                                             " Children {\n"
                                                             "  SmartStringValue Contact\n"
                                                             "   Name Contact\n"
                                                             "   Value #Primary#\n"
                                                             "  SmartObject DeliveryAttachments\n"
                                                             "   Name DeliveryAttachments\n"
                                                             "   Children {\n"
                                                             "    SmartStringValue Survey.htmlf\n"
                                                             "     Name Survey.htmlf\n"
                                                             "     Value Survey.htmlf\n"
                                                             "   }\n"
                                                             "  SmartUint32Value DeliveryContact\n"
                                                             "   Name DeliveryContact\n"
                                                             "   Value 0\n"
                                                             "  SmartStringValue PlainMessageText\n"
                                                             "   Name PlainMessageText\n"
                                                             "   Value Dear #Primary:FirstName#,\x01#FormLink#\n"
                                                             "  SmartStringValue SenderContact\n"
                                                             "   Name SenderContact\n"
                                                             "   Value #Originator#\n"
                                                             "  SmartStringValue SubjectText\n"
                                                             "   Name SubjectText\n"
                                                             "   Value Customer Satisfaction Survey\n"
                                                             " }\n"));
  ASSERT_TRUE(imported_ && imported_->isOfType(Action::GetType()));
  xcptref<Action> const invitation(imported_);
  EXPECT_EQ(invitation->getActionType(), Action::kDelivery);
  EXPECT_EQ(invitation->getDeliveryContactText(), "#Primary#");
  EXPECT_EQ(invitation->getDeliveryContactSenderText(), "#Originator#");
  EXPECT_EQ(invitation->getSubjectText(), "Customer Satisfaction Survey");
  EXPECT_EQ(invitation->getPlainMessageText(), "Dear #Primary:FirstName#,\n#FormLink#");
  xcptref<SmartObject> const attachments = modify(invitation)->getDeliveryAttachmentsNoFail();
  ASSERT_EQ(attachments->getNumChildren(), 1u);
  EXPECT_EQ(attachments->getChildName(0), "Survey.htmlf");
}
