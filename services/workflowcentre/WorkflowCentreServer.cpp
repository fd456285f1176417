#include "services/workflowcentre/WorkflowCentreServer.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <exception>
#include <vector>

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

WorkflowCentreStandIn::WorkflowCentreStandIn(std::string const& databaseConfig)
  : db(new SmartManager()), ownService(new ServiceStandIn()), standIn(*ownService)
{
  db->connect(databaseConfig.c_str(), false, nullptr);
  standIn.on(kExpert, "", [this](Request const& request) { return handle(request); });
  standIn.otherwise([](Request const&) { return Answer::text("200 OK"); });
}

WorkflowCentreStandIn::WorkflowCentreStandIn(std::string const& databaseConfig, ServiceStandIn& shared)
  : db(new SmartManager()), standIn(shared)
{
  db->connect(databaseConfig.c_str(), false, nullptr);
  standIn.on(kExpert, "", [this](Request const& request) { return handle(request); });
}

WorkflowCentreStandIn::~WorkflowCentreStandIn()
{
  // A shared service goes on answering after the centre has gone.
  if (!ownService)
    standIn.on(kExpert, "", [](Request const&) { return Answer::text("200 OK"); });
}

void WorkflowCentreStandIn::refuse(std::string const& function, std::string const& text)
{
  answerText(function, text);
}

void WorkflowCentreStandIn::setAdministrator(std::string const& login)
{
  std::lock_guard<std::mutex> guard(lock);
  administrator = login;
}

void WorkflowCentreStandIn::answerObjects(std::string const& function, std::string const& exportText)
{
  answerText(function, exportText);
}

void WorkflowCentreStandIn::answerText(std::string const& function, std::string const& text)
{
  std::lock_guard<std::mutex> guard(lock);
  answers[function] = Answer::text(text);
}

void WorkflowCentreStandIn::conflict(std::string const& function)
{
  std::lock_guard<std::mutex> guard(lock);
  conflicts.insert(function);
}

void WorkflowCentreStandIn::forget(std::string const& function)
{
  std::lock_guard<std::mutex> guard(lock);
  answers.erase(function);
  conflicts.erase(function);
}

void WorkflowCentreStandIn::putTimeSheet(std::string const& day, std::string const& exportText)
{
  std::lock_guard<std::mutex> guard(lock);
  sheets[day] = exportText;
}

std::string WorkflowCentreStandIn::timeSheet(std::string const& day) const
{
  std::lock_guard<std::mutex> guard(lock);
  auto const found = sheets.find(day);
  return found == sheets.end() ? std::string() : found->second;
}

std::string WorkflowCentreStandIn::emptySheet(std::string const& day)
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

std::vector<WorkflowCentreStandIn::Put> WorkflowCentreStandIn::puts() const
{
  std::lock_guard<std::mutex> guard(lock);
  return received;
}

std::vector<WorkflowCentreStandIn::Put> WorkflowCentreStandIn::putsFor(std::string const& function) const
{
  std::vector<Put> found;
  for (Put const& put : puts())
    if (put.function == function)
      found.push_back(put);
  return found;
}

std::string WorkflowCentreStandIn::OwnPairs(std::string const& query)
{
  std::string const expert = std::string("expert=") + kExpert;
  size_t const from = query.find(expert);
  if (from == std::string::npos)
    return "";
  size_t const start = from + expert.size();
  size_t const end = query.rfind("&login=");
  return query.substr(start, end == std::string::npos || end < start ? std::string::npos : end - start);
}

std::vector<std::string> WorkflowCentreStandIn::queriesFor(std::string const& function) const
{
  std::vector<std::string> found;
  for (Request const& request : standIn.requestsFor(function))
    found.push_back(OwnPairs(request.query));
  return found;
}

std::vector<std::string> WorkflowCentreStandIn::queries() const
{
  std::vector<std::string> found;
  for (Request const& request : standIn.requests())
    found.push_back(OwnPairs(request.query));
  return found;
}

WorkflowCentreStandIn::Put WorkflowCentreStandIn::imported(Request const& request)
{
  Put put;
  put.function = request.param("function");
  put.query = request.query;
  put.body = request.body;
  std::vector<char> text(request.body.begin(), request.body.end());
  text.push_back(0);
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

Answer WorkflowCentreStandIn::handle(Request const& request)
{
  std::string const function = request.param("function");
  if (request.method == "PUT") {
    Put put = imported(request);
    std::lock_guard<std::mutex> guard(lock);
    if (function == "updateTimeSheet" && put.error.empty() && !answers.count(function))
      sheets[request.param("date")] = put.imported;
    received.push_back(std::move(put));
  }
  std::lock_guard<std::mutex> guard(lock);
  if (!administrator.empty() && (function == "getAuthorizedIPs" || function == "updateAuthorizedIPs") &&
      request.param("login") != administrator)
    return Answer::text(kNotAdministrator);
  if (conflicts.count(function) && !request.hasParam("overwrite"))
    return Answer::text(function == "updateTask" ? WorkflowTask::kTaskModified : WorkflowProject::kProjectModified);
  auto const answer = answers.find(function);
  if (answer != answers.end())
    return answer->second;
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
    return Answer::text(std::string("200 OK SessionID=") + kSessionID + " ");
  return Answer::text("200 OK");
}
