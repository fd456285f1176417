#pragma once
// The calendar centre of the demonstration service (expert "QuenbyCentre"), on the calendar
// centre of services/: the member owns "Work" and "Family" (in "My Calendars"), ann shares "Team" with
// the member (in "Shared Calendars"), and the three hold 30 events spread over the month the
// sample was made and the next, kept as task bundles in a private store of the service. Every function of the
// centre is answered; a new calendar ("createCalendar") joins the member's "My Calendars", and he is
// told to fetch it and the group; "changeEvent" moves the task to the new day, keeping its time of day, and the
// member is told to fetch the calendar's events again, as after every change of an event. The
// workflow centre's "getTask", "getTaskDetails", "updateTask" and "updateTaskStatus" (closed) of an
// event load, change and delete it here, its notes and participants kept with it (each participant
// answered with the summary of his contact, waiting for his answer). A task
// created at the workflow centre ("createTask") for the group "Events: <calendar>" becomes an event
// of the member's calendar of that name (else of one of that name shared with him), and the member
// is told to fetch that calendar's events again; the workflow centre, made before this centre and
// ended after it, keeps every other task.
#include "demoservice/DemoWorkflowCentre.h"
#include "services/http/ServiceServer.h"

#include <memory>
#include <string>

class DemoPostOffice;
class PrivateStorageServer;

class DemoCalendarCentre
{
public:
  static constexpr int kEventCount = 30;

  // Made with the sample, or with the events of saveState()'s text; throws std::invalid_argument
  // for a text it did not make. Each change the member's requests make is noted as the state
  // file's kCalendarCentre.
  // An event's participants are named by contactNames.
  DemoCalendarCentre(ServiceServer& service, DemoPostOffice& postOffice, std::string const& storageServer,
                     std::string const& member, DemoWorkflowCentre::ContactNames contactNames = {},
                     std::string const& saved = std::string());
  ~DemoCalendarCentre();
  DemoCalendarCentre(DemoCalendarCentre const&) = delete;
  DemoCalendarCentre& operator=(DemoCalendarCentre const&) = delete;

  // Everything the centre holds of the events as one text: its store and each event's calendar.
  std::string saveState();
  // The storage server of its store.
  PrivateStorageServer const& storage() const;

private:
  struct State;
  std::unique_ptr<State> state;
  ServiceServer& service;
  DemoPostOffice& postOffice;
};
