#pragma once
// A stand-in for the hosted service, for tests: the service's HTTP serving (ServiceServer) that
// also records every request, so that a test can assert what the client sent, speaks TLS with a
// test certificate made for it when asked, and breaks connections when a test asks it to.
//
//   ServiceStandIn service;
//   service.on("DadavediVurara", "getTasks", [](ServiceStandIn::Request const& request) {
//     return ServiceStandIn::Answer::text("200 OK~~12~~Smith~~");
//   });
//   ServerComm::OverrideRemoteServerPort(service.address().c_str());
//   ... the client's request ...
//   EXPECT_EQ(service.requests().at(0).param("login"), "jo smith");
#include "services/http/ServiceServer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TestCertificates;

class ServiceStandIn : public ServiceServer
{
public:
  struct Options
  {
    bool tls = false;
    // With tls: TLS 1.0 and 1.1 alone, as an old server speaks, in place of 1.2 and later.
    bool oldTlsOnly = false;
    // The host name the test certificate is made out to.
    std::string certificateHost = "localhost";
    // The port to listen on; 0: a free one.
    unsigned short port = 0;
    // Keeps every request for requests().
    bool recordRequests = true;
    // Serves from the start; false: connections wait until open().
    bool servesAtOnce = true;
  };

  ServiceStandIn();
  explicit ServiceStandIn(Options options);
  ~ServiceStandIn() override;

  // "<certificate host>:port", the name TLS clients must ask for.
  std::string hostAddress() const;
  // The PEM file of the test authority that signed the certificate (empty without TLS).
  std::string caFile() const;

  // Answers that break the serving, carried out as any other: none at all (the connection closes
  // before it; the repeat of its key gets a plain "200 OK"), bytes sent in place of an answer (the
  // connection then closes), and the answer after which the connection closes while it still
  // announces keep-alive.
  static Answer NoAnswer();
  static Answer RawBytes(std::string bytes);
  static Answer ClosingAfter(Answer answer);

  // Faults for the next request that arrives.
  // Resets the connection as soon as the request header has come, before its body is read.
  void dropNextBeforeBody();
  // From now on, every request for which drop holds is carried out (its answer kept for its
  // key), then its connection is reset before the answer: the client never learns the outcome.
  // A null function ends the fault.
  void dropAnswersWhen(std::function<bool(Request const&)> drop);

  // Every request so far, in the order of arrival (CONNECT requests included).
  std::vector<Request> requests() const;
  // The requests of that function, in order.
  std::vector<Request> requestsFor(std::string const& function) const;
  size_t requestCount() const;
  int connectionCount() const;
  // Waits (a few seconds at most) until count connections have ended; false when they have not.
  bool waitForClosedConnections(int count) const;
  void clearRequests();

protected:
  void received(Request const& request) override;
  bool resetsBeforeBody(Request const& request) override;
  bool resetsBeforeAnswer(Request const& request) override;

private:
  ServiceStandIn(Options options, std::unique_ptr<TestCertificates> made);

  Options const options;
  std::unique_ptr<TestCertificates> const certificates;
  mutable std::mutex lock;
  std::vector<Request> recorded;
  bool dropBeforeBody = false;
  std::function<bool(Request const&)> dropAnswer;
};
