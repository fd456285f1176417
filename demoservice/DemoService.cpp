#include "demoservice/DemoService.h"

#include "demoservice/DemoAccount.h"
#include "demoservice/DemoOrganizer.h"
#include "demoservice/DemoCalendarCentre.h"
#include "demoservice/DemoResourceCentre.h"
#include "demoservice/DemoWorkflowCentre.h"
#include "demoservice/DemoContactCentre.h"
#include "demoservice/DemoCustomData.h"
#include "demoservice/DemoDigitalFile.h"
#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoPresence.h"
#include "demoservice/DemoRequests.h"
#include "demoservice/DemoRoomKeeper.h"
#include "demoservice/DemoStateFile.h"
#include "demoservice/PrivateStorageServer.h"

#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Office.h"
#include "services/contactcentre/ContactCentreServer.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "services/http/ServiceServer.h"
#include "services/workflowcentre/WorkflowCentreServer.h"
#include "services/ExportText.h"
#include "utility/AsciiChar.h"
#include "utility/Stringer.h"
#include "utility/XString.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

char const* const DemoService::kDemoMember = "demo";
std::string DemoService::MdemoPassword = "demo";
char const* const DemoService::kAuthenticationFailed = "403 Authentication failed";

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;

char const kSessionPage[] = "/vendors/Tormix/Website/getSession.htmlt";
char const kProxyCheckPage[] = "/vendors/Tormix/Website/proxyCheck.htmlt";
char const kHelpFolder[] = "/Vesk/help/";
char const kInvalidLogin[] = "Invalid Login Information";
// The value of the messages waiting for the member in a state file of an earlier version.
char const kEarlierWaitingMessages[] = "waiting messages";
// The longest member name of a new member account.
constexpr size_t kLongestNewName = 24;
// The demonstration has its one member and opens no trial account: the sign-up is answered as the
// service answers while its trial kit is unavailable, and the box the program shows says how to
// log in.
char const kNoTrialAccounts[] =
  "The demonstration service opens no trial accounts. Tick \"Already a member? Click here\" and log in "
  "as the member \"demo\" with the password that the demonstration service printed (scripts/run says where "
  "it is kept).";
// A member that the resource manager made is known, but the centres serve the one member: his log-in
// is answered as the sign-up is, with a text that says whom the demonstration serves.
char const kServesDemoAlone[] =
  "The demonstration service serves the member \"demo\" alone: the members that the resource manager makes "
  "belong to his firm, but have no work of their own here. Log in as the member \"demo\".";

std::string htmlEscaped(std::string const& text)
{
  XString escaped(text.c_str());
  Stringer::MakeHTMLsafe(escaped);
  return escaped.getConst();
}

std::string lowerLettersAndDigits(std::string const& text)
{
  std::string kept;
  for (char c : text) {
    if (AsciiChar::isAlnum(c))
      kept += AsciiChar::toLower(c);
  }
  return kept;
}

// The help page of a skill set's topic ("/Vesk/help/<skill set>/<topic>").
Answer helpPage(std::string const& path)
{
  std::string const rest = path.substr(sizeof kHelpFolder - 1);
  size_t const slash = rest.find('/');
  std::string const skillSet = htmlEscaped(rest.substr(0, slash));
  std::string const topic = slash == std::string::npos ? std::string() : htmlEscaped(rest.substr(slash + 1));
  return Answer::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vesk Office Help: " + skillSet +
                      "</title></head>\n<body style=\"font-family: sans-serif; margin: 2em\"><h1>Vesk Office Help: " +
                      skillSet + "</h1>\n<p>The help of the skill set " + skillSet +
                      (topic.empty() ? std::string() : ", on <code>" + topic + "</code>") +
                      ". The demonstration service answers every help page with this short one.</p></body></html>\n");
}

// Whether a request only reads: a repeat of it reads again, so its answer (a document's chunk,
// say) is not kept for one.
bool onlyReads(Request const& request)
{
  if (request.param("expert") == DigitalFileServer::kExpert)
    return !DemoDigitalFile::Changes(request);
  std::string const function = request.param("function");
  for (char const* read : {"get", "list", "summarize", "search", "find", "retrieve", "show", "COM_GET_PAGE"})
    if (function.rfind(read, 0) == 0)
      return true;
  return false;
}

// Whether a request changes what the service keeps as requests: every function but the reads, the
// post office's session plumbing, and the changes of members, which the state file keeps apart.
bool changesState(Request const& request)
{
  std::string const function = request.param("function");
  if (function.empty() || onlyReads(request))
    return false;
  for (char const* apart : {"listenForMessages", "forceMessagesHere", "waitForMessages", "deleteMessages",
                            "changePassword", "createCustomerWorkflowAccountFor", "newPortfolio"})
    if (function == apart)
      return false;
  return true;
}

// Whether something of a request is kept once it is answered: its change, the messages it took
// from the member's queue, or the answer to its key.
bool keptWhenAnswered(Request const& request)
{
  return changesState(request) || request.param("function") == "deleteMessages" ||
         (!onlyReads(request) && !ServiceServer::KeyOf(request).second.empty());
}

// Whether an answer refused its request: an error status, or a text led by one ("400 Bad
// Request: ...").
bool refuses(Answer const& answer)
{
  auto const ledByAnError = [](std::string const& text) {
    return text.size() > 3 && (text[0] == '4' || text[0] == '5') && AsciiChar::isDigit(text[1]) &&
           AsciiChar::isDigit(text[2]) && text[3] == ' ';
  };
  return ledByAnError(answer.status) || ledByAnError(answer.body);
}

// The target with the values of its passwords left out: no password is kept in the clear.
std::string withoutPasswords(std::string target)
{
  for (char const* name : {"password=", "oldPassword=", "newPassword="}) {
    for (size_t at = target.find(name); at != std::string::npos; at = target.find(name, at + 1)) {
      if (at == 0 || (target[at - 1] != '&' && target[at - 1] != '?'))
        continue;
      size_t const value = at + std::strlen(name);
      target.erase(value, target.find('&', value) - value);
    }
  }
  return target;
}

// The request line (its passwords left out) and the idempotency key: what a request is carried
// out by again.
std::string keptHeader(Request const& request)
{
  std::string header = request.method + " " + withoutPasswords(request.target) + " HTTP/1.1\r\n";
  std::string const key = request.headerValue("Idempotency-Key");
  if (!key.empty())
    header += "Idempotency-Key: " + key + "\r\n";
  return header;
}

// The demonstration member's password of a new state file: letters and digits that cannot be
// mistaken for one another.
std::string randomPassword()
{
  constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
  unsigned char bytes[12];
  if (RAND_bytes(bytes, sizeof bytes) != 1)
    throw std::runtime_error("cannot make a password");
  std::string password;
  for (unsigned char byte : bytes)
    password += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return password;
}

// The file that holds a password in the clear for the member alone (mode 0600).
void writePasswordFile(std::string const& path, std::string const& password)
{
  int const fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool const written = fd >= 0 && fchmod(fd, 0600) == 0 &&
                       write(fd, password.data(), password.size()) == ssize_t(password.size());
  if (fd >= 0)
    close(fd);
  if (!written)
    throw std::runtime_error("cannot write the password file " + path);
}

// Requests that need no member: the session page and the password change (they judge the name
// and password they carry themselves), the sign-up (it makes no member), and the pages the
// program opens in the browser that show none of the member's work (help, the proxy check, the
// new-account page, a client's site).
bool needsNoMember(Request const& request)
{
  std::string const function = request.param("function");
  std::string const expert = request.param("expert");
  if (request.path == "/serverComm")
    return (function == "COM_GET_PAGE" && (expert == "none" || expert == WorkflowCentreServer::kExpert)) ||
           (function == "changePassword" && expert == "Profiler");
  if (request.path == "/cgistub")
    return function == "createCustomerWorkflowAccountFor" ||
           (function == "COM_GET_PAGE" &&
            (request.param("name") == kProxyCheckPage || request.param("name") == DemoAccount::kNewAccountPage));
  return request.path.rfind(kHelpFolder, 0) == 0 || request.path == DemoContactCentre::kClientSitePath ||
         request.path == DemoWorkflowCentre::kFormPath;
}

Answer notFound()
{
  return Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found");
}

// The contacts of the demonstration firm.
struct DemoContact
{
  char const* id;
  char const* firstName;
  char const* lastName;
  char const* company;
  char const* city;
  char const* email;
  char const* phone;
  // The contact centre's type; none for a client.
  char const* contactType = nullptr;
};

constexpr DemoContact kDemoContacts[] = {
  {"1001", "Ann", "Archer", "Archer & Lowe", "Springfield", "ann@archerlowe.example", "555-0101"},
  {"1002", "Ben", "Baker", "Baker Bakeries", "Shelbyville", "ben@bakeries.example", "555-0102"},
  {"1003", "Carla", "Diaz", "Diaz Legal", "Springfield", "carla@diazlegal.example", "555-0103", "Resource: Internal"},
  {"1004", "Dan", "Evans", "Evans Tax Advice", "Capital City", "dan@evanstax.example", "555-0104"},
  // Reached by telephone only.
  {"1005", "Eve", "Foster", "Foster Design", "Ogdenville", nullptr, "555-0105"},
  // The students whom the member's education assistants schedule exams and assignments for.
  {"1006", "Maya", "Lindqvist", "Springfield Community College", "Springfield", "maya.lindqvist@students.example",
   "555-0106", "Personal"},
  {"1007", "Tomas", "Okafor", "Springfield Community College", "Springfield", "tomas.okafor@students.example",
   "555-0107", "Personal"},
  {"1008", "Priya", "Raman", "Springfield Community College", "Shelbyville", "priya.raman@students.example",
   "555-0108", "Personal"},
  // The primary contacts of the workflow centre's two projects.
  {DemoWorkflowCentre::kHarperContactID, "Grace", "Harper", "Harper Holdings", "Springfield", "grace@harperholdings.example",
   "555-0109"},
  {DemoWorkflowCentre::kLowellContactID, "Henry", "Lowell", "Lowell Family Trust", "Ogdenville", "henry@lowelltrust.example",
   "555-0110"},
};

static_assert(std::size(kDemoContacts) == DemoService::kDemoContactCount);

// The projects of the workflow centre name their primary contacts.
std::pair<std::string, std::string> demoContactNames(std::string const& contactID)
{
  if (contactID == Contact::kDefaultContact)
    return {"Demo", "Member"};
  for (DemoContact const& demo : kDemoContacts)
    if (contactID == demo.id)
      return {demo.firstName, demo.lastName};
  return {};
}

std::string exportOf(DemoContact const& demo)
{
  xcptref<Contact> const contact(new Contact());
  {
    xcptref<Contact>::WriteAccess const c(contact);
    c->setName(demo.id);
    c->setFirstName(demo.firstName);
    c->setLastName(demo.lastName);
    if (demo.email) {
      c->setValue(Contact::kWorkEmail, demo.email);
      c->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferWorkEmail));
    }
    if (demo.contactType)
      c->setContactType(demo.contactType);
    c->setValue(Contact::kWorkPhoneNumber, demo.phone);
    xcptref<Office> const office = c->getOffice();
    modify(office)->setValue(Office::kCompanyName, demo.company);
    modify(office)->setValue(Address::kCity, demo.city);
    c->addChild("CustomData", DemoContactCentre::CustomDataOf(demo.id));
  }
  return services::exportText(xcptref<SmartObject>(contact));
}

// What a session at the post office is good for: the post office's session pages ("page=session"
// of its paths: the dispatcher's wait, fetches and acknowledgements, and what it asks through the
// post office), and nothing else: neither the centres' requests on "/serverComm" nor the new
// member accounts that the service makes on "/cgistub".
bool onPostOfficeSession(Request const& request)
{
  if (request.param("page") != "session" || request.param("function") == "newPortfolio")
    return false;
  return request.path == "/cgistub" || request.path == "/dispatcher" || request.path == "/postOffice";
}
} // namespace

struct DemoService::State
{
  struct Member
  {
    // Known in the clear only once given in this run.
    std::string password;
    std::string hash;
    bool newAccount = false;
    std::string firstName;
    std::string lastName;
  };

  std::unique_ptr<DemoStateFile> stateFile;
  // What the start could not keep (a full disk), told after the port line that scripts read first.
  std::string startNotice;
  // Requests are kept until the service stops; the snapshot of each part that changed since its
  // last one is then written.
  std::mutex keeping;
  bool stopped = false;
  std::set<std::string> changedParts;
  // Why a change could not be kept.
  std::string failure;
  // Set with failure, for the admission of each request, which must not wait for a write.
  std::atomic<bool> cannotKeep{false};
  // Set once a storage server was found ended.
  std::atomic<bool> storageEnded{false};
  // Why the service cannot go on (a change it could not keep, a storage server that ended): the
  // first reason, told once to the owner.
  std::mutex ending;
  std::string cannotGoOn;
  std::function<void()> tellCannotGoOn;
  // Whether end() has run.
  bool ended = false;
  // While the kept requests are carried out again at the start: the time each one came.
  std::atomic<bool> replaying{false};
  std::atomic<uint32_t> replayTime{0};
  mutable std::mutex lock;
  std::map<std::string, Member> members;
  // The session the session page handed out to each member at his last log-in: the ones before
  // are forgotten.
  std::map<std::string, std::string> sessions;
  // The demonstration member's password in the clear for scripts/run (its file), when it was made
  // at random; and the password made at this start (empty when none was).
  std::string passwordFile;
  std::string madePassword;
  std::unique_ptr<ServiceServer> service;
  std::unique_ptr<ContactCentreServer> contacts;
  std::unique_ptr<DemoDigitalFile> digitalFile;
  std::unique_ptr<DemoPostOffice> postOffice;
  std::unique_ptr<DemoPresence> presence;
  std::unique_ptr<DemoAccount> account;
  std::unique_ptr<DemoOrganizer> organizer;
  std::unique_ptr<DemoContactCentre> contactCentre;
  std::unique_ptr<DemoWorkflowCentre> workflowCentre;
  std::unique_ptr<DemoCalendarCentre> calendarCentre;
  std::unique_ptr<DemoResourceCentre> resourceCentre;
  std::unique_ptr<DemoCustomData> customData;
  // Gives the room of deleted documents back while the service is idle; ended at the stop.
  std::unique_ptr<DemoRoomKeeper> roomKeeper;

  uint32_t now() const { return replaying ? replayTime.load() : uint32_t(std::time(nullptr)); }

  bool knows(std::string const& name, std::string const& password)
  {
    std::lock_guard<std::mutex> guard(lock);
    auto const found = members.find(name);
    if (found == members.end())
      return false;
    Member& member = found->second;
    if (!member.password.empty() || member.hash.empty())
      return !password.empty() && member.password == password;
    if (!DemoStateFile::PasswordMatches(password, member.hash))
      return false;
    member.password = password;
    return true;
  }

  // A member made or changed, kept with his password's hash, and then known so (lock held):
  // nothing changes when the state file cannot keep him.
  void keep(std::string const& name, Member member)
  {
    member.hash = DemoStateFile::HashPassword(member.password);
    stateFile->putMember(DemoStateFile::Member{name, member.hash, member.newAccount, member.firstName, member.lastName});
    members[name] = std::move(member);
  }

  // The part of the service that an answered request changed, "" for a part without snapshots.
  static std::string partChangedBy(Request const& request)
  {
    std::string const part = DemoStateFile::TakeNotedChange();
    return DemoDigitalFile::Changes(request) ? DemoStateFile::kDigitalFiles : part;
  }

  // What a request answered changed is kept: the request itself (a chunk's body among the
  // chunks), its answer when it is keyed, and the messages then waiting for the member (a change
  // of the digital files announces itself again when carried out again). A repeat answered with
  // the first answer changed nothing.
  void keepAnswered(Request const& request, Answer const& answer)
  {
    std::lock_guard<std::mutex> guard(keeping);
    std::string const part = partChangedBy(request);
    roomKeeper->busy();
    if (part == DemoStateFile::kDigitalFiles)
      roomKeeper->changed();
    // A request refused where no part noted a change changed nothing: carried out again at each
    // start it would be refused again, and kept it would pile up run after run (a mail of a kind
    // the post office does not take, which the program sends at every start).
    if (answer.repeat || !keptWhenAnswered(request) || (part.empty() && refuses(answer)))
      return;
    // Carried out after a change could not be kept: not kept, so not answered as done.
    if (stopped)
      throw std::runtime_error("the service keeps no more changes");
    try {
      keepChange(request, part);
    } catch (std::runtime_error const& error) {
      // A storage server gone with the part it held (the post office's messages) fails the request
      // and ends the service for that reason; what the other parts change is kept until the stop.
      if (noticeEndedStorage())
        throw;
      // What the request changed is not kept: it is not answered as done (the throw answers it
      // "500"), and nothing more is kept, nor the parts whole at the stop, so that the next start
      // has what was answered.
      stopped = true;
      failure = error.what();
      cannotKeep = true;
      endFor("a change could not be kept (" + failure + ")");
      throw;
    }
  }

  // The first reason the service cannot go on is kept and told to its owner.
  void endFor(std::string const& reason)
  {
    std::lock_guard<std::mutex> guard(ending);
    if (!cannotGoOn.empty())
      return;
    cannotGoOn = reason;
    if (tellCannotGoOn)
      tellCannotGoOn();
  }

  // The storage server that holds a part's data, or none for a part held in memory.
  PrivateStorageServer const* storageOf(std::string const& part) const
  {
    if (part == DemoStateFile::kWorkflowCentre)
      return &workflowCentre->storage();
    if (part == DemoStateFile::kCalendarCentre)
      return &calendarCentre->storage();
    return nullptr;
  }

  // Whether a storage server of the service's has ended by itself: the first time one is found,
  // the service cannot go on, and says which. Quick enough for each request's admission.
  bool noticeEndedStorage()
  {
    if (storageEnded)
      return true;
    std::string which;
    for (PrivateStorageServer const* storage : {&postOffice->storage(), &workflowCentre->storage(), &calendarCentre->storage()})
      if (storage->ended())
        which += (which.empty() ? "" : " and ") + storage->name() + " (process " + std::to_string(storage->process()) + ")";
    if (which.empty())
      return false;
    storageEnded = true;
    endFor(which + " ended while the service ran");
    return true;
  }

  // The writes of keepAnswered (keeping held).
  void keepChange(Request const& request, std::string const& part)
  {
    bool const changed = changesState(request);
    bool const ofFiles = part == DemoStateFile::kDigitalFiles;
    // The messages waiting for the member follow his queue's changes since they were last
    // written, so that a change costs nothing of the queue's size.
    std::vector<PostOfficeServer::QueueChange> const waiting = postOffice->takeQueueChanges();
    if (changed) {
      bool const chunk = ofFiles && request.param("function") == "updateChunk";
      stateFile->addRequest(DemoStateFile::Request{0, part, now(), request.method, withoutPasswords(request.target),
                                                   keptHeader(request), request.body,
                                                   chunk ? DemoStateFile::ChunkReference(request.body) : std::string()});
    }
    if (std::optional<Answer> const first = service->keptAnswer(request)) {
      auto const [member, key] = ServiceServer::KeyOf(request);
      // A request of the post office carried out twice puts a message twice or sets a status
      // again at worst: its answer lives through the next run, in which the program asks again
      // what it had no answer to, and no longer, so that the refreshes of each session do not
      // pile up.
      std::string const lasts = part == DemoStateFile::kPostOffice ? part : std::string();
      stateFile->putKeyedAnswer(DemoStateFile::KeyedAnswer{member, key, first->status, first->body, lasts});
    }
    if (changed && !part.empty())
      changedParts.insert(part);
    stateFile->changeWaiting(waiting);
  }

  std::string stateOf(std::string const& part)
  {
    if (part == DemoStateFile::kWorkflowCentre)
      return workflowCentre->saveState();
    if (part == DemoStateFile::kCalendarCentre)
      return calendarCentre->saveState();
    if (part == DemoStateFile::kContactCentre)
      return contacts->saveState();
    if (part == DemoStateFile::kPostOffice)
      return postOffice->saveState();
    return digitalFile->saveState();
  }

  // Each part that changed is kept whole with every request kept so far, so that the next start
  // carries out none of its requests again; a part whose storage server has ended has its
  // requests alone, which the next start carries out again.
  void keepChangedParts()
  {
    for (std::string const& part : changedParts)
      if (PrivateStorageServer const* const storage = storageOf(part); !storage || !storage->ended())
        stateFile->putSnapshot(part, stateOf(part));
    changedParts.clear();
  }

  // No request is kept from now on; the parts that changed are kept whole. False when a change
  // could not be kept before: nothing more is written.
  bool stopKeeping()
  {
    std::lock_guard<std::mutex> guard(keeping);
    if (!failure.empty())
      return false;
    stopped = true;
    keepChangedParts();
    return true;
  }

  // The centres of tasks and events, with the sample or with their kept state: the calendar
  // centre takes the events of the workflow centre's tasks.
  void makeTaskCentres(std::string const& workflowState, std::string const& calendarState)
  {
    calendarCentre.reset();
    workflowCentre.reset();
    workflowCentre = std::make_unique<DemoWorkflowCentre>(
      *service, *postOffice, PrivateStorageServer::BesideThisProgram(), kDemoMember, &demoContactNames,
      [centre = contacts.get()](std::string const& contactID) { return centre->contact(contactID); }, workflowState);
    calendarCentre = std::make_unique<DemoCalendarCentre>(*service, *postOffice, PrivateStorageServer::BesideThisProgram(),
                                                          kDemoMember, &demoContactNames, calendarState);
    // The workflow centre's forms open with a session of the member's own.
    service->on(WorkflowCentreServer::kExpert, "COM_GET_PAGE", [this](Request const& request) { return sessionPage(request); });
  }

  // The parts made of their snapshots; by part, the last request its snapshot includes. Throws a
  // std::logic_error for a snapshot the part did not make, which then keeps its sample; the
  // digital files come last, having no sample to go back to.
  std::map<std::string, int64_t> restoreSnapshots()
  {
    std::map<std::string, int64_t> through;
    std::string kept[2];
    char const* const centres[2] = {DemoStateFile::kWorkflowCentre, DemoStateFile::kCalendarCentre};
    for (int n = 0; n < 2; ++n) {
      if (std::optional<DemoStateFile::Snapshot> const snapshot = stateFile->snapshot(centres[n])) {
        kept[n] = snapshot->text;
        through[centres[n]] = snapshot->through;
      }
    }
    makeTaskCentres(kept[0], kept[1]);
    if (std::optional<DemoStateFile::Snapshot> const found = stateFile->snapshot(DemoStateFile::kContactCentre)) {
      contacts->restoreState(found->text);
      through[DemoStateFile::kContactCentre] = found->through;
    }
    if (std::optional<DemoStateFile::Snapshot> const found = stateFile->snapshot(DemoStateFile::kPostOffice)) {
      postOffice->restoreState(found->text);
      through[DemoStateFile::kPostOffice] = found->through;
    }
    if (std::optional<DemoStateFile::Snapshot> const files = stateFile->snapshot(DemoStateFile::kDigitalFiles)) {
      digitalFile->restoreState(files->text);
      through[DemoStateFile::kDigitalFiles] = files->through;
      // Its bodies have gone among the chunks: it is kept again without them.
      if (stateFile->keptChunksWithSnapshot())
        changedParts.insert(DemoStateFile::kDigitalFiles);
    }
    return through;
  }

  // The parts' snapshots and the members kept, then the requests kept carried out again in their
  // order, at their times, passwords taken as right, queueing nothing for the member (of a part
  // with a snapshot, the requests after it alone); then the messages that were waiting wait
  // again, and the member's messenger is told to fetch his buddies.
  void restore()
  {
    std::map<std::string, int64_t> through;
    std::string const sampleContacts = contacts->saveState();
    std::string const samplePostOffice = postOffice->saveState();
    digitalFile->keepChunksIn(*stateFile);
    try {
      through = restoreSnapshots();
    } catch (std::logic_error const&) {
      // A snapshot that the part did not make (digital files with unreadable numbers among them):
      // the parts keep their samples, and the rest of the state goes aside with it, as an
      // unreadable file does.
      stateFile->startAfresh();
      makeTaskCentres(std::string(), std::string());
      contacts->restoreState(sampleContacts);
      postOffice->restoreState(samplePostOffice);
      through.clear();
      changedParts.clear();
    }
    stateFile->forEachMember([this](DemoStateFile::Member const& kept) {
      Member& member = members[kept.name];
      member = Member{std::string(), kept.passwordHash, kept.newAccount, kept.firstName, kept.lastName};
      if (kept.newAccount)
        resourceCentre->addAccount(kept.name, kept.firstName, kept.lastName);
    });
    std::vector<DemoStateFile::Request> requests;
    stateFile->forEachRequest([&requests](DemoStateFile::Request const& request) { requests.push_back(request); });
    replaying = true;
    postOffice->setReplaying(true);
    // A request kept before its part kept snapshots learns its part as it is carried out.
    std::map<int64_t, std::string> learnt;
    for (DemoStateFile::Request const& request : requests) {
      if (!request.part.empty()) {
        auto const snapshot = through.find(request.part);
        if (snapshot != through.end() && request.id <= snapshot->second)
          continue;
        changedParts.insert(request.part);
      }
      replayTime = request.time;
      try {
        service->carryOut(request.method, request.target, request.header, request.body);
      } catch (std::exception const&) {
        // A request the service cannot carry out again changes nothing.
      }
      std::string const noted = DemoStateFile::TakeNotedChange();
      if (request.part.empty() && !noted.empty()) {
        learnt[request.id] = noted;
        changedParts.insert(noted);
      }
    }
    replaying = false;
    postOffice->setReplaying(false);
    stateFile->tagRequests(learnt);
    // The keys of requests that are not carried out again (their parts kept them) are answered
    // as before.
    stateFile->forEachKeyedAnswer([this](DemoStateFile::KeyedAnswer const& kept) {
      service->keepAnswer(kept.member, kept.key, Answer::text(kept.body, kept.status));
    });
    // After a service that ended without its snapshots (killed), the next start is quick again;
    // without them, it carries the requests out again once more.
    try {
      keepChangedParts();
    } catch (std::runtime_error const& error) {
      startNotice = std::string("The service's parts are not kept whole (their requests are): ") + error.what();
    }
    // The waiting messages come back under the names of this run's queue, and are kept so; a file
    // of an earlier version held them as one export of the queue.
    if (std::optional<std::string> const earlier = stateFile->value(kEarlierWaitingMessages))
      postOffice->replaceQueue(*earlier);
    else
      postOffice->replaceQueue(stateFile->waitingMessages());
    stateFile->changeWaiting(postOffice->takeQueueChanges());
    stateFile->dropValue(kEarlierWaitingMessages);
    postOffice->announceBuddies();
  }

  // Whether the member is one that the resource manager made (lock not held).
  bool isNewAccount(std::string const& name) const
  {
    std::lock_guard<std::mutex> guard(lock);
    auto const found = members.find(name);
    return found != members.end() && found->second.newAccount;
  }

  Answer sessionPage(Request const& request)
  {
    if (request.param("name") != kSessionPage)
      return notFound();
    std::string const name = request.param("login");
    std::string const password = request.param("password");
    if (!knows(name, password))
      return Answer::text(kInvalidLogin, "403 Forbidden");
    if (isNewAccount(name))
      return Answer::text(kServesDemoAlone, "302 Moved Temporarily");
    std::string const session = ServiceServer::NewSessionID();
    {
      std::lock_guard<std::mutex> guard(lock);
      sessions[name] = session;
    }
    return Answer::text("200 OK SessionID=" + session);
  }

  // Once a change could not be kept, a request that would change something is refused before it
  // is carried out: nothing is answered as done that the next start would not have.
  std::optional<Answer> refusedOnceUnkept(Request const& request)
  {
    if (!cannotKeep || !keptWhenAnswered(request))
      return std::nullopt;
    return Answer::text("The demonstration service can keep no more changes.", "503 Service Unavailable");
  }

  // Who may speak to the service: a request to 127.0.0.1 at its port (a web page elsewhere gets
  // another Host) that needs no member, or on a session the session page handed out, or on the
  // member's session at the post office for what the dispatcher asks on it, or with the
  // demonstration member's name and password.
  std::optional<Answer> admit(Request const& request)
  {
    Answer const refused = Answer::text(kAuthenticationFailed, kAuthenticationFailed);
    if (request.headerValue("Host") != service->address())
      return refused;
    if (needsNoMember(request))
      return std::nullopt;
    std::string const session = request.param("sessionID");
    if (!session.empty()) {
      std::lock_guard<std::mutex> guard(lock);
      for (auto const& [member, current] : sessions)
        if (current == session)
          return std::nullopt;
    }
    if (onPostOfficeSession(request) && postOffice->isMembersSession(session))
      return std::nullopt;
    std::string const name = request.hasParam("login") ? request.param("login") : request.param("entity");
    if (name == kDemoMember && knows(name, request.param("password")))
      return std::nullopt;
    // The member's name with another password: answered as the post office answers it, so that
    // the program tells the member that the service refused his password.
    if (name == kDemoMember)
      return Answer::text(kInvalidLogin);
    return refused;
  }

  // A state file whose demonstration member has no password the member can learn gets one made
  // at random, kept (its hash) and written to the password file.
  void makePasswordIfNone(std::string const& file)
  {
    passwordFile = file;
    std::lock_guard<std::mutex> guard(lock);
    if (!members[kDemoMember].hash.empty() && std::filesystem::exists(file))
      return;
    std::string const password = randomPassword();
    keep(kDemoMember, Member{password, std::string(), false, std::string(), std::string()});
    writePasswordFile(file, password);
    madePassword = password;
  }

  Answer changePassword(Request const& request)
  {
    std::string const name = request.param("memberName");
    std::string const typed = request.param("newPassword");
    std::lock_guard<std::mutex> guard(lock);
    auto const found = members.find(name);
    if (found == members.end() || found->second.password != request.param("oldPassword"))
      return Answer::text(kInvalidLogin);
    if (typed.empty())
      return Answer::text("400 The new password is empty.");
    Member changed = found->second;
    changed.password = typed;
    keep(name, changed);
    // What scripts/run hands to the program follows.
    if (name == kDemoMember && !passwordFile.empty())
      writePasswordFile(passwordFile, typed);
    return Answer::text("200 OK");
  }

  static Answer signUp()
  {
    return Answer::text(kNoTrialAccounts, "302 Moved Temporarily");
  }

  // A member account made by the resource manager: a name of lower-case letters and digits, not
  // taken; it waits unclaimed at the resource centre.
  Answer newPortfolio(Request const& request)
  {
    std::string const name = request.param("accountName");
    std::string const password = request.param("password");
    if (name.empty() || name.size() > kLongestNewName || lowerLettersAndDigits(name) != name || password.empty())
      return Answer::text("400 Invalid Member Name");
    {
      std::lock_guard<std::mutex> guard(lock);
      if (members.count(name) || resourceCentre->knows(name))
        return Answer::text("403 Entity Already Exists");
      keep(name, Member{password, std::string(), true, request.param("firstName"), request.param("lastName")});
    }
    resourceCentre->addAccount(name, request.param("firstName"), request.param("lastName"));
    return Answer::text("200 OK");
  }

  Answer cgiStub(Request const& request)
  {
    std::string const function = request.param("function");
    if (function == "newPortfolio")
      return newPortfolio(request);
    if (function == "createCustomerWorkflowAccountFor")
      return signUp();
    if (function == "COM_GET_PAGE" && request.param("name") == kProxyCheckPage)
      return Answer::text("<HTML><HEAD><TITLE>Proxy Configuration Check</TITLE></HEAD>"
                          "<BODY>Proxy Configuration Check</BODY></HTML>");
    if (function == "COM_GET_PAGE" && request.param("name") == DemoAccount::kNewAccountPage)
      return DemoAccount::NewAccountPage();
    return postOffice->answer(request);
  }
};

DemoService::DemoService(unsigned short port, std::string const& stateFile, bool afresh)
  : state(std::make_unique<State>())
{
  state->stateFile = std::make_unique<DemoStateFile>(stateFile, afresh);
  if (!MdemoPassword.empty())
    state->members[kDemoMember].password = MdemoPassword;
  ServiceServer::Options options;
  options.port = port;
  // The member's program may connect as soon as the port listens: it is answered once every
  // centre is there and the kept state is back.
  options.servesAtOnce = false;
  state->service = std::make_unique<ServiceServer>(options);
  state->stateFile->describeKeeper(KeeperLock::ThisProcess() + ", port " + std::to_string(state->service->port()));
  State* const served = state.get();
  state->postOffice = std::make_unique<DemoPostOffice>(
    *state->service, PrivateStorageServer::BesideThisProgram(), kDemoMember,
    [served](std::string const& name, std::string const& password) {
      return served->replaying || served->knows(name, password);
    });
  state->presence = std::make_unique<DemoPresence>(*state->postOffice, kDemoMember);
  auto const sessionPage = [served](Request const& request) { return served->sessionPage(request); };
  state->service->on("none", "COM_GET_PAGE", sessionPage);
  state->service->on("Profiler", "changePassword",
                     [served](Request const& request) { return served->changePassword(request); });
  state->service->onPath("/cgistub", [served](Request const& request) { return served->cgiStub(request); });
  state->contacts = std::make_unique<ContactCentreServer>(*state->service);
  // Whatever the contact centre is asked may change it.
  state->service->on(ContactCentreServer::kExpert, "",
                     [centre = state->service->handlerFor(ContactCentreServer::kExpert, "")](Request const& request) {
                       Answer answer = centre(request);
                       DemoStateFile::NoteChanged(DemoStateFile::kContactCentre);
                       return answer;
                     });
  for (DemoContact const& contact : kDemoContacts) {
    state->contacts->putContact(contact.id, exportOf(contact));
    // The assistants find a contact's identifier by the contact's full name, as the service does.
    state->contacts->setContactID(std::string(contact.firstName) + " " + contact.lastName, contact.id);
  }
  state->digitalFile = std::make_unique<DemoDigitalFile>(*state->service, *state->postOffice, *state->contacts,
                                                         kDemoMember, [served] { return served->now(); });
  state->account = std::make_unique<DemoAccount>(*state->service, *state->postOffice, *state->digitalFile, kDemoMember);
  state->organizer =
    std::make_unique<DemoOrganizer>(*state->service, *state->postOffice, *state->digitalFile, kDemoMember);
  state->contactCentre = std::make_unique<DemoContactCentre>(*state->service, *state->postOffice, *state->contacts, kDemoMember);
  // The centres of tasks and events come with the kept state.
  state->resourceCentre = std::make_unique<DemoResourceCentre>(
    *state->service, *state->postOffice, kDemoMember, [served] { served->workflowCentre->tellResourcesChanged(); });
  state->customData = std::make_unique<DemoCustomData>(*state->service, *state->contacts, state->digitalFile->files());
  state->service->otherwise([](Request const& request) {
    if (request.method == "GET" && request.path.rfind(kHelpFolder, 0) == 0)
      return helpPage(request.path);
    return notFound();
  });
  // A read asked again is read again: the answers of changes alone are kept for their repeats.
  state->service->keepsAnswersOf([](Request const& request) { return !onlyReads(request); });
  state->restore();
  if (MdemoPassword.empty())
    state->makePasswordIfNone(PasswordFile(stateFile));
  // The room that documents deleted before (this run's or an earlier one's) leave is given back
  // in the background.
  state->roomKeeper = std::make_unique<DemoRoomKeeper>(*state->stateFile,
                                                       [served] { return served->digitalFile->chunkReferences(); });
  state->service->admit([served](Request const& request) {
    served->roomKeeper->busy();
    served->noticeEndedStorage();
    std::optional<Answer> refused = served->admit(request);
    if (!refused)
      refused = DemoRequests::Refusal(request);
    return refused ? refused : served->refusedOnceUnkept(request);
  });
  state->service->onAnswered([served](Request const& request, Answer const& answer) { served->keepAnswered(request, answer); });
  state->service->open();
}

std::string DemoService::end()
{
  if (state->ended)
    return cannotGoOn();
  state->ended = true;
  // A storage server that ended since the last request is found now, and what it held is not
  // asked for.
  state->noticeEndedStorage();
  // No request is under way, nor comes, while the parts are kept whole: each one answered was kept
  // with its answer before, and none is carried out after.
  state->service->stop();
  // Its step under way, bounded, ends; what is left waits for the next start.
  state->roomKeeper.reset();
  bool keeps = true;
  try {
    keeps = state->stopKeeping();
  } catch (std::exception const& error) {
    std::fprintf(stderr, "VeskDemoService: the service's parts are not kept whole (their requests are): %s\n",
                 error.what());
  }
  // What the member's messenger has not taken yet waits for the next start.
  try {
    if (keeps && !state->postOffice->storage().ended())
      state->stateFile->changeWaiting(state->postOffice->takeQueueChanges());
  } catch (std::exception const& error) {
    std::fprintf(stderr, "VeskDemoService: the messages waiting for the member are not kept: %s\n", error.what());
  }
  return cannotGoOn();
}

DemoService::~DemoService()
{
  end();
  // The contact centre leaves the service first (its custom data before it); the serving threads
  // end before the members they read go, and the post office after them.
  state->customData.reset();
  state->digitalFile.reset();
  state->contacts.reset();
  // It tells the member through the workflow centre.
  state->resourceCentre.reset();
  // It hands the workflow centre's tasks back to it.
  state->calendarCentre.reset();
  state->workflowCentre.reset();
  state->service.reset();
  // The organizer mails through the post office until it ends.
  state->organizer.reset();
  state->postOffice.reset();
}

unsigned short DemoService::port() const
{
  return state->service->port();
}

std::string DemoService::stateNotice() const
{
  DemoStateFile const& file = *state->stateFile;
  std::string notice;
  if (!file.newerAside().empty())
    notice = "The state file " + file.newerAside() + " holds the member's work of a later version, which an earlier " +
             "version of the demonstration put aside; this start serves " + file.path() + ". To bring that work " +
             "back, stop the service, move " + file.newerAside() + " to " + file.path() + " and remove " +
             PasswordFile(file.path()) + " (a new password is then made).";
  else if (!file.setAside().empty())
    notice = "The state file " + file.path() + " could not be read; it is kept as " + file.setAside() +
             " and the demonstration starts afresh.";
  if (!state->startNotice.empty())
    notice += (notice.empty() ? "" : "\n") + state->startNotice;
  return notice;
}

void DemoService::onCannotGoOn(std::function<void()> tell)
{
  std::lock_guard<std::mutex> guard(state->ending);
  state->tellCannotGoOn = std::move(tell);
}

std::string DemoService::cannotGoOn() const
{
  std::lock_guard<std::mutex> guard(state->ending);
  return state->cannotGoOn;
}

std::string DemoService::PasswordFile(std::string const& stateFile)
{
  return stateFile + ".password";
}

std::string DemoService::madePassword() const
{
  return state->madePassword;
}

std::string DemoService::postOfficeFolder() const
{
  return state->postOffice->storage().folder();
}

bool DemoService::hasMember(std::string const& name, std::string const& password)
{
  return state->knows(name, password);
}
