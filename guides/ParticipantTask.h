#pragma once
// The task that makes a contact a participant of a project, which the share-project and the
// start-group-project wizards give each chosen participant: named "Participant: " with the
// contact's first and last name, assigned to the contact, due on the project's due date.
#include "objects/model/xcptref.h"

class ContactSummary;
class PTime;
class WorkflowTask;

class ParticipantTask
{
public:
  static constexpr char const* kNamePrefix = "Participant: ";
  static constexpr char const* kDescription = "You have been designated as a participant of this project.";

  // A new task linked nowhere; the caller holds a transaction.
  static xcptref<WorkflowTask> For(xcptref<ContactSummary> const& contact, PTime const& due);
};
