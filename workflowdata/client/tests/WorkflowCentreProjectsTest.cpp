// Project and task requests: creating a project and reading the identifiers handed out, sending
// changed projects and tasks with the test for a change made meanwhile by another member, and
// the answers read as texts and maps.
#include "objects/model/SmartHammer.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"
#include "workflowdata/model/TaskSummary.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

// The expected identifiers count up from 000000501 for tasks and 1001 for projects, so each call
// that creates a project moves the next expected value on by one. Creating the same project twice
// shows that the identifiers come from the centre's answer and not from the project itself.
TEST_F(WorkflowCentreTest, ACreatedProjectGoesWithItsViewedStatusCommentedAndReturnsTheHandedOutIdentifiers)
{
  xcptref<WorkflowProject> const project = sampleProject();
  std::string const before = exported(project);
  // A preset text makes the next checks prove that the out parameter was really written, not
  // merely left empty.
  XString projectID("unchanged");
  EXPECT_EQ(api.createProject(project, "Sales", nullptr, nullptr, false, &projectID), "000000501");
  EXPECT_EQ(projectID, "1001");
  EXPECT_EQ(api.createProject(project, "Sales", nullptr, nullptr, false, &projectID), "000000502");
  EXPECT_EQ(projectID, "1002");

  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("addProject");
  ASSERT_EQ(puts.size(), 2u);
  // The line still carries the value 2 in the body, but behind a '#', so the import skips it and
  // the status falls back to 0.
  EXPECT_THAT(puts[0].body, HasSubstr("\n#    ViewedStatus 2 (kViewed)\n"));
  EXPECT_EQ(puts[0].error, "");
  // The task's viewed status did not travel: it came in with the default; all else is as sent.
  std::string expected = before;
  size_t const at = expected.find("ViewedStatus 2 (kViewed)");
  // The replacement below needs a found position: std::string::replace throws std::out_of_range
  // when it is given npos.
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, std::string("ViewedStatus 2 (kViewed)").size(), "ViewedStatus 0 (kNotViewed)");
  EXPECT_EQ(puts[0].imported, expected);
  EXPECT_EQ(exported(project), before);

  // With primary contacts, a container holds a copy of the project and the contacts.
  XStringList contacts;
  contacts.addLast("C1");
  contacts.addLast("C2");
  // A list with entries turns the function from addProject into addProjects. The fourth argument
  // then travels as contactParameterType and the fifth as startInUsersDept=1. With that flag set
  // an empty department is accepted and still sent, as "department=".
  api.createProject(project, "", &contacts, "", true, nullptr);
  ASSERT_EQ(centre.putsFor("addProjects").size(), 1u);
  WorkflowCentreStandIn::Put const container = centre.putsFor("addProjects")[0];
  EXPECT_EQ(WorkflowCentreStandIn::OwnPairs(container.query),
            "&function=addProjects&contactParameterType=&startInUsersDept=1&department=");
  // (The export writes a line feed within a value as 0x01.)
  EXPECT_THAT(container.imported, HasSubstr("\n  SmartStringValue Primary\n   Value C1\x01" "C2\x01\n"));
  // In the literal above, "\x01" and "C2" are separate pieces because C and 2 are hexadecimal
  // digits: written together they would be read as part of the escape.
  EXPECT_THAT(container.imported, HasSubstr("\n  WorkflowProject WorkflowProject\n"));
  EXPECT_THAT(container.imported, HasSubstr("Draft the will"));
  EXPECT_EQ(exported(project), before);

  // An empty list is the single-project form.
  XStringList none;
  // The "primary" argument has no effect here: without contacts no contactParameterType pair is
  // sent.
  api.createProject(project, "Sales", &none, "primary", false, nullptr);
  EXPECT_EQ(centre.queriesFor("addProject").back(), "&function=addProject&department=Sales");
}

TEST_F(WorkflowCentreTest, TheCreatedProjectsAnswerGivesTheFirstTaskAndTheProject)
{
  xcptref<WorkflowProject> const project = sampleProject();
  // The project identifier is read only once a first task was found. With "FirstTaskID: T1 " and
  // no project the out parameter becomes empty, but with "ProjectID: P9" alone nothing is read and
  // it keeps its old value. Leading tags, a doubled colon and words after the identifier do not
  // disturb the reading.
  struct Case
  {
    char const* answer;
    char const* task;
    char const* projectID;
  } const cases[] = {
    {"200 OK FirstTaskID: T1 ProjectID: P9", "T1", "P9"},
    {"<p>200 OK FirstTaskID: T1 ProjectID:: P9 more", "T1", "P9"},
    {"200 OK FirstTaskID: T1 ", "T1", ""},
    {"200 OK", "", "kept"},
    {"200 OK ProjectID: P9", "", "kept"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.answer);
    centre.answerText("addProject", c.answer);
    // Set anew for each case, so that "kept" in the table means the call did not touch the
    // parameter.
    XString projectID("kept");
    EXPECT_EQ(api.createProject(project, "Sales", nullptr, nullptr, false, &projectID), c.task);
    EXPECT_EQ(projectID, c.projectID);
  }
  // The leading tag is cut from the refusal before it becomes the error text.
  centre.refuse("addProject", "<p>Quota of projects reached");
  EXPECT_EQ(thrown([&] { api.createProject(project, "Sales", nullptr, nullptr, false, nullptr); }),
            "Quota of projects reached");

  // The count must start from zero here, so that the check at the end shows the missing department
  // was noticed before any request went out.
  centre.service().clearRequests();
  // The empty department fails because the fifth argument is false; the container form earlier
  // passed an empty one together with true.
  EXPECT_EQ(thrown([&] { api.createProject(project, "", nullptr, nullptr, false, nullptr); }),
            "Project must be created with a department.\nYou must select a department, prior to creating "
            "this project.  ");
  EXPECT_EQ(centre.service().requestCount(), 0u);
}

TEST_F(WorkflowCentreTest, AConflictingUpdateIsAnsweredFalseAndThenOverwrittenLosingNothingLocally)
{
  xcptref<WorkflowProject> const project = sampleProject();
  xcptref<WorkflowTask> const task = taskOf(project);
  std::string const projectBefore = exported(project);
  std::string const taskBefore = exported(task);
  // From here an update without the overwrite flag is answered as a conflict, while the same
  // update with it is accepted.
  centre.conflict("updateProjectDetails");
  centre.conflict("updateTask");

  // A conflict is a normal result, not an exception: the caller gets false and can decide to send
  // again with overwrite set.
  EXPECT_FALSE(api.updateProjectDetails(project, "1001", false));
  EXPECT_TRUE(api.updateProjectDetails(project, "1001", true));
  EXPECT_FALSE(api.updateTask(task, "000000501", false));
  EXPECT_TRUE(api.updateTask(task, "000000501", true));
  // The member's own records keep their full names and the task its project summary.
  EXPECT_EQ(exported(project), projectBefore);
  EXPECT_EQ(exported(task), taskBefore);
  // The summary is absent from the text that was sent, as checked further down, so this shows that
  // leaving it out did not remove it from the member's task.
  EXPECT_TRUE(task->getChildWithName(WorkflowTask::kProjectSummary));

  std::vector<WorkflowCentreStandIn::Put> const projects = centre.putsFor("updateProjectDetails");
  ASSERT_EQ(projects.size(), 2u);
  // Equal bodies show that the first, rejected attempt left nothing changed that would make the
  // second one send less.
  EXPECT_EQ(projects[0].body, projects[1].body);
  // The flag is the last pair for a project, whereas for a task it stands before clientDate; the
  // two requests do not share one order.
  EXPECT_THAT(WorkflowCentreStandIn::OwnPairs(projects[1].query), testing::EndsWith("&overwrite=1"));
  EXPECT_THAT(projects[0].imported, Not(HasSubstr("FullName")));
  EXPECT_THAT(projects[0].imported, HasSubstr("Called the client"));
  EXPECT_THAT(projects[0].imported, HasSubstr("Started"));
  EXPECT_THAT(projects[0].body, HasSubstr("\n#    ViewedStatus"));

  std::vector<WorkflowCentreStandIn::Put> const tasks = centre.putsFor("updateTask");
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].body, tasks[1].body);
  EXPECT_THAT(WorkflowCentreStandIn::OwnPairs(tasks[1].query), HasSubstr("&overwrite=1&clientDate="));
  EXPECT_THAT(tasks[0].imported, testing::StartsWith("Version 20060406\nNumLines"));
  // The task is exported as the root object under its own identifier, without the project that
  // holds it.
  EXPECT_THAT(tasks[0].imported, HasSubstr("WorkflowTask 000000501\n"));
  EXPECT_THAT(tasks[0].imported, Not(HasSubstr("FullName")));
  EXPECT_THAT(tasks[0].imported, Not(HasSubstr("ProjectSummary")));
  EXPECT_THAT(tasks[0].imported, HasSubstr("Called the client"));

  // Any other answer without "200 OK" is the frame's error; nothing is lost either.
  centre.forget("updateTask");
  centre.refuse("updateTask", "<p>Task is closed");
  // Only the conflict gives false. A refusal throws, with its leading tag removed, even though
  // overwrite was not asked for.
  EXPECT_EQ(thrown([&] { api.updateTask(task, "000000501", false); }), "Task is closed");
  EXPECT_EQ(exported(task), taskBefore);

  centre.service().clearRequests();
  // Null records are turned down locally, each with its own text, and the request count below
  // confirms that nothing was sent.
  EXPECT_EQ(thrown([&] { api.updateProjectDetails(nullptr, "1001", false); }), "Cannot update project details.");
  EXPECT_EQ(thrown([&] { api.updateTask(nullptr, "1", false); }), "Cannot update assigned task");
  EXPECT_EQ(thrown([&] { api.updateTimeSheet(nullptr); }), "Cannot update Timesheet.");
  EXPECT_EQ(centre.service().requestCount(), 0u);
}

TEST_F(WorkflowCentreTest, AnswersAreReadAsTextsAndMaps)
{
  // The form's address with a new authenticated session.
  centre.answerText("COM_GET_PAGE", "200 OK SessionID=S-77 ");
  // The answer maps contact identifiers to addresses, and the client picks the entry of the
  // contact it asked for.
  centre.answerObjects("getFormURL", objectAnswer({{"C1", "https://forms/intake?c=C1"}}));
  EXPECT_EQ(api.getFormURL("Forms/Intake", "C1", "1001"), "https://forms/intake?c=C1&sessionID=S-77");
  // C2 has no entry in the answer, so the address part is empty, yet the session is still
  // appended. A caller cannot take a text that is not empty as proof of a usable address.
  EXPECT_EQ(api.getFormURL("Forms/Intake", "C2", "1001"), "&sessionID=S-77");
  centre.service().clearRequests();
  // An empty contact or form path returns an empty text at once, without even fetching a session.
  EXPECT_EQ(api.getFormURL("Forms/Intake", "", "1001"), "");
  EXPECT_EQ(api.getFormURL("", "C1", "1001"), "");
  EXPECT_EQ(centre.service().requestCount(), 0u);

  centre.answerObjects("getAdminContactOption", objectAnswer({{"Billing", "monthly"}}));
  EXPECT_EQ(api.getAdminContactOption("Billing"), "monthly");
  // An option that is missing from the answer reads as an empty text, not as an error.
  EXPECT_EQ(api.getAdminContactOption("Invoices"), "");

  centre.answerObjects("getRelatedItemsLocation", objectAnswer({{"RelatedItems", "Dept/Folder"}}));
  EXPECT_EQ(api.getRelatedItemsLocation(ProgressNote::kTaskType, "000000501"), "Dept/Folder");
  EXPECT_EQ(centre.queriesFor("getRelatedItemsLocation").back(),
            "&function=getRelatedItemsLocation&type=0&id=000000501");

  centre.answerObjects("getTokenList", objectAnswer({{"#Client#", "Jo Smith"}, {"#Office#", "Tax"}}));
  XString2XStringMap tokens;
  tokens.setAt("#Client#", "old");
  tokens.setAt("#Kept#", "yes");
  XStringList contacts;
  // The answer is merged into the caller's map: #Client# is replaced, #Office# is added and
  // #Kept#, which the centre did not mention, stays.
  api.getTokenList(tokens, contacts);
  EXPECT_STREQ(tokens.lookup("#Client#"), "Jo Smith");
  EXPECT_STREQ(tokens.lookup("#Office#"), "Tax");
  EXPECT_STREQ(tokens.lookup("#Kept#"), "yes");
  // An empty contact list still sends its key, with nothing after the equals sign.
  EXPECT_EQ(centre.queriesFor("getTokenList").back(), "&function=getTokenList&relatedContacts=");

  xcptref<SmartObject> const messageTokens = api.getMessageTokens();
  // The caller receives an object that stands on its own, not one hanging in a larger tree.
  EXPECT_FALSE(messageTokens->hasParent());
  EXPECT_EQ(messageTokens->getChildName(0), "#Manager#");
  EXPECT_EQ(messageTokens->getXString("#Manager#"),
            "The name of the manager responsible for seeing that this project is completed on time.");
  EXPECT_EQ(messageTokens->getXString("#Originator#"),
            "The name of the individual that created this project, or caused this project to be created.");
}

TEST_F(WorkflowCentreTest, EachSessionPageOpensANewSessionAndAFunctionTheCentreDoesNotKnowIsNotFound)
{
  // The text is copied into a std::string within the same statement, so it does not depend on the
  // returned temporary.
  std::string const first = api.retrieveAuthenticatedSessionID().getConst();
  std::string const second = api.retrieveAuthenticatedSessionID().getConst();
  EXPECT_NE(first, second);
  for (std::string const& session : {first, second})
    EXPECT_THAT(session, testing::MatchesRegex("[0-9]+"));

  struct Call
  {
    char const* function;
    char const* outcome;
  };
  Call const calls[] = {{"reactivateTask", "200 OK"}, {"noSuchFunction", "404 Not Found"}, {"getTask", "200 OK"}};
  for (Call const& call : calls) {
    XString answer;
    // The pair is passed in already written, starting with '&', and the frame goes around it. An
    // unknown function surfaces as an exception whose text is the HTTP status.
    std::string const error = thrown([&] { api.callServerFunction((std::string("&function=") + call.function).c_str(), answer); });
    // An empty error means nothing was thrown, and then the answer itself is the outcome.
    EXPECT_EQ(error.empty() ? std::string(answer.getConst()) : error, call.outcome) << call.function;
  }
}

TEST_F(WorkflowCentreTest, ASelectionGivesTheTaskIdentifiersOfItsSummariesAndTheNamesOfOtherChildren)
{
  xcptref<SmartObject> const selection(new SmartObject());
  SmartHammer const removal(selection);
  xcptref<TaskSummary> const numbered(new TaskSummary());
  modify(numbered)->setValue(TaskSummary::kTaskID, uint32_t(42));
  // For a summary the task identifier counts and not the child name: 42 gives "000000042", padded
  // to nine digits, and "a" appears nowhere.
  modify(selection)->addChild("a", xcptref<SmartObject>(numbered));
  // A summary without an identifier is not skipped; it yields nine zeros.
  modify(selection)->addChild("b", xcptref<SmartObject>(new TaskSummary()));
  modify(selection)->addChild("c000000007", xcptref<SmartObject>(new SmartObject()));
  // A project is not a summary, so the name it has as a child is taken, whatever tasks it holds.
  modify(selection)->addChild("d", sampleProject());

  XStringList identifiers;
  identifiers.addLast("first");
  // Identifiers are appended behind what the list already holds, so a caller who wants only the
  // selection must pass an empty list.
  api.getTaskIDsFromCollection(identifiers, selection);
  // A null selection adds nothing and does not throw.
  api.getTaskIDsFromCollection(identifiers, nullptr);
  std::vector<std::string> texts;
  // getNext both returns the entry and moves the iterator on, which is why the loop header has no
  // step.
  for (MeatIter it = identifiers.getFirstHook(); !it.isNull();)
    texts.emplace_back(identifiers.getNext(it));
  EXPECT_THAT(texts, testing::ElementsAre("first", "000000042", "000000000", "c000000007", "d"));
}
