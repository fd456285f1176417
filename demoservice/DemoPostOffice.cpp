/*
 * Runs the demonstration's post office: a PostOfficeServer on a private storage database, with
 * handlers laid over it that play the part of the buddies. Requests enter through answer(); the
 * functions registered in the constructor lead to State's methods, which read or change the
 * database through their own connection and queue exported messages. requestLock guards the two
 * flags of the buddy request and dbLock the connection; the two are never held together. After
 * construction, each use of the connection takes dbLock and calls attach() first.
 */
#include "demoservice/DemoPostOffice.h"

#include "demoservice/DemoStateFile.h"
#include "demoservice/PrivateStorageServer.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/BuddyUpdate.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/Entities.h"
#include "profiles/ProfilerRoot.h"
#include "session/Message.h"
#include "services/postoffice/PostOfficeServer.h"
#include "services/StateText.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

char const* const DemoPostOffice::kWelcomeSubject = "Welcome to the Vesk Messenger";

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;

// The format of the post office's kept state.
char const kStateFormat[] = "post office 1";

char const kAnn[] = "ann";
char const kBen[] = "ben";
// The colleague whose buddy request waits for the member.
char const kLee[] = "lee";

struct DemoBuddy
{
  char const* name;
  char const* firstName;
  char const* lastName;
  BuddyStatus::Status status;
};

constexpr DemoBuddy kBuddies[] = {
  {kAnn, "Ann", "Archer", BuddyStatus::kOnline},
  {kBen, "Ben", "Baker", BuddyStatus::kNotConnected},
};
// Kept out of kBuddies because this one gets a profile and a presence record at the start, but
// joins the member's list only when the request is accepted.
constexpr DemoBuddy kRequester = {kLee, "Lee", "Lund", BuddyStatus::kOnline};

struct DemoMessage
{
  char const* subject;
  char const* body;
};

// Not constexpr like the tables around it, since kWelcomeSubject is a const pointer that a
// constant expression cannot read.
DemoMessage const kMessagesFromAnn[] = {
  {DemoPostOffice::kWelcomeSubject,
   "Hello, and welcome! This is the demonstration post office: Ann and Ben are your buddies, "
   "one buddy request waits for you, and Ann answers every message you send her."},
  {"Lunch on Friday?", "Shall we meet for lunch on Friday at noon?"},
};

Answer page(char const* title, std::string const& body)
{
  return Answer::text(std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
                      "</title></head>\n<body style=\"font-family: sans-serif; margin: 2em\"><h1>" + title +
                      "</h1>\n" + body + "</body></html>\n");
}

struct PostOfficePage
{
  char const* function;
  char const* title;
  char const* text;
};
constexpr PostOfficePage kPostOfficePages[] = {
  {"accountOptions", "Member Profile",
   "The member's profile at the demonstration post office: the member \"demo\", with the buddies Ann Archer and "
   "Ben Baker."},
  {"contactEditor", "Messenger Contacts",
   "The people who may send the member messages: his buddies Ann Archer and Ben Baker."},
  {"emailManager", "E-mail Integration",
   "E-mail integration forwards the member's messages to an e-mail address; the demonstration post office forwards "
   "none."},
  {"requestContactPermission", "Contact Permission",
   "A request to a member who does not take messages from everyone; at the demonstration post office everyone takes "
   "the member's messages."},
  {"sendMessage", "Send Message",
   "A message sent through the post office's web page; the demonstration post office delivers the messenger's "
   "messages directly."},
};

// Ann's line in a chat the member started or goes on with.
std::string annsChatLine(Message::MessageType type, std::string const& line)
{
  // The opening of a chat gets a greeting whatever its text; a later line is quoted back.
  if (type == Message::kChatStart)
    return "Hello, Ann here. What can I do for you?";
  return "You wrote: \"" + line + "\". I'll look into it right away.";
}

bool startsWith(std::string const& text, char const* start)
{
  return text.rfind(start, 0) == 0;
}
} // namespace

struct DemoPostOffice::State
{
  std::string member;
  PrivateStorageServer storage;
  // The post office's data seen from the demo: profiles, the member's buddy list, messages made.
  std::mutex dbLock;
  // A second connection to the database that postOffice also works on, both opened by storage's
  // configuration path.
  SmartManager db;
  std::unique_ptr<PostOfficeServer> postOffice;
  // Ann's messages wait until the member's messenger first asks for its buddy requests: the
  // dispatcher hands a message over only once the messenger is there to take it.
  std::mutex requestLock;
  bool welcomed = false;
  bool requestPending = true;
  // While the service carries its kept requests out again, the member's queue is to be replaced
  // by the kept one: nothing is queued for him meanwhile.
  std::atomic<bool> replaying{false};

  State(std::string const& program, std::string const& memberName) : member(memberName), storage("the post office's storage server", program)
  {
    SmartManager::Initialize();
    db.connect(storage.configPath().c_str(), false, nullptr);
  }

  void queueFor(std::string const& to, std::string const& exportText)
  {
    // Messages to others still pass during a replay; only the member's own are dropped, because
    // his queue is replaced as a whole afterwards.
    if (!(replaying && to == member))
      postOffice->queue(to, exportText);
  }

  // The profile must be created before its fields are set. A null name leaves its field unset, as
  // for the member himself, of whom only the member name is known here.
  void makeMember(char const* name, char const* first, char const* last)
  {
    xcptref<SmartObject> const directory = modify(xcptref<ProfilerRoot>(ProfilerRoot::Get(db)))->getEntitiesNoFail();
    modify(xcptref<Entities>(directory))->createMember(name);
    SmartPath const entity = ProfilerRoot::GetProfileEntityPath(name);
    if (first)
      db.set(SmartPath(entity, ProfilerRoot::kPersonal, ProfilerRoot::kFirstName), first);
    if (last)
      db.set(SmartPath(entity, ProfilerRoot::kPersonal, ProfilerRoot::kLastName), last);
  }

  // The buddy's profile and presence record, on the member's buddy list when listed.
  void makeBuddy(DemoBuddy const& buddy, bool listed)
  {
    makeMember(buddy.name, buddy.firstName, buddy.lastName);
    // The presence record exists whether or not the buddy is listed, so accepting the request
    // later only needs to add a Buddy that refers to it.
    xcptref<BuddyStatus> const record(BuddyStatus::GetFor(db, buddy.name));
    modify(record)->setStatus(buddy.status);
    if (listed)
      modify(Buddy::GetBuddyList(db, member.c_str()))->addChild(buddy.name, xcptref<Buddy>(new Buddy(record)));
  }

  // The profiles, each buddy's own presence record and the member's buddy list.
  void makeBuddies()
  {
    // One transaction covers all the profiles and the list. No dbLock is taken, because this runs
    // in the constructor before any handler is registered.
    SmartTransaction making(db);
    makeMember(member.c_str(), nullptr, nullptr);
    for (DemoBuddy const& buddy : kBuddies)
      makeBuddy(buddy, true);
    makeBuddy(kRequester, false);
  }

  Answer checkRequests()
  {
    bool welcome;
    bool pending;
    {
      // Testing and setting welcomed in one locked step lets only one of two simultaneous calls
      // send the welcome messages. The lock is given up before exportOf() takes dbLock.
      std::lock_guard<std::mutex> guard(requestLock);
      welcome = !welcomed;
      welcomed = true;
      pending = requestPending;
    }
    DemoStateFile::NoteChanged(DemoStateFile::kPostOffice);
    if (welcome)
      for (DemoMessage const& message : kMessagesFromAnn)
        queueFor(member, exportOf(new Message(), kAnn, member.c_str(), message.subject, message.body));
    return Answer::text(pending ? "1" : "0");
  }

  // The request editor: lee's request with its two answers, or none left.
  Answer requestEditor(Request const& request)
  {
    {
      std::lock_guard<std::mutex> guard(requestLock);
      if (!requestPending)
        return page("Buddy Requests", "<p>No buddy request waits for you.</p>\n");
    }
    // The link ends in "accept=", and the page appends "1" or "0" to it. It carries the session of
    // the asking request, so the click comes back on that session to answerBuddyRequest().
    std::string const answer = "/postOffice?page=session&sessionID=" + request.param("sessionID") +
                               "&function=answerBuddyRequest&expert=PostOffice&from=" + kRequester.name + "&accept=";
    return page("Buddy Requests",
                std::string("<p>") + kRequester.firstName + " " + kRequester.lastName + " (" + kRequester.name +
                  ") asks to add you to the buddy list, and you to add " + kRequester.firstName +
                  " to yours.</p>\n<p><a href=\"" + answer + "1\">Accept</a> &nbsp; <a href=\"" + answer +
                  "0\">Refuse</a></p>\n");
  }

  // Lee's request answered: accepted, he joins the member's buddies; the member's messenger is
  // told of the new list and of the requests that are left.
  Answer answerBuddyRequest(Request const& request)
  {
    if (request.param("from") != kRequester.name)
      return page("Buddy Requests", "<p>There is no such buddy request.</p>\n");
    {
      std::lock_guard<std::mutex> guard(requestLock);
      if (!requestPending)
        return page("Buddy Requests", "<p>This request has been answered already.</p>\n");
      // Cleared in the same locked step as the test, so a second click, or a click on the other
      // link, finds the request already answered and changes nothing.
      requestPending = false;
    }
    DemoStateFile::NoteChanged(DemoStateFile::kPostOffice);
    bool const accepted = request.param("accept") == "1";
    if (accepted) {
      // This block must end before the messages below are made: exportOf() locks dbLock itself,
      // and locking a std::mutex twice on one thread is not allowed. It also means that the buddy
      // is on the list before the member is told to look.
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction adding(db);
      xcptref<BuddyStatus> const record(BuddyStatus::GetFor(db, kRequester.name));
      modify(Buddy::GetBuddyList(db, member.c_str()))->addChild(kRequester.name, xcptref<Buddy>(new Buddy(record)));
    }
    // Sent after a refusal too, when the list is unchanged.
    queueFor(member, exportOf(new BuddyUpdateMessage(), member.c_str(), member.c_str(), "buddies", ""));
    queueFor(member, exportOf(new UpdateBuddyRequestsMessage(), member.c_str(), member.c_str(), "requests", ""));
    return page("Buddy Requests", std::string("<p>You ") + (accepted ? "accepted" : "refused") + " the request of " +
                                    kRequester.firstName + " " + kRequester.lastName + ".</p>\n");
  }

  // The export of a message of that class made here.
  std::string exportOf(Message* made, char const* from, char const* to, char const* subject, char const* body,
                       Message::MessageType type = Message::kStandardMessage)
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    // Takes over the message passed in, so callers hand over a new object and do not delete it.
    xcptref<Message> const message(made);
    {
      xcptref<Message>::WriteAccess const write(message);
      write->setSender(from);
      write->setRecipient(to);
      write->setSubject(subject);
      write->setBody(0, body, "text/plain", nullptr, "7bit");
      write->setMessageType(type);
    }
    XString text;
    message->exportTo(text);
    // The message was made only for its export text. Shattering it after the export keeps the
    // database from gathering one object for each message sent.
    modify(message)->shatter();
    return text.getConst();
  }

  // The board of the member "login" (the service answers each member his own), or of the member
  // whose session asks.
  Answer buddyUpdate(Request const& request)
  {
    std::string const asOfDate = request.param("asOfDate");
    std::string const whose = request.hasParam("login") ? request.param("login") : member;
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    try {
      BuddyUpdate update(db);
      // An empty date is passed on as null, the same as a request that names none.
      update.build(whose.c_str(), asOfDate.empty() ? nullptr : asOfDate.c_str());
      return Answer::text(update.getConst());
    } catch (XException const& error) {
      return Answer::text(std::string("400 Bad Request: ") + error.what());
    }
  }

  // The post office queues the message; a mail to "ann" gets her reply, and a chat with her her line.
  Answer put(Request const& request)
  {
    // The built-in handling does the actual queueing; this handler stands before it under the name
    // "putMessage" and only adds the buddy's reply. An answer not beginning with "200" is returned
    // as it is, so a refused message gets no reply.
    Answer answer = postOffice->builtInAnswer(request);
    if (!startsWith(answer.body, "200"))
      return answer;
    DemoStateFile::NoteChanged(DemoStateFile::kPostOffice);
    if (!sentTo(request, kAnn))
      return answer;
    std::string const sender = request.hasParam("login") ? request.param("login") : request.param("entity");
    std::string subject;
    // Left unset until messageOf() succeeds, so it may be read only after that check.
    Message::MessageType type;
    if (!messageOf(request.body, subject, type))
      return answer;
    if (type == Message::kChatStart || type == Message::kChatLine) {
      // A chat line's text travels as the message's subject, both in what came in and in the
      // reply, whose body stays empty.
      std::string const line = annsChatLine(type, subject);
      queueFor(sender, exportOf(new Message(), kAnn, sender.c_str(), line.c_str(), "", Message::kChatLine));
      return answer;
    }
    // The end or takeover of a chat calls for no reply; without this line it would be answered
    // like a mail.
    if (type == Message::kChatClosed || type == Message::kChatTakenOver)
      return answer;
    // Keeps the prefix from piling up: "Lunch" becomes "Re: Lunch", while "Re: Lunch" stays as it
    // is.
    if (!startsWith(subject, "Re:"))
      subject = "Re: " + subject;
    queueFor(sender, exportOf(new Message(), kAnn, sender.c_str(), subject.c_str(),
                              "Thank you for your message. I'll get back to you soon.\nAnn"));
    return answer;
  }

  static bool sentTo(Request const& request, char const* name)
  {
    // The commas at both ends make every name in the list look alike: "ben, ann" becomes
    // ",ben,ann," and contains ",ann,", while "joann" becomes ",joann," and does not. Spaces are
    // removed wherever they stand.
    std::string const to = "," + request.param("to") + ",";
    std::string spaced;
    for (char c : to)
      if (c != ' ')
        spaced += c;
    return spaced.find(std::string(",") + name + ",") != std::string::npos;
  }

  // The subject and kind of a mail's or chat line's export (a message of the class Message
  // itself); false for any other content.
  bool messageOf(std::string const& exportText, std::string& subject, Message::MessageType& type)
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction reading(db);
    // Importing makes a real object in the database, so it is shattered below whether or not it
    // proves to be a message. Text that yields no object ends here with false.
    xcptref<SmartObject> const imported = db.importFrom(XString(exportText.c_str()), nullptr, nullptr);
    if (!imported)
      return false;
    bool const mail = imported->isOfType(Message::GetType());
    if (mail) {
      // Copied into the caller's string, as the message is gone after the shatter.
      subject = xcptref<Message>(imported)->getSubject().getConst();
      type = xcptref<Message>(imported)->getMessageType();
    }
    modify(imported)->shatter();
    return mail;
  }
};

DemoPostOffice::DemoPostOffice(ServiceServer& service, std::string const& storageServer, std::string const& member,
                               std::function<bool(std::string const&, std::string const&)> passwordCheck)
  : state(std::make_unique<State>(storageServer, member))
{
  // The profiles and the buddy list are in the database before the post office opens on it.
  state->makeBuddies();
  PostOfficeServer::Options options;
  options.passwordCheck = std::move(passwordCheck);
  state->postOffice = std::make_unique<PostOfficeServer>(state->storage.configPath(), service, options);
  PostOfficeServer& postOffice = *state->postOffice;
  // Passwords are the service's to judge: nobody signs in as a buddy.
  postOffice.addMember(member, std::string());
  // The service keeps the member's queue by its changes.
  postOffice.noteQueueChanges(member);
  for (DemoBuddy const& buddy : kBuddies)
    postOffice.addMember(buddy.name, std::string());
  postOffice.addMember(kRequester.name, std::string());
  // The handlers keep a plain pointer to the state, which stays at its place on the heap; none of
  // them may run after this object is destroyed.
  State* const served = state.get();
  postOffice.on("retrieveBuddyUpdate", [served](Request const& request) { return served->buddyUpdate(request); });
  postOffice.on("checkRequests", [served](Request const&) { return served->checkRequests(); });
  postOffice.on("putMessage", [served](Request const& request) { return served->put(request); });
  postOffice.on("requestEditor", [served](Request const& request) { return served->requestEditor(request); });
  postOffice.on("answerBuddyRequest",
                [served](Request const& request) { return served->answerBuddyRequest(request); });
  // The post office's other pages that the messenger opens in the browser.
  for (auto const& [function, title, text] : kPostOfficePages) {
    std::string const body = std::string("<p>") + text + "</p>\n";
    // The title is captured under a new name because it is a structured binding, which a lambda
    // could not portably capture directly before C++20. It points into the constant table, so the
    // pointer stays valid; the body is a local string and is copied.
    postOffice.on(function, [pageTitle = title, body](Request const&) { return page(pageTitle, body); });
  }
}

// The members go in reverse: the post office and this connection leave the database before its
// server ends.
DemoPostOffice::~DemoPostOffice() = default;

ServiceServer::Answer DemoPostOffice::answer(ServiceServer::Request const& request)
{
  return state->postOffice->answer(request);
}

void DemoPostOffice::on(std::string const& function, ServiceServer::Handler handler)
{
  state->postOffice->on(function, std::move(handler));
}

ServiceServer::Answer DemoPostOffice::builtInAnswer(ServiceServer::Request const& request)
{
  return state->postOffice->builtInAnswer(request);
}

// The work runs inside one transaction with dbLock held. It must not call announceBuddies(),
// saveState() or restoreState(), which take the same lock and would block for good.
void DemoPostOffice::change(std::function<void(SmartManager&)> const& work)
{
  std::lock_guard<std::mutex> guard(state->dbLock);
  state->db.attach();
  SmartTransaction changing(state->db);
  work(state->db);
}

// For the demonstration's member the result is his own board followed by "ann" and "ben"; for
// another name it is that name alone.
std::vector<std::string> DemoPostOffice::boardsOf(std::string const& member) const
{
  std::vector<std::string> boards{member};
  if (member == state->member)
    for (DemoBuddy const& buddy : kBuddies)
      boards.emplace_back(buddy.name);
  return boards;
}

void DemoPostOffice::queue(std::string const& member, std::string const& exportText)
{
  state->queueFor(member, exportText);
}

// The flag is atomic because queueFor() reads it on the service's threads without a lock.
void DemoPostOffice::setReplaying(bool replaying)
{
  state->replaying = replaying;
}

bool DemoPostOffice::replaying() const
{
  return state->replaying;
}

// Goes through queue(), so it is dropped during a replay like the other messages to the member.
void DemoPostOffice::announceBuddies()
{
  queue(state->member,
        state->exportOf(new BuddyUpdateMessage(), state->member.c_str(), state->member.c_str(), "buddies", ""));
}

std::string DemoPostOffice::exportQueue()
{
  return state->postOffice->exportQueue(state->member);
}

void DemoPostOffice::replaceQueue(std::string const& exportText)
{
  state->postOffice->replaceQueue(state->member, exportText);
}

void DemoPostOffice::replaceQueue(std::vector<std::string> const& messages)
{
  state->postOffice->replaceQueue(state->member, messages);
}

std::vector<PostOfficeServer::QueueChange> DemoPostOffice::takeQueueChanges()
{
  return state->postOffice->takeQueueChanges(state->member);
}

std::string DemoPostOffice::saveState()
{
  StateText saved = StateText::Writing(kStateFormat);
  {
    std::lock_guard<std::mutex> guard(state->requestLock);
    // Two flags in one number: 2 at the start (request pending, not yet welcomed), 3 after the
    // welcome, 1 once the request is answered as well. restoreState() takes the bits apart again.
    saved.put(uint32_t(state->welcomed) | uint32_t(state->requestPending) << 1);
  }
  {
    std::lock_guard<std::mutex> guard(state->dbLock);
    state->db.attach();
    saved.put(uint32_t(bool(Buddy::GetBuddyList(state->db, state->member.c_str())->getChildWithName(kRequester.name))));
    // The order of the names, and of the three values for each, is the format itself:
    // restoreState() reads them back in the same sequence, so a change here needs the same change
    // there.
    for (char const* name : {state->member.c_str(), kAnn, kBen, kRequester.name}) {
      xcptref<BuddyStatus> const record(BuddyStatus::GetFor(state->db, name));
      saved.put(uint32_t(record->getStatus()));
      saved.put(record->getDescription().getConst());
      int64_t const eta = record->getETA().getUTC();
      // Written as decimal text because the time has 64 bits. Zero becomes an empty text, for
      // which restoreState() sets no time.
      saved.put(eta == 0 ? std::string() : std::to_string(eta));
    }
  }
  // The buddies' queues: the member's own is kept apart, by its changes.
  for (char const* name : {kAnn, kBen, kRequester.name})
    saved.put(state->postOffice->exportQueue(name));
  return saved.written();
}

void DemoPostOffice::restoreState(std::string const& saved)
{
  // The whole text is read and checked before anything is changed, so a text that cannot be read
  // throws and leaves the post office as it was.
  StateText reading = StateText::Reading(saved, kStateFormat);
  uint32_t const requests = reading.number();
  bool const requesterListed = reading.number() != 0;
  struct Presence
  {
    char const* name;
    uint32_t status;
    std::string description;
    std::string eta;
  };
  std::vector<Presence> presences;
  for (char const* name : {state->member.c_str(), kAnn, kBen, kRequester.name}) {
    uint32_t const status = reading.number();
    // Read in a statement of its own, so that it comes before the time, which is the next text in
    // the saved state.
    std::string description = reading.text();
    presences.push_back(Presence{name, status, std::move(description), reading.text()});
    // Checked while still a number, since it is cast to BuddyStatus::Status further down.
    if (status > BuddyStatus::kVacation)
      throw std::invalid_argument("the post office's state holds no such status");
  }
  std::vector<std::string> queues;
  for (int n = 0; n < 3; ++n)
    queues.push_back(reading.text());
  reading.finishReading();
  {
    std::lock_guard<std::mutex> guard(state->requestLock);
    state->welcomed = (requests & 1) != 0;
    state->requestPending = (requests & 2) != 0;
  }
  {
    std::lock_guard<std::mutex> guard(state->dbLock);
    state->db.attach();
    SmartTransaction restoring(state->db);
    xcptref<SmartObject> const buddies = Buddy::GetBuddyList(state->db, state->member.c_str());
    // Adds the requester only when he is missing, so restoring over a list that already has him
    // makes no second entry.
    if (requesterListed && !buddies->getChildWithName(kRequester.name))
      modify(buddies)->addChild(kRequester.name,
                                xcptref<Buddy>(new Buddy(xcptref<BuddyStatus>(BuddyStatus::GetFor(state->db, kRequester.name)))));
    for (Presence const& presence : presences) {
      xcptref<BuddyStatus>::WriteAccess const record{xcptref<BuddyStatus>(BuddyStatus::GetFor(state->db, presence.name))};
      record->setStatus(BuddyStatus::Status(presence.status));
      record->setDescription(presence.description.c_str());
      if (!presence.eta.empty()) {
        PTime eta;
        eta.setUTC(std::strtoll(presence.eta.c_str(), nullptr, 10));
        record->setETA(eta);
      }
    }
  }
  // The same order in which saveState() wrote the three queues, matched to them by index. They are
  // replaced after dbLock has been released.
  char const* const buddies[] = {kAnn, kBen, kRequester.name};
  for (int n = 0; n < 3; ++n)
    state->postOffice->replaceQueue(buddies[n], queues[n]);
}

PrivateStorageServer const& DemoPostOffice::storage() const
{
  return state->storage;
}

bool DemoPostOffice::isMembersSession(std::string const& session) const
{
  // The test for an empty name comes first, so a request without a session cannot match a member
  // for whom sessionOf() gives an empty one.
  return !session.empty() && state->postOffice->sessionOf(state->member) == session;
}
