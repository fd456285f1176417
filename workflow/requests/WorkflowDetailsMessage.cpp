#include "workflow/requests/WorkflowDetailsMessage.h"

#include "messengerdata/Outbox.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/WorkflowDetailsAnswer.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <atomic>

SMART_REGISTER_CLASS(GetWorkflowDetailsMessage)

bool GetWorkflowDetailsMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kCanceledRequest, canceled) && out.write(kDetails, details) && out.write(kProjectID, projectID) &&
         out.write(kTaskID, taskID);
}

bool GetWorkflowDetailsMessage::isCanceled() const
{
  return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(canceled)).load() != 0;
}

void GetWorkflowDetailsMessage::cancelRequestsFor(void const* object)
{
  // The base forgets the target only when it is this object.
  bool const wasAnswering = hasTarget();
  QtRequestMessage::cancelRequestsFor(object);
  if (wasAnswering && !hasTarget())
    std::atomic_ref<uint8_t>(canceled).store(1);
}

void GetWorkflowDetailsMessage::performRequest()
{
  if (isCanceled())
    return;
  try {
    SmartManager& db = Outbox::Get().getDB();
    XString const member = MemberProfile::GetMemberName(db, false);
    XString const password = member.isEmpty() ? XString() : MemberProfile::GetMemberPassword(db, member, false);
    if (member.isEmpty() || password.isEmpty()) {
      reportError(kNoIdentity, nullptr, -1);
      return;
    }
    DadavediVuraraAPI centre(db, member, password);
    switch (getDetails()) {
    case kTaskDetails:
      getTaskDetails(centre);
      break;
    case kProjectNotesAndDescription:
    case kProjectNotes:
      getProjectProgressNotes(centre, getDetails() == kProjectNotesAndDescription);
      break;
    case kProjectDescription:
      getProjectDescription(centre);
      break;
    case kTaskNotesAndDescription:
    case kTaskNotes:
      getTaskProgressNotes(centre, getDetails() == kTaskNotesAndDescription);
      break;
    case kTaskDescription:
      getTaskDescription(centre);
      break;
    }
  } catch (XException const& error) {
    // Told as a failure of what was asked, never as if the service's answer were the details.
    XString told(whatFailed(getDetails()));
    told << ": " << error.what();
    reportError(told.getConst(), nullptr, -1);
  }
}

char const* GetWorkflowDetailsMessage::whatFailed(unsigned long details)
{
  switch (details) {
  case kProjectNotesAndDescription:
    return "The project's description and notes could not be fetched";
  case kProjectDescription:
    return "The project's description could not be fetched";
  case kProjectNotes:
    return "The project's notes could not be fetched";
  case kTaskNotesAndDescription:
    return "The task's description and notes could not be fetched";
  case kTaskDescription:
    return "The task's description could not be fetched";
  case kTaskNotes:
    return "The task's notes could not be fetched";
  default:
    return "The task's details could not be fetched";
  }
}

void GetWorkflowDetailsMessage::getTaskDetails(DadavediVuraraAPI& centre)
{
  XString query("&function=getTaskDetails&taskID=");
  query << taskID << "&includeDesc=yes";
  XString answer;
  centre.callServerFunction(query, answer);
  XString description;
  xcptref<SmartObject> const task = WorkflowDetailsAnswer::TaskDetails(centre.getDB(), answer, description);
  if (task)
    answerObject(task);
  else
    answerDescription(description);
}

void GetWorkflowDetailsMessage::getTaskDescription(DadavediVuraraAPI& centre)
{
  answerDescription(taskDescription(centre));
}

void GetWorkflowDetailsMessage::getTaskProgressNotes(DadavediVuraraAPI& centre, bool withDescription)
{
  XString query("&function=getTaskProgressNotes&taskID=");
  query << taskID;
  answerNotes(centre, query, withDescription ? WorkflowTask::kDescription : nullptr,
              &GetWorkflowDetailsMessage::taskDescription);
}

void GetWorkflowDetailsMessage::getProjectDescription(DadavediVuraraAPI& centre)
{
  answerDescription(projectDescription(centre));
}

void GetWorkflowDetailsMessage::getProjectProgressNotes(DadavediVuraraAPI& centre, bool withDescription)
{
  XString query("&function=getProjectProgressNotes&projectID=");
  query << projectID << "&taskID=" << taskID;
  answerNotes(centre, query, withDescription ? WorkflowProject::kDescription : nullptr,
              &GetWorkflowDetailsMessage::projectDescription);
}

XString GetWorkflowDetailsMessage::taskDescription(DadavediVuraraAPI& centre)
{
  XString query("&function=getTaskDescription&taskID=");
  query << taskID;
  XString answer;
  centre.callServerFunction(query, answer);
  return WorkflowDetailsAnswer::Description(answer);
}

XString GetWorkflowDetailsMessage::projectDescription(DadavediVuraraAPI& centre)
{
  XString query("&function=getProjectDescription&projectID=");
  query << projectID << "&taskID=" << taskID;
  XString answer;
  centre.callServerFunction(query, answer);
  return WorkflowDetailsAnswer::Description(answer);
}

void GetWorkflowDetailsMessage::answerNotes(DadavediVuraraAPI& centre, XString const& query,
                                            char const* descriptionKey,
                                            XString (GetWorkflowDetailsMessage::*description)(DadavediVuraraAPI&))
{
  xcptref<SmartObject> const notes = centre.retrieveSmartObjects(query, nullptr);
  SmartHammer removal(notes);
  if (descriptionKey)
    modify(notes)->setValue(descriptionKey, (this->*description)(centre).getConst());
  removal.setTarget(xcptref<SmartObject>());
  answerObject(notes);
}

void GetWorkflowDetailsMessage::answerObject(xcptref<SmartObject> const& fetched)
{
  SmartHammer removal(fetched);
  if (sendObjectToTarget(fetched))
    removal.setTarget(xcptref<SmartObject>());
}

void GetWorkflowDetailsMessage::answerDescription(XString const& description)
{
  notifyTarget(kDescription, description);
}
