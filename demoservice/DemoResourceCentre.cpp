/*
 * Keeps a small organisation in memory and answers the requests that read or change it. State
 * holds contacts, departments, groups and unclaimed members behind one mutex; the constructor
 * registers handlers that point straight at it, and the destructor replaces them before it goes. A
 * change is checked first and then made, and told runs once the lock is released. The reading
 * requests turn the same maps into exported object text. Lists hold contact identifiers while
 * requests carry member names, so contactOf stands between the two.
 */
#include "demoservice/DemoResourceCentre.h"

#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoWorkflowCentre.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "services/ExportText.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ResourceCentreAPI.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;
using Members = std::vector<std::string>;

// The contact identifier is not repeated here: it is the key in State::people. The member field is
// the account name that requests carry.
struct Person
{
  std::string first;
  std::string last;
  std::string member;
};

// Resources and groups both list contact identifiers, and nothing ties one to the other: a contact
// shared into a group need not be among the department's resources.
struct Department
{
  std::string manager;  // a contact identifier
  Members resources;
  std::map<std::string, Members> groups;
};

// The constructor registers each of these names and the destructor registers them again with the
// busy answer, so a name added here is covered at both ends.
char const* const kChanges[] = {"changeManager",  "copyGroupToOfficeWide", "moveGroupToOfficeWide", "deleteDepartment",
                                "deleteGroup",    "deleteResource",        "moveResource",          "newDepartment",
                                "newGroup",       "newResource",           "removeResourceFromGroup",
                                "shareResourceInGroup", "addResourceToGroup", "transferAllMemberTasksTo"};

// A repeated newResource or shareResourceInGroup therefore succeeds and leaves one entry.
void addOnce(Members& list, std::string const& id)
{
  if (std::find(list.begin(), list.end(), id) == list.end())
    list.push_back(id);
}

// An identifier that is not in the list is no error; deleteResource relies on this when it goes
// through every group.
void removeFrom(Members& list, std::string const& id)
{
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// The status is given twice: in the body, and as the answer's status, which the handler compares
// with "200 OK" before it calls told.
Answer conflict(std::string const& text)
{
  return Answer::text("409 Conflict: " + text, "409 Conflict");
}

Answer notFound(std::string const& text)
{
  return Answer::text("404 Not Found: " + text, "404 Not Found");
}
} // namespace

struct DemoResourceCentre::State
{
  std::string member;
  // May be empty, so it is tested before each call.
  std::function<void()> told;
  // Not recursive. The handlers for reading, addAccount and knows take it around the helpers they
  // call; change and groupToOfficeWide take it themselves and must be called without it.
  std::mutex lock;
  std::map<std::string, Person> people;
  std::map<std::string, Department> departments;
  std::map<std::string, Members> officeWide;
  Members unclaimed;
  // Members whose tasks are still open: the service refuses to delete them.
  std::set<std::string> withTasks{"ann", "bob", "lee"};
  // The contacts made below end at 2005, so the first new account gets "2006".
  int nextContact = 2006;

  State(std::string const& memberName, std::function<void()> tell) : member(memberName), told(std::move(tell))
  {
    // This key is "2001", which the lists below write out; the constant and those lists have to
    // change together.
    people[kMemberContactID] = {"Demo", "Member", member};
    people["2002"] = {"Ann", "Archer", "ann"};
    people["2003"] = {"Bob", "Baker", "bob"};
    people["2004"] = {"Lee", "Lund", "lee"};
    people["2005"] = {"Kim", "Kerr", kUnclaimed};
    Department& estates = departments[kDepartment];
    estates.manager = "2001";
    estates.resources = {"2001", "2002", "2003", "2004"};
    estates.groups["Probate"] = {"2001", "2002"};
    estates.groups["Lettings"] = {"2002", "2003"};
    estates.groups["Surveys"] = {"2004"};
    // The member manages the initiatives alone: the developers' requests are filed there.
    Department& initiatives = departments[DemoWorkflowCentre::kInitiatives];
    initiatives.manager = "2001";
    initiatives.resources = {"2001"};
    officeWide[kOfficeWideGroup] = {"2003", "2002"};
    unclaimed = {"2005"};
  }

  // Scans people in key order and gives the first match: "ann" gives "2002". An unknown name gives
  // an empty string, which change answers with 404.
  std::string contactOf(std::string const& name) const
  {
    for (auto const& [id, person] : people)
      if (person.member == name)
        return id;
    return std::string();
  }

  static xcptref<SmartObject> contact(Person const& person)
  {
    xcptref<Contact> const made(new Contact());
    modify(made)->setFirstName(person.first.c_str());
    modify(made)->setLastName(person.last.c_str());
    modify(made)->setMember(person.member.c_str());
    return made;
  }

  // Builds paths joined by "~", for example kYourDepartments~Estates~kGroups~Probate~2001. The
  // caller holds the lock, so the text cannot show a half-made change.
  std::string organisation() const
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    for (auto const& [id, person] : people)
      write->setNode((std::string(ResourceCache::kContacts) + "~" + id).c_str(), contact(person));
    for (auto const& [name, department] : departments) {
      std::string const path = std::string(ResourceCache::kYourDepartments) + "~" + name;
      write->setValue(path.c_str(), department.manager.c_str());
      // The node's name alone tells the membership, so the node is empty; the person's details
      // stand once, under kContacts.
      for (std::string const& id : department.resources)
        write->setNode((path + "~" + ResourceCache::kResources + "~" + id).c_str(), new SmartObject());
      for (auto const& [group, members] : department.groups) {
        std::string const groupPath = path + "~" + ResourceCache::kGroups + "~" + group;
        // The group gets its own node first, so that a new group without members shows up too.
        write->setNode(groupPath.c_str(), new SmartObject());
        for (std::string const& id : members)
          write->setNode((groupPath + "~" + id).c_str(), new SmartObject());
      }
    }
    for (auto const& [group, members] : officeWide) {
      std::string const path = std::string(ResourceCache::kOfficeWideGroups) + "~" + group;
      write->setNode(path.c_str(), new SmartObject());
      for (std::string const& id : members)
        write->setNode((path + "~" + id).c_str(), new SmartObject());
    }
    return services::exportText(root);
  }

  std::string availableResources() const
  {
    xcptref<SmartObject> const root(new SmartObject());
    // at() would throw on an unknown identifier; it finds each one because entries of people are
    // never erased and every unclaimed identifier is a key there.
    for (std::string const& id : unclaimed)
      modify(root)->addChild(id.c_str(), ContactSummary::CreateSummaryFor(contact(people.at(id)), nullptr));
    return services::exportText(root);
  }

  // The group of a department, or an office-wide one without a department; null when there is none.
  Members* group(std::string const& name, std::string const& department)
  {
    // The pointer returned leads into the maps, so it holds only until that group or its
    // department is erased, and may be used only under the lock.
    if (department.empty()) {
      auto const found = officeWide.find(name);
      return found == officeWide.end() ? nullptr : &found->second;
    }
    auto const owner = departments.find(department);
    if (owner == departments.end())
      return nullptr;
    auto const found = owner->second.groups.find(name);
    return found == owner->second.groups.end() ? nullptr : &found->second;
  }

  // One change; "200 OK" when it was made.
  Answer change(Request const& request)
  {
    std::string const function = request.param("function");
    std::string const department = request.param("department");
    std::lock_guard<std::mutex> guard(lock);
    if (function == "newDepartment") {
      // An empty name is refused as well, since an empty department stands for the office-wide
      // groups elsewhere.
      if (department.empty() || departments.count(department))
        return conflict("The department '" + department + "' exists.");
      // The [] creates the department, which starts with a manager but without resources or
      // groups.
      departments[department].manager = contactOf(member);
      return Answer::text("200 OK");
    }
    if (function == "newGroup") {
      std::string const name = request.param("group");
      // Without this check the [] below would create the missing department along with the group.
      if (!department.empty() && !departments.count(department))
        return notFound("There is no department '" + department + "'.");
      if (name.empty() || group(name, department))
        return conflict("The group '" + name + "' exists.");
      // The [] is used for its side effect: it creates an empty member list under the name.
      if (department.empty())
        officeWide[name];
      else
        departments[department].groups[name];
      return Answer::text("200 OK");
    }
    // erase gives the number of entries removed, 0 or 1, which decides between 404 and 200.
    if (function == "deleteDepartment")
      return departments.erase(department) ? Answer::text("200 OK") : notFound("There is no department '" + department + "'.");
    if (function == "deleteGroup") {
      std::string const name = request.param("group");
      if (!group(name, department))
        return notFound("There is no group '" + name + "'.");
      if (department.empty())
        officeWide.erase(name);
      else
        departments[department].groups.erase(name);
      return Answer::text("200 OK");
    }
    if (function == "transferAllMemberTasksTo") {
      // withTasks holds member names, not contact identifiers. Dropping the name is what lets a
      // later deleteResource pass.
      withTasks.erase(request.param("member"));
      return Answer::text("200 OK");
    }
    // The parameter that names the member depends on the function. The changes above have returned
    // by now, since they need no contact.
    std::string const name = request.param(function == "deleteResource" || function == "newResource" ||
                                               function == "shareResourceInGroup"
                                             ? "resource"
                                             : function == "changeManager" ? "manager" : "member");
    std::string const id = contactOf(name);
    if (id.empty())
      return notFound("There is no member '" + name + "'.");
    if (function == "deleteResource") {
      // For "ann" this answers 409 until her tasks are handed over. After that, 2002 leaves
      // Estates, Probate, Lettings and Front Desk, and unclaimed becomes 2005, 2002.
      if (withTasks.count(name))
        return conflict("The member '" + name + "' still has open tasks.");
      for (auto& [each, owner] : departments) {
        removeFrom(owner.resources, id);
        for (auto& [groupName, members] : owner.groups)
          removeFrom(members, id);
      }
      for (auto& [groupName, members] : officeWide)
        removeFrom(members, id);
      addOnce(unclaimed, id);
      return Answer::text("200 OK");
    }
    if (function == "newResource") {
      auto const owner = departments.find(department);
      if (owner == departments.end())
        return notFound("There is no department '" + department + "'.");
      addOnce(owner->second.resources, id);
      removeFrom(unclaimed, id);
      return Answer::text("200 OK");
    }
    if (function == "moveResource") {
      auto const from = departments.find(request.param("fromDepartment"));
      auto const to = departments.find(request.param("toDepartment"));
      if (from == departments.end() || to == departments.end())
        return notFound("There is no such department.");
      // Removing comes before adding: if both departments are the same, the other order would
      // leave the member out of it. The old department's groups lose the member, and no group of
      // the new one gains it.
      removeFrom(from->second.resources, id);
      for (auto& [groupName, members] : from->second.groups)
        removeFrom(members, id);
      addOnce(to->second.resources, id);
      return Answer::text("200 OK");
    }
    if (function == "shareResourceInGroup") {
      std::string const target = request.param("toGroup");
      Members* found = nullptr;
      // Without the office-wide flag the request names no department, so the first one in name
      // order that has such a group is taken.
      if (request.param("officeWideGroup") == "1")
        found = group(target, "");
      else
        for (auto& [each, owner] : departments)
          if (!found && owner.groups.count(target))
            found = &owner.groups[target];
      if (!found)
        return notFound("There is no group '" + target + "'.");
      addOnce(*found, id);
      return Answer::text("200 OK");
    }
    if (function == "removeResourceFromGroup") {
      Members* const found = group(request.param("group"), department);
      if (!found)
        return notFound("There is no group '" + request.param("group") + "'.");
      removeFrom(*found, id);
      return Answer::text("200 OK");
    }
    if (function == "changeManager") {
      auto const owner = departments.find(department);
      if (owner == departments.end())
        return notFound("There is no department '" + department + "'.");
      owner->second.manager = id;
      return Answer::text("200 OK");
    }
    return Answer::text("501 Not Implemented", "501 Not Implemented");
  }

  // Neither a copy nor a move may overwrite an office-wide group: copying "Probate" gives it 2001
  // and 2002 office-wide, and a second copy gets 409. With an empty fromDepartment, group() finds
  // the office-wide group itself, so that ends in 409 too.
  Answer groupToOfficeWide(Request const& request, bool move)
  {
    std::string const name = request.param("group");
    std::string const from = request.param("fromDepartment");
    std::lock_guard<std::mutex> guard(lock);
    Members* const found = group(name, from);
    if (!found)
      return notFound("There is no group '" + name + "'.");
    if (officeWide.count(name))
      return conflict("The office-wide group '" + name + "' exists.");
    // The members are copied before the erase below, which destroys the list found points to.
    officeWide[name] = *found;
    if (move)
      departments[from].groups.erase(name);
    return Answer::text("200 OK");
  }
};

DemoResourceCentre::DemoResourceCentre(ServiceServer& service, DemoPostOffice& postOffice, std::string const& member,
                                       std::function<void()> told)
  : state(std::make_unique<State>(member, std::move(told))), service(service), postOffice(postOffice)
{
  // The handlers hold State and not this object, so they are good only until the destructor has
  // replaced them.
  State* const served = state.get();
  postOffice.on("getResourceCache", [served](Request const&) {
    std::lock_guard<std::mutex> guard(served->lock);
    return Answer::text(served->organisation());
  });
  service.on(ResourceCentreAPI::kServerSystem, "getAvailableResources", [served](Request const&) {
    std::lock_guard<std::mutex> guard(served->lock);
    return Answer::text(served->availableResources());
  });
  for (char const* function : kChanges) {
    std::string const name = function;
    // Captures the name by value, because the handler runs long after the loop has ended.
    auto const handler = [served, name](Request const& request) {
      Answer const answer = name == "moveGroupToOfficeWide"   ? served->groupToOfficeWide(request, true)
                            : name == "copyGroupToOfficeWide" ? served->groupToOfficeWide(request, false)
                                                              : served->change(request);
      // A refused change has altered nothing, so it is not told. The lock is already released
      // here; otherwise a told that reads the centre would block on it.
      if (answer.status == "200 OK" && served->told)
        served->told();
      return answer;
    };
    service.on(ResourceCentreAPI::kServerSystem, function, handler);
    // The outbox sends the hand-over of a member's tasks on the member's session.
    if (name == "transferAllMemberTasksTo")
      postOffice.on(function, handler);
  }
}

DemoResourceCentre::~DemoResourceCentre()
{
  // Captures nothing, so it can stay registered after State is destroyed.
  auto const gone = [](Request const&) { return Answer::text("Service busy", "503 Service Unavailable"); };
  postOffice.on("getResourceCache", gone);
  postOffice.on("transferAllMemberTasksTo", gone);
  service.on(ResourceCentreAPI::kServerSystem, "getAvailableResources", gone);
  for (char const* function : kChanges)
    service.on(ResourceCentreAPI::kServerSystem, function, gone);
}

void DemoResourceCentre::addAccount(std::string const& member, std::string const& first, std::string const& last)
{
  {
    // The inner block ends the lock before told runs.
    std::lock_guard<std::mutex> guard(state->lock);
    std::string const id = std::to_string(state->nextContact++);
    state->people[id] = {first, last, member};
    state->unclaimed.push_back(id);
  }
  if (state->told)
    state->told();
}

bool DemoResourceCentre::knows(std::string const& member) const
{
  // Contacts stay in people when a department gives them up, so unclaimed and deleted members are
  // known too.
  std::lock_guard<std::mutex> guard(state->lock);
  return !state->contactOf(member).empty();
}
