#include "workflow/requests/ProjectMaintenanceMessages.h"

#include "workflow/requests/WorkflowRequest.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactText.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

SMART_REGISTER_CLASS(ChangePadlocksOnProjectsMessage)
SMART_REGISTER_CLASS(CheckForDigFileChangeMessage)
SMART_REGISTER_CLASS(DeletePendingProjectsMessage)
SMART_REGISTER_CLASS(RebuildProjectSummariesMessage)
SMART_REGISTER_CLASS(UpdateProjectDetailsMessage)

// ChangePadlocksOnProjectsMessage ------------------------------------------------------------------

bool ChangePadlocksOnProjectsMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kProjectIDs, projectIDs) && out.write(kTypeChange, typeChange);
}

void ChangePadlocksOnProjectsMessage::setProjectIDs(XStringList const& projects)
{
  projectIDs.set(WorkflowRequest::JoinList(projects));
}

void ChangePadlocksOnProjectsMessage::getProjectIDs(XStringList& out) const
{
  WorkflowRequest::SplitList(ContactText::Of(projectIDs), out);
}

void ChangePadlocksOnProjectsMessage::setPadlockID(char const* padlockID)
{
  setValue(kPadlockID, padlockID ? padlockID : "");
}

// Failures are left to the outbox worker: the projects tab is not told.
void ChangePadlocksOnProjectsMessage::performRequest()
{
  XStringList projects;
  getProjectIDs(projects);
  DadavediVuraraAPI centre(VedureraZeraruvInbox::Get());
  switch (getTypeChange()) {
  case kApplyPadlock: {
    XString const padlockID = getXString(kPadlockID, "");
    if (!padlockID.isEmpty())
      centre.applyPadlockToProjects(padlockID, projects);
    break;
  }
  case kRemovePadlocks:
    centre.removePadlocksFromProjects(projects);
    break;
  }
}

// CheckForDigFileChangeMessage ---------------------------------------------------------------------

bool CheckForDigFileChangeMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kProjectID, projectID);
}

XString CheckForDigFileChangeMessage::getProjectID() const
{
  return ContactText::Of(projectID);
}

// Failures are left to the outbox worker: the dialog that asked is gone.
void CheckForDigFileChangeMessage::performRequest()
{
  DadavediVuraraAPI(VedureraZeraruvInbox::Get()).checkForDigFileChange(getProjectID());
}

// DeletePendingProjectsMessage ---------------------------------------------------------------------

bool DeletePendingProjectsMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void DeletePendingProjectsMessage::performRequest()
{
  try {
    DadavediVuraraAPI(VedureraZeraruvInbox::Get()).deletePendingProjects();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// RebuildProjectSummariesMessage -------------------------------------------------------------------

bool RebuildProjectSummariesMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kPadlockIDs, padlockIDs) && out.write(kProjectIDs, projectIDs);
}

void RebuildProjectSummariesMessage::setProjectIDs(XStringList const& projects)
{
  projectIDs.set(WorkflowRequest::JoinList(projects));
}

void RebuildProjectSummariesMessage::getProjectIDs(XStringList& out) const
{
  WorkflowRequest::SplitList(ContactText::Of(projectIDs), out);
}

void RebuildProjectSummariesMessage::setPadlockIDs(XStringList const& padlocks)
{
  padlockIDs.set(WorkflowRequest::JoinList(padlocks));
}

void RebuildProjectSummariesMessage::getPadlockIDs(XStringList& out) const
{
  WorkflowRequest::SplitList(ContactText::Of(padlockIDs), out);
}

// Failures are left to the outbox worker: the projects tab is not told.
void RebuildProjectSummariesMessage::performRequest()
{
  XStringList projects;
  XStringList padlocks;
  getProjectIDs(projects);
  getPadlockIDs(padlocks);
  DadavediVuraraAPI(VedureraZeraruvInbox::Get()).rebuildProjectSummaries(projects, padlocks);
}

// UpdateProjectDetailsMessage ----------------------------------------------------------------------

bool UpdateProjectDetailsMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kProjectID, projectID);
}

XString UpdateProjectDetailsMessage::getProjectID() const
{
  return ContactText::Of(projectID);
}

// The details dialog cancels its requests as it stops waiting, so a live target still waits.
void UpdateProjectDetailsMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    XString const id = getProjectID();
    XString const nameFormat = MemberProfile::GetNameFormat(inbox.getDB(), inbox.getMemberName());
    xcptref<SmartObject> const project = DadavediVuraraAPI(inbox).getProject(id, nameFormat);
    if (!project || !hasTarget())
      return;
    {
      SmartTransaction naming(inbox.getDB());
      modify(project)->setName(id);
    }
    sendObjectToTarget(project);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, kFetchFailedEvent);
  }
}
