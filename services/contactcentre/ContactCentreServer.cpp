#include "services/contactcentre/ContactCentreServer.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactOptions.h"
#include "officedata/contacts/ContactSummary.h"
#include "services/ExportText.h"
#include "services/StateText.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <mutex>
#include <set>
#include <stdexcept>
#include <tuple>

using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

char const* const ContactCentreServer::kExpert = "ContactCentre";
char const* const ContactCentreServer::kCustomDataExpert = "Vevoruv";
char const* const ContactCentreServer::kOperationStatus = "Status";

namespace {
// The format of the centre's kept state.
char const* const kStateFormat = "contact centre 1";

using services::exportText;
using services::importText;

std::string nameOf(xcptref<SmartObject> const& obj)
{
  Buffer name;
  obj->getName(name);
  return name.getConst();
}

xcptref<SmartObject> namedRoot(char const* name)
{
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName(name);
  return root;
}

// An object with one empty child per name.
std::string listOf(std::vector<char const*> const& names)
{
  xcptref<SmartObject> const root = namedRoot("Queries");
  for (char const* name : names)
    modify(root)->addChild(name, xcptref<SmartObject>(new SmartObject()));
  return exportText(root);
}

// Whether the value begins with the search text; a "*" at its end stands for anything.
bool matchesSearch(std::string const& value, std::string search)
{
  if (!search.empty() && search.back() == '*')
    search.pop_back();
  return value.compare(0, search.size(), search) == 0;
}

std::string withoutBlanks(std::string text)
{
  std::string out;
  for (char ch : text)
    if (ch != ' ')
      out.push_back(ch);
  return out;
}

Answer okText(std::string const& body)
{
  return Answer::text(body);
}

Answer notFound()
{
  return Answer::text("404 Not Found", "404 Not Found");
}

} // namespace

struct ContactCentreServer::State
{
  explicit State(ServiceServer& service) : service(service) {}

  ServiceServer& service;
  mutable std::mutex lock;
  std::map<std::string, std::string> contacts;
  std::map<std::string, int> versions;
  std::map<std::string, std::string> memberIDs;
  struct Executive
  {
    std::string id;
    bool post = false;
    bool view = false;
  };
  std::map<std::string, Executive> executives;
  std::vector<std::tuple<std::string, std::string, std::string>> accountExecutives;
  std::map<std::string, ServiceServer::Handler> overrides;
  int nextID = 1001;
  // The contacts by the values of an attribute that an operation named them by, made at the
  // first such lookup and kept with each change: a lookup, and so each import of a practice
  // database's client, costs the same however many contacts there are.
  struct Index
  {
    std::map<std::string, std::string> valueOf;
    std::map<std::string, std::set<std::string>> idsOf;
    void put(std::string const& id, std::string const& value)
    {
      erase(id);
      valueOf[id] = value;
      idsOf[value].insert(id);
    }
    void erase(std::string const& id)
    {
      auto const found = valueOf.find(id);
      if (found == valueOf.end())
        return;
      auto const ids = idsOf.find(found->second);
      ids->second.erase(id);
      if (ids->second.empty())
        idsOf.erase(ids);
      valueOf.erase(found);
    }
  };
  std::map<std::string, Index> indexes;

  Answer handle(Request const& request);
  // Each answer runs under the lock.
  Answer getContact(Request const& request);
  Answer addContact(Request const& request);
  Answer changeContact(Request const& request);
  Answer search(Request const& request, char const* record);
  Answer searchContacts(Request const& request);
  Answer summariesFor(Request const& request);
  Answer accountExecutive(Request const& request);
  Answer setAccountExecutive(Request const& request);
  Answer accountExecutiveList();
  Answer customData(Request const& request);
  Answer handleOperation(Request const& request);
  Answer importData(xcptref<SmartObject> const& operation);
  // The stored contact that an operation's wanted-contact branch names; empty when none.
  std::string contactNamedBy(xcptref<SmartObject> const& wanted);
  // The name by which the contact list searches for an executive: first name, a blank, last name,
  // from the list of executives (the identifier for one not listed).
  std::string executiveName(std::string const& id) const;

  // Stores a contact's export under id, renamed to it; its "Member" becomes known.
  void store(std::string const& id, xcptref<SmartObject> const& contact);
  void forget(std::string const& id);
  // The index of an attribute, made of every stored contact when there is none yet.
  Index const& indexOf(std::string const& attribute);
  std::vector<xcptref<Contact>> storedContacts() const;
  void addSummary(xcptref<SmartObject> const& parent, std::string const& id) const;
  std::vector<std::string> customDataBranches(Request const& request) const;
  Answer updateCustomData(Request const& request);
};

void ContactCentreServer::State::store(std::string const& id, xcptref<SmartObject> const& contact)
{
  modify(contact)->setName(id.c_str());
  contacts[id] = exportText(contact);
  std::string const member = contact->getXString(Contact::kMember, "").getConst();
  if (!member.empty())
    memberIDs[member] = id;
  for (auto& [attribute, index] : indexes)
    index.put(id, contact->getXString(attribute.c_str(), "").getConst());
}

void ContactCentreServer::State::forget(std::string const& id)
{
  contacts.erase(id);
  for (auto& each : indexes)
    each.second.erase(id);
}

ContactCentreServer::State::Index const& ContactCentreServer::State::indexOf(std::string const& attribute)
{
  auto [found, made] = indexes.try_emplace(attribute);
  if (made)
    for (xcptref<Contact> const& contact : storedContacts())
      found->second.put(nameOf(contact), contact->getXString(attribute.c_str(), "").getConst());
  return found->second;
}

std::vector<xcptref<Contact>> ContactCentreServer::State::storedContacts() const
{
  std::vector<xcptref<Contact>> found;
  for (auto const& [id, text] : contacts)
    found.emplace_back(importText(text));
  return found;
}

void ContactCentreServer::State::addSummary(xcptref<SmartObject> const& parent, std::string const& id) const
{
  auto const found = contacts.find(id);
  if (found == contacts.end())
    return;
  xcptref<SmartObject> target = parent;
  ContactSummary::CreateSummaryFor(importText(found->second), &target);
}

Answer ContactCentreServer::State::handle(Request const& request)
{
  std::string const function = request.param("function");
  std::unique_lock<std::mutex> guard(lock);
  if (auto const found = overrides.find(function); found != overrides.end()) {
    ServiceServer::Handler const handler = found->second;
    guard.unlock();
    return handler(request);
  }
  if (function == "getContact")
    return getContact(request);
  if (function == "getContactID") {
    auto const found = memberIDs.find(request.param("ename"));
    return okText("200 OK~~" + (found == memberIDs.end() ? std::string() : found->second + "~~"));
  }
  if (function == "addContact")
    return addContact(request);
  if (function == "changeContact")
    return changeContact(request);
  if (function == "deleteContact") {
    forget(request.param("id"));
    return okText("200 OK");
  }
  if (function == "getOfficeQueries")
    return okText(listOf({"Company Name", "City", "Zip"}));
  if (function == "getHomeQueries")
    return okText(listOf({"City", "Zip"}));
  if (function == "getContactQueries")
    return okText(listOf({"Account Executive", "Company Name", "Last Name"}));
  if (function == "searchOffice")
    return search(request, Contact::kOffice);
  if (function == "searchHome")
    return search(request, Contact::kHome);
  if (function == "searchContacts")
    return searchContacts(request);
  if (function == "getContactSummariesFor")
    return summariesFor(request);
  if (function == "getContactOptions") {
    xcptref<SmartObject> const options(new ContactOptions());
    modify(options)->setName("ContactOptions");
    modify(options)->setValue("RuzizorEdezivuLabel", "#LastName#, #FirstName#");
    modify(options)->setValue("RuzizorEdezivuTip", "#FirstName# #LastName#");
    return okText(exportText(options));
  }
  if (function == "getAccountExecutive")
    return accountExecutive(request);
  if (function == "setAccountExecutive")
    return setAccountExecutive(request);
  if (function == "getAccountExecutives")
    return accountExecutiveList();
  if (function == "handleOperation")
    return handleOperation(request);
  if (function == "updateContactsColor" || function == "addAccessEntry" || function == "resetPCSpassword")
    return okText("200 OK");
  return notFound();
}

Answer ContactCentreServer::State::getContact(Request const& request)
{
  auto const found = contacts.find(request.param("id"));
  return found == contacts.end() ? notFound() : okText(found->second);
}

Answer ContactCentreServer::State::addContact(Request const& request)
{
  xcptref<SmartObject> const contact = importText(request.body);
  if (!contact || !contact->isDerivedFrom(Contact::GetType()))
    return okText("The contact could not be read.");
  std::string const id = "c" + std::to_string(nextID++);
  store(id, contact);
  std::string const member = contact->getXString(Contact::kMember, "").getConst();
  return okText("200 OK~~" + member + "~~" + id + "~~" + id + "~~");
}

Answer ContactCentreServer::State::changeContact(Request const& request)
{
  xcptref<SmartObject> const contact = importText(request.body);
  if (!contact || !contact->isDerivedFrom(Contact::GetType()))
    return okText("The contact could not be read.");
  std::string const id = nameOf(contact);
  if (!contacts.count(id))
    return okText("No such contact: " + id);
  int const version = versions[id] = std::max(versions[id], 1) + 1;
  store(id, contact);
  return okText("200 OK~~" + std::to_string(version) + "~~");
}

Answer ContactCentreServer::State::search(Request const& request, char const* record)
{
  std::string const field = withoutBlanks(request.param("query"));
  xcptref<SmartObject> const found = namedRoot("Found");
  for (xcptref<Contact> const& contact : storedContacts()) {
    xcptref<SmartObject> const place = contact->getChildWithName(record);
    if (place && matchesSearch(place->getXString(field.c_str(), "").getConst(), request.param("search")))
      modify(found)->addChild(nameOf(contact).c_str(), place->clone());
  }
  return okText(exportText(found));
}

Answer ContactCentreServer::State::searchContacts(Request const& request)
{
  std::string const field = withoutBlanks(request.param("query"));
  xcptref<SmartObject> const found = namedRoot("Found");
  for (xcptref<Contact> const& contact : storedContacts()) {
    std::string const id = nameOf(contact);
    std::string value = contact->getXString(field.c_str(), "").getConst();
    // The company and the address lie in the contact's office record.
    if (xcptref<SmartObject> const office = contact->getChildWithName(Contact::kOffice); value.empty() && office)
      value = office->getXString(field.c_str(), "").getConst();
    if (field == "AccountExecutive")
      value = executives.count(id) ? executiveName(executives.at(id).id) : std::string();
    if (matchesSearch(value, request.param("search")))
      addSummary(found, id);
  }
  return okText(exportText(found));
}

Answer ContactCentreServer::State::summariesFor(Request const& request)
{
  xcptref<SmartObject> const asked = importText(request.body);
  xcptref<SmartObject> const found = namedRoot("Summaries");
  if (asked) {
    XStringList names;
    asked->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i)
      addSummary(found, names.getAtIndex(i));
  }
  return okText(exportText(found));
}

Answer ContactCentreServer::State::accountExecutive(Request const& request)
{
  auto const assigned = executives.find(request.param("id"));
  if (assigned == executives.end() || !contacts.count(assigned->second.id))
    return notFound();
  xcptref<SmartObject> const summary =
      ContactSummary::CreateSummaryFor(importText(contacts.at(assigned->second.id)), nullptr);
  modify(summary)->setName(assigned->second.id.c_str());
  if (assigned->second.post)
    modify(summary)->setValue(Contact::kAccountExecutiveNotifyOfPost, true);
  if (assigned->second.view)
    modify(summary)->setValue(Contact::kAccountExecutiveNotifyOfView, true);
  return okText(exportText(summary));
}

Answer ContactCentreServer::State::setAccountExecutive(Request const& request)
{
  xcptref<SmartObject> const collection = importText(request.body);
  if (!collection)
    return okText("The collection could not be read.");
  XStringList names;
  collection->getChildNames(names);
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    std::string const id = names.getAtIndex(i);
    if (request.param("accountExecutiveID").empty())
      executives.erase(id);
    else
      executives[id] = {request.param("accountExecutiveID"), request.param("post") == "1",
                        request.param("view") == "1"};
  }
  return okText("200 OK");
}

std::string ContactCentreServer::State::executiveName(std::string const& id) const
{
  for (auto const& [listed, first, last] : accountExecutives)
    if (listed == id)
      return first + " " + last;
  return id;
}

Answer ContactCentreServer::State::accountExecutiveList()
{
  xcptref<SmartObject> const list = namedRoot("AccountExecutives");
  for (auto const& [id, first, last] : accountExecutives) {
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("FirstName", first.c_str());
    modify(entry)->setValue("LastName", last.c_str());
    modify(list)->addChild(id.c_str(), entry);
  }
  return okText(exportText(list));
}

std::string ContactCentreServer::State::contactNamedBy(xcptref<SmartObject> const& wanted)
{
  std::string const member = wanted->getXString(ContactSpecification::kVeskmemberName, "").getConst();
  if (!member.empty()) {
    auto const found = memberIDs.find(member);
    return found == memberIDs.end() ? std::string() : found->second;
  }
  std::string const id = wanted->getXString(ContactSpecification::kContactID, "").getConst();
  std::string const index = wanted->getXString(ContactSpecification::kUseIndex, "").getConst();
  if (index.empty())
    return contacts.count(id) ? id : std::string();
  Index const& byValue = indexOf(index);
  auto const found = byValue.idsOf.find(id);
  return found == byValue.idsOf.end() ? std::string() : *found->second.begin();
}

Answer ContactCentreServer::State::handleOperation(Request const& request)
{
  xcptref<SmartObject> const operation = importText(request.body);
  if (!operation || !operation->isDerivedFrom(Operation::GetType()))
    return okText("The operation could not be read.");
  std::string const name = nameOf(operation);
  if (name == Operation::kImportData)
    return importData(operation);
  if (name != Operation::kOpenDigitalFile && name != Operation::kOpenGeneralTab)
    return okText("200 OK");
  xcptref<SmartObject> const wanted = operation->getChildWithName(ContactOperation::kContactSpecification);
  std::string const id = wanted ? contactNamedBy(wanted) : std::string();
  if (id.empty())
    return notFound();
  // The answer is the contact, and says that it is one.
  xcptref<SmartObject> const contact = importText(contacts.at(id));
  modify(contact)->setValue(kOperationStatus, "200 OK");
  return okText(exportText(contact));
}

// The contact that the wanted-contact branch names takes the values of the operation's text, a
// line of attribute paths and a line of values; one that it does not name is added with them.
Answer ContactCentreServer::State::importData(xcptref<SmartObject> const& operation)
{
  xcptref<SmartObject> const wanted = operation->getChildWithName(ContactOperation::kContactSpecification);
  std::string id = wanted ? contactNamedBy(wanted) : std::string();
  xcptref<SmartObject> const contact = id.empty() ? xcptref<SmartObject>(new Contact()) : importText(contacts.at(id));
  std::string const text = xcptref<Operation>(operation)->getArgument(0, "").getConst();
  // The line feed that ends the paths is the first outside quotes.
  bool quoted = false;
  size_t end = 0;
  while (end < text.size() && (quoted || text[end] != '\n'))
    quoted = text[end++] == '"' ? !quoted : quoted;
  XStringList paths;
  XStringList values;
  paths.parseArguments(text.substr(0, end).c_str(), ',', true);
  values.parseArguments(end < text.size() ? text.substr(end + 1).c_str() : "", ',', true);
  for (uint32_t i = 0; i < paths.getLength(); ++i) {
    try {
      modify(contact)->setValue(paths.getAtIndex(i), i < values.getLength() ? values.getAtIndex(i) : "");
    } catch (XException const&) {
      // A value that its attribute cannot take, or a record that the contact lacks: left out.
    }
  }
  if (id.empty())
    id = "c" + std::to_string(nextID++);
  store(id, contact);
  return okText("200 OK");
}

// The branches of a custom-data path below a stored contact, from "CustomData" on; empty for any
// other path.
std::vector<std::string> ContactCentreServer::State::customDataBranches(Request const& request) const
{
  std::vector<std::string> branches;
  std::string const path = request.param("path");
  for (size_t start = 0;;) {
    size_t const end = path.find('~', start);
    branches.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  if (branches.size() < 4 || branches[0] != kExpert || branches[1] != "Contacts" || branches[3] != "CustomData" ||
      !contacts.count(branches[2]))
    return {};
  return branches;
}

Answer ContactCentreServer::State::customData(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  std::vector<std::string> const branches = customDataBranches(request);
  if (branches.empty())
    return notFound();
  xcptref<SmartObject> branch = importText(contacts.at(branches[2]));
  for (size_t i = 3; i < branches.size() && branch; ++i)
    branch = branch->getChildWithName(branches[i].c_str());
  return branch ? okText(exportText(branch)) : notFound();
}

Answer ContactCentreServer::State::updateCustomData(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  std::vector<std::string> const branches = customDataBranches(request);
  if (branches.empty())
    return notFound();
  xcptref<SmartObject> const data = importText(request.body);
  if (!data)
    return okText("The custom data could not be read.");
  // The path below the contact, "CustomData" first.
  std::string path;
  for (size_t i = 3; i < branches.size(); ++i)
    path += (path.empty() ? "" : "~") + branches[i];
  xcptref<SmartObject> const contact = importText(contacts.at(branches[2]));
  if (path.find('~') == std::string::npos)
    modify(contact)->replaceChild(path.c_str(), data);
  else
    modify(contact)->replaceBranch(path.c_str(), data);
  store(branches[2], contact);
  return okText("200 OK");
}

ServiceServer::Handler ContactCentreServer::customDataHandler()
{
  return [served = state.get()](Request const& request) { return served->customData(request); };
}

ServiceServer::Handler ContactCentreServer::customDataUpdateHandler()
{
  return [served = state.get()](Request const& request) { return served->updateCustomData(request); };
}

ContactCentreServer::ContactCentreServer(ServiceServer& service) : state(std::make_unique<State>(service))
{
  service.on(kExpert, "", [served = state.get()](Request const& request) { return served->handle(request); });
  service.on(kCustomDataExpert, "getCustomData",
             [served = state.get()](Request const& request) { return served->customData(request); });
}

ContactCentreServer::~ContactCentreServer()
{
  state->service.on(kExpert, "", ServiceServer::Handler([](Request const&) { return notFound(); }));
  state->service.on(kCustomDataExpert, "getCustomData", ServiceServer::Handler([](Request const&) { return notFound(); }));
}

ServiceServer& ContactCentreServer::service()
{
  return state->service;
}

void ContactCentreServer::putContact(std::string const& id, std::string const& exportText)
{
  xcptref<SmartObject> const contact = importText(exportText);
  if (!contact || !contact->isDerivedFrom(Contact::GetType()))
    throw std::invalid_argument("no contact's export");
  std::lock_guard<std::mutex> guard(state->lock);
  state->store(id, contact);
}

std::string ContactCentreServer::contact(std::string const& id) const
{
  std::lock_guard<std::mutex> guard(state->lock);
  auto const found = state->contacts.find(id);
  return found == state->contacts.end() ? std::string() : found->second;
}

std::vector<std::string> ContactCentreServer::contactIDs() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  std::vector<std::string> ids;
  for (auto const& each : state->contacts)
    ids.push_back(each.first);
  return ids;
}

void ContactCentreServer::setContactID(std::string const& member, std::string const& id)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->memberIDs[member] = id;
}

void ContactCentreServer::setAccountExecutiveOf(std::string const& contactID, std::string const& executiveID)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->executives[contactID] = {executiveID, false, false};
}

std::string ContactCentreServer::accountExecutiveOf(std::string const& contactID) const
{
  std::lock_guard<std::mutex> guard(state->lock);
  auto const found = state->executives.find(contactID);
  return found == state->executives.end() ? std::string() : found->second.id;
}

void ContactCentreServer::addAccountExecutive(std::string const& id, std::string const& firstName,
                                               std::string const& lastName)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->accountExecutives.emplace_back(id, firstName, lastName);
}

ServiceServer::Handler ContactCentreServer::accountExecutivesHandler()
{
  return [served = state.get()](Request const&) {
    std::lock_guard<std::mutex> guard(served->lock);
    return served->accountExecutiveList();
  };
}

void ContactCentreServer::answer(std::string const& function, ServiceServer::Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->overrides[function] = std::move(handler);
}

std::string ContactCentreServer::saveState() const
{
  StateText saved = StateText::Writing(kStateFormat);
  std::lock_guard<std::mutex> guard(state->lock);
  saved.put(state->contacts);
  saved.put(uint32_t(state->versions.size()));
  for (auto const& [id, version] : state->versions) {
    saved.put(id);
    saved.put(uint32_t(version));
  }
  saved.put(state->memberIDs);
  saved.put(uint32_t(state->executives.size()));
  for (auto const& [id, executive] : state->executives) {
    saved.put(id);
    saved.put(executive.id);
    saved.put(uint32_t(executive.post) | uint32_t(executive.view) << 1);
  }
  saved.put(uint32_t(state->nextID));
  return saved.written();
}

void ContactCentreServer::restoreState(std::string const& saved)
{
  StateText reading = StateText::Reading(saved, kStateFormat);
  std::map<std::string, std::string> const contacts = reading.namedTexts();
  std::map<std::string, int> versions;
  for (uint32_t count = reading.number(); count > 0; --count) {
    std::string const id = reading.text();
    versions[id] = int(reading.number());
  }
  std::map<std::string, std::string> const memberIDs = reading.namedTexts();
  std::map<std::string, State::Executive> executives;
  for (uint32_t count = reading.number(); count > 0; --count) {
    std::string const id = reading.text();
    std::string const executive = reading.text();
    uint32_t const rights = reading.number();
    executives[id] = {executive, (rights & 1) != 0, (rights & 2) != 0};
  }
  int const nextID = int(reading.number());
  reading.finishReading();
  std::lock_guard<std::mutex> guard(state->lock);
  state->contacts = contacts;
  state->versions = versions;
  state->memberIDs = memberIDs;
  state->executives = executives;
  state->nextID = nextID;
  state->indexes.clear();
}
