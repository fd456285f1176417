#include "services/postoffice/PostOfficeServer.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

char const kInvalidLogin[] = "Invalid Login Information";
char const kSessionClosed[] = "Session has already been closed";
// The descriptor by which a held wait sleeping on its client's socket is woken for a change.
class WaitWakeup
{
public:
  WaitWakeup() : descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
  {
    if (descriptor < 0)
      throw std::runtime_error(std::string("PostOfficeServer: no wake-up for a held wait: ") + strerror(errno));
  }
  ~WaitWakeup() { close(descriptor); }
  WaitWakeup(WaitWakeup const&) = delete;
  WaitWakeup& operator=(WaitWakeup const&) = delete;

  void wake() const
  {
    uint64_t const one = 1;
    [[maybe_unused]] ssize_t const written = write(descriptor, &one, sizeof one);
  }
  // Takes back the wake-ups so far, so that the next sleep waits for a new one.
  void clear() const
  {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t const read = ::read(descriptor, &count, sizeof count);
  }

  int const descriptor;
};

std::string localArrivalTime()
{
  time_t const now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[16];
  strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

SmartPath queuePath(std::string const& member)
{
  SmartPath path("PostOffice");
  path.addBranch("Queues");
  path.addBranch(member.c_str());
  return path;
}

// An answer to a held wait: after the line feed that ends the blanks.
Answer afterLineFeed(Answer answer)
{
  // Not assigned from a literal, of which g++ 12 warns an overlap that cannot happen (-Wrestrict).
  answer.before.assign(1, '\n');
  return answer;
}

std::vector<std::string> splitRecipients(std::string const& text)
{
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos)
      end = text.size();
    std::string name = text.substr(start, end - start);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty())
      names.push_back(name);
    start = end + 1;
  }
  return names;
}

} // namespace

struct PostOfficeServer::State
{
  struct Member
  {
    std::string password;
    std::string session;
  };

  Options options;
  SmartManager db;

  mutable std::mutex lock;
  mutable std::condition_variable changed;
  // The held waits' wake-ups, each there for as long as its wait is held.
  std::set<WaitWakeup const*> sleepers;
  std::map<std::string, Member> members;
  // The changes of the queues that are followed, by member, since they were last taken.
  std::map<std::string, std::vector<QueueChange>> queueChanges;
  // Sessions that were taken over, with their member.
  std::map<std::string, std::string> movedSessions;
  std::map<std::string, ServiceServer::Handler> handlers;
  int nextSequence = 1;
  std::string lastArrival;
  int held = 0;
  int pings = 0;
  bool pinging = true;
  bool stopping = false;
  ServiceServer* service = nullptr;

  // The member whose current session that is; empty when none.
  std::string memberOfSession(std::string const& session) const;
  // True when the request names a member with the right password ("login" or "entity");
  // requirePassword false accepts a request without one.
  bool identified(Request const& request, bool requirePassword, std::string& member) const;

  Answer handle(Request const& request);
  Answer builtIn(Request const& request);
  // Connects to the database and serves the post office's paths on service.
  void serve(std::string const& databaseConfig, Options given);
  Answer begin(Request const& request, bool force);
  Answer wait(Request const& request);
  void holdWait(std::string const& session, ServiceServer::Hold& hold, Answer& answer);
  Answer retrieve(Request const& request);
  Answer deleteUpTo(Request const& request);
  Answer put(Request const& request);
  Answer updateStatus(Request const& request);
  // Queues the export for the member (lock held); throws XException for a text that is no
  // message's export.
  std::string enqueue(std::string const& member, std::string const& exportText);
  // The name under which the next message arrives (lock held).
  std::string arrivalName();
  // Whether messages are queued for the member, read from the queue itself so that no way of
  // changing it can leave a count behind (lock held).
  bool hasQueued(std::string const& member);
  std::string exportQueueLocked(std::string const& member);
  // Notes a change of the member's queue when it is followed (lock held); an emptying makes the
  // changes before it moot.
  void noteChange(std::string const& member, QueueChange change);
  // Empties the member's queue (lock held, in the caller's transaction).
  void emptyQueue(std::string const& member);
  // Tells whoever waits that the post office changed: the held waits and waitForHeldWaits
  // (lock held).
  void tellChanged();
};

PostOfficeServer::PostOfficeServer(std::string const& databaseConfig, ServiceServer& served, Options options)
  : state(std::make_unique<State>())
{
  state->service = &served;
  state->serve(databaseConfig, std::move(options));
}

void PostOfficeServer::State::serve(std::string const& databaseConfig, Options given)
{
  options = std::move(given);
  if (!options.clock)
    options.clock = localArrivalTime;
  db.connect(databaseConfig.c_str(), false, nullptr);
  for (char const* path : {"/cgistub", "/dispatcher", "/postOffice"})
    service->onPath(path, [this](Request const& request) { return handle(request); });
  service->on("PostOffice", "", [this](Request const& request) { return handle(request); });
}

PostOfficeServer::~PostOfficeServer()
{
  {
    std::unique_lock<std::mutex> guard(state->lock);
    state->stopping = true;
    state->tellChanged();
    // On a service that outlives this post office, a held wait still reads the state until it is
    // woken to see the stop.
    state->changed.wait(guard, [this] { return state->held == 0; });
  }
}

ServiceServer::Answer PostOfficeServer::answer(ServiceServer::Request const& request)
{
  return state->handle(request);
}

ServiceServer::Answer PostOfficeServer::builtInAnswer(ServiceServer::Request const& request)
{
  return state->builtIn(request);
}

ServiceServer& PostOfficeServer::service()
{
  return *state->service;
}

void PostOfficeServer::addMember(std::string const& name, std::string const& password)
{
  if (name.empty() || name.find('~') != std::string::npos)
    throw std::invalid_argument("PostOfficeServer: a member name must not be empty nor hold \"~\"");
  std::lock_guard<std::mutex> guard(state->lock);
  state->members[name].password = password;
  state->db.attach();
  state->db.getNoFail(queuePath(name), SmartObject::GetType());
}

std::string PostOfficeServer::queue(std::string const& member, std::string const& exportText)
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->enqueue(member, exportText);
}

void PostOfficeServer::replaceQueue(std::string const& member, std::string const& exportText)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->db.attach();
  {
    SmartTransaction replacing(state->db);
    xcptref<SmartObject> const branch =
      exportText.empty() ? xcptref<SmartObject>() : state->db.importFrom(XString(exportText.c_str()), nullptr, nullptr);
    state->emptyQueue(member);
    if (branch) {
      if (!state->members.count(member))
        throw std::invalid_argument("PostOfficeServer: no member " + member);
      xcptref<SmartObject> const queue = state->db.getObject(queuePath(member));
      // The messages move over as they were read, in one commit for the whole queue.
      XStringList kept;
      branch->getChildNames(kept);
      for (uint32_t i = 0; i < kept.getLength(); ++i) {
        xcptref<SmartObject> const message = branch->getChildWithName(kept.getAtIndex(i));
        if (!message->isDerivedFrom(Message::GetType()))
          continue;
        std::string const name = state->arrivalName();
        XString text;
        message->exportTo(text);
        modify(branch)->giveChild(kept.getAtIndex(i), queue, name.c_str());
        state->noteChange(member, {QueueChange::kQueued, name, text.getConst()});
      }
      modify(branch)->shatter();
    }
  }
  state->tellChanged();
}

void PostOfficeServer::replaceQueue(std::string const& member, std::vector<std::string> const& messages)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->db.attach();
  {
    SmartTransaction replacing(state->db);
    state->emptyQueue(member);
    for (std::string const& message : messages) {
      try {
        state->enqueue(member, message);
      } catch (XException const&) {
        // A text that is no message's export is no message to give back; the others are.
      }
    }
  }
  state->tellChanged();
}

void PostOfficeServer::State::emptyQueue(std::string const& member)
{
  xcptref<SmartObject> const queue = db.getNoFail(queuePath(member), SmartObject::GetType());
  XStringList names;
  queue->getChildNames(names);
  for (uint32_t i = 0; i < names.getLength(); ++i)
    modify(queue)->deleteChild(names.getAtIndex(i));
  noteChange(member, {QueueChange::kEmptied, std::string(), std::string()});
}

void PostOfficeServer::State::noteChange(std::string const& member, QueueChange change)
{
  auto const followed = queueChanges.find(member);
  if (followed == queueChanges.end())
    return;
  if (change.kind == QueueChange::kEmptied)
    followed->second.clear();
  followed->second.push_back(std::move(change));
}

std::vector<std::string> PostOfficeServer::queued(std::string const& member) const
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->db.attach();
  XStringList names;
  if (state->db.getObject(queuePath(member)))
    state->db.getChildNames(queuePath(member), names);
  std::vector<std::string> found;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    found.emplace_back(names.getAtIndex(i));
  return found;
}

std::string PostOfficeServer::exportQueue(std::string const& member)
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->exportQueueLocked(member);
}

void PostOfficeServer::noteQueueChanges(std::string const& member)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->queueChanges[member];
}

std::vector<PostOfficeServer::QueueChange> PostOfficeServer::takeQueueChanges(std::string const& member)
{
  std::lock_guard<std::mutex> guard(state->lock);
  auto const followed = state->queueChanges.find(member);
  return followed == state->queueChanges.end() ? std::vector<QueueChange>() : std::exchange(followed->second, {});
}

std::string PostOfficeServer::sessionOf(std::string const& member) const
{
  std::lock_guard<std::mutex> guard(state->lock);
  auto const found = state->members.find(member);
  return found == state->members.end() ? std::string() : found->second.session;
}

void PostOfficeServer::closeSession(std::string const& member)
{
  std::lock_guard<std::mutex> guard(state->lock);
  auto const found = state->members.find(member);
  if (found != state->members.end())
    found->second.session.clear();
  state->tellChanged();
}

int PostOfficeServer::heldWaits() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->held;
}

bool PostOfficeServer::waitForHeldWaits(int count) const
{
  std::unique_lock<std::mutex> guard(state->lock);
  return state->changed.wait_for(guard, std::chrono::seconds(10), [this, count] { return state->held == count; });
}

void PostOfficeServer::setPinging(bool on)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->pinging = on;
  state->tellChanged();
}

int PostOfficeServer::pingsSent() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->pings;
}

void PostOfficeServer::on(std::string const& function, ServiceServer::Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->handlers[function] = std::move(handler);
}

std::string PostOfficeServer::State::memberOfSession(std::string const& session) const
{
  if (session.empty())
    return std::string();
  for (auto const& [name, member] : members)
    if (member.session == session)
      return name;
  return std::string();
}

bool PostOfficeServer::State::identified(Request const& request, bool requirePassword, std::string& member) const
{
  member = request.hasParam("login") ? request.param("login") : request.param("entity");
  auto const found = members.find(member);
  if (found == members.end())
    return false;
  if (!request.hasParam("password"))
    return !requirePassword;
  if (options.passwordCheck)
    return options.passwordCheck(member, request.param("password"));
  return request.param("password") == found->second.password;
}

Answer PostOfficeServer::State::handle(Request const& request)
{
  std::string const function = request.param("function");
  std::string const page = request.param("page");
  {
    std::unique_lock<std::mutex> guard(lock);
    auto const found = handlers.find(function);
    if (found != handlers.end()) {
      ServiceServer::Handler const handler = found->second;
      guard.unlock();
      return handler(request);
    }
  }
  return builtIn(request);
}

Answer PostOfficeServer::State::builtIn(Request const& request)
{
  std::string const function = request.param("function");
  std::string const page = request.param("page");
  if (request.path == "/cgistub" && page == "beginSession" &&
      (function == "listenForMessages" || function == "forceMessagesHere"))
    return begin(request, function == "forceMessagesHere");
  if (request.path == "/cgistub" && page == "session" && function == "waitForMessages")
    return wait(request);
  if (request.path == "/cgistub" && page == "session" && function == "deleteMessages")
    return deleteUpTo(request);
  if (request.path == "/dispatcher" && page == "session" && function == "retrieveMessages")
    return retrieve(request);
  if (request.path == "/postOffice" && function == "putMessage")
    return put(request);
  if (request.path == "/serverComm" && function == "updateBuddyStatus")
    return updateStatus(request);
  return Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found");
}

Answer PostOfficeServer::State::begin(Request const& request, bool force)
{
  std::lock_guard<std::mutex> guard(lock);
  std::string member;
  if (!identified(request, true, member))
    return Answer::text(kInvalidLogin);
  Member& entry = members[member];
  if (!entry.session.empty()) {
    if (!force)
      return Answer::text("203 Already connected");
    movedSessions[entry.session] = member;
  }
  entry.session = ServiceServer::NewSessionID();
  tellChanged();
  return Answer::text("200 OK SessionID=" + entry.session);
}

Answer PostOfficeServer::State::wait(Request const& request)
{
  std::string const session = request.param("sessionID");
  return Answer::held([this, session](ServiceServer::Hold& hold, Answer& answer) { holdWait(session, hold, answer); });
}

void PostOfficeServer::State::holdWait(std::string const& session, ServiceServer::Hold& hold, Answer& answer)
{
  WaitWakeup const wakeup;
  std::unique_lock<std::mutex> guard(lock);
  sleepers.insert(&wakeup);
  ++held;
  tellChanged();
  auto nextPing = std::chrono::steady_clock::now() + options.pingInterval;
  for (;;) {
    wakeup.clear();
    if (stopping) {
      hold.hangUp();
      break;
    }
    if (movedSessions.count(session)) {
      answer = afterLineFeed(Answer::text("301 Moved Permanently"));
      break;
    }
    std::string const member = memberOfSession(session);
    if (member.empty()) {
      answer = afterLineFeed(Answer::text(kSessionClosed));
      break;
    }
    if (hasQueued(member)) {
      answer = afterLineFeed(Answer::text("200 OK"));
      break;
    }
    // Nothing to answer yet: sleep until a change wakes the wait, the next blank is due or the
    // client hangs up.
    bool const blanks = pinging && options.pingInterval.count() > 0;
    auto const now = std::chrono::steady_clock::now();
    bool const pingDue = blanks && now >= nextPing;
    auto const sleep = blanks ? std::chrono::ceil<std::chrono::milliseconds>(nextPing - now)
                             : std::chrono::milliseconds::max();
    guard.unlock();
    bool there = pingDue ? hold.send(" ") : hold.stillThere(sleep, wakeup.descriptor);
    guard.lock();
    if (there && pingDue) {
      ++pings;
      nextPing = std::chrono::steady_clock::now() + options.pingInterval;
    }
    if (!there) {
      hold.hangUp();
      break;
    }
  }
  sleepers.erase(&wakeup);
  --held;
  tellChanged();
}

void PostOfficeServer::State::tellChanged()
{
  changed.notify_all();
  for (WaitWakeup const* sleeper : sleepers)
    sleeper->wake();
}

Answer PostOfficeServer::State::retrieve(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  std::string const member = memberOfSession(request.param("sessionID"));
  if (member.empty())
    return Answer::text(kSessionClosed);
  return Answer::text(exportQueueLocked(member));
}

Answer PostOfficeServer::State::deleteUpTo(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  std::string const member = memberOfSession(request.param("sessionID"));
  if (member.empty())
    return Answer::text(kSessionClosed);
  std::string const last = request.param("lastRetrieved");
  noteChange(member, {QueueChange::kDeletedThrough, last, std::string()});
  SmartTransaction deleting(db);
  xcptref<SmartObject> const queue = db.getObject(queuePath(member));
  XStringList names;
  queue->getChildNames(names);
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    char const* const name = names.getAtIndex(i);
    if (strcmp(name, last.c_str()) > 0)
      break;
    modify(queue)->deleteChild(name);
  }
  return Answer::text("200 OK");
}

Answer PostOfficeServer::State::put(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  std::string sender;
  if (!identified(request, false, sender))
    return Answer::text(kInvalidLogin);
  std::vector<std::string> const recipients = splitRecipients(request.param("to"));
  if (recipients.empty())
    return Answer::text("400 Bad Request: no recipient");
  for (std::string const& recipient : recipients)
    if (!members.count(recipient))
      return Answer::text("404 Unknown recipient: " + recipient);
  try {
    for (std::string const& recipient : recipients)
      enqueue(recipient, request.body);
  } catch (XException const& error) {
    return Answer::text(std::string("400 Bad Request: ") + error.what());
  }
  return Answer::text("200 OK");
}

Answer PostOfficeServer::State::updateStatus(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  std::string member;
  if (!identified(request, true, member))
    return Answer::text(kInvalidLogin);
  return Answer::text("200 OK");
}

std::string PostOfficeServer::State::enqueue(std::string const& member, std::string const& exportText)
{
  auto const found = members.find(member);
  if (found == members.end())
    throw std::invalid_argument("PostOfficeServer: no member " + member);
  SmartTransaction queueing(db);
  xcptref<SmartObject> const message = db.importFrom(XString(exportText.c_str()), nullptr, nullptr);
  if (!message || !message->isDerivedFrom(Message::GetType())) {
    if (message)
      modify(message)->shatter();
    throw XException("the content is no message's export");
  }
  std::string const name = arrivalName();
  modify(db.getObject(queuePath(member)))->addChild(name.c_str(), message);
  noteChange(member, {QueueChange::kQueued, name, exportText});
  tellChanged();
  return name;
}

std::string PostOfficeServer::State::arrivalName()
{
  lastArrival = std::max(lastArrival, options.clock());
  char sequence[16];
  snprintf(sequence, sizeof sequence, "_%06d", nextSequence++);
  return lastArrival + sequence;
}

bool PostOfficeServer::State::hasQueued(std::string const& member)
{
  db.attach();
  xcptref<SmartObject> const queue = db.getObject(queuePath(member));
  return queue && queue->getNumChildren() > 0;
}

std::string PostOfficeServer::State::exportQueueLocked(std::string const& member)
{
  db.attach();
  XString text;
  db.exportTo(queuePath(member), text);
  return text.getConst();
}
