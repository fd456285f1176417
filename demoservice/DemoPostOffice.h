#pragma once
// The demonstration service's post office: the post-office stand-in on the service stand-in's own
// port, over a database of its own held by a private Marlobase2 in a new 0700 folder that goes
// with the post office. Its members are the demonstration member and his two buddies:
// - "ann" (Available) and "ben" (Away) are the member's buddies ("retrieveBuddyUpdate" answers
//   the update of the member's buddy list; a buddy-list update is queued for him at the start);
// - two messages from "ann", the first a welcome, are queued for the member when his messenger
//   first asks for his buddy requests ("checkRequests"): the program's dispatcher hands a mail
//   over only to a messenger that is there, and drops one that comes before it;
// - "checkRequests" answers the one buddy request of "lee" until it is answered;
// - the request editor ("requestEditor", opened in the browser) offers lee's request with the
//   links Accept and Refuse ("answerBuddyRequest"); accepted, lee joins the member's buddies; either
//   way the member's messenger is sent a buddy-list update and a request-count update;
// - a mail to "ann" is answered by a reply from her to its sender, and a chat with her by a line of
//   hers for each line (and for the chat's start) of the member's;
// - the member's profile page ("accountOptions") is a short page of the demonstration post office.
// Sign-in, held waits, retrieval, deletion, "putMessage" and "updateBuddyStatus" are the
// stand-in's own.
#include "tests/support/ServiceStandIn.h"

#include <memory>
#include <string>

class DemoPostOffice
{
public:
  static char const* const kWelcomeSubject;

  // Starts the storage server program and answers on service, which its owner ends before the
  // post office; member and password are the demonstration member's. Throws std::runtime_error
  // when the server does not start.
  DemoPostOffice(ServiceStandIn& service, std::string const& storageServer, std::string const& member,
                 std::string const& password);
  // Ends the storage server and removes its folder.
  ~DemoPostOffice();
  DemoPostOffice(DemoPostOffice const&) = delete;
  DemoPostOffice& operator=(DemoPostOffice const&) = delete;

  // The answer to a "/cgistub" request that the service does not answer itself.
  ServiceStandIn::Answer answer(ServiceStandIn::Request const& request);
  // Answers a function asked on the member's session (the dispatcher's "/dispatcher" page) with
  // handler, as the service's other experts do through the post office.
  void on(std::string const& function, ServiceStandIn::Handler handler);
  // Queues a message's export for member, as a "putMessage" to him would.
  void queue(std::string const& member, std::string const& exportText);
  // A changed password of the demonstration member holds at the post office too.
  void setPassword(std::string const& password);
  // The folder of the database.
  std::string const& folder() const;

private:
  struct State;
  std::unique_ptr<State> state;
};
