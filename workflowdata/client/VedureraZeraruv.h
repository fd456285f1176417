#pragma once
// VedureraZeraruv: the workflow manager's option store of each member, and the shared vocabulary
// of the workflow windows and requests. Its constants name the option path's branches, the
// option keys with the types they are read and written with, and the words that the workflow
// windows, requests and the project and task model share.
//
// Options are typed values at the member's profile entity, "VedureraZeraruv", "Options", an
// optional branch and the option's name; reading converts between numbers and booleans, so that
// flags written as the numbers 0 and 1 read as booleans. The clipboards and ready actions are
// object options on the same path: every getter but the task clipboard's uncopied form hands
// out a deep copy, so that pasting never links the stored objects into a project.
//
// In every function db is the member's database session and branch may be null.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;
class SmartObject;
class SmartPath;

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
  static char const* const kOptionShowInTaskDetails;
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

  // Settings. The department of the built-in template address ("General").
  static XString MdefaultTemplateDepartment;

  // The option path: the profile entity, kSkillSet, kOptions, then branch and option where
  // they are not null.
  static SmartPath GetOptionPath(char const* member, char const* option, char const* branch);

  // Typed getters, with the default when nothing is stored at the path.
  static bool GetBooleanOption(SmartManager& db, char const* member, char const* option, bool defaultValue,
                               char const* branch);
  static uint32_t GetUint32Option(SmartManager& db, char const* member, char const* option,
                                  uint32_t defaultValue, char const* branch);
  static XString GetXStringOption(SmartManager& db, char const* member, char const* option,
                                  char const* defaultValue, char const* branch);
  // The object stored at the path, or a deep copy of it; null when there is none.
  static xcptref<SmartObject> GetSmartRefOption(SmartManager& db, char const* member, char const* option,
                                                char const* branch);
  static xcptref<SmartObject> CloneSmartRefOption(SmartManager& db, char const* member, char const* option,
                                                  char const* branch);
  // Typed setters. The object form deletes what is stored, then stores object when it is not
  // null.
  static void SetOption(SmartManager& db, char const* member, char const* option, char const* value,
                        char const* branch);
  static void SetOption(SmartManager& db, char const* member, char const* option, uint32_t value,
                        char const* branch);
  static void SetOption(SmartManager& db, char const* member, char const* option, bool value, char const* branch);
  static void SetOption(SmartManager& db, char const* member, char const* option, xcptref<SmartObject> object,
                        char const* branch);

  // The stored department (empty by default); returns the vendor flag (true by default).
  static bool GetDepartment(SmartManager& db, char const* member, XString& department);
  // The department as a string, the vendor flag as the number 0 or 1.
  static void SaveDepartment(SmartManager& db, char const* member, char const* department, bool vendor);
  // The chosen template folder; the built-in "All Departments~<default department>" when none.
  static XString GetTemplateAddress(SmartManager& db, char const* member);
  static void SaveTemplateAddress(SmartManager& db, char const* member, char const* address);
  static XString GetTemplateName(SmartManager& db, char const* member);
  static void SaveTemplateName(SmartManager& db, char const* member, char const* name);
  // Whether the template address lies under "All Departments" (or names no branch); department
  // becomes its second branch, empty when it has none.
  static bool GetTemplateDepartment(SmartManager& db, char const* member, XString& department);
  // The five project view flags with their defaults (true, true, true, false, true).
  static void GetProjectViewInfo(SmartManager& db, char const* member, bool& active, bool& suspended,
                                 bool& withError, bool& closed, bool& perpetual);
  static void GetProjectDetailsRetrievalOptions(SmartManager& db, char const* member, XString& department,
                                                XString& projectID, bool& isDepartment, bool& active);
  static void SetProjectDetailsRetrievalOptions(SmartManager& db, char const* member, char const* department,
                                                char const* projectID, bool isDepartment, bool active);
  // The contact search settings of the member of the profile, under keys prefixed by
  // searchName. An empty defaultBy is "Company Name"; an empty defaultFor is the company of the
  // member's own contact in the resource cache (empty when the cache holds none). The stored
  // texts are appended to searchBy and searchFor; false, and searchBy the default, when no
  // search-by text was found.
  static bool GetSearchQuerySettings(SmartManager& db, char const* searchName, XString& searchBy,
                                     XString& searchFor, char const* defaultBy, char const* defaultFor);
  static void SetSearchQuerySettings(SmartManager& db, char const* searchName, char const* searchBy,
                                     char const* searchFor);
  // The default address of a link token: the service's public web site.
  static XString GetDefaultLinkTokenURL();

  // Clipboards and ready actions. A save replaces what is stored by a deep copy; a null object
  // throws "NULL SmartRef read dereference" before anything is stored.
  static void SaveToActionClipboard(SmartManager& db, char const* member, xcptref<SmartObject> actions);
  static void AddToActionClipboard(SmartManager& db, char const* member, xcptref<SmartObject> actions);
  static xcptref<SmartObject> GetFromActionClipboard(SmartManager& db, char const* member);
  static void SaveToProjectClipboard(SmartManager& db, char const* member, xcptref<SmartObject> object);
  static xcptref<SmartObject> GetFromProjectClipboard(SmartManager& db, char const* member);
  static void ClearProjectClipboard(SmartManager& db, char const* member);
  // A holder of deep copies of the children of tasks, each under its name.
  static void SaveToTaskClipboard(SmartManager& db, char const* member, xcptref<SmartObject> tasks);
  // copy: a new holder of deep copies of the stored tasks (empty when none are stored);
  // otherwise the stored holder itself, or null.
  static xcptref<SmartObject> GetFromTaskClipboard(SmartManager& db, char const* member, bool copy);
  static void SaveToTextClipboard(SmartManager& db, char const* member, char const* text);
  static XString GetFromTextClipboard(SmartManager& db, char const* member);
  static void SaveToReadyActions(SmartManager& db, char const* member, xcptref<SmartObject> actions);
  static void AddToReadyActions(SmartManager& db, char const* member, xcptref<SmartObject> actions);
  static xcptref<SmartObject> GetFromReadyActions(SmartManager& db, char const* member);
  static void DeleteFromReadyActions(SmartManager& db, char const* member, char const* name);
  // Merges a deep copy of object into the object option collection: stored whole when nothing
  // is stored there, else each of its children added under a name the collection does not use.
  static void AddToCollection(SmartManager& db, char const* member, char const* collection,
                              xcptref<SmartObject> object);
};
