#pragma once
// The hosted service's workflow centre (expert "DadavediVurara") on a ServiceServer: it
//   imports   every PUT body with the object model, in a session of its own on the database it is
//             given, (a scrambled template body unscrambled with
//             the client's template key first; commented "ViewedStatus" lines are skipped as the
//             reader skips every comment) and keeps what it imported as export text, or the
//             import's error;
//   creates   projects: "addProject" and "addProjects" are answered "200 OK FirstTaskID: <task>
//             ProjectID: <project>" with identifiers handed out from 1001 and 000000501 on;
//   keeps     time sheets per day in memory: "getTimeSheet" answers the sheet of "&date=" (an empty
//             sheet of that name for a day it has none of) and "updateTimeSheet" replaces the
//             day's sheet by what its body imported to;
//   refuses   once its owner names the account's administrator, the address functions
//             ("getAuthorizedIPs", "updateAuthorizedIPs") to every other login (kNotAdministrator);
//   answers   a new session identifier for each "COM_GET_PAGE", "200 OK" for the other functions
//             its client sends, and "404 Not Found" for a function it does not know.
// An owner's class may answer a request in its place (givenAnswer).
// The service must outlive the centre.
#include "services/http/ServiceServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class SmartManager;

class WorkflowCentreServer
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
  static constexpr char const* kNotAdministrator = "Only the account's administrator may do this.";

  // Answers the expert's functions on the service (one that is also the post office or the
  // digital-file store), importing into the database of that configuration file; a handler the
  // owner puts on the service for one function comes first.
  WorkflowCentreServer(std::string const& databaseConfig, ServiceServer& service);
  virtual ~WorkflowCentreServer();
  WorkflowCentreServer(WorkflowCentreServer const&) = delete;
  WorkflowCentreServer& operator=(WorkflowCentreServer const&) = delete;

  // The login of the account's administrator; empty (the default) lets everyone through.
  void setAdministrator(std::string const& login);

  // The day's sheet (YYYYMMDD) as export text, as its owner puts it or the last update left it;
  // empty for a day the centre has no sheet of.
  void putTimeSheet(std::string const& day, std::string const& exportText);
  std::string timeSheet(std::string const& day) const;

  // The centre's own answer, for a handler that takes over a function only in part.
  ServiceServer::Answer handle(ServiceServer::Request const& request);

protected:
  // Each PUT as the centre took it, for an owner that keeps them.
  virtual void took(Put const& put);
  // The answer an owner gives in place of the centre's own (after the administrator's check; a
  // PUT is still imported, and a time sheet so answered is not kept); none by default.
  virtual std::optional<ServiceServer::Answer> givenAnswer(ServiceServer::Request const& request);

private:
  Put imported(ServiceServer::Request const& request);
  std::string emptySheet(std::string const& day);

  mutable std::mutex lock;
  std::string administrator;
  std::map<std::string, std::string> sheets;
  uint32_t nextProject = 1001;
  uint32_t nextTask = 501;
  uint32_t nextSession = 7001;
  std::unique_ptr<SmartManager> db;
  ServiceServer& service;
};
