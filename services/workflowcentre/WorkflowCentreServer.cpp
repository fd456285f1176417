/*
 * Answers the workflow centre's requests on a service it shares, from a few values held in memory
 * and a database used to build and re-export objects. Each request goes through handle, which asks
 * givenAnswer first, imports the body of a PUT and passes it to took, then picks the reply. The
 * time sheets, the administrator and the counters are shared between requests and the owner's
 * calls, so they are used under one lock, which is not recursive.
 */
#include "services/workflowcentre/WorkflowCentreServer.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/model/WorkflowTask.h"

#include <exception>
#include <string>
#include <vector>

using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

namespace
{
// The functions of the centre's client that the centre answers with a plain "200 OK" unless it
// has more to say.
char const* const kKnownFunctions[] = {
  "addActionToTasks", "addOpenFileActionsToTasks", "addPendingProjectsFolder", "addProgressNote",
  "addProjectTemplate", "addTaskToProject", "addTemplateFolder", "addTemplatesFolder", "applyPadlockToProjects",
  "cancelProjects", "changeProjectsPriority", "checkForDigFileChange", "claimAvailableTask", "closeTasks",
  "createTask", "deletePendingProjects", "detachFromParentProject", "doesFormExist", "doesTemplateExist",
  "exportProjectTemplate", "getActionsToPerform", "getAdminContactOption", "getAssignedTaskSummaries",
  "getAuthorizedIPs", "getAvailableTaskSummaries", "getDigFileSize", "getForms", "getFormURL", "getOfficeWideGroups",
  "getProject", "getProjectSummaries", "getProjectSummaryFor", "getProjectTemplate", "getRelatedItemsLocation",
  "getResourcesForProject", "getTask", "getTokenList", "importProjectTemplate", "insertTemplate",
  "launchDblClickActions", "loadProjectDigitalItem", "makeSubProject", "modifyTemplate", "reactivateProjects",
  "reactivateTask", "rebuildProjectSummaries", "removeActionsToPerform", "removePadlocksFromProjects",
  "removeProjects", "removeTemplate", "replyToTasks", "reportRunReceipt", "saveProjectDigitalItem",
  "setContactForProject", "suspendProjects", "transferTasks", "updateAuthorizedIPs", "updateProject",
  "updateProjectDetails", "updateTask", "updateTaskStatus", "updateTimeSheet"};

// Matches the whole name, case included; a name that is not in the table ends as "404 Not Found"
// in handle unless an earlier branch answers it.
bool isKnown(std::string const& function)
{
  for (char const* known : kKnownFunctions)
    if (function == known)
      return true;
  return false;
}
} // namespace

WorkflowCentreServer::WorkflowCentreServer(std::string const& databaseConfig, ServiceServer& served)
  : db(new SmartManager()), service(served)
{
  // Connected before the handler is registered, so no request can reach handle while the database
  // is still unconnected.
  db->connect(databaseConfig.c_str(), false, nullptr);
  // The handler captures this, which is why the destructor has to put another in its place; the
  // service must therefore outlive the centre.
  service.on(kExpert, "", [this](Request const& request) { return handle(request); });
}

WorkflowCentreServer::~WorkflowCentreServer()
{
  // The service goes on answering after the centre has gone.
  service.on(kExpert, "", [](Request const&) { return Answer::text("200 OK"); });
}

// Called by handle with the lock held: an implementation that calls setAdministrator, putTimeSheet
// or timeSheet would deadlock.
void WorkflowCentreServer::took(Put const&) {}

// Called before handle takes the lock, and for a PUT before the body is imported. No value means
// the built-in answer applies.
std::optional<Answer> WorkflowCentreServer::givenAnswer(Request const&)
{
  return std::nullopt;
}

void WorkflowCentreServer::setAdministrator(std::string const& login)
{
  std::lock_guard<std::mutex> guard(lock);
  administrator = login;
}

void WorkflowCentreServer::putTimeSheet(std::string const& day, std::string const& exportText)
{
  std::lock_guard<std::mutex> guard(lock);
  sheets[day] = exportText;
}

// A day without a sheet gives an empty string here, whereas "getTimeSheet" answers the export of
// an empty object named after the day.
std::string WorkflowCentreServer::timeSheet(std::string const& day) const
{
  std::lock_guard<std::mutex> guard(lock);
  auto const found = sheets.find(day);
  return found == sheets.end() ? std::string() : found->second;
}

// handle calls this with the lock held, so it must not take it. The result is not stored in
// sheets: an unknown day is built anew at each request.
std::string WorkflowCentreServer::emptySheet(std::string const& day)
{
  db->attach();
  SmartTransaction making(*db);
  xcptref<SmartObject> const sheet(new SmartObject());
  SmartHammer const removal(sheet);
  modify(sheet)->setName(day.c_str());
  XString exported;
  sheet->exportTo(exported);
  return exported.getConst();
}

// Turns a PUT's body into the export of the object it holds. A failure is reported in error, with
// imported left empty, so the caller must look at error before using the text.
WorkflowCentreServer::Put WorkflowCentreServer::imported(Request const& request)
{
  Put put;
  put.function = request.param("function");
  put.query = request.query;
  put.body = request.body;
  std::vector<char> text(request.body.begin(), request.body.end());
  // The decoding and the import take a bare character pointer, so the copy needs its own
  // terminator; an empty body becomes an empty string.
  text.push_back(0);
  // An export in the clear starts with 'V': a body "V1" is imported as it is, one starting with
  // "x" is decoded first. Decoding changes the copy, so put.body stays as received.
  put.scrambled = !request.body.empty() && request.body[0] != 'V';
  if (put.scrambled)
    PInOut::Elucidate(text.data(), DadavediVuraraAPI::MtemplateScrambleKey);
  try {
    db->attach();
    XString name;
    xcptref<SmartObject> const tree = db->importFrom(XString(text.data()), &name, nullptr);
    if (!tree) {
      put.error = "no known class";
      return put;
    }
    SmartHammer const removal(tree);
    modify(tree)->setName(name);
    XString exported;
    tree->exportTo(exported);
    put.imported = exported.getConst();
  } catch (std::exception const& error) {
    put.error = error.what();
  }
  return put;
}

Answer WorkflowCentreServer::handle(Request const& request)
{
  std::string const function = request.param("function");
  std::optional<Answer> const given = givenAnswer(request);
  if (request.method == "PUT") {
    Put put = imported(request);
    std::lock_guard<std::mutex> guard(lock);
    // Stored under the "date" text exactly as sent, replacing an earlier sheet of that day. A
    // failed import or a given answer leaves the old sheet in place.
    if (function == "updateTimeSheet" && put.error.empty() && !given)
      sheets[request.param("date")] = put.imported;
    // Also reached when the import failed, with put.error set.
    took(put);
  }
  // The PUT block's guard has ended by here; locking again inside it would deadlock. Another
  // request may run between the two.
  std::lock_guard<std::mutex> guard(lock);
  // Checked ahead of the given answer, so givenAnswer cannot get round it. With no administrator
  // set, both functions are open to every login.
  if (!administrator.empty() && (function == "getAuthorizedIPs" || function == "updateAuthorizedIPs") &&
      request.param("login") != administrator)
    return Answer::text(kNotAdministrator);
  if (given)
    return *given;
  if (function == "addProject" || function == "addProjects") {
    std::string const task = WorkflowTask::GetTaskID(nextTask++).getConst();
    return Answer::text("200 OK FirstTaskID: " + task + " ProjectID: " + std::to_string(nextProject++) + "\n");
  }
  if (function == "getTimeSheet") {
    std::string const day = request.param("date");
    auto const sheet = sheets.find(day);
    return Answer::text(sheet != sheets.end() ? sheet->second : emptySheet(day));
  }
  if (function == "COM_GET_PAGE")
    return Answer::text("200 OK SessionID=" + std::to_string(nextSession++) + " ");
  if (isKnown(function))
    return Answer::text("200 OK");
  return Answer::text("404 Not Found", "404 Not Found");
}
