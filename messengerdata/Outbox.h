#pragma once
// The member's queue of outgoing work: every request and mail for the hosted service waits in
// the "Outbox" folder of the member's message file system as a persistent message until the
// outbox's worker task has carried it out. Requests (RequestMessage) are performed on the
// worker; every other message is mailed to the post office (Veskmail). Handled messages are
// deleted, or filed as the member's "SaveSent" option says. The outbox also sends the member's
// and buddies' status changes, and queues its watcher messages again at each session start of
// the dispatcher.
//
// Nothing is lost and nothing is sent twice:
// - a message is stamped and linked into the outbox in one commit before the worker is woken;
// - a message's turn takes the message's write lock first, then lets it go while the service is
//   waited for, and stores the outcome (its send status; "200 OK" for a performed request) once
//   the work is done, so a process killed meanwhile repeats at most the message under way, and
//   another process of the member that drains the same outbox skips what this one handled; a
//   handled message leaves the outbox right after its turn;
// - the work of a message goes to the service with the message's idempotency key (its outbox
//   name and a random part, stamped when it was queued and again with every answer of the post
//   office recorded on a mail), so that a service that acted and lost its answer can tell the
//   repeat from new work;
// - a failure that says nothing about the message (no or a dropped connection, a time-out,
//   "503 Service Unavailable") leaves it waiting, unmarked, and the pass is made again after the
//   retry wait; only an answer about the message ends it;
// - at start-up the waiting work of an earlier run is sent (a request's "NotifyTarget" cleared:
//   its windows are gone); only refresh messages are dropped, and the messages that a library's
//   start step (AddStartRemoval) names, requests whose only purpose was to answer a window;
// - destroying the outbox stops the worker between two messages.
#include "messengerdata/BuddyStatus.h"
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "session/VeskserverCommThread.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

class Message;
class PTime;
class RefreshMessage;
class SmartManager;
class SmartObject;
class SmartVFS;

class Outbox : public VeskserverCommThread
{
public:
  enum SaveSent : uint8_t
  {
    kSaveInSentMessages = 0,
    kSaveInRecipientsFolder = 1,
    kDontSave = 2
  };

  static char const* const kOutbox;
  static char const* const kSaveSent;
  static char const* const kSaveAutomaticaly;
  static char const* const kAfterReply;
  // The value of a queued message that holds its idempotency key.
  static char const* const kIdempotencyKey;
  static char const kSeparator = ',';

  // The singleton. InitializePrimary makes it and starts its worker when there is none (a second
  // call does nothing); Destroy stops the worker and deletes it.
  static void InitializePrimary(SmartManager& db, char const* member, char const* password);
  static Outbox& Get();
  static bool IsInstantiated();
  static void Destroy();

  ~Outbox() override;

  SmartVFS& getVFS() { return *vfs; }
  // The items object of the outbox folder.
  xcptref<SmartObject> getOutboxRef();
  // The items object of a folder, or null when there is no such folder.
  xcptref<SmartObject> getItemsOf(char const* folder);
  // The same, write-locked for the calling transaction before anything in it is read: every
  // transaction that changes a folder takes it first, so a task queueing and the worker filing
  // never wait for each other; the worker's transactions lock nothing outside the folders after
  // it, since a task queueing may hold anything of its own. Throws when the folder is missing.
  xcptref<SmartObject> lockItemsOf(char const* folder);
  // Makes the six standard folders; existing ones stay as they are.
  void validateVFS();

  // Stamps "DateTimeSent", links the message into the outbox under its unique fourteen-digit
  // local time name and wakes the worker; the name, or empty when a refresh message was dropped
  // as the duplicate of one waiting. A name is given once in the process: a cancellation by name
  // never reaches a later message.
  XString saveMessageToOutbox(xcptref<Message> message);
  // Asks the worker for a send pass.
  void queueMessages();

  // A cancelled message is never performed or sent, and once cancelMessage has returned no
  // result callback for it runs.
  void cancelMessage(char const* name);
  void cancelMessages(XStringList const& names);
  bool executeCallbackIfNotCanceled(xcptref<SmartObject> message, CallBack& callback);
  // Whether the worker is carrying out the message of that name now. A request under way holds
  // its message's lock while the service is waited for: readers of the outbox pass it over.
  bool isUnderWay(char const* name);

  void addFolderAddedCB(void* object, CallBack::Method fn);
  // Run on the queueing thread once a message is queued (not for a refresh dropped as a
  // duplicate), with its outbox name (XString const*) as argument.
  void addMessageAddedCB(void* object, CallBack::Method fn);
  void addMessageRemovedCB(void* object, CallBack::Method fn);
  // The handler's argument is 1 when every visible message of the pass was delivered, else 0.
  void addMessageSentCB(void* object, CallBack::Method fn, void const* argument);
  // Run, with no argument, after a pass that carried out requests (or dropped them as failed or
  // cancelled), once their outcome is stored: the handler reads a request's send status as the
  // pass left it.
  void addRequestsDoneCB(void* object, CallBack::Method fn);
  // Run on the worker after a pass, once for each request of it that the service refused (an
  // answer about the request, not a failure to reach the service), with the refusal's text (an
  // XString const* valid while the handler runs): the one road on which every refused change
  // that no window waits for comes back.
  void addRequestRefusedCB(void* object, CallBack::Method fn);
  void removeCallbacksFor(void* object);

  // Delivery folders and options.
  SaveSent getSaveSentMsgOption();
  bool getSaveAutoOption();
  XString getRecipientFrom(xcptref<Message> message, bool replaceAliases);
  static bool IsVisibleOutboxMessage(xcptref<Message> message);
  // A start step: whether a message left from an earlier run is removed without being carried out.
  using StartRemoval = bool (*)(xcptref<SmartObject> const& message);
  // Registered once by a library as it loads, before its messages can be queued.
  static void AddStartRemoval(StartRemoval removal);
  // Whether a failure says nothing about the message that met it (the service was not reached,
  // the connection dropped or timed out, the service was too busy): the worker keeps such a
  // message waiting for the next pass.
  static bool IsTransientFailure(XException const& error);
  void moveToSentFolder(xcptref<Message> message, xcptref<SmartObject> outbox);
  void moveToRecipientsFolder(xcptref<Message> message);
  void moveToRecipientsFolder(xcptref<Message> message, char const* folder);
  bool moveToSendersFolder(xcptref<Message> message, char const* folder);

  // Status changes: written now, sent by the worker (one request per name, the latest values).
  void setBuddyStatus(BuddyStatus::Status status, char const* description, PTime* eta);
  void setBuddyStatus(char const* names, BuddyStatus::Status status, char const* description,
                      PTime* eta);
  void sendBuddyStatus(char const* name, xcptref<SmartObject> status, void const*);
  // Watcher messages: queued now and again at every session start of the dispatcher.
  bool saveWatcherMessageToOutbox(xcptref<Message> message);
  void sendWatcherMessages(void const*);
  unsigned long removeWatcherMessagesOfType(char const* type);

  // The worker.
  void listen();
  void sendQueuedMail();
  bool responseFromServer(XString& answer, xcptref<Message> message);
  // Files or deletes the handled messages of those names as option says.
  void handleSentMessages(XStringList& names, SaveSent option);

protected:
  Outbox(SmartManager& db, char const* member, char const* password);

  static void Initiate(void* outbox);
  bool isThereSomethingToDo();
  // Drops the refresh messages of an earlier run, those queued up to the name given, and those a
  // start step names; waiting requests stay, their "NotifyTarget" cleared. A slice of messages
  // per commit; the number dropped.
  unsigned long removeStaleRefreshMessages(char const* lastOfEarlierRun);
  // The worker's first step, before any pass: removeStaleRefreshMessages up to earlierRunsLast,
  // tried again after the retry wait until it has gone through or the worker ends.
  void cleanUpEarlierRun();
  // The name of the last message in the outbox, empty when there is none.
  XString lastQueuedName();

private:
  // Sends the pending statuses one by one.
  void sendPendingStatuses();
  // Whether the name was cancelled.
  bool isCancelled(char const* name);
  XString memberName() const;
  // Files one handled message, unless the outbox holds another one (or none) under its name now.
  void fileHandledMessage(xcptref<SmartObject> const& outbox, char const* name,
                          xcptref<SmartObject> const& handled, SaveSent option);
  // The same; an error is recorded on the message, which stays to be filed again. The name is
  // no longer cancelled once filed.
  void fileHandled(xcptref<SmartObject> const& outbox, char const* name,
                   xcptref<SmartObject> const& handled, SaveSent option);
  // Stamps a new key, the outbox name and a random part: the next sending of the message is new
  // work, not a repeat of one whose answer was lost.
  static void renewIdempotencyKey(xcptref<Message> const& message, char const* name);
  // Links message under folder/name, or under a free name when that is taken; whether it took.
  bool fileInto(char const* folder, char const* name, xcptref<Message> const& message);
  // folder~name, or folder~name_n with the first free n (vfsLock held).
  XString freeItemPath(char const* folder, char const* name);
  // Copies the item at source into folder under a free name; throws when it does not take it.
  void copyInto(char const* source, char const* folder, char const* name);
  // The loop's reaction to an error that escaped a pass.
  void recover(XException const& error);
  // A changed name or password: a reconnect, and mail refused for the old login is sent again.
  void identityChanged(void const* memberName);
  // Forgets the cancelled names of messages that are no longer in the outbox.
  void forgetHandledCancellations();
  // Tells the member, at the worker's end, how many of his requests and mails wait for the next
  // start.
  void tellWhatWaits();
  XString identity() const;

  // Marks a message as under way for the length of its work.
  class UnderWay
  {
  public:
    UnderWay(Outbox& outbox, xcptref<Message> const& message, char const* name);
    ~UnderWay();
    UnderWay(UnderWay const&) = delete;
    UnderWay& operator=(UnderWay const&) = delete;

  private:
    Outbox& outbox;
  };
  CallBacks folderAddedCBs;
  std::atomic<bool> mailQueued{false};
  CallBacks messageAddedCBs;
  CallBacks messageRemovedCBs;
  CallBacks messageSentCBs;
  CallBacks requestsDoneCBs;
  CallBacks requestRefusedCBs;
  std::set<std::string> cancelledNames;
  std::recursive_mutex cancelLock;
  // The last name saveMessageToOutbox gave; the next one sorts after it.
  XString lastGivenName;
  std::mutex namingLock;
  // The names of the refresh messages this run queued, those filed since among them until a
  // refresh is queued again: the duplicate of a refresh is looked for among them alone, not
  // over a long outbox of requests. The start drops the earlier run's.
  std::set<std::string> queuedRefreshes;
  std::mutex refreshesLock;
  // Whether a refresh message this run queued, not under way, is a duplicate of that one.
  bool hasWaitingDuplicateOf(xcptref<SmartObject> const& outbox, xcptref<RefreshMessage> const& refresh);
  xcptref<SmartObject> underWayMessage;
  std::string underWayName;
  std::mutex underWayLock;
  // Status objects waiting to be sent, by name, each with the count of its changes so far: an
  // entry changed while it is being sent stays for the next turn.
  struct PendingStatus
  {
    xcptref<SmartObject> status;
    uint64_t change = 0;
  };
  std::map<std::string, PendingStatus> pendingStatuses;
  uint64_t statusChanges = 0;
  std::mutex pendingStatusLock;
  SmartVFS* vfs = nullptr;
  // The file system serves one task at a time.
  std::recursive_mutex vfsLock;
  xcptref<SmartObject> watcherMessages;
  std::recursive_mutex watcherLock;
  // The last message queued before this run, read as the outbox starts: the messages queued
  // later are this run's, whatever the start's clean-up meets.
  XString earlierRunsLast;
  // The member's name and password with which a mail was last refused as invalid login.
  XString refusedIdentity;

  static Outbox* Mprimary;
  static std::mutex MprimaryLock;
};
