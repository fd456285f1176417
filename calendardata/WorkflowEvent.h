#pragma once
// WorkflowEvent: a workflow task seen as a calendar event. The event's name and notes are the
// task's name and description; it ends at the task's due date and lasts the task's estimated
// time, so its start is derived, never stored. "Participants" lists the participants one a line
// (a contact identifier, maybe followed by ":" and an answer number) and "ParticipantSummaries"
// holds a contact summary per participant, named by the contact identifier.
#include "workflowdata/model/WorkflowTask.h"

class ContactSummary;
class PTime;
class XStringList;

class WorkflowEvent : public WorkflowTask
{
  SMART_CLASS(WorkflowEvent, WorkflowTask)

public:
  static char const* const kParticipants;
  static char const* const kParticipantSummaries;

  XString getEventName() const;
  void setEventName(char const* name);
  XString getNotes() const;
  void setNotes(char const* notes);
  // Appends the participants; none when the value is missing or empty.
  void getParticipants(XStringList& participants) const;
  void setParticipants(XStringList& participants);
  // The summary of that participant; null when there is none.
  xcptref<ContactSummary> getParticipantSummaryWithID(char const* contactID) const;

  // The length is the estimated time written with four decimals: hours its whole part, minutes
  // its fraction times 60 to the nearest minute (a negative estimate counts as none); start is
  // the due date less that length. Always true.
  bool getTime(PTime& start, unsigned long& hours, unsigned long& minutes) const;
  // The estimated time becomes hours and minutes, the due date start plus that length; the
  // project's dates are left alone.
  void setTime(PTime const& start, unsigned long hours, unsigned long minutes);

  // The same operations on any task: the service and the calendar windows hand events over as
  // plain workflow tasks, which must not be used as objects of this class.
  static void GetParticipants(WorkflowTask const& event, XStringList& participants);
  static void SetParticipants(WorkflowTask& event, XStringList& participants);
  static xcptref<ContactSummary> GetParticipantSummaryWithID(WorkflowTask const& event, char const* contactID);
  static bool GetTime(WorkflowTask const& event, PTime& start, unsigned long& hours, unsigned long& minutes);
  static void SetTime(WorkflowTask& event, PTime const& start, unsigned long hours, unsigned long minutes);
};
