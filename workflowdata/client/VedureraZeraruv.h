#pragma once
// VedureraZeraruv: the workflow manager's option store of each member, and the shared vocabulary
// of the workflow windows and requests. Its constants name the option path's branches, the
// option keys with the types they are read and written with, and the words that the workflow
// windows, requests and the project and task model share.
class VedureraZeraruv
{
public:
  VedureraZeraruv() = delete;

  // The option path: the member's profile entity, then these two branches.
  static char const* const kSkillSet;
  static char const* const kOptions;
  // Server system and vendor of workflow requests.
  static char const* const kServerSystem;
  static char const* const kVendor;

  // Department and template settings.
  static char const* const kOptionDepartment;
  static char const* const kOptionVendor;
  static char const* const kOptionTemplateAddress;
  static char const* const kOptionTemplateName;
  // Which project bundles are shown.
  static char const* const kViewActive;
  static char const* const kViewSuspended;
  static char const* const kViewWithError;
  static char const* const kViewClosed;
  static char const* const kViewPerpetual;
  // The project-details retrieval options and their branch.
  static char const* const kProjectDetailsOptions;
  static char const* const kProjectDetailsDept;
  static char const* const kProjectDetailsProjectID;
  static char const* const kProjectDetailsIsDept;
  static char const* const kProjectDetailsActive;
  // Contact-search keys, prefixed by the caller's search name.
  static char const* const kSearchContactsBy;
  static char const* const kSearchContactsFor;
  // Clipboards and ready actions.
  static char const* const kClipboardActions;
  static char const* const kClipboardProjects;
  static char const* const kClipboardTasks;
  static char const* const kClipboardText;
  static char const* const kReadyActions;
  // Inbox sounds, the quick task area and task highlighting.
  static char const* const kOptionPlaySoundInbox;
  static char const* const kOptionPlaySoundGroupInbox;
  static char const* const kOptionShowQuickTaskArea;
  static char const* const kOptionTaskHiliting;
  // Filters of the project details panel (branch "ProjectDetails").
  static char const* const kFilterAssigned;
  static char const* const kFilterAvailable;
  static char const* const kFilterClosed;
  static char const* const kFilterSuspended;
  static char const* const kFilterDependency;
  static char const* const kFilterWaitingForm;
  // Geometry of the project details dialog (branch "ProjectDetails").
  static char const* const kHeight;
  static char const* const kWidth;
  static char const* const kXPos;
  static char const* const kYPos;
  // Link-token options and their branch.
  static char const* const kLinkTokenOptions;
  static char const* const kLinkTokenName;
  static char const* const kLinkTokenURL;
  static char const* const kLinkTokenNameIsURL;
  static char const* const kLastTab;
  // Task lists kept by the workflow skill set.
  static char const* const kAssignedTasksNew;
  static char const* const kAvailableTasksNew;
  static char const* const kAssignedTasks;
  static char const* const kAvailableTasks;
  // The stored copy of the account information, and the values read under it.
  static char const* const kAccountInfo;
  static char const* const kAccountID;
  static char const* const kIsAdmin;
  static char const* const kOutlookMaintainer;
  static char const* const kPercentSystemUsage;
  static char const* const kInternalResource;
  static char const* const kAccountType;
  static char const* const kHasEncryptionKey;
  static char const* const kEnableOutlook;
  // Labels of the department, group and vendor trees, and first branches of template addresses.
  static char const* const kAllDepartments;
  static char const* const kAllOfficeWideGroups;
  static char const* const kAllVendors;
  // Child names of the resource collections.
  static char const* const kDepartments;
  static char const* const kGroups;
  // Branches of active and closed projects.
  static char const* const kActiveProjects;
  static char const* const kClosedProjects;
  // Answer values of the form and template existence requests.
  static char const* const kFormExists;
  static char const* const kTemplateExists;
  // Values of the project clipboard object.
  static char const* const kLocation;
  static char const* const kMove;
  static char const* const kShared;
  static char const* const kWithinDept;
  // The member-profile option of the last folder browsed for files.
  static char const* const kBrowsePath;
};
