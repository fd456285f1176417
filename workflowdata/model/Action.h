#pragma once
// Action: a scheduled action of a task or project, in the "Actions" collection of its owner under
// the date on which it was added. Its type and start time are fields; everything else it carries
// (timing, delivery texts, the file to open, the contact to select, the project to start, the
// transfer to make) is a value or child of the object, named by the constants below.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>
#include <string_view>

class PTime;
class ProgressNote;
class WorkflowProject;
class WorkflowTask;
class XString2XStringMap;
class XStringList;

class Action : public SmartObject
{
  SMART_CLASS(Action, SmartObject)

public:
  enum ActionType : uint8_t
  {
    kDelivery = 0,
    kStartProject = 1,
    kOpenFile = 2,
    kSelectContact = 3,
    kClose = 4,
    kTransferTask = 5,
  };
  enum ActionStartTime : uint8_t
  {
    kImmediately = 0, // upon assignment
    kAfter = 1,
    kEvery = 2,
    kOn = 3,
    kUponCompletion = 4,
    kTaskDblClicked = 5,
    kUponCriticalError = 6,
    kTaskSuspended = 7,
    kTaskReactivated = 8,
    kTaskMadeAvailable = 9,
    kTaskReassigned = 10,
    kUponAssignmentNotification = 11,
  };
  // How a recipient or sender was chosen: the related contact of the project or task (stored as
  // a "#relation#" token), or chosen contacts (their identifiers joined with ",").
  enum DeliveryContact : uint8_t
  {
    kRelatedContact = 0,
    kIndividuals = 1,
  };

  // Field names.
  static char const* const kActionType;
  static char const* const kStartTime;
  // Timing.
  static char const* const kOnDateTime;
  static char const* const kAfterEdit;
  static char const* const kAfterCombo;
  static char const* const kAfterTimeEdit;
  static char const* const kEveryEdit;
  static char const* const kEveryCombo;
  static char const* const kEveryTimeEdit;
  // Delivery.
  static char const* const kContact;
  static char const* const kDeliveryNames;
  static char const* const kDeliveryContact;
  static char const* const kSenderContact;
  static char const* const kDeliveryNameSender;
  static char const* const kDeliveryContactSender;
  static char const* const kTaskStatusOption;
  static char const* const kSubjectText;
  static char const* const kMessageText;
  static char const* const kPlainMessageText;
  static char const* const kDeliveryMethod;
  static char const* const kDeliveryPlain;
  static char const* const kDeliveryAttachments;
  // Opening a file or running a program.
  static char const* const kOpenSelection;
  static char const* const kBrowseFile;
  static char const* const kCmdLine;
  static char const* const kBrowseFileData;
  static char const* const kRunScript;
  static char const* const kCloseAfterFileLaunch;
  static char const* const kOpenProjectID;
  static char const* const kOpenFilePath;
  static char const* const kOpenHighestRights;
  static char const* const kOpenPrimaryID;
  static char const* const kOpenIsForm;
  // The SHA-256 of the file this client made for the action, 64 lowercase hexadecimal digits:
  // the file is opened only while its bytes still give it.
  static char const* const kBrowseFileDigest;
  // Selecting a contact.
  static char const* const kSelectedContact;
  static char const* const kSelectedProjectID;
  static char const* const kSelectedTaskID;
  static char const* const kSelectedProjectName;
  // Starting a project.
  static char const* const kTemplatePath;
  static char const* const kSubProject;
  static char const* const kCloseOnceProjectStarted;
  static char const* const kStartProjectPrimaryOption;
  static char const* const kStartProjectPrimaryName;
  static char const* const kPrimaryNames;
  // Transferring the task.
  static char const* const kTransferChangeStatus;
  static char const* const kTransferAssignee;
  static char const* const kTransferNote;
  // Set by the service on the actions it has scheduled.
  static char const* const kScheduled;
  // The units of the timing lists.
  static char const* const kSecondsText;
  static char const* const kMinutesText;
  static char const* const kHoursText;
  static char const* const kDaysText;
  static char const* const kWeeksText;
  static char const* const kMonthsText;
  static char const* const kDayOfMonthText;
  static char const* const kDayOfText;
  static char const* const kDaysBeforeEndOfMonthText;
  static char const* const kBusinessDaysText;

  uint8_t getActionType() const { return actionType; }
  void setActionType(uint8_t type) { actionType = type; }
  uint8_t getStartTime() const { return startTime; }
  void setStartTime(uint8_t start) { startTime = start; }

  // "After" count and unit (an index of GetAfterDisplay), and a time of day hhmmss; a null or
  // empty time deletes the stored one. Absent values read 1, 0 and the empty text.
  void setAfterValues(uint32_t count, uint32_t unit, char const* time);
  void getAfterValues(uint32_t& count, uint32_t& unit, XString& time) const;
  // "Every" count (-1 for none) and unit (an index of GetEveryDisplay), and a time of day.
  // Absent values read 0, 0 and the empty text.
  void setEveryValues(int32_t count, uint32_t unit, char const* time);
  void getEveryValues(int32_t& count, uint32_t& unit, XString& time) const;
  void setOnValues(PTime& time);
  // The zero time when no time is set.
  PTime getOnValues() const;

  // Delivery values; a setter stores its value even when it is empty.
  void setDeliveryContactText(XString const& text);
  void setDeliveryNamesText(XString const& text);
  void setDeliveryContact(uint32_t kind);
  void setDeliveryContactSenderText(XString const& text);
  void setDeliveryNameSenderText(XString const& text);
  void setDeliveryContactSender(uint32_t kind);
  void setTaskStatusOption(uint32_t option);
  void setSubjectText(XString const& text);
  void setMessageText(XString const& text);
  void setPlainMessageText(XString const& text);
  XString getDeliveryContactText() const;
  XString getDeliveryNamesText() const;
  uint32_t getDeliveryContact() const;
  XString getDeliveryContactSenderText() const;
  XString getDeliveryNameSenderText() const;
  uint32_t getDeliveryContactSender() const;
  uint32_t getTaskStatusOption() const;
  XString getSubjectText() const;
  XString getMessageText() const;
  XString getPlainMessageText() const;
  // The child "DeliveryAttachments", made when missing.
  xcptref<SmartObject> getDeliveryAttachmentsNoFail();

  // Opening a file (true) or running a program (false).
  void setOpenSelection(bool openFile);
  void getOpenSelection(bool& openFile) const;
  void setBrowseFile(XString const& file);
  void getBrowseFile(XString& file) const;
  void setCmdLine(XString const& line);
  void getCmdLine(XString& line) const;
  // The child "BrowseFileData", made when missing.
  xcptref<SmartObject> getBrowseFileDataNoFail();
  // Records the SHA-256 of the file's bytes as "BrowseFileDigest".
  void setBrowseFileDigest(std::string_view bytes);
  bool hasBrowseFileDigest() const;
  // True when the action records no digest, or when the bytes give the recorded one.
  bool isBrowseFileUnchanged(std::string_view bytes) const;
  // Whether the bytes give the digest, in either case of its hexadecimal digits; a text that is
  // no digest matches nothing.
  static bool DigestMatches(char const* digest, std::string_view bytes);

  void setSelectedContact(char const* role);
  XString getSelectedContact() const;
  void setSelectedProjectID(char const* project);
  XString getSelectedProjectID() const;
  XString getSelectedTaskID() const;
  XString getSelectedProjectName() const;

  // The template's path in the template tree ("TemplatePath").
  void setSelectedTemplate(char const* path);
  XString getSelectedTemplate() const;
  void setSubProject(bool subProject);
  bool isSubProject() const;
  void setStartProjectPrimaryOption(uint8_t option);
  uint8_t getStartProjectPrimaryOption() const;
  void setStartProjectPrimaryName(char const* name);
  XString getStartProjectPrimaryName() const;
  void setStartProjectPrimaryNamesText(char const* names);
  XString getStartProjectPrimaryNamesText() const;

  // The note replaces the child "TransferNote"; a null note deletes it.
  void setTransferNote(xcptref<ProgressNote> note);

  // The task that holds the action in its "Actions"; null for any other owner or none.
  xcptref<WorkflowTask> getTask() const;
  // The project that holds the action, or the project of the task that holds it; null
  // otherwise.
  xcptref<WorkflowProject> getProject() const;

  bool hasBeenScheduled() const;

  // Replaces the map's tokens in the recipient, sender, subject and message texts the action
  // has; true when a text changed.
  bool expandTokensInAction(XString2XStringMap const& map);
  // expandTokensInAction on every action of the collection; true when any changed. False for a
  // null collection.
  static bool ExpandTokensInActions(xcptref<SmartObject> actions, XString2XStringMap const& map);

  // "Day of " and the month's name for 1 to 12; empty otherwise.
  static XString GetDayOfText(uint8_t month);
  // The six units of "After"; the list is cleared first.
  static void GetAfterDisplay(XStringList& list);
  // The 28 units of "Every": the six of "After", "Day of Month", the days of the week, "Day of"
  // each month, "Days Before End of Month" and "Business Days". The list is cleared first.
  static void GetEveryDisplay(XStringList& list);

private:
  // The holder of the collection that holds the action; null when there is none.
  xcptref<SmartObject> getOwner() const;
  void setText(char const* name, XString const& text) { setValue(name, text.getConst()); }
  XString getText(char const* name) const { return getXString(name, ""); }
  // Stores a time of day, or deletes it for a null or empty time.
  void setTimeOfDay(char const* name, char const* time);

  uint8_t actionType = kDelivery;
  uint8_t startTime = kImmediately;
};
