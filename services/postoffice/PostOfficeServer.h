#pragma once
// The hosted service's post office on a ServiceServer: it answers the post-office functions the
// way the service does, over a database of its own (a Marlobase2 its owner starts) that holds
// the queued messages.
//
//   members      addMember(name, password); a wrong name or password at a session start or a
//                "putMessage" is answered "Invalid Login Information".
//   sessions     one per member. "listenForMessages" answers "200 OK SessionID=id" (a new one
//                that cannot be guessed, ServiceServer::NewSessionID), or "203
//                Already connected" while the member has one; "forceMessagesHere" takes the
//                session over: the old session's held wait is answered "301 Moved Permanently".
//                Session functions with an identifier that is not the member's current one are
//                answered "Session has already been closed".
//   the wait     "waitForMessages" is answered at once when messages are queued, else held open
//                with a blank every ping interval until a message arrives or the session moves;
//                every answer comes after a line feed.
//   queues       "putMessage" (a PUT of a message's export, from the member "login" or "entity"
//                with its "password", to the members of "to", separated by commas) queues the
//                message for each recipient under a name that sorts in arrival order,
//                YYYYMMDDhhmmss_nnnnnn, and wakes their waits; a message to oneself wakes one's
//                own wait. "retrieveMessages" answers the export of a branch whose children are
//                the queued messages; "deleteMessages" drops those named up to "lastRetrieved".
//   statuses     "updateBuddyStatus" (on "/serverComm", expert "PostOffice", from the member "login"
//                with its "password") answers "200 OK"; an owner keeps the "Status" and
//                "Description" of "buddy", or of the member himself without one.
//
// Its owner adds handlers for other functions, or in place of these, with on(function, handler);
// the service answers the repeat of a request's "Idempotency-Key" with the first answer before
// the post office sees it (a repeat is never acted on).
#include "services/http/ServiceServer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PostOfficeServer
{
public:
  struct Options
  {
    // Blanks go to a held wait this often, as the hosted service sends them; zero sends none.
    std::chrono::milliseconds pingInterval{std::chrono::seconds(60)};
    // The arrival time of a message as YYYYMMDDhhmmss; by default the local time.
    std::function<std::string()> clock;
    // Judges a member's password in place of the one given to addMember.
    std::function<bool(std::string const& member, std::string const& password)> passwordCheck;
  };

  // Connects to the database of that configuration file and answers on the service, which its
  // owner ends before the post office; its "/cgistub" handler is the post office's until the
  // owner puts one of its own there that passes the post office's requests on to answer().
  PostOfficeServer(std::string const& databaseConfig, ServiceServer& service, Options options);
  // Answers the held waits and stops serving.
  ~PostOfficeServer();
  PostOfficeServer(PostOfficeServer const&) = delete;
  PostOfficeServer& operator=(PostOfficeServer const&) = delete;

  ServiceServer& service();

  void addMember(std::string const& name, std::string const& password);
  // Queues a message's export for the member as "putMessage" does; the name it is queued under.
  std::string queue(std::string const& member, std::string const& exportText);
  // Replaces the member's queue by the messages of an export of one (exportQueue's answer; empty:
  // none), or by these messages' exports, queued again in their order.
  void replaceQueue(std::string const& member, std::string const& exportText);
  void replaceQueue(std::string const& member, std::vector<std::string> const& messages);
  // The names queued for the member, in order.
  std::vector<std::string> queued(std::string const& member) const;
  // What "retrieveMessages" answers for the member.
  std::string exportQueue(std::string const& member);

  // A change of a member's queue, as an owner that keeps the queue follows it change by change:
  // the queue emptied, a message queued (its name and export), or the messages deleted whose
  // names sort up to a name.
  struct QueueChange
  {
    enum Kind
    {
      kEmptied,
      kQueued,
      kDeletedThrough
    } kind;
    std::string name;
    std::string message;
  };
  // From now on the member's queue notes its changes; takeQueueChanges gives those noted since
  // the last take, in their order.
  void noteQueueChanges(std::string const& member);
  std::vector<QueueChange> takeQueueChanges(std::string const& member);
  // The member's session identifier; empty when there is none.
  std::string sessionOf(std::string const& member) const;
  // Ends the member's session as the service does when it drops one.
  void closeSession(std::string const& member);
  // The waits held open at this moment.
  int heldWaits() const;
  // Waits (a few seconds at most) until that many waits are held; false when they are not.
  bool waitForHeldWaits(int count) const;
  // Whether held waits get their blanks, and how many they got so far.
  void setPinging(bool on);
  int pingsSent() const;

  // Answers the post-office function (of any page) in place of the built-in answer.
  void on(std::string const& function, ServiceServer::Handler handler);
  // The answer to a request of the post office: through the handlers given to on,
  // else the built-in one.
  ServiceServer::Answer answer(ServiceServer::Request const& request);
  // The built-in answer alone, for a handler that adds to what the post office does.
  ServiceServer::Answer builtInAnswer(ServiceServer::Request const& request);

private:
  struct State;
  std::unique_ptr<State> state;
};
