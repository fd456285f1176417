// The request frame of the workflow centre client and the query of every direct request, as the
// stand-in workflow centre received them.
#include "network/HTTPexception.h"
#include "objects/model/SmartException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Reaches the protected request of the department.
class DepartmentRequests : public DadavediVuraraAPI
{
public:
  using DadavediVuraraAPI::DadavediVuraraAPI;
  using DadavediVuraraAPI::retrieveSmartObjectsForDepartment;
};

// Builds a list in the given order; the order matters because the rows below compare the joined or
// repeated pairs exactly.
XStringList requestList(std::initializer_list<char const*> texts)
{
  XStringList list;
  for (char const* text : texts)
    list.addLast(text);
  return list;
}

} // namespace

TEST_F(WorkflowCentreTest, EveryRequestNamesThePageVendorAndExpertFirstAndTheMemberLast)
{
  // This client has its own login and password, chosen with a space, '&' and '=', to show that the
  // closing pairs are encoded too: "p&w=1" becomes p%26w%3D1 and cannot split into further pairs.
  DadavediVuraraAPI other(session, "jo smith", "p&w=1");
  other.addPendingProjectsFolder();
  // The checked access throws if no request was recorded, so a silent client fails the test
  // instead of reading past the end.
  ServiceStandIn::Request const request = centre.service().requests().at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/serverComm");
  EXPECT_EQ(request.query, "page=flashSession&vendor=Tormix&expert=DadavediVurara"
                           "&function=addPendingProjectsFolder&login=jo+smith&password=p%26w%3D1");
}

TEST_F(WorkflowCentreTest, EachRequestSendsItsPairsInTheirOrder)
{
  // Shared by all rows, so a request that altered the project or its task would show up in the
  // rows after it.
  xcptref<WorkflowProject> const project = sampleProject();
  xcptref<WorkflowTask> const task = taskOf(project);
  // Declared outside the block so that the sheet outlives the transaction in which it is made and
  // named.
  xcptref<SmartObject> sheet;
  {
    SmartTransaction making(session);
    sheet = xcptref<SmartObject>(new SmartObject());
    // The name serves as the date of the time sheet: updateTimeSheet sends it as date=20070307.
    modify(sheet)->setName("20070307");
  }
  // One answer serves every function that reads objects: C1 is what getFormURL looks up, Billing
  // is for getAdminContactOption and RelatedItems for getRelatedItemsLocation.
  std::string const answer = objectAnswer({{"C1", "https://forms/intake?c=C1"}, {"Billing", "monthly"},
                                           {"RelatedItems", "Dept/Folder"}});
  // A new row whose request expects an object in return needs its function in this list as well.
  for (char const* function :
       {"getProject", "getProjectSummaries", "getProjectSummaryFor", "getResourcesForProject",
        "loadProjectDigitalItem", "getDigFileSize", "getRelatedItemsLocation", "getTask",
        "getAssignedTaskSummaries", "getAvailableTaskSummaries", "getActionsToPerform", "getTimeSheet",
        "getForms", "getFormURL", "getTokenList", "getAdminContactOption", "getAuthorizedIPs",
        "getOfficeWideGroups", "getGroups", "getProjectTemplate", "exportProjectTemplate"})
    centre.answerObjects(function, answer);

  // Each row is one call with the exact query it must produce. The comparison is on the whole
  // text, so a changed order of pairs fails just like a changed value, and an added pair fails
  // too.
  struct Row
  {
    // PUT stands in the rows that send an object as the body, GET in those where the query says
    // everything.
    char const* method;
    std::function<void(DepartmentRequests&)> call;
    // Values are encoded and the structure is not: a space becomes '+', a line feed %0A and '#'
    // %23, while the slash in a form path stays as it is. The clientDate value is compared
    // literally, so it has to be the same on every run.
    char const* pairs;
  };
  // Noon is given on purpose: only the day is sent, as date=20070307.
  PTime day;
  day.setDateTime(20070307120000);
  PTime unset;
  // A time that was set to zero is sent as date=0 and is not left out.
  unset.setToTime0();
  XString2XStringMap tokens;
  // Flags that are off and empty optional texts leave their pair out altogether, while a required
  // text such as dest is sent even when empty. Task numbers are padded, 501 to 000000501, except
  // in launchDblClickActions, which sends 501. The contact identifiers "a,b,, " lose their empty
  // and blank entries and go as a,b. For getProjectTemplate and exportProjectTemplate the first
  // flag works in reverse: false adds vendorTemplate=1 and true leaves it out, whereas
  // doesTemplateExist and addProjectTemplate add the pair for true.
  Row const rows[] = {
    // Projects.
    {"PUT", [&](auto& r) { r.createProject(project, "Sales", nullptr, nullptr, false, nullptr); },
     "&function=addProject&department=Sales"},
    {"PUT",
     [&](auto& r) {
       // With two contacts the container form is used, and department moves to the end of the
       // query; the row before, without contacts, has it directly after the function.
       XStringList contacts = requestList({"C1", "C2"});
       r.createProject(project, "Sales", &contacts, "primary", true, nullptr);
     },
     "&function=addProjects&contactParameterType=primary&startInUsersDept=1&department=Sales"},
    {"PUT", [&](auto& r) { r.updateProjectDetails(project, "1001", true); },
     "&function=updateProjectDetails&id=1001&clientDate=1173304620&overwrite=1"},
    {"PUT", [&](auto& r) { r.updateProjectDetails(project, "1001", false); },
     "&function=updateProjectDetails&id=1001&clientDate=1173304620"},
    {"GET", [&](auto& r) { r.getProject("1001", "#FirstName# #LastName#"); },
     "&function=getProject&id=1001&nameFormat=%23FirstName%23+%23LastName%23"},
    {"GET", [&](auto& r) { r.getProject("1001", ""); }, "&function=getProject&id=1001"},
    {"GET", [&](auto& r) { r.getProjectSummaries("Estate Planning", "active"); },
     "&function=getProjectSummaries&type=active&department=Estate+Planning"},
    {"GET", [&](auto& r) { r.getProjectSummaryFor("C1", "Tax return, 2006"); },
     "&function=getProjectSummaryFor&contactID=C1&projectName=Tax+return%2C+2006"},
    {"GET", [&](auto& r) { r.getResourcesForProject("1001", "F"); },
     "&nameFormat=F&function=getResourcesForProject&id=1001"},
    {"GET", [&](auto& r) { r.getResourcesForProject("1001", ""); }, "&function=getResourcesForProject&id=1001"},
    {"GET", [&](auto& r) { r.checkForDigFileChange("1001"); }, "&function=checkForDigFileChange&projectID=1001"},
    {"GET", [&](auto& r) { r.addPendingProjectsFolder(); }, "&function=addPendingProjectsFolder"},
    {"GET", [&](auto& r) { r.deletePendingProjects(); }, "&function=deletePendingProjects"},
    {"GET", [&](auto& r) { r.setContactForProject("1001", "Jo & Co", "a,b,, ", "000000501"); },
     "&function=setContactForProject&projectID=1001&contact=Jo+%26+Co&contactIDs=a%2Cb&taskID=000000501"},
    {"GET", [&](auto& r) { r.setContactForProject("1001", "Jo", "a", ""); },
     "&function=setContactForProject&projectID=1001&contact=Jo&contactIDs=a"},
    {"GET", [&](auto& r) { r.updateProjectGeneralContact("000000501", "Jo", "O'Neil"); },
     "&function=updateProject&taskID=000000501&firstName=Jo&lastName=O%27Neil"},
    {"GET", [&](auto& r) { r.loadProjectDigitalItem("1001", "C1", "Plan 2.pdf"); },
     "&function=loadProjectDigitalItem&contactID=C1&projectID=1001&name=Plan+2.pdf"},
    {"PUT", [&](auto& r) { r.saveProjectDigitalItem("1001", "C1", "Plan.pdf", sheet); },
     "&function=saveProjectDigitalItem&contactID=C1&projectID=1001&name=Plan.pdf"},
    {"GET",
     [&](auto& r) {
       // Every identifier gets an id pair of its own here, so the key is repeated rather than the
       // values joined.
       XStringList ids = requestList({"1001", "C 2"});
       r.getDigFileSize(ids);
     },
     "&function=getDigFileSize&id=1001&id=C+2"},
    {"GET", [&](auto& r) { r.getRelatedItemsLocation(ProgressNote::kProjectType, "1001"); },
     "&function=getRelatedItemsLocation&type=1&id=1001"},
    // Tasks and actions.
    {"PUT", [&](auto& r) { r.createTask(task, CreateTaskMessage::kAddToNewProject, 0); },
     "&function=createTask&addToType=0"},
    {"PUT", [&](auto& r) { r.createTask(task, CreateTaskMessage::kAddToSelectedProject, 1001); },
     "&function=createTask&addToType=1&projectID=1001"},
    {"PUT", [&](auto& r) { r.addTaskToProject(task, 0); }, "&function=addTaskToProject&projectID=0"},
    {"PUT", [&](auto& r) { r.updateTask(task, "000000501", true); },
     "&function=updateTask&id=000000501&overwrite=1&clientDate=1173304620"},
    {"GET", [&](auto& r) { r.getTask(501, ""); }, "&function=getTask&taskID=000000501"},
    {"GET", [&](auto& r) { r.getTask(501, "F"); }, "&function=getTask&taskID=000000501&nameFormat=F"},
    {"GET", [&](auto& r) { r.claimAvailableTask(501); }, "&function=claimAvailableTask&taskID=000000501"},
    {"GET", [&](auto& r) { r.reactivateTask("000000501"); }, "&function=reactivateTask&taskID=000000501"},
    {"GET", [&](auto& r) { r.reportRunReceipt(7); }, "&function=reportRunReceipt&taskID=000000007"},
    {"GET", [&](auto& r) { r.launchDblClickActions(501); }, "&function=launchDblClickActions&taskID=501"},
    {"GET", [&](auto& r) { r.getAssignedTaskSummaries(); }, "&function=getAssignedTaskSummaries"},
    {"GET", [&](auto& r) { r.getAvailableTaskSummaries(); }, "&function=getAvailableTaskSummaries"},
    {"GET", [&](auto& r) { r.getActionsToPerform(); }, "&function=getActionsToPerform"},
    {"GET",
     [&](auto& r) {
       // The names are joined with a comma after each one, including the last, and the joined text
       // is then encoded as one value: "x,y," becomes x%2Cy%2C.
       XStringList names = requestList({"x", "y"});
       r.removeActionsToPerform(names);
     },
     "&function=removeActionsToPerform&actions=x%2Cy%2C"},
    {"GET", [&](auto& r) { r.getTimeSheetFor(day); }, "&function=getTimeSheet&date=20070307"},
    {"GET", [&](auto& r) { r.getTimeSheetFor(unset); }, "&function=getTimeSheet&date=0"},
    {"PUT", [&](auto& r) { r.updateTimeSheet(sheet); },
     "&function=updateTimeSheet&date=20070307&clientDate=1173304620"},
    // Forms, tokens, account and office data.
    {"GET", [&](auto& r) { r.getForms(); }, "&function=getForms"},
    {"GET", [&](auto& r) { r.doesFormExist("Forms/Intake form"); }, "&function=doesFormExist&path=Forms/Intake+form"},
    {"GET", [&](auto& r) { r.getFormURL("Forms/Intake", "C1", "1001"); },
     "&function=getFormURL&formPath=Forms/Intake&contactID=C1&projectID=1001"},
    {"GET",
     [&](auto& r) {
       // Contacts are joined by line feeds instead of commas, again with one after the last:
       // "C1\nC2\n" becomes C1%0AC2%0A.
       XStringList contacts = requestList({"C1", "C2"});
       r.getTokenList(tokens, contacts);
     },
     "&function=getTokenList&relatedContacts=C1%0AC2%0A"},
    {"GET", [&](auto& r) { r.getAdminContactOption("Billing"); }, "&function=getAdminContactOption&option=Billing"},
    {"GET", [&](auto& r) { r.getAuthorizedIPs(); }, "&function=getAuthorizedIPs"},
    {"PUT", [&](auto& r) { r.updateAuthorizedIPs(sheet); }, "&function=updateAuthorizedIPs"},
    {"GET", [&](auto& r) { r.getOfficeWideGroups(); }, "&function=getOfficeWideGroups"},
    {"GET", [&](auto& r) { r.retrieveSmartObjectsForDepartment("Tax Dept", "&function=getGroups"); },
     "&function=getGroups&department=Tax+Dept"},
    // Templates.
    {"GET", [&](auto& r) { r.getProjectTemplate("Dept\nWill", false, true, "F"); },
     "&function=getProjectTemplate&location=Dept%0AWill&vendorTemplate=1&pending=1&nameFormat=F"},
    {"GET", [&](auto& r) { r.getProjectTemplate("Dept\nWill", true, false, ""); },
     "&function=getProjectTemplate&location=Dept%0AWill"},
    {"GET", [&](auto& r) { r.exportProjectTemplate("Dept\nWill", false); },
     "&function=exportProjectTemplate&location=Dept%0AWill&vendorTemplate=1"},
    {"GET", [&](auto& r) { r.exportProjectTemplate("Dept\nWill", true); },
     "&function=exportProjectTemplate&location=Dept%0AWill"},
    {"GET", [&](auto& r) { r.doesTemplateExist("Sales", "Will 2", true); },
     "&function=doesTemplateExist&department=Sales&name=Will+2&vendorTemplate=1"},
    {"GET", [&](auto& r) { r.doesTemplateExist("Sales", "Will", false); },
     "&function=doesTemplateExist&department=Sales&name=Will"},
    {"PUT", [&](auto& r) { r.importProjectTemplate(project, "Dept\nWills", false, true); },
     "&function=importProjectTemplate&vendorTemplate=1&dest=Dept%0AWills"},
    {"PUT", [&](auto& r) { r.addProjectTemplate(project, "Dept", true); },
     "&function=addProjectTemplate&vendorTemplate=1&dest=Dept"},
    {"PUT", [&](auto& r) { r.modifyTemplate(project, "Dept\nOld", true); },
     "&function=modifyTemplate&location=Dept%0A1001%0A&vendorTemplate=1"},
    {"GET", [&](auto& r) { r.insertTemplate("Dept\nA", "Dept\nB", true, true, true, true); },
     "&function=insertTemplate&location=Dept%0AA&origin=Dept%0AB&move=1&shared=1&willBeInVendor=1&isInVendor=1"},
    {"GET", [&](auto& r) { r.insertTemplate("A", "B", false, true, false, true); },
     "&function=insertTemplate&location=A&origin=B&shared=1&isInVendor=1"},
    {"GET", [&](auto& r) { r.removeTemplate("Dept\nA", true, true); },
     "&function=removeTemplate&location=Dept%0AA&folder=1&vendorTemplate=1"},
    {"GET", [&](auto& r) { r.removeTemplate("A", false, false); }, "&function=removeTemplate&location=A"},
    {"GET", [&](auto& r) { r.addTemplateFolder("Dept", true); }, "&function=addTemplateFolder&vendorTemplate=1&dest=Dept"},
    {"GET", [&](auto& r) { r.addTemplateFolder("", false); }, "&function=addTemplateFolder&dest="},
    {"GET", [&](auto& r) { r.addTemplatesFolder("Sales", true); },
     "&function=addTemplatesFolder&department=Sales&vendorTemplate=1"},
  };
  // The derived client is used for the whole table, because one row calls the department request,
  // which the plain client does not offer publicly.
  DepartmentRequests requests(session, "jo", "s3cret");
  for (Row const& row : rows) {
    SCOPED_TRACE(row.pairs);
    // Without this, the first recorded request would still be that of an earlier row.
    centre.service().clearRequests();
    // A throwing call is reported but does not end the loop, so the query it sent before failing
    // is still compared.
    EXPECT_NO_THROW(row.call(requests));
    std::vector<ServiceStandIn::Request> const sent = centre.service().requests();
    // This assertion ends the whole test, not just the row, since the checks below read the first
    // element.
    ASSERT_FALSE(sent.empty());
    // Only the first request is compared, because a call may send more than one: getFormURL also
    // fetches a session, after asking for the address.
    EXPECT_EQ(sent[0].method, row.method);
    EXPECT_EQ(WorkflowCentreStandIn::OwnPairs(sent[0].query), row.pairs);
    // OwnPairs leaves the login and password out, so their place at the very end is checked on the
    // full query.
    EXPECT_THAT(sent[0].query, testing::EndsWith(kIdentity));
  }
}

TEST_F(WorkflowCentreTest, AValueCanNeitherAddNorReplaceAPairOfTheQuery)
{
  // An empty object is enough: the test looks at what is sent, but getProject must have an object
  // to import.
  centre.answerObjects("getProject", objectAnswer({}));
  // If this value were sent as it stands, it would bring a second login and a second function into
  // the query.
  api.getProject("1001&login=eve&function=removeProjects", "");
  api.reactivateTask("000000501&password=x");
  XStringList ids;
  // The first identifier contains both a comma and a pair. Its own comma is sent as %2C, while the
  // commas between identifiers stay bare, so the list can still be split into P1,P2&ids=P3 and P4.
  ids.addLast("P1,P2&ids=P3");
  ids.addLast("P4");
  // The method is spelled "detatch", but the function it sends is spelled "detach".
  api.detatchFromParentProject(ids);
  std::vector<ServiceStandIn::Request> const sent = centre.service().requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].param("id"), "1001&login=eve&function=removeProjects");
  EXPECT_EQ(sent[0].param("function"), "getProject");
  EXPECT_EQ(sent[1].param("taskID"), "000000501&password=x");
  EXPECT_EQ(sent[1].param("password"), "s3cret");
  EXPECT_EQ(WorkflowCentreStandIn::OwnPairs(sent[2].query), "&function=detachFromParentProject&ids=P1%2CP2%26ids%3DP3,P4,");
  for (ServiceStandIn::Request const& request : sent) {
    // Counts pairs whose key is login or ids. The detaching request has one of each, which makes
    // 2; the others have only login, which makes 1. A pair smuggled in through a value would raise
    // the count.
    size_t logins = 0;
    for (auto const& [key, value] : request.params)
      logins += key == "login" || key == "ids" ? 1 : 0;
    EXPECT_EQ(logins, request.param("function") == "detachFromParentProject" ? 2u : 1u) << request.query;
  }
}

TEST_F(WorkflowCentreTest, AnswersAreTestedAsEachRequestSays)
{
  // Verified: the answer without its leading tags.
  centre.refuse("checkForDigFileChange", "<p>Project 1001 is locked");
  // The message reaches the caller without its "<p>", ready to be shown.
  EXPECT_EQ(thrown([&] { api.checkForDigFileChange("1001"); }), "Project 1001 is locked");
  // The plain test: the whole answer, tags and all.
  centre.refuse("claimAvailableTask", "<HTML>Task taken by bob</HTML>");
  // This request does not cut tags, so its caller receives the markup together with the text.
  EXPECT_EQ(thrown([&] { api.claimAvailableTask(501); }), "<HTML>Task taken by bob</HTML>");
  // "200 OK" anywhere will do; the tests look for their words.
  centre.answerText("doesFormExist", "Result: 200 OK");
  // The answer passes as successful because "200 OK" occurs in it, and the missing word FormExists
  // then means false.
  EXPECT_FALSE(api.doesFormExist("Forms/Intake"));
  centre.answerText("doesFormExist", "200 OK FormExists");
  EXPECT_TRUE(api.doesFormExist("Forms/Intake"));
  centre.answerText("doesFormExist", "formexists");
  // Success is tested before the word is looked for, so an answer without "200 OK" is an error
  // even when it resembles the expected word.
  EXPECT_EQ(thrown([&] { api.doesFormExist("Forms/Intake"); }), "formexists");
  centre.answerText("doesTemplateExist", "200 OK");
  EXPECT_FALSE(api.doesTemplateExist("Sales", "Will", false));
  centre.answerText("doesTemplateExist", "200 OK TemplateExists");
  EXPECT_TRUE(api.doesTemplateExist("Sales", "Will", false));
  centre.answerText("doesTemplateExist", "No such department");
  // A refusal must not read as "the template does not exist"; hence an exception and not false.
  EXPECT_EQ(thrown([&] { api.doesTemplateExist("Sales", "Will", false); }), "No such department");

  // An HTTP status other than "200 OK".
  centre.service().on(WorkflowCentreStandIn::kExpert, "deletePendingProjects", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("down for maintenance", "500 Internal Server Error");
  });
  // The exception is caught by type here because the test needs its status code and not just its
  // text.
  try {
    api.deletePendingProjects();
    // Reached only if the call returned normally; without it a client that ignored the status
    // would pass.
    ADD_FAILURE() << "no HTTPexception";
  } catch (HTTPexception const& error) {
    EXPECT_STREQ(error.getHTTPerrorCode(), "500 Internal Server Error");
  }
}

TEST_F(WorkflowCentreTest, AnObjectAnswerIsImportedUnlinkedOrFailsWithTheFramesError)
{
  centre.answerObjects("getProject", exported(sampleProject()));
  xcptref<SmartObject> const project = api.getProject("1001", "");
  // The checks below dereference the project, so a null result has to end the test here.
  ASSERT_TRUE(project);
  EXPECT_TRUE(project->isOfType(WorkflowProject::GetType()));
  // The imported project belongs to no tree, so its caller decides where it goes.
  EXPECT_FALSE(project->hasParent());
  // The path goes down by child names separated with '~', which shows that the tasks inside the
  // project were imported too.
  EXPECT_EQ(project->getXString("Tasks~000000501~TaskName", ""), "Draft the will");

  // Each way of failing has its own exception. An empty answer gives an HTTPexception with status
  // 204. A text that is no export, or an export naming an unknown class, gives an XException
  // carrying the whole answer. An export that announces 9 lines but has 3 starts to import and
  // fails with a SmartException, number 15.
  struct Case
  {
    std::string answer;
    char const* error;
    bool http;
    // The value -1 stands for "no SmartException expected".
    int smartError;
  } const cases[] = {
    {"", "Received no content from the server.", true, -1},
    {"No project 1001 for you", "No project 1001 for you", false, -1},
    {"Version 20060406\nNumLines 000000003\nNoSuchClass 1001\n",
     "Version 20060406\nNumLines 000000003\nNoSuchClass 1001\n", false, -1},
    {"Version 20060406\nNumLines 000000009\nSmartObject 1001\n", "Bad export file detected.  Aborting import.", false, 15},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.answer);
    centre.answerText("getProject", c.answer);
    // Handlers are tried in the order written, so XException stands last and takes only what the
    // two more specific ones did not.
    try {
      api.getProject("1001", "");
      ADD_FAILURE() << "no exception";
    } catch (HTTPexception const& error) {
      EXPECT_TRUE(c.http);
      EXPECT_STREQ(error.what(), c.error);
      EXPECT_STREQ(error.getHTTPerrorCode(), "204 No Content");
    } catch (SmartException const& error) {
      // In a case that expects another exception this compares with -1 and so reports the wrong
      // kind.
      EXPECT_EQ(int(error.getErrorID()), c.smartError);
      // Only the start is compared, so the message may carry further detail after the expected
      // text.
      EXPECT_THAT(error.what(), testing::StartsWith(c.error));
    } catch (XException const& error) {
      // Arriving here is right only for cases that expect neither of the two special kinds, which
      // these two checks establish.
      EXPECT_FALSE(c.http);
      EXPECT_EQ(c.smartError, -1);
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}
