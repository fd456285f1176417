#pragma once
// The demonstration service's post office: the service's post office on the service's own
// port, over a database of its own held by a private Marlobase2 in a new 0700 folder that goes
// with the post office. Its members are the demonstration member and his two buddies:
// - "ann" (Available) and "ben" (Away) are the member's buddies ("retrieveBuddyUpdate" answers
//   the update of the member's buddy list; announceBuddies queues a buddy-list update for him,
//   as the service does at each start);
// - two messages from "ann", the first a welcome, are queued for the member when his messenger
//   first asks for his buddy requests ("checkRequests"): the program's dispatcher hands a mail
//   over only to a messenger that is there, and drops one that comes before it;
// - "checkRequests" answers the one buddy request of "lee" until it is answered;
// - the request editor ("requestEditor", opened in the browser) offers lee's request with the
//   links Accept and Refuse ("answerBuddyRequest"); accepted, lee joins the member's buddies; either
//   way the member's messenger is sent a buddy-list update and a request-count update;
// - a mail to "ann" is answered by a reply from her to its sender, and a chat with her by a line of
//   hers for each line (and for the chat's start) of the member's;
// - the other pages the messenger opens in the browser ("accountOptions", "contactEditor",
//   "emailManager", "requestContactPermission", "sendMessage") are short pages saying what each is.
// Sign-in, held waits, retrieval, deletion, "putMessage" and "updateBuddyStatus" are the
// post office's own (services/). Each request that changes what saveState keeps notes the
// post office as the part it changed (DemoStateFile::NoteChanged).
#include "services/http/ServiceServer.h"
#include "services/postoffice/PostOfficeServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PrivateStorageServer;
class SmartManager;

class DemoPostOffice
{
public:
  static char const* const kWelcomeSubject;

  // Starts the storage server program and answers on service, which its owner ends before the
  // post office; member is the demonstration member, whose password passwordCheck judges. Throws
  // std::runtime_error when the server does not start.
  DemoPostOffice(ServiceServer& service, std::string const& storageServer, std::string const& member,
                 std::function<bool(std::string const& member, std::string const& password)> passwordCheck);
  // Ends the storage server and removes its folder.
  ~DemoPostOffice();
  DemoPostOffice(DemoPostOffice const&) = delete;
  DemoPostOffice& operator=(DemoPostOffice const&) = delete;

  // The answer to a "/cgistub" request that the service does not answer itself.
  ServiceServer::Answer answer(ServiceServer::Request const& request);
  // Answers a function asked on the member's session (the dispatcher's "/dispatcher" page) with
  // handler, as the service's other experts do through the post office.
  void on(std::string const& function, ServiceServer::Handler handler);
  // The post office's own answer to a request whose function a handler of on() took over.
  ServiceServer::Answer builtInAnswer(ServiceServer::Request const& request);
  // Runs work on the post office's database, alone and in one transaction.
  void change(std::function<void(SmartManager& db)> const& work);
  // The members whose In/Out board lists member: he himself and his buddies.
  std::vector<std::string> boardsOf(std::string const& member) const;
  // Queues a message's export for member, as a "putMessage" to him would.
  void queue(std::string const& member, std::string const& exportText);
  // While the service carries out its kept requests again at its start, nothing is queued for
  // the member: his queue is replaced by the kept one afterwards (replaceQueue).
  void setReplaying(bool replaying);
  // Whether it does now: a centre then makes none of the member's announcements.
  bool replaying() const;
  // Queues a buddy-list update for the member: his messenger fetches his buddies.
  void announceBuddies();
  // The messages waiting for the member, as an export of his queue, and the queue replaced by
  // such an export's messages or by messages' exports.
  std::string exportQueue();
  void replaceQueue(std::string const& exportText);
  void replaceQueue(std::vector<std::string> const& messages);
  // The changes of the member's queue since they were last taken, in their order.
  std::vector<PostOfficeServer::QueueChange> takeQueueChanges();
  // What the member's requests changed here, but his queue, which is kept apart (whether Ann
  // has welcomed him, lee's request and its answer, the statuses, the other members' queues) as
  // one text, and the post office given such a text's state; restoreState throws
  // std::invalid_argument for a text it did not make.
  std::string saveState();
  void restoreState(std::string const& saved);
  // Whether the session is the member's current one.
  bool isMembersSession(std::string const& session) const;
  // The storage server of its database.
  PrivateStorageServer const& storage() const;

private:
  struct State;
  std::unique_ptr<State> state;
};
