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
#include "demoservice/PrivateStorageServer.h"

#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Office.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/StandInExportText.h"
#include "utility/Stringer.h"
#include "utility/XString.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

char const* const DemoService::kDemoMember = "demo";
std::string DemoService::MdemoPassword = "demo";

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

char const kSessionPage[] = "/vendors/Tormix/Website/getSession.htmlt";
char const kProxyCheckPage[] = "/vendors/Tormix/Website/proxyCheck.htmlt";
char const kHelpFolder[] = "/Vesk/help/";
char const kInvalidLogin[] = "Invalid Login Information";
// The longest member name the sign-up makes, before a number that sets it apart.
constexpr size_t kLongestNewName = 24;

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
    unsigned char const u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalnum(u))
      kept += static_cast<char>(std::tolower(u));
  }
  return kept;
}

std::string lowerCased(std::string text)
{
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The help page for a topic: the service's help texts are not part of the demo.
Answer helpPage(std::string const& path)
{
  std::string const topic = htmlEscaped(path.substr(sizeof kHelpFolder - 1));
  return Answer::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vesk Office Help</title></head>\n"
                      "<body style=\"font-family: sans-serif; margin: 2em\"><h1>Vesk Office Help</h1>\n"
                      "<p>The help page <code>" + topic + "</code> comes from the hosted service; this "
                      "demonstration service has no help texts.</p></body></html>\n");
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
  return standin::exportText(xcptref<SmartObject>(contact));
}
} // namespace

struct DemoService::State
{
  struct Member
  {
    std::string password;
    std::string email;  // lower-cased; empty for the demo member
  };

  mutable std::mutex lock;
  std::map<std::string, Member> members;
  std::atomic<long> nextSessionID{4101};
  std::unique_ptr<ServiceStandIn> service;
  std::unique_ptr<ContactCentreStandIn> contacts;
  std::unique_ptr<DemoDigitalFile> digitalFile;
  std::unique_ptr<DemoPostOffice> postOffice;
  std::unique_ptr<DemoAccount> account;
  std::unique_ptr<DemoOrganizer> organizer;
  std::unique_ptr<DemoContactCentre> contactCentre;
  std::unique_ptr<DemoCalendarCentre> calendarCentre;
  std::unique_ptr<DemoWorkflowCentre> workflowCentre;
  std::unique_ptr<DemoResourceCentre> resourceCentre;
  std::unique_ptr<DemoCustomData> customData;

  bool knows(std::string const& name, std::string const& password) const
  {
    std::lock_guard<std::mutex> guard(lock);
    auto const found = members.find(name);
    return found != members.end() && found->second.password == password;
  }

  Answer sessionPage(Request const& request)
  {
    if (request.param("name") != kSessionPage)
      return notFound();
    if (!knows(request.param("login"), request.param("password")))
      return Answer::text(kInvalidLogin, "403 Forbidden");
    return Answer::text("200 OK SessionID=" + std::to_string(nextSessionID++));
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
    found->second.password = typed;
    if (name == kDemoMember)
      postOffice->setPassword(typed);
    return Answer::text("200 OK");
  }

  Answer signUp(Request const& request)
  {
    std::string const password = request.param("password");
    std::string const email = lowerCased(request.param("emailAddress"));
    if (password.empty() || email.empty() || request.param("companyName").empty())
      return Answer::text("400 The first name, last name, company, e-mail address and password are needed.");
    std::string base = lowerLettersAndDigits(request.param("firstName") + request.param("lastName"));
    if (base.empty())
      return Answer::text("400 Invalid Member Name");
    base.resize(std::min(base.size(), kLongestNewName));
    std::lock_guard<std::mutex> guard(lock);
    for (auto const& [name, member] : members)
      if (member.email == email)
        return Answer::text("403 Entity Already Exists");
    std::string name = base;
    for (int n = 2; members.count(name); ++n)
      name = base + std::to_string(n);
    members[name] = Member{password, email};
    return Answer::text("200 OK:" + name);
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
      members[name] = Member{password, std::string()};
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
      return signUp(request);
    if (function == "COM_GET_PAGE" && request.param("name") == kProxyCheckPage)
      return Answer::text("<HTML><HEAD><TITLE>Proxy Configuration Check</TITLE></HEAD>"
                          "<BODY>Proxy Configuration Check</BODY></HTML>");
    if (function == "COM_GET_PAGE" && request.param("name") == DemoAccount::kNewAccountPage)
      return DemoAccount::NewAccountPage();
    return postOffice->answer(request);
  }
};

DemoService::DemoService(unsigned short port) : state(std::make_unique<State>())
{
  state->members[kDemoMember] = State::Member{MdemoPassword, std::string()};
  ServiceStandIn::Options options;
  options.port = port;
  options.recordRequests = false;  // nothing of a request (passwords among it) is kept
  state->service = std::make_unique<ServiceStandIn>(options);
  state->postOffice = std::make_unique<DemoPostOffice>(*state->service, PrivateStorageServer::BesideThisProgram(),
                                                       kDemoMember, MdemoPassword);
  State* const served = state.get();
  state->service->on("none", "COM_GET_PAGE", [served](Request const& request) { return served->sessionPage(request); });
  state->service->on("Profiler", "changePassword",
                     [served](Request const& request) { return served->changePassword(request); });
  state->service->onPath("/cgistub", [served](Request const& request) { return served->cgiStub(request); });
  state->contacts = std::make_unique<ContactCentreStandIn>(*state->service);
  for (DemoContact const& contact : kDemoContacts) {
    state->contacts->putContact(contact.id, exportOf(contact));
    // The assistants find a contact's identifier by the contact's full name, as the service does.
    state->contacts->setContactID(std::string(contact.firstName) + " " + contact.lastName, contact.id);
  }
  state->digitalFile = std::make_unique<DemoDigitalFile>(*state->service, *state->postOffice, *state->contacts, kDemoMember);
  state->account = std::make_unique<DemoAccount>(*state->service, *state->postOffice, kDemoMember);
  state->organizer =
    std::make_unique<DemoOrganizer>(*state->service, *state->postOffice, *state->digitalFile, kDemoMember);
  state->contactCentre = std::make_unique<DemoContactCentre>(*state->service, *state->postOffice, *state->contacts, kDemoMember);
  state->calendarCentre = std::make_unique<DemoCalendarCentre>(*state->service, *state->postOffice,
                                                               PrivateStorageServer::BesideThisProgram(), kDemoMember);
  state->workflowCentre = std::make_unique<DemoWorkflowCentre>(
    *state->service, *state->postOffice, PrivateStorageServer::BesideThisProgram(), kDemoMember, &demoContactNames);
  DemoWorkflowCentre* const workflow = state->workflowCentre.get();
  state->resourceCentre = std::make_unique<DemoResourceCentre>(*state->service, *state->postOffice, kDemoMember,
                                                               [workflow] { workflow->tellResourcesChanged(); });
  state->customData = std::make_unique<DemoCustomData>(*state->service, *state->contacts);
  state->service->otherwise([](Request const& request) {
    if (request.method == "GET" && request.path.rfind(kHelpFolder, 0) == 0)
      return helpPage(request.path);
    return notFound();
  });
}

DemoService::~DemoService()
{
  // The contact centre leaves the service first (its custom data before it); the serving threads
  // end before the members they read go, and the post office after them.
  state->customData.reset();
  state->digitalFile.reset();
  state->contacts.reset();
  // It tells the member through the workflow centre.
  state->resourceCentre.reset();
  state->workflowCentre.reset();
  state->service.reset();
  state->calendarCentre.reset();
  // The organizer mails through the post office until it ends.
  state->organizer.reset();
  state->postOffice.reset();
}

unsigned short DemoService::port() const
{
  return state->service->port();
}

std::string DemoService::postOfficeFolder() const
{
  return state->postOffice->folder();
}

bool DemoService::hasMember(std::string const& name, std::string const& password) const
{
  return state->knows(name, password);
}
