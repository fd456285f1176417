#pragma once
// A stand-in for a mail provider's SMTP or POP3 server, for tests: it listens on 127.0.0.1, speaks
// its protocol (STARTTLS or STLS on a test certificate, or TLS from the first byte; AUTH PLAIN and
// AUTH LOGIN; USER and PASS; message data refused, as by strict servers, for a line over 1,000
// bytes) and records every session, so that a test can assert what the client sent. In place of
// the protocol it can send scripted replies, to show the client a broken or hostile server.
//
//   MailStandIn smtp;                                    // SMTP with STARTTLS, user "jo@example.com"
//   SSLswitch::MtrustedCertificates = smtp.caFile();
//   PMail mail("localhost", std::to_string(smtp.port()).c_str());
//   ... mail.sendSmtp() ...
//   EXPECT_EQ(smtp.sessions().at(0).messages.at(0).recipients.at(0), "ann@example.com");
#include <memory>
#include <string>
#include <vector>

class MailStandIn
{
public:
  enum class Protocol { smtp, pop3 };

  struct Options
  {
    Protocol protocol = Protocol::smtp;
    // STARTTLS in the EHLO reply, STLS accepted.
    bool offerTls = true;
    // TLS from the first byte.
    bool implicitTls = false;
    // SMTP: EHLO is answered; without, it is refused as by a server without extensions.
    bool extensions = true;
    // The host name the test certificate is made out to.
    std::string certificateHost = "localhost";
    std::string user = "jo@example.com";
    std::string password = "open sesame";
    // Replies sent in place of the protocol's: the first on connection, then one after each line
    // received. A "\x1f" splits a reply into pieces written a moment apart. After the last reply
    // the connection is closed, or, with holdAfterScript, held open and silent until the client
    // goes.
    std::vector<std::string> script;
    bool holdAfterScript = false;
  };

  struct Message
  {
    std::string from;                    // the envelope sender, without "<>"
    std::vector<std::string> recipients; // the envelope recipients, without "<>"
    std::string data;                    // as delivered: line ends as sent, transparency dots removed
  };

  struct Session
  {
    int number = 0;                    // from 1, in the order of connection
    std::vector<std::string> commands; // every line received outside message data, without line end
    bool secure = false;               // TLS was on at the end
    std::string loggedInUser;          // the user of the successful login; empty without one
    bool loginWasSecure = false;       // that login came over TLS
    std::vector<Message> messages;     // SMTP: the messages accepted
  };

  MailStandIn();
  explicit MailStandIn(Options options);
  // Stops listening and closes every connection.
  ~MailStandIn();
  MailStandIn(MailStandIn const&) = delete;
  MailStandIn& operator=(MailStandIn const&) = delete;

  unsigned short port() const;
  // The PEM file of the test authority that signed the certificate.
  std::string caFile() const;

  // Every session so far, running ones included, in the order of connection.
  std::vector<Session> sessions() const;
  // Waits (a few seconds at most) until count sessions have ended; false when they have not.
  bool waitForEndedSessions(int count) const;

private:
  struct State;
  std::unique_ptr<State> state;
};
