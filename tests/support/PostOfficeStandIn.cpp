#include "tests/support/PostOfficeStandIn.h"

#include <algorithm>

using Request = ServiceStandIn::Request;

namespace {

PostOfficeServer::Options serverOptions(PostOfficeStandIn::Options const& options)
{
  PostOfficeServer::Options served;
  served.pingInterval = options.pingInterval;
  served.clock = options.clock;
  served.passwordCheck = options.passwordCheck;
  return served;
}

std::unique_ptr<ServiceStandIn> ownService(PostOfficeStandIn::Options const& options)
{
  ServiceStandIn::Options served;
  served.tls = options.tls;
  return std::make_unique<ServiceStandIn>(served);
}

} // namespace

PostOfficeStandIn::PostOfficeStandIn(std::string const& databaseConfig) : PostOfficeStandIn(databaseConfig, Options()) {}

PostOfficeStandIn::PostOfficeStandIn(std::string const& databaseConfig, Options options)
  : PostOfficeStandIn(databaseConfig, ownService(options), options)
{
}

PostOfficeStandIn::PostOfficeStandIn(std::string const& databaseConfig, std::unique_ptr<ServiceStandIn> made,
                                     Options options)
  : PostOfficeOwnService{std::move(made)}, PostOfficeServer(databaseConfig, *own, serverOptions(options)),
    standIn(*own), recordRequests(options.recordRequests)
{
  answerWithFaults();
}

PostOfficeStandIn::PostOfficeStandIn(std::string const& databaseConfig, ServiceStandIn& shared, Options options)
  : PostOfficeServer(databaseConfig, shared, serverOptions(options)), standIn(shared),
    recordRequests(options.recordRequests)
{
  answerWithFaults();
}

PostOfficeStandIn::~PostOfficeStandIn()
{
  // A connection of the own service still answering would record into members already gone.
  own.reset();
}

void PostOfficeStandIn::answerWithFaults()
{
  auto const answering = [this](Request const& request) { return answer(request); };
  for (char const* path : {"/cgistub", "/dispatcher", "/postOffice"})
    standIn.onPath(path, answering);
  standIn.on("PostOffice", "", answering);
}

ServiceStandIn::Answer PostOfficeStandIn::answer(Request const& request)
{
  {
    std::lock_guard<std::mutex> guard(lock);
    if (refused())
      return ServiceStandIn::Answer::text("503 Service Unavailable", "503 Service Unavailable");
    if (recordRequests)
      acted.push_back(request);
  }
  ServiceStandIn::Answer answer = PostOfficeServer::answer(request);
  if (request.param("function") == "updateBuddyStatus" && answer.body == "200 OK") {
    std::lock_guard<std::mutex> guard(lock);
    updates.push_back({request.hasParam("login") ? request.param("login") : request.param("entity"),
                       request.param("buddy"), request.param("Status"), request.param("Description")});
  }
  return answer;
}

bool PostOfficeStandIn::refused()
{
  ++sinceRule;
  for (int& after : dropsAfter)
    if (--after == 0)
      standIn.dropNextBeforeBody();
  dropsAfter.erase(std::remove(dropsAfter.begin(), dropsAfter.end(), 0), dropsAfter.end());
  return refuseAt > 0 && sinceRule % refuseAt == 0;
}

void PostOfficeStandIn::refuseEvery(int n)
{
  std::lock_guard<std::mutex> guard(lock);
  refuseAt = n;
  sinceRule = 0;
}

void PostOfficeStandIn::dropBeforeBodyAfter(int requests)
{
  std::lock_guard<std::mutex> guard(lock);
  if (requests <= 0)
    standIn.dropNextBeforeBody();
  else
    dropsAfter.push_back(requests);
}

std::vector<PostOfficeStandIn::StatusUpdate> PostOfficeStandIn::statusUpdates() const
{
  std::lock_guard<std::mutex> guard(lock);
  return updates;
}

std::vector<Request> PostOfficeStandIn::actedOn() const
{
  std::lock_guard<std::mutex> guard(lock);
  return acted;
}
