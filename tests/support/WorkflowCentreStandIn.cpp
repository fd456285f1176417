#include "tests/support/WorkflowCentreStandIn.h"

#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

using Request = ServiceStandIn::Request;

WorkflowCentreStandIn::WorkflowCentreStandIn(std::string const& databaseConfig)
  : WorkflowCentreStandIn(databaseConfig, std::make_unique<ServiceStandIn>())
{
  standIn.otherwise([](Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
}

WorkflowCentreStandIn::WorkflowCentreStandIn(std::string const& databaseConfig, std::unique_ptr<ServiceStandIn> made)
  : WorkflowCentreOwnService{std::move(made)}, WorkflowCentreServer(databaseConfig, *own), standIn(*own)
{
}

WorkflowCentreStandIn::WorkflowCentreStandIn(std::string const& databaseConfig, ServiceStandIn& shared)
  : WorkflowCentreServer(databaseConfig, shared), standIn(shared)
{
}

void WorkflowCentreStandIn::refuse(std::string const& function, std::string const& text)
{
  answerText(function, text);
}

void WorkflowCentreStandIn::answerObjects(std::string const& function, std::string const& exportText)
{
  answerText(function, exportText);
}

void WorkflowCentreStandIn::answerText(std::string const& function, std::string const& text)
{
  std::lock_guard<std::mutex> guard(lock);
  answers[function] = ServiceStandIn::Answer::text(text);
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

std::optional<ServiceStandIn::Answer> WorkflowCentreStandIn::givenAnswer(Request const& request)
{
  std::string const function = request.param("function");
  std::lock_guard<std::mutex> guard(lock);
  if (conflicts.count(function) && !request.hasParam("overwrite"))
    return ServiceStandIn::Answer::text(function == "updateTask" ? WorkflowTask::kTaskModified
                                                                 : WorkflowProject::kProjectModified);
  auto const answer = answers.find(function);
  if (answer != answers.end())
    return answer->second;
  return std::nullopt;
}

void WorkflowCentreStandIn::took(Put const& put)
{
  std::lock_guard<std::mutex> guard(lock);
  received.push_back(put);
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

