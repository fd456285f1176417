#pragma once
// The service's workflow centre (WorkflowCentreServer) for tests: on a service stand-in of its own
// (which answers "200 OK" to everything else) or on another's, keeping every PUT as it took it
// and giving what the centre's requests carried, and answering as a test asks:
//   refuses   the functions a test names with the text it gives (an answer without "200 OK");
//   answers   the object trees a test gives (export text) for the functions it names;
//   conflicts "updateProjectDetails" and "updateTask" while conflict(function) is armed and the
//             request carries no "&overwrite=1", with the record's conflict text.
#include "services/workflowcentre/WorkflowCentreServer.h"
#include "tests/support/ServiceStandIn.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The service stand-in of a centre that has one of its own, made before the centre and ended
// after it.
struct WorkflowCentreOwnService
{
  std::unique_ptr<ServiceStandIn> own;
};

class WorkflowCentreStandIn : private WorkflowCentreOwnService, public WorkflowCentreServer
{
public:
  // Imports into the database of that configuration file.
  explicit WorkflowCentreStandIn(std::string const& databaseConfig);
  // Answers on another stand-in's service, which records the requests.
  WorkflowCentreStandIn(std::string const& databaseConfig, ServiceStandIn& shared);

  ServiceStandIn& service() { return standIn; }

  // The answers a test asks for.
  void refuse(std::string const& function, std::string const& text);
  void answerObjects(std::string const& function, std::string const& exportText);
  void answerText(std::string const& function, std::string const& text);
  void conflict(std::string const& function);
  void forget(std::string const& function);
  std::string address() const { return standIn.address(); }

  std::vector<Put> puts() const;
  std::vector<Put> putsFor(std::string const& function) const;
  // The pairs of each request of the function between the expert and the identity, in order:
  // "&function=...&...".
  std::vector<std::string> queriesFor(std::string const& function) const;
  // The same for every request so far.
  std::vector<std::string> queries() const;

  // The part of a raw query after "expert=DadavediVurara" and before "&login=".
  static std::string OwnPairs(std::string const& query);

protected:
  void took(Put const& put) override;
  std::optional<ServiceStandIn::Answer> givenAnswer(ServiceStandIn::Request const& request) override;

private:
  WorkflowCentreStandIn(std::string const& databaseConfig, std::unique_ptr<ServiceStandIn> made);

  ServiceStandIn& standIn;
  mutable std::mutex lock;
  std::vector<Put> received;
  std::map<std::string, ServiceStandIn::Answer> answers;
  std::set<std::string> conflicts;
};
