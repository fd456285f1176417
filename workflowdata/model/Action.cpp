#include "workflowdata/model/Action.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "utility/AsciiCase.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <openssl/evp.h>

#include <string>

SMART_REGISTER_CLASS(Action)

char const* const Action::kActionType = "ActionType";
char const* const Action::kStartTime = "StartTime";
char const* const Action::kOnDateTime = "OnDateTime";
char const* const Action::kAfterEdit = "AfterEdit";
char const* const Action::kAfterCombo = "AfterCombo";
char const* const Action::kAfterTimeEdit = "AfterTimeEdit";
char const* const Action::kEveryEdit = "EveryEdit";
char const* const Action::kEveryCombo = "EveryCombo";
char const* const Action::kEveryTimeEdit = "EveryTimeEdit";
char const* const Action::kContact = "Contact";
char const* const Action::kDeliveryNames = "DeliveryNames";
char const* const Action::kDeliveryContact = "DeliveryContact";
char const* const Action::kSenderContact = "SenderContact";
char const* const Action::kDeliveryNameSender = "DeliveryNameSender";
char const* const Action::kDeliveryContactSender = "DeliveryContactSender";
char const* const Action::kTaskStatusOption = "TaskStatusOption";
char const* const Action::kSubjectText = "SubjectText";
char const* const Action::kMessageText = "MessageText";
char const* const Action::kPlainMessageText = "PlainMessageText";
char const* const Action::kDeliveryMethod = "DeliveryMethod";
char const* const Action::kDeliveryPlain = "DeliveryPlain";
char const* const Action::kDeliveryAttachments = "DeliveryAttachments";
char const* const Action::kOpenSelection = "OpenSelection";
char const* const Action::kBrowseFile = "BrowseFile";
char const* const Action::kCmdLine = "CmdLine";
char const* const Action::kBrowseFileData = "BrowseFileData";
char const* const Action::kRunScript = "RunScript";
char const* const Action::kCloseAfterFileLaunch = "CloseAfterFileLaunch";
char const* const Action::kOpenProjectID = "OpenProjectID";
char const* const Action::kOpenFilePath = "OpenFilePath";
char const* const Action::kOpenHighestRights = "OpenHighestRights";
char const* const Action::kOpenPrimaryID = "OpenPrimaryID";
char const* const Action::kOpenIsForm = "OpenIsForm";
char const* const Action::kBrowseFileDigest = "BrowseFileDigest";
char const* const Action::kSelectedContact = "SelectedContact";
char const* const Action::kSelectedProjectID = "SelectedProjectID";
char const* const Action::kSelectedTaskID = "SelectedTaskID";
char const* const Action::kSelectedProjectName = "SelectedProjectName";
char const* const Action::kTemplatePath = "TemplatePath";
char const* const Action::kSubProject = "SubProject";
char const* const Action::kCloseOnceProjectStarted = "CloseOnceProjectStarted";
char const* const Action::kStartProjectPrimaryOption = "StartProjectPrimaryOption";
char const* const Action::kStartProjectPrimaryName = "StartProjectPrimaryName";
char const* const Action::kPrimaryNames = "PrimaryNames";
char const* const Action::kTransferChangeStatus = "TransferChangeStatus";
char const* const Action::kTransferAssignee = "TransferAssignee";
char const* const Action::kTransferNote = "TransferNote";
char const* const Action::kScheduled = "Scheduled";
char const* const Action::kSecondsText = "Seconds";
char const* const Action::kMinutesText = "Minutes";
char const* const Action::kHoursText = "Hours";
char const* const Action::kDaysText = "Days";
char const* const Action::kWeeksText = "Weeks";
char const* const Action::kMonthsText = "Months";
char const* const Action::kDayOfMonthText = "Day of Month";
char const* const Action::kDayOfText = "Day of ";
char const* const Action::kDaysBeforeEndOfMonthText = "Days Before End of Month";
char const* const Action::kBusinessDaysText = "Business Days";

bool Action::write(char const*, GOODSinOut& out)
{
  if (!(out.writeEnum(kActionType, actionType) && out.writeEnum(kStartTime, startTime)))
    return false;
  static char const* const types[] = {"kDelivery",     "kStartProject", "kOpenFile",
                                      "kSelectContact", "kClose",        "kTransferTask"};
  static char const* const starts[] = {
      "kImmediately",       "kAfter",           "kEvery",           "kOn",
      "kUponCompletion",    "kTaskDblClicked",  "kUponCriticalError", "kTaskSuspended",
      "kTaskReactivated",   "kTaskMadeAvailable", "kTaskReassigned", "kUponAssignmentNotification"};
  for (uint32_t value = 0; value < sizeof types / sizeof types[0]; ++value)
    out.addEnumValue(kActionType, value, types[value]);
  for (uint32_t value = 0; value < sizeof starts / sizeof starts[0]; ++value)
    out.addEnumValue(kStartTime, value, starts[value]);
  return true;
}

void Action::setTimeOfDay(char const* name, char const* time)
{
  if (time && *time)
    setValue(name, time);
  else
    deleteChild(name);
}

void Action::setAfterValues(uint32_t count, uint32_t unit, char const* time)
{
  setValue(kAfterEdit, count);
  setValue(kAfterCombo, unit);
  setTimeOfDay(kAfterTimeEdit, time);
}

void Action::getAfterValues(uint32_t& count, uint32_t& unit, XString& time) const
{
  count = getUint32(kAfterEdit, 1);
  unit = getUint32(kAfterCombo, 0);
  time = getText(kAfterTimeEdit);
}

void Action::setEveryValues(int32_t count, uint32_t unit, char const* time)
{
  setValue(kEveryEdit, count);
  setValue(kEveryCombo, unit);
  setTimeOfDay(kEveryTimeEdit, time);
}

void Action::getEveryValues(int32_t& count, uint32_t& unit, XString& time) const
{
  count = getSint32(kEveryEdit, 0);
  unit = getUint32(kEveryCombo, 0);
  time = getText(kEveryTimeEdit);
}

void Action::setOnValues(PTime& time)
{
  setValue(kOnDateTime, static_cast<uint32_t>(time.getUTC()));
}

PTime Action::getOnValues() const
{
  PTime time;
  time.setUTC(getUint32(kOnDateTime, 0));
  return time;
}

void Action::setDeliveryContactText(XString const& text) { setText(kContact, text); }
void Action::setDeliveryNamesText(XString const& text) { setText(kDeliveryNames, text); }
void Action::setDeliveryContact(uint32_t kind) { setValue(kDeliveryContact, kind); }
void Action::setDeliveryContactSenderText(XString const& text) { setText(kSenderContact, text); }
void Action::setDeliveryNameSenderText(XString const& text) { setText(kDeliveryNameSender, text); }
void Action::setDeliveryContactSender(uint32_t kind) { setValue(kDeliveryContactSender, kind); }
void Action::setTaskStatusOption(uint32_t option) { setValue(kTaskStatusOption, option); }
void Action::setSubjectText(XString const& text) { setText(kSubjectText, text); }
void Action::setMessageText(XString const& text) { setText(kMessageText, text); }
void Action::setPlainMessageText(XString const& text) { setText(kPlainMessageText, text); }
XString Action::getDeliveryContactText() const { return getText(kContact); }
XString Action::getDeliveryNamesText() const { return getText(kDeliveryNames); }
uint32_t Action::getDeliveryContact() const { return getUint32(kDeliveryContact, 0); }
XString Action::getDeliveryContactSenderText() const { return getText(kSenderContact); }
XString Action::getDeliveryNameSenderText() const { return getText(kDeliveryNameSender); }
uint32_t Action::getDeliveryContactSender() const { return getUint32(kDeliveryContactSender, 0); }
uint32_t Action::getTaskStatusOption() const { return getUint32(kTaskStatusOption, 0); }
XString Action::getSubjectText() const { return getText(kSubjectText); }
XString Action::getMessageText() const { return getText(kMessageText); }
XString Action::getPlainMessageText() const { return getText(kPlainMessageText); }

xcptref<SmartObject> Action::getDeliveryAttachmentsNoFail()
{
  return getChildWithNameNoFail(kDeliveryAttachments, nullptr);
}

void Action::setOpenSelection(bool openFile) { setValue(kOpenSelection, openFile); }
void Action::getOpenSelection(bool& openFile) const { openFile = getBoolean(kOpenSelection, false); }
void Action::setBrowseFile(XString const& file) { setText(kBrowseFile, file); }
void Action::getBrowseFile(XString& file) const { file = getText(kBrowseFile); }
void Action::setCmdLine(XString const& line) { setText(kCmdLine, line); }
void Action::getCmdLine(XString& line) const { line = getText(kCmdLine); }

xcptref<SmartObject> Action::getBrowseFileDataNoFail()
{
  return getChildWithNameNoFail(kBrowseFileData, nullptr);
}

namespace
{
std::string sha256Hex(std::string_view bytes)
{
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
    throw XException("The file's digest could not be computed.");
  static char const digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 15];
  }
  return hex;
}
} // namespace

void Action::setBrowseFileDigest(std::string_view bytes)
{
  setValue(kBrowseFileDigest, sha256Hex(bytes).c_str());
}

bool Action::hasBrowseFileDigest() const { return hasChild(kBrowseFileDigest); }

bool Action::isBrowseFileUnchanged(std::string_view bytes) const
{
  return !hasBrowseFileDigest() || DigestMatches(getText(kBrowseFileDigest).getConst(), bytes);
}

bool Action::DigestMatches(char const* digest, std::string_view bytes)
{
  return AsciiCase::lower(digest ? digest : "") == sha256Hex(bytes);
}

void Action::setSelectedContact(char const* role) { setText(kSelectedContact, role); }
XString Action::getSelectedContact() const { return getText(kSelectedContact); }
void Action::setSelectedProjectID(char const* project) { setText(kSelectedProjectID, project); }
XString Action::getSelectedProjectID() const { return getText(kSelectedProjectID); }
XString Action::getSelectedTaskID() const { return getText(kSelectedTaskID); }
XString Action::getSelectedProjectName() const { return getText(kSelectedProjectName); }

void Action::setSelectedTemplate(char const* path) { setText(kTemplatePath, path); }
XString Action::getSelectedTemplate() const { return getText(kTemplatePath); }
void Action::setSubProject(bool subProject) { setValue(kSubProject, subProject); }
bool Action::isSubProject() const { return getBoolean(kSubProject, false); }
void Action::setStartProjectPrimaryOption(uint8_t option) { setValue(kStartProjectPrimaryOption, option); }
uint8_t Action::getStartProjectPrimaryOption() const { return getUint8(kStartProjectPrimaryOption, 0); }
void Action::setStartProjectPrimaryName(char const* name) { setText(kStartProjectPrimaryName, name); }
XString Action::getStartProjectPrimaryName() const { return getText(kStartProjectPrimaryName); }
void Action::setStartProjectPrimaryNamesText(char const* names) { setText(kPrimaryNames, names); }
XString Action::getStartProjectPrimaryNamesText() const { return getText(kPrimaryNames); }

void Action::setTransferNote(xcptref<ProgressNote> note)
{
  if (note)
    replaceChild(kTransferNote, note);
  else
    deleteChild(kTransferNote);
}

xcptref<SmartObject> Action::getOwner() const
{
  xcptref<SmartObject> const collection = getParent(1);
  return collection ? collection->getParent(1) : nullptr;
}

xcptref<WorkflowTask> Action::getTask() const
{
  xcptref<SmartObject> const owner = getOwner();
  if (owner && owner->isOfType(WorkflowTask::GetType()))
    return xcptref<WorkflowTask>(owner);
  return nullptr;
}

xcptref<WorkflowProject> Action::getProject() const
{
  xcptref<SmartObject> owner = getOwner();
  if (owner && owner->isOfType(WorkflowTask::GetType()))
    owner = xcptref<WorkflowTask>(owner)->getProject();
  if (owner && owner->isOfType(WorkflowProject::GetType()))
    return xcptref<WorkflowProject>(owner);
  return nullptr;
}

bool Action::hasBeenScheduled() const
{
  return getBoolean(kScheduled, false);
}

bool Action::expandTokensInAction(XString2XStringMap const& map)
{
  bool changed = false;
  for (char const* name : {kContact, kSenderContact, kSubjectText, kMessageText, kPlainMessageText}) {
    SmartData value;
    if (!get(name, value))
      continue;
    XString text(value.getString());
    if (Stringer::Replace(text, map)) {
      setValue(name, text.getConst());
      changed = true;
    }
  }
  return changed;
}

bool Action::ExpandTokensInActions(xcptref<SmartObject> actions, XString2XStringMap const& map)
{
  if (!actions)
    return false;
  bool changed = false;
  for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child && child->isDerivedFrom(GetType()) &&
        modify(xcptref<Action>(child))->expandTokensInAction(map))
      changed = true;
  }
  return changed;
}

XString Action::GetDayOfText(uint8_t month)
{
  XString text;
  if (month >= 1 && month <= 12)
    text << kDayOfText << PTime::GetMonthName(month);
  return text;
}

void Action::GetAfterDisplay(XStringList& list)
{
  list.clear();
  for (char const* unit : {kSecondsText, kMinutesText, kHoursText, kDaysText, kWeeksText, kMonthsText})
    list.addLast(unit);
}

void Action::GetEveryDisplay(XStringList& list)
{
  GetAfterDisplay(list);
  list.addLast(kDayOfMonthText);
  for (uint32_t day = 0; day < 7; ++day)
    list.addLast(PTime::GetDayOfWeekName(day));
  for (uint8_t month = 1; month <= 12; ++month)
    list.addLast(GetDayOfText(month));
  list.addLast(kDaysBeforeEndOfMonthText);
  list.addLast(kBusinessDaysText);
}
