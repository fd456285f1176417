/*
 * Builds on ServiceServer a server for tests that records the requests it gets and can fail on
 * demand. A test breaks the serving in two ways: by an answer that carries its own way of sending,
 * or by arming a drop that the resets hooks look up for a request. The record and the drop
 * settings are shared between the test and the serving, so one mutex guards them.
 */
#include "tests/support/ServiceStandIn.h"

#include "platform/loopback/LoopbackServer.h"
#include "tests/support/TestCertificates.h"

#include <openssl/ssl.h>

#include <chrono>
#include <memory>
#include <utility>

namespace {

ServiceServer::Options serverOptions(ServiceStandIn::Options const& options, TestCertificates const* certificates)
{
  ServiceServer::Options served;
  served.tls = certificates ? certificates->serverContext() : nullptr;
  if (served.tls && options.oldTlsOnly) {
    // Below the default security level, which refuses those versions on either side.
    SSL_CTX_set_security_level(served.tls, 0);
    SSL_CTX_set_min_proto_version(served.tls, TLS1_VERSION);
    SSL_CTX_set_max_proto_version(served.tls, TLS1_1_VERSION);
  }
  served.port = options.port;
  served.servesAtOnce = options.servesAtOnce;
  return served;
}

// How the stand-in's answers that break the serving go out.
class BrokenServing : public ServiceServer::OwnWay
{
public:
  enum class Form { nothing, rawBytes, closingAfter };

  BrokenServing(Form form_, std::string bytes_ = std::string()) : form(form_), bytes(std::move(bytes_)) {}

  // `before` goes out first in both sending forms; rawBytes then puts the given bytes in place of
  // the rendered answer.
  bool send(ServiceServer::Hold& connection, std::string const& before, std::string const& rendered) const override
  {
    if (form != Form::nothing)
      connection.send(before + (form == Form::rawBytes ? bytes : rendered));
    return false;
  }

  // Must agree with send(): the form that sends nothing, not even `before`, is the one that does
  // not answer.
  bool answers() const override { return form != Form::nothing; }

private:
  Form const form;
  std::string const bytes;
};

ServiceServer::Answer brokenServing(ServiceServer::Answer answer, BrokenServing::Form form, std::string bytes = std::string())
{
  // Copies of the answer share this one object, which its const members keep unchanged.
  answer.ownWay = std::make_shared<BrokenServing>(form, std::move(bytes));
  return answer;
}

} // namespace

ServiceStandIn::ServiceStandIn() : ServiceStandIn(Options()) {}

ServiceStandIn::ServiceStandIn(Options options)
  : ServiceStandIn(options, options.tls ? std::make_unique<TestCertificates>(options.certificateHost) : nullptr)
{
}

// The base is initialised before the members, yet its options need the certificates' TLS context.
// So the certificates are made first and come in as a parameter; the base reads both parameters
// before they are moved into the members.
ServiceStandIn::ServiceStandIn(Options options_, std::unique_ptr<TestCertificates> made)
  : ServiceServer(serverOptions(options_, made.get())), options(std::move(options_)), certificates(std::move(made))
{
}

ServiceStandIn::~ServiceStandIn()
{
  // Stopped while the mutex, the record and the drop settings still exist, since the hooks below
  // use them for requests being served.
  stop();
}

std::string ServiceStandIn::hostAddress() const
{
  return options.certificateHost + ":" + std::to_string(port());
}

std::string ServiceStandIn::caFile() const
{
  return certificates ? certificates->authorityFile() : std::string();
}

ServiceStandIn::Answer ServiceStandIn::NoAnswer()
{
  return brokenServing(Answer(), BrokenServing::Form::nothing);
}

ServiceStandIn::Answer ServiceStandIn::RawBytes(std::string bytes)
{
  return brokenServing(Answer(), BrokenServing::Form::rawBytes, std::move(bytes));
}

ServiceStandIn::Answer ServiceStandIn::ClosingAfter(Answer answer)
{
  return brokenServing(std::move(answer), BrokenServing::Form::closingAfter);
}

void ServiceStandIn::dropNextBeforeBody()
{
  std::lock_guard<std::mutex> guard(lock);
  dropBeforeBody = true;
}

void ServiceStandIn::dropAnswersWhen(std::function<bool(Request const&)> drop)
{
  // The condition stays in force until another replaces it; an empty function ends the dropping.
  std::lock_guard<std::mutex> guard(lock);
  dropAnswer = std::move(drop);
}

std::vector<ServiceStandIn::Request> ServiceStandIn::requests() const
{
  std::lock_guard<std::mutex> guard(lock);
  return recorded;
}

std::vector<ServiceStandIn::Request> ServiceStandIn::requestsFor(std::string const& function) const
{
  std::vector<Request> found;
  // requests() takes the lock and returns a copy, so the search runs without holding it.
  for (Request const& each : requests())
    if (each.param("function") == function)
      found.push_back(each);
  return found;
}

size_t ServiceStandIn::requestCount() const
{
  std::lock_guard<std::mutex> guard(lock);
  return recorded.size();
}

int ServiceStandIn::connectionCount() const
{
  return listener().connectionCount();
}

bool ServiceStandIn::waitForClosedConnections(int count) const
{
  return listener().waitForClosed(count, std::chrono::seconds(10));
}

void ServiceStandIn::clearRequests()
{
  // Forgets the record only; a drop that is armed stays armed.
  std::lock_guard<std::mutex> guard(lock);
  recorded.clear();
}

void ServiceStandIn::received(Request const& request)
{
  // Without recording, requests(), requestsFor() and requestCount() find nothing, whatever was
  // served.
  if (!options.recordRequests)
    return;
  std::lock_guard<std::mutex> guard(lock);
  recorded.push_back(request);
}

bool ServiceStandIn::resetsBeforeBody(Request const&)
{
  std::lock_guard<std::mutex> guard(lock);
  // Read and cleared under one lock, so that a single request takes the drop even when several
  // arrive together. Arming it twice before a request still drops just one.
  bool const drop = dropBeforeBody;
  dropBeforeBody = false;
  return drop;
}

bool ServiceStandIn::resetsBeforeAnswer(Request const& request)
{
  // Copied under the lock but called outside it, so the condition may itself call requests() or
  // requestCount(), which would otherwise deadlock on the same mutex.
  std::function<bool(Request const&)> drop;
  {
    std::lock_guard<std::mutex> guard(lock);
    drop = dropAnswer;
  }
  return drop && drop(request);
}
