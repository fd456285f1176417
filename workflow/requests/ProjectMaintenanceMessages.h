#pragma once
// The requests that keep projects on the workflow centre up to date for the projects tab and the
// project details dialog. None answers on success but UpdateProjectDetailsMessage:
//
//   ChangePadlocksOnProjectsMessage  puts the padlock "PadlockID" on the listed projects, or takes
//                                    every padlock off them; a failure reaches the outbox worker
//   RebuildProjectSummariesMessage   has the summaries of the listed projects rebuilt (padlocks
//                                    too); a failure reaches the outbox worker
//   DeletePendingProjectsMessage     deletes the member's projects not started yet; a failure is
//                                    an error event (1000)
//   CheckForDigFileChangeMessage     has a project's digital file checked for changes; a failure
//                                    reaches the outbox worker
//   UpdateProjectDetailsMessage      fetches a project in the member's name format and hands it,
//                                    named after "ProjectID", to the details dialog while it
//                                    still waits (it stops waiting by cancelling its requests);
//                                    a failure is an error event 1013
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class ChangePadlocksOnProjectsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ChangePadlocksOnProjectsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ChangePadlocksOnProjectsMessage)

public:
  enum PadlockChangeTypes : uint8_t
  {
    kApplyPadlock = 0,
    kRemovePadlocks = 1
  };
  static constexpr char const* kProjectIDs = "ProjectIDs";
  static constexpr char const* kTypeChange = "TypeChange";
  static constexpr char const* kPadlockID = "PadlockID";

  void setProjectIDs(XStringList const& projects);
  // Appends the entries; nothing when there are none.
  void getProjectIDs(XStringList& out) const;
  void setPadlockID(char const* padlockID);
  void setTypeChange(PadlockChangeTypes type) { typeChange = type; }
  PadlockChangeTypes getTypeChange() const { return static_cast<PadlockChangeTypes>(typeChange); }

  void performRequest() override;

private:
  SmartString projectIDs;
  uint8_t typeChange = kApplyPadlock;
};

class CheckForDigFileChangeMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(CheckForDigFileChangeMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(CheckForDigFileChangeMessage)

public:
  static constexpr char const* kProjectID = "ProjectID";

  void setProjectID(char const* projectID) { this->projectID.set(projectID); }
  XString getProjectID() const;

  void performRequest() override;

private:
  SmartString projectID;
};

class DeletePendingProjectsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(DeletePendingProjectsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(DeletePendingProjectsMessage)

public:
  void performRequest() override;
};

class RebuildProjectSummariesMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(RebuildProjectSummariesMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(RebuildProjectSummariesMessage)

public:
  static constexpr char const* kPadlockIDs = "PadlockIDs";
  static constexpr char const* kProjectIDs = "ProjectIDs";

  void setProjectIDs(XStringList const& projects);
  void getProjectIDs(XStringList& out) const;
  void setPadlockIDs(XStringList const& padlocks);
  void getPadlockIDs(XStringList& out) const;

  void performRequest() override;

private:
  SmartString padlockIDs;
  SmartString projectIDs;
};

class UpdateProjectDetailsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(UpdateProjectDetailsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(UpdateProjectDetailsMessage)

public:
  static constexpr char const* kProjectID = "ProjectID";
  static constexpr int32_t kFetchFailedEvent = 1013;

  void setProjectID(char const* projectID) { this->projectID.set(projectID); }
  XString getProjectID() const;

  void performRequest() override;

private:
  SmartString projectID;
};
