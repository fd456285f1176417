#pragma once
// The service's post office (PostOfficeServer) for tests: on a service stand-in of its own (plain
// or TLS) or on another's, keeping every request it acted on and every status update it took,
// with faults:
//   refuseEvery(n)          from then on every n-th request of the post office is answered
//                           "503 Service Unavailable" before it is acted on;
//   dropBeforeBodyAfter(k)  the request after the next k of the post office is dropped before
//                           its body.
#include "services/postoffice/PostOfficeServer.h"
#include "tests/support/ServiceStandIn.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The service stand-in of a post office that has one of its own: made before the post office and
// ended first by the stand-in's destructor, as an owner ends a shared one.
struct PostOfficeOwnService
{
  std::unique_ptr<ServiceStandIn> own;
};

class PostOfficeStandIn : private PostOfficeOwnService, public PostOfficeServer
{
public:
  struct Options
  {
    bool tls = false;
    // Blanks go to a held wait this often; zero sends none.
    std::chrono::milliseconds pingInterval{20};
    // The arrival time of a message as YYYYMMDDhhmmss; by default the local time.
    std::function<std::string()> clock;
    // Keeps every request acted on for actedOn().
    bool recordRequests = true;
    // Judges a member's password in place of the one given to addMember.
    std::function<bool(std::string const& member, std::string const& password)> passwordCheck;
  };

  // Connects to the database of that configuration file, on a service stand-in of its own.
  explicit PostOfficeStandIn(std::string const& databaseConfig);
  PostOfficeStandIn(std::string const& databaseConfig, Options options);
  // Answers on a service stand-in of another's, which its owner ends before the post office.
  PostOfficeStandIn(std::string const& databaseConfig, ServiceStandIn& shared, Options options);
  ~PostOfficeStandIn();

  ServiceStandIn& service() { return standIn; }
  // "127.0.0.1:port", and "<certificate host>:port" for TLS clients.
  std::string address() const { return standIn.address(); }
  std::string hostAddress() const { return standIn.hostAddress(); }

  void refuseEvery(int n);
  void dropBeforeBodyAfter(int requests);
  // Every request that the post office acted on (not refused or dropped by a fault), in order.
  std::vector<ServiceStandIn::Request> actedOn() const;
  struct StatusUpdate
  {
    std::string member;
    std::string buddy;  // empty for the member's own status
    std::string status;
    std::string description;
  };
  // The "updateBuddyStatus" requests answered "200 OK", in order.
  std::vector<StatusUpdate> statusUpdates() const;

  // The answer to a request of the post office: through the faults, the handlers given to on,
  // else the built-in one.
  ServiceStandIn::Answer answer(ServiceStandIn::Request const& request);

private:
  PostOfficeStandIn(std::string const& databaseConfig, std::unique_ptr<ServiceStandIn> made, Options options);
  // Puts the faults before the post office's answers on the service.
  void answerWithFaults();
  // Whether the fault rule refuses this request; arms a drop when one is due.
  bool refused();

  ServiceStandIn& standIn;
  bool const recordRequests;
  mutable std::mutex lock;
  // The fault rule: every refuseEvery-th request refused; drops armed after these counts.
  int refuseAt = 0;
  int sinceRule = 0;
  std::vector<int> dropsAfter;
  std::vector<ServiceStandIn::Request> acted;
  std::vector<StatusUpdate> updates;
};
