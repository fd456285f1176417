#pragma once
// ProjectSummary: the short form of a project or template that the project list, the template
// library and the project bundles show. The workflow centre sends summaries inside project
// bundles, each named by its project identifier in decimal; a task fetched by itself carries one
// as its child "ProjectSummary" in place of its project.
//
// The names are fixed texts (20 characters for the parts of the primary contact's name, 80 for
// the project's name), cut to their width when stored. The status byte holds the state in its
// two lowest bits (active, suspended, with error, closed), then the perpetual and shared bits.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class PTime;
class XStringList;

class ProjectSummary : public SmartObject
{
  SMART_CLASS(ProjectSummary, SmartObject)

public:
  // Field names.
  static char const* const kDueDate;
  static char const* const kPadlocks;
  static char const* const kParentProjectID;
  static char const* const kPercentComplete;
  static char const* const kPrimaryFirstName;
  static char const* const kPrimaryLastName;
  static char const* const kPrimaryNickName;
  static char const* const kPrimaryVeskMember;
  static char const* const kProjectID;
  static char const* const kProjectName;
  static char const* const kStatus;

  // The status byte.
  static constexpr uint8_t kStateMask = 3;
  static constexpr uint8_t kStateActive = 0;
  static constexpr uint8_t kStateSuspended = 1;
  static constexpr uint8_t kStateWithError = 2;
  static constexpr uint8_t kStateClosed = 3;
  static constexpr uint8_t kPerpetualBit = 4;
  static constexpr uint8_t kSharedBit = 8;

  uint32_t getProjectID() const { return projectID; }
  XString getProjectName() const;
  // The zero time when there is no due date.
  PTime getDueDate() const;
  // Clears ids, then the identifiers of the padlocks applied to the project, in stored order.
  void getPadlockIDlist(XStringList& ids) const;
  // The member name of the primary contact; empty when the contact has no account.
  XString getPrimaryMemberName() const;

  // The state, 0 to 3.
  uint8_t getStatus() const { return status & kStateMask; }
  bool isSuspended() const { return getStatus() == kStateSuspended; }
  bool hasCriticalError() const { return getStatus() == kStateWithError; }
  bool isClosed() const { return getStatus() == kStateClosed; }
  bool isPerpetual() const { return (status & kPerpetualBit) != 0; }
  bool isShared() const { return (status & kSharedBit) != 0; }

  bool hasParentProject() const { return parentProjectID != 0; }
  uint32_t getParentProjectID() const { return parentProjectID; }

  // Fills the summary from a workflow project (nothing happens for any other object or null):
  // the identifiers from the decimal texts, each null to take it from the project (its object
  // name, its "SubProjectOf"); the name, due date, percentage as last rolled up, padlocks,
  // primary contact's names, state and marks, and "ProprietaryID". The padlock lookup prunes
  // dead links, so the project must be writable. The summary is linked nowhere by this.
  void createSummaryFor(xcptref<SmartObject> project, char const* projectID, char const* parentProjectID);

private:
  uint32_t dueDate = 0;
  SmartString padlocks;
  uint32_t parentProjectID = 0;
  float percentComplete = 0.0f;
  char primaryFirstName[21] = {};
  char primaryLastName[21] = {};
  char primaryNickName[21] = {};
  char primaryVeskMember[21] = {};
  uint32_t projectID = 0;
  char projectName[81] = {};
  uint8_t status = 0;
};
