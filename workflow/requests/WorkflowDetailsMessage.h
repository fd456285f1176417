#pragma once
// The request of the task details pane: fetches the description or the progress notes (or both)
// of a task or project and answers with them, "Details" saying which (Details below): notes come
// as an object, with the description added as its value "Description" when asked; a description
// alone comes as the value "Description"; the task details come as the imported task, or as a
// "Description" when the centre gives only that. A "Details" past the table does nothing.
//
// It runs on the outbox's own database session under the member name and password stored in the
// profile, and never asks for them: without them it fails. The pane that replaces or drops the
// request cancels it (cancelRequestsFor); a request cancelled before the worker reaches it makes
// no call. A failure, also the centre's refusal of a description, is an error event (1000).
#include "skillsdk/QtRequestMessage.h"

#include "utility/XString.h"

#include <cstdint>

class DadavediVuraraAPI;

class GetWorkflowDetailsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetWorkflowDetailsMessage, QtRequestMessage)

public:
  enum Details : uint8_t
  {
    kTaskDetails = 0,
    kProjectNotesAndDescription = 1,
    kProjectDescription = 2,
    kProjectNotes = 3,
    kTaskNotesAndDescription = 4,
    kTaskDescription = 5,
    kTaskNotes = 6
  };

  static constexpr char const* kCanceledRequest = "CanceledRequest";
  static constexpr char const* kDetails = "Details";
  static constexpr char const* kProjectID = "ProjectID";
  static constexpr char const* kTaskID = "TaskID";
  static constexpr char const* kDescription = "Description";
  static constexpr char const* kNoIdentity =
    "The task details cannot be fetched: no member name and password are stored for this profile.";

  GetWorkflowDetailsMessage() : QtRequestMessage(self_class) {}
  explicit GetWorkflowDetailsMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor) {}
  GetWorkflowDetailsMessage(QObject* target, int eventNumber, Details details, unsigned long taskID,
                            unsigned long projectID)
      : QtRequestMessage(self_class, target, eventNumber), details(details), projectID(uint32_t(projectID)),
        taskID(uint32_t(taskID))
  {
  }
  GetWorkflowDetailsMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
      : QtRequestMessage(handle, descriptor, n)
  {
  }

  Details getDetails() const { return static_cast<Details>(details); }
  unsigned long getTaskID() const { return taskID; }
  unsigned long getProjectID() const { return projectID; }
  bool isCanceled() const;

  // When object is the target: the request is marked cancelled, and answers nobody.
  void cancelRequestsFor(void const* object) override;
  void performRequest() override;

protected:
  void getTaskDetails(DadavediVuraraAPI& centre);
  void getTaskDescription(DadavediVuraraAPI& centre);
  void getTaskProgressNotes(DadavediVuraraAPI& centre, bool withDescription);
  void getProjectDescription(DadavediVuraraAPI& centre);
  void getProjectProgressNotes(DadavediVuraraAPI& centre, bool withDescription);

private:
  XString taskDescription(DadavediVuraraAPI& centre);
  XString projectDescription(DadavediVuraraAPI& centre);
  // Fetches the notes of the query and, with a key, adds the description under it; answers with
  // them, and leaves nothing of them behind on a failure or when nobody takes them.
  void answerNotes(DadavediVuraraAPI& centre, XString const& query, char const* descriptionKey,
                   XString (GetWorkflowDetailsMessage::*description)(DadavediVuraraAPI&));
  // How a failure to fetch the details asked for begins ("The project's notes could not be fetched").
  static char const* whatFailed(unsigned long details);
  // Answers with the object, removed when nobody takes it.
  void answerObject(xcptref<SmartObject> const& fetched);
  void answerDescription(XString const& description);

  // Written on the GUI thread while the worker may read it: atomically.
  uint8_t canceled = 0;
  uint8_t details = kTaskDetails;
  uint32_t projectID = 0;
  uint32_t taskID = 0;
};
