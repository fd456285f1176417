#include "services/calendarcentre/CalendarCentreServer.h"

#include "calendardata/Calendar.h"
#include "calendardata/QuenbyCache.h"
#include "objects/model/SmartObject.h"
#include "services/ExportText.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

char const* const CalendarCentreServer::kExpert = "QuenbyCentre";

namespace {

struct HeldCalendar
{
  uint32_t fontColor = 0;
  uint32_t backColor = 0xfff7e5;
  std::vector<std::string> subscribers;
};

// A group's entries: owner -> calendars, in order of entry.
using HeldGroup = std::map<std::string, std::vector<std::string>>;

Answer calendarOK()
{
  return Answer::text("200 OK");
}

Answer calendarRefused(std::string const& text)
{
  return Answer::text(text);
}

Answer calendarNotFound()
{
  return Answer::text("Not found", "404 Not Found");
}

xcptref<SmartObject> calendarObject(HeldCalendar const& held)
{
  xcptref<SmartObject> const calendar(new Calendar(held.fontColor, held.backColor));
  uint32_t moment = 1;
  for (std::string const& subscriber : held.subscribers)
    modify(calendar)->setValue((std::string(Calendar::kSubscribers) + "~" + subscriber).c_str(), moment++);
  return calendar;
}

xcptref<SmartObject> groupObject(HeldGroup const& held)
{
  xcptref<SmartObject> const group(new SmartObject());
  for (auto const& [owner, calendars] : held)
    for (std::string const& calendar : calendars)
      modify(group)->setNode((owner + "~" + calendar).c_str(), new SmartObject());
  return group;
}

std::string namedExport(xcptref<SmartObject> const& object, std::string const& name)
{
  modify(object)->setName(name.c_str());
  return services::exportText(object);
}

uint32_t hexColor(std::string const& text)
{
  return uint32_t(std::stoul(text.empty() ? std::string("0") : text, nullptr, 16));
}

} // namespace

struct CalendarCentreServer::State
{
  Answer handle(Request const& request);
  Answer cache() const;
  Answer calendar(Request const& request) const;
  Answer group(Request const& request) const;
  Answer events(Request const& request) const;
  Answer createCalendar(Request const& request);
  Answer acceptCalendar(Request const& request);
  Answer changeGroups(Request const& request);
  bool removeEntry(std::string const& group, std::string const& owner, std::string const& calendar);

  mutable std::mutex lock;
  std::map<std::string, std::map<std::string, HeldCalendar>> held;
  std::map<std::string, HeldGroup> heldGroups;
  std::vector<std::string> invitations;
  std::map<std::string, ServiceServer::Handler> replaced;
  ServiceServer::Handler eventsHandler;
};

Answer CalendarCentreServer::State::handle(Request const& request)
{
  std::string const function = request.param("function");
  ServiceServer::Handler special;
  {
    std::lock_guard<std::mutex> const guard(lock);
    auto const found = replaced.find(function);
    if (found != replaced.end())
      special = found->second;
  }
  if (special)
    return special(request);
  if (function == "getCalendars")
    return cache();
  if (function == "getCalendar")
    return calendar(request);
  if (function == "getCalendarGroup")
    return group(request);
  if (function == "getEvents")
    return events(request);
  if (function == "createCalendar")
    return createCalendar(request);
  if (function == "acceptCalendar")
    return acceptCalendar(request);
  if (function == "inviteToCalendar") {
    std::lock_guard<std::mutex> const guard(lock);
    invitations.push_back(request.body);
    return calendarOK();
  }
  if (function == "changeEvent")
    return request.param("taskID").empty() ? calendarRefused("No such event") : calendarOK();
  return changeGroups(request);
}

Answer CalendarCentreServer::State::cache() const
{
  xcptref<SmartObject> const root(new QuenbyCache());
  std::lock_guard<std::mutex> const guard(lock);
  for (auto const& [owner, calendars] : held)
    for (auto const& [name, calendar] : calendars)
      modify(root)->setNode(QuenbyCache::GetCalendarPath(name.c_str(), owner.c_str()).getConst(), calendarObject(calendar));
  for (auto const& [name, group] : heldGroups)
    modify(root)->setNode(QuenbyCache::GetGroupPath(name.c_str()).getConst(), groupObject(group));
  return Answer::text(namedExport(root, "QuenbyCache"));
}

Answer CalendarCentreServer::State::calendar(Request const& request) const
{
  std::lock_guard<std::mutex> const guard(lock);
  auto const owner = held.find(request.param("owner"));
  if (owner == held.end() || !owner->second.count(request.param("name")))
    return calendarNotFound();
  return Answer::text(namedExport(calendarObject(owner->second.at(request.param("name"))), request.param("name")));
}

Answer CalendarCentreServer::State::group(Request const& request) const
{
  std::lock_guard<std::mutex> const guard(lock);
  auto const found = heldGroups.find(request.param("name"));
  if (found == heldGroups.end())
    return calendarNotFound();
  return Answer::text(namedExport(groupObject(found->second), found->first));
}

Answer CalendarCentreServer::State::events(Request const& request) const
{
  ServiceServer::Handler answering;
  {
    std::lock_guard<std::mutex> const guard(lock);
    answering = eventsHandler;
  }
  return answering ? answering(request) : calendarNotFound();
}

Answer CalendarCentreServer::State::createCalendar(Request const& request)
{
  std::string const name = request.param("name");
  std::lock_guard<std::mutex> const guard(lock);
  auto& ofOwner = held[request.param("login")];
  if (name.empty() || ofOwner.count(name))
    return calendarRefused("A calendar of that name exists already");
  ofOwner[name] = HeldCalendar{hexColor(request.param("fontColor")), hexColor(request.param("backColor")), {}};
  // Listed among the owner's own, where the calendar windows look for it.
  heldGroups[QuenbyCache::kDefaultMyGroup][request.param("login")].push_back(name);
  return calendarOK();
}

Answer CalendarCentreServer::State::acceptCalendar(Request const& request)
{
  std::lock_guard<std::mutex> const guard(lock);
  auto const owner = held.find(request.param("owner"));
  if (owner == held.end() || !owner->second.count(request.param("calendar")))
    return calendarRefused("No such calendar");
  owner->second.at(request.param("calendar")).subscribers.push_back(request.param("recipient"));
  return calendarOK();
}

bool CalendarCentreServer::State::removeEntry(std::string const& group, std::string const& owner,
                                               std::string const& calendar)
{
  auto const found = heldGroups.find(group);
  if (found == heldGroups.end())
    return false;
  for (auto& [entryOwner, calendars] : found->second) {
    if (!owner.empty() && entryOwner != owner)
      continue;
    auto const entry = std::find(calendars.begin(), calendars.end(), calendar);
    if (entry != calendars.end()) {
      calendars.erase(entry);
      return true;
    }
  }
  return false;
}

Answer CalendarCentreServer::State::changeGroups(Request const& request)
{
  std::string const function = request.param("function");
  std::string const name = request.param("name");
  std::string const newGroup = request.param("newGroup");
  std::string const oldGroup = request.param("oldGroup");
  std::string const owner = request.param("owner");
  std::lock_guard<std::mutex> const guard(lock);
  if (function == "createCalendarGroup") {
    if (newGroup.empty() || heldGroups.count(newGroup))
      return calendarRefused("A group of that name exists already");
    heldGroups[newGroup];
    return calendarOK();
  }
  if (function == "addCalendarToGroup") {
    heldGroups[newGroup][owner].push_back(name);
    return calendarOK();
  }
  if (function == "moveCalendarToGroup") {
    if (!removeEntry(oldGroup, owner, name))
      return calendarRefused("The calendar is not in that group");
    heldGroups[newGroup][owner.empty() ? request.param("login") : owner].push_back(name);
    return calendarOK();
  }
  if (function == "removeCalendarFromGroup")
    return removeEntry(oldGroup, owner, name) ? calendarOK() : calendarRefused("The calendar is not in that group");
  if (function == "renameCalendarGroup") {
    auto const found = heldGroups.find(oldGroup);
    if (found == heldGroups.end() || newGroup.empty() || heldGroups.count(newGroup))
      return calendarRefused("The group cannot be renamed");
    heldGroups[newGroup] = found->second;
    heldGroups.erase(oldGroup);
    return calendarOK();
  }
  return calendarRefused("Unknown function");
}

CalendarCentreServer::CalendarCentreServer(ServiceServer& service) : state(std::make_unique<State>())
{
  State* const s = state.get();
  service.on(kExpert, "", [s](Request const& request) { return s->handle(request); });
}

CalendarCentreServer::~CalendarCentreServer() = default;

void CalendarCentreServer::putCalendar(std::string const& owner, std::string const& name, uint32_t fontColor,
                                        uint32_t backColor, std::vector<std::string> const& subscribers)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->held[owner][name] = HeldCalendar{fontColor, backColor, subscribers};
}

bool CalendarCentreServer::renameCalendar(std::string const& owner, std::string const& oldName,
                                           std::string const& newName)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  auto const ofOwner = state->held.find(owner);
  if (ofOwner == state->held.end() || !ofOwner->second.count(oldName))
    return false;
  ofOwner->second[newName] = ofOwner->second.at(oldName);
  ofOwner->second.erase(oldName);
  for (auto& [group, entries] : state->heldGroups)
    for (std::string& calendar : entries[owner])
      if (calendar == oldName)
        calendar = newName;
  return true;
}

void CalendarCentreServer::putInGroup(std::string const& group, std::string const& owner, std::string const& calendar)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->heldGroups[group][owner].push_back(calendar);
}

bool CalendarCentreServer::renameGroup(std::string const& oldName, std::string const& newName)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  auto const found = state->heldGroups.find(oldName);
  if (found == state->heldGroups.end())
    return false;
  HeldGroup const entries = found->second;
  state->heldGroups.erase(found);
  state->heldGroups[newName] = entries;
  return true;
}

std::vector<std::string> CalendarCentreServer::calendars() const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  std::vector<std::string> names;
  for (auto const& [owner, calendars] : state->held)
    for (auto const& [name, calendar] : calendars)
      names.push_back(owner + "~" + name);
  return names;
}

std::vector<std::string> CalendarCentreServer::groups() const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  std::vector<std::string> names;
  for (auto const& [name, group] : state->heldGroups)
    names.push_back(name);
  return names;
}

std::vector<std::string> CalendarCentreServer::groupEntries(std::string const& group) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  std::vector<std::string> entries;
  auto const found = state->heldGroups.find(group);
  if (found == state->heldGroups.end())
    return entries;
  for (auto const& [owner, calendars] : found->second)
    for (std::string const& calendar : calendars)
      entries.push_back(owner + "~" + calendar);
  return entries;
}

std::vector<std::string> CalendarCentreServer::subscribersOf(std::string const& owner, std::string const& calendar) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  auto const ofOwner = state->held.find(owner);
  if (ofOwner == state->held.end() || !ofOwner->second.count(calendar))
    return {};
  return ofOwner->second.at(calendar).subscribers;
}

std::vector<std::string> CalendarCentreServer::invitations() const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  return state->invitations;
}

ServiceServer::Handler CalendarCentreServer::handler()
{
  return [s = state.get()](Request const& request) { return s->handle(request); };
}

void CalendarCentreServer::onEvents(ServiceServer::Handler events)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->eventsHandler = std::move(events);
}

void CalendarCentreServer::answer(std::string const& function, ServiceServer::Handler handler)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->replaced[function] = std::move(handler);
}
