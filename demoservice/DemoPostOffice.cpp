#include "demoservice/DemoPostOffice.h"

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
#include "tests/support/PostOfficeStandIn.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <mutex>

char const* const DemoPostOffice::kWelcomeSubject = "Welcome to the Vesk Messenger";

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

char const kAnn[] = "ann";
char const kBen[] = "ben";
// The buddies' passwords: nobody signs in as them.
char const kBuddyPassword[] = "not-a-login";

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

struct DemoMessage
{
  char const* subject;
  char const* body;
};

DemoMessage const kMessagesFromAnn[] = {
  {DemoPostOffice::kWelcomeSubject,
   "Hello, and welcome! This is the demonstration post office: Ann and Ben are your buddies, "
   "one buddy request waits for you, and Ann answers every message you send her."},
  {"Lunch on Friday?", "Shall we meet for lunch on Friday at noon?"},
};

Answer neutralPage(char const* title)
{
  return Answer::text(std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
                      "</title></head>\n<body style=\"font-family: sans-serif; margin: 2em\"><h1>" + title +
                      "</h1>\n<p>This page comes from the hosted service's post office; the demonstration "
                      "service has none.</p></body></html>\n");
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
  SmartManager db;
  std::unique_ptr<PostOfficeStandIn> postOffice;

  State(std::string const& program, std::string const& memberName) : member(memberName), storage(program)
  {
    SmartManager::Initialize();
    db.connect(storage.configPath().c_str(), false, nullptr);
  }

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

  // The profiles, each buddy's own presence record and the member's buddy list.
  void makeBuddies()
  {
    SmartTransaction making(db);
    makeMember(member.c_str(), nullptr, nullptr);
    for (DemoBuddy const& buddy : kBuddies) {
      makeMember(buddy.name, buddy.firstName, buddy.lastName);
      xcptref<BuddyStatus> const record(BuddyStatus::GetFor(db, buddy.name));
      modify(record)->setStatus(buddy.status);
      modify(Buddy::GetBuddyList(db, member.c_str()))->addChild(buddy.name, xcptref<Buddy>(new Buddy(record)));
    }
  }

  // The export of a message of that class made here.
  std::string exportOf(Message* made, char const* from, char const* to, char const* subject, char const* body)
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<Message> const message(made);
    {
      xcptref<Message>::WriteAccess const write(message);
      write->setSender(from);
      write->setRecipient(to);
      write->setSubject(subject);
      write->setBody(0, body, "text/plain", nullptr, "7bit");
    }
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    return text.getConst();
  }

  Answer buddyUpdate(Request const& request)
  {
    std::string const asOfDate = request.param("asOfDate");
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    try {
      BuddyUpdate update(db);
      update.build(member.c_str(), asOfDate.empty() ? nullptr : asOfDate.c_str());
      return Answer::text(update.getConst());
    } catch (XException const& error) {
      return Answer::text(std::string("400 Bad Request: ") + error.what());
    }
  }

  // The stand-in queues the message; a message to "ann" of her sender gets her reply.
  Answer put(Request const& request)
  {
    Answer answer = postOffice->builtInAnswer(request);
    if (!startsWith(answer.body, "200") || !sentTo(request, kAnn))
      return answer;
    std::string const sender = request.hasParam("login") ? request.param("login") : request.param("entity");
    std::string subject;
    if (!subjectOfMail(request.body, subject))
      return answer;
    if (!startsWith(subject, "Re:"))
      subject = "Re: " + subject;
    postOffice->queue(sender, exportOf(new Message(), kAnn, sender.c_str(), subject.c_str(),
                                       "Thank you for your message. I'll get back to you soon.\nAnn"));
    return answer;
  }

  static bool sentTo(Request const& request, char const* name)
  {
    std::string const to = "," + request.param("to") + ",";
    std::string spaced;
    for (char c : to)
      if (c != ' ')
        spaced += c;
    return spaced.find(std::string(",") + name + ",") != std::string::npos;
  }

  // The subject of a mail's export (a message of the class Message itself); false for any
  // other content.
  bool subjectOfMail(std::string const& exportText, std::string& subject)
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction reading(db);
    xcptref<SmartObject> const imported = db.importFrom(XString(exportText.c_str()), nullptr, nullptr);
    if (!imported)
      return false;
    bool const mail = imported->isOfType(Message::GetType());
    if (mail)
      subject = xcptref<Message>(imported)->getSubject().getConst();
    modify(imported)->shatter();
    return mail;
  }
};

DemoPostOffice::DemoPostOffice(ServiceStandIn& service, std::string const& storageServer, std::string const& member,
                               std::string const& password)
  : state(std::make_unique<State>(storageServer, member))
{
  state->makeBuddies();
  PostOfficeStandIn::Options options;
  options.recordRequests = false;  // nothing of a request (passwords among it) is kept
  state->postOffice = std::make_unique<PostOfficeStandIn>(state->storage.configPath(), service, options);
  PostOfficeStandIn& postOffice = *state->postOffice;
  postOffice.addMember(member, password);
  for (DemoBuddy const& buddy : kBuddies)
    postOffice.addMember(buddy.name, kBuddyPassword);
  State* const served = state.get();
  postOffice.on("retrieveBuddyUpdate", [served](Request const& request) { return served->buddyUpdate(request); });
  postOffice.on("checkRequests", [](Request const&) { return Answer::text("1"); });
  postOffice.on("putMessage", [served](Request const& request) { return served->put(request); });
  postOffice.on("requestEditor", [](Request const&) { return neutralPage("Buddy Requests"); });
  postOffice.on("accountOptions", [](Request const&) { return neutralPage("Member Profile"); });
  for (DemoMessage const& message : kMessagesFromAnn)
    postOffice.queue(member, state->exportOf(new Message(), kAnn, member.c_str(), message.subject, message.body));
  postOffice.queue(member, state->exportOf(new BuddyUpdateMessage(), member.c_str(), member.c_str(), "buddies", ""));
}

// The members go in reverse: the stand-in and this connection leave the database before its
// server ends.
DemoPostOffice::~DemoPostOffice() = default;

ServiceStandIn::Answer DemoPostOffice::answer(ServiceStandIn::Request const& request)
{
  return state->postOffice->answer(request);
}

void DemoPostOffice::on(std::string const& function, ServiceStandIn::Handler handler)
{
  state->postOffice->on(function, std::move(handler));
}

void DemoPostOffice::queue(std::string const& member, std::string const& exportText)
{
  state->postOffice->queue(member, exportText);
}

void DemoPostOffice::setPassword(std::string const& password)
{
  state->postOffice->addMember(state->member, password);
}

std::string const& DemoPostOffice::folder() const
{
  return state->storage.folder();
}
