#pragma once
// The hosted service's calendar centre (expert "QuenbyCentre", vendor "Tormix"): it teaches a
// ServiceServer the centre's functions over calendars and groups kept in memory.
//
//   lists       "getCalendars" answers the export of a QuenbyCache of everything held,
//               "getCalendar" (name, owner) one Calendar, "getCalendarGroup" (name) one group
//               (its owners holding one entry per calendar); an unknown one "404 Not Found".
//   events      "getEvents" (calendar, owner) is answered by the handler given to onEvents (its
//               owner routes it to bundle masters); "404 Not Found" without one.
//   changes     "createCalendar" (name, fontColor, backColor as hexadecimal) makes a calendar of
//               the member "login", in his "My Calendars"; "acceptCalendar" (calendar, owner, recipient) subscribes the
//               recipient; "addCalendarToGroup", "createCalendarGroup", "moveCalendarToGroup",
//               "removeCalendarFromGroup", "renameCalendarGroup" (name, newGroup, oldGroup, owner)
//               change the groups; "inviteToCalendar" (a PUT of an invitation's export) and
//               "changeEvent" (taskID, newDate) are kept. Each answers "200 OK", or a refusal
//               without it for what it does not know.
//   dispatcher  the lists and the events are asked on the dispatcher's session and so reach the
//               post office: hand handler() to PostOfficeServer::on for each of kDispatched.
//
// answer(function, handler) replaces the answer to a function. The service must outlive the
// centre.
#include "services/http/ServiceServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CalendarCentreServer
{
public:
  static char const* const kExpert;
  static constexpr char const* kDispatched[] = {"getCalendars", "getCalendar", "getCalendarGroup", "getEvents"};

  explicit CalendarCentreServer(ServiceServer& service);
  ~CalendarCentreServer();
  CalendarCentreServer(CalendarCentreServer const&) = delete;
  CalendarCentreServer& operator=(CalendarCentreServer const&) = delete;

  // Adds or replaces the calendar of owner.
  void putCalendar(std::string const& owner, std::string const& name, uint32_t fontColor = 0,
                   uint32_t backColor = 0xfff7e5, std::vector<std::string> const& subscribers = {});
  // Renames the calendar of owner in place and in every group; false when there is none.
  bool renameCalendar(std::string const& owner, std::string const& oldName, std::string const& newName);
  // Enters the calendar of owner in the group, made when missing.
  void putInGroup(std::string const& group, std::string const& owner, std::string const& calendar);
  bool renameGroup(std::string const& oldName, std::string const& newName);

  // The calendars as owner~calendar, and the entries of a group the same way, in order.
  std::vector<std::string> calendars() const;
  std::vector<std::string> groups() const;
  std::vector<std::string> groupEntries(std::string const& group) const;
  std::vector<std::string> subscribersOf(std::string const& owner, std::string const& calendar) const;
  // The bodies of "inviteToCalendar", in order.
  std::vector<std::string> invitations() const;

  // Answers the dispatcher's functions, for PostOfficeServer::on.
  ServiceServer::Handler handler();
  void onEvents(ServiceServer::Handler events);
  void answer(std::string const& function, ServiceServer::Handler handler);

private:
  struct State;
  std::unique_ptr<State> state;
};
