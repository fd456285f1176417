#pragma once
// A stand-in of the hosted service's workflow centre (expert "DadavediVurara"), for tests: a
// ServiceStandIn of its own that
//   imports   every PUT body with the object model, in a session of its own on the database it is
//             given, (a scrambled template body unscrambled with
//             the client's template key first; commented "ViewedStatus" lines are skipped as the
//             reader skips every comment) and keeps what it imported as export text, or the
//             import's error;
//   creates   projects: "addProject" and "addProjects" are answered "200 OK FirstTaskID: <task>
//             ProjectID: <project>" with identifiers handed out from 1001 and 000000501 on;
//   conflicts "updateProjectDetails" and "updateTask" while conflict(function) is armed and the
//             request carries no "&overwrite=1", with the record's conflict text;
//   keeps     time sheets per day in memory: "getTimeSheet" answers the sheet of "&date=" (an empty
//             sheet of that name for a day it has none of) and "updateTimeSheet" replaces the
//             day's sheet by what its body imported to;
//   refuses   the functions a test names with the text it gives (an answer without "200 OK"),
//             and, once the test names the account's administrator, the address functions
//             ("getAuthorizedIPs", "updateAuthorizedIPs") to every other login (kNotAdministrator);
//   answers   the object trees a test gives (export text) for the functions it names, a session
//             identifier for "COM_GET_PAGE", and "200 OK" for everything else.
// Every request is recorded by the service stand-in.
#include "services/http/ServiceServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class SmartManager;

class WorkflowCentreStandIn
{
public:
  // A PUT as the centre took it.
  struct Put
  {
    std::string function;
    std::string query;       // the request's raw query
    std::string body;        // as sent
    bool scrambled = false;  // the body was a scrambled export
    std::string imported;    // the export text of the tree the body imported to
    std::string error;       // the import's error, when it failed
  };

  static constexpr char const* kExpert = "DadavediVurara";
  static constexpr char const* kSessionID = "S-77";
  static constexpr char const* kNotAdministrator = "Only the account's administrator may do this.";

  // Imports into the database of that configuration file.
  explicit WorkflowCentreStandIn(std::string const& databaseConfig);
  // Answers the expert's functions on another stand-in's service (one that is also the post
  // office or the digital-file store), which records the requests; a test's own handler for one
  // function comes first. The service must outlive the centre.
  WorkflowCentreStandIn(std::string const& databaseConfig, ServiceStandIn& shared);
  ~WorkflowCentreStandIn();
  WorkflowCentreStandIn(WorkflowCentreStandIn const&) = delete;
  WorkflowCentreStandIn& operator=(WorkflowCentreStandIn const&) = delete;

  ServiceStandIn& service() { return standIn; }
  std::string address() const { return standIn.address(); }

  // The answers a test asks for.
  void refuse(std::string const& function, std::string const& text);
  void answerObjects(std::string const& function, std::string const& exportText);
  void answerText(std::string const& function, std::string const& text);
  void conflict(std::string const& function);
  void forget(std::string const& function);
  // The login of the account's administrator; empty (the default) lets everyone through.
  void setAdministrator(std::string const& login);

  // The day's sheet (YYYYMMDD) as export text, as a test puts it or the last update left it;
  // empty for a day the centre has no sheet of.
  void putTimeSheet(std::string const& day, std::string const& exportText);
  std::string timeSheet(std::string const& day) const;

  std::vector<Put> puts() const;
  std::vector<Put> putsFor(std::string const& function) const;
  // The pairs of each request of the function between the expert and the identity, in order:
  // "&function=...&...".
  std::vector<std::string> queriesFor(std::string const& function) const;
  // The same for every request so far.
  std::vector<std::string> queries() const;

  // The part of a raw query after "expert=DadavediVurara" and before "&login=".
  static std::string OwnPairs(std::string const& query);

  // The centre's own answer, for a handler that takes over a function only in part.
  ServiceStandIn::Answer handle(ServiceStandIn::Request const& request);

private:
  Put imported(ServiceStandIn::Request const& request);
  std::string emptySheet(std::string const& day);

  mutable std::mutex lock;
  std::map<std::string, ServiceStandIn::Answer> answers;
  std::set<std::string> conflicts;
  std::string administrator;
  std::map<std::string, std::string> sheets;
  std::vector<Put> received;
  uint32_t nextProject = 1001;
  uint32_t nextTask = 501;
  std::unique_ptr<SmartManager> db;
  std::unique_ptr<ServiceStandIn> ownService;
  ServiceStandIn& standIn;
};
