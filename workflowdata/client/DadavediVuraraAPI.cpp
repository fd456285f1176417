// The request frame of the workflow centre client and the requests that are one query and one
// answer test.
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "network/HTMLcontent.h"
#include "network/PConnection.h"
#include "network/ServerComm.h"
#include "objects/model/SmartObject.h"
#include "utility/PInOut.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

char const* const DadavediVuraraAPI::kFirstTaskIDlabel = "FirstTaskID: ";
uint32_t DadavediVuraraAPI::MtemplateScrambleKey = DadavediVuraraAPI::kTemplateScrambleKey;

DadavediVuraraAPI::DadavediVuraraAPI(SmartManager& db, char const* member, char const* password)
    : VeskserverComm(db, member, password)
{
  setServerSystem(VedureraZeraruv::kServerSystem);
  setVendor(VedureraZeraruv::kVendor);
}

DadavediVuraraAPI::DadavediVuraraAPI(VedureraZeraruvInbox& inbox)
    : DadavediVuraraAPI(inbox.getDB(), inbox.getMemberName().getConst(), inbox.getMemberPassword().getConst())
{
}

DadavediVuraraAPI::~DadavediVuraraAPI() = default;

// The frame ---------------------------------------------------------------------------------------

XString DadavediVuraraAPI::URLsafe(char const* value)
{
  XString text(value ? value : "");
  Stringer::MakeURLsafe(text);
  return text;
}

void DadavediVuraraAPI::AppendPair(XString& query, char const* key, char const* value)
{
  query << "&" << key << "=" << URLsafe(value).getConst();
}

void DadavediVuraraAPI::AppendDepartment(XString& query, char const* department)
{
  AppendPair(query, "department", department);
}

void DadavediVuraraAPI::appendDestination(XString& query, char const* destination)
{
  AppendPair(query, "dest", destination);
}

int64_t DadavediVuraraAPI::Now()
{
  return PTime().getUTC();
}

XString DadavediVuraraAPI::get(XString const& query)
{
  XString answer;
  callServerFunction(query.getConst(), answer);
  return answer;
}

XString DadavediVuraraAPI::getVerified(XString const& query)
{
  XString answer = get(query);
  ServerComm::VerifyIsOK(answer);
  return answer;
}

void DadavediVuraraAPI::getPlain200(XString const& query)
{
  XString const answer = get(query);
  if (answer.find(PConnection::k200ok) < 0)
    throw XException(answer.getConst());
}

xcptref<SmartObject> DadavediVuraraAPI::getObjects(XString const& query)
{
  return retrieveSmartObjects(query.getConst(), nullptr);
}

XString DadavediVuraraAPI::put(XString const& query, XString const& body)
{
  XString answer;
  callServerPutFunction(query.getConst(), body.getConst(), body.getLength(), answer);
  return answer;
}

XString DadavediVuraraAPI::BodyOf(xcptref<SmartObject> object, bool commentViewedStatus)
{
  XString body;
  object->exportTo(body);
  if (commentViewedStatus)
    PInOut::CommentLine(body, WorkflowTask::kViewedStatus, '#');
  return body;
}

XString DadavediVuraraAPI::ValueOf(xcptref<SmartObject> root, char const* name)
{
  return root->getXString(name, "");
}

// Projects ----------------------------------------------------------------------------------------

xcptref<SmartObject> DadavediVuraraAPI::getProject(char const* projectID, char const* nameFormat)
{
  XString query("&function=getProject");
  AppendPair(query, "id", projectID);
  if (nameFormat && *nameFormat)
    AppendPair(query, "nameFormat", nameFormat);
  return getObjects(query);
}

xcptref<SmartObject> DadavediVuraraAPI::getProjectSummaries(char const* department, char const* summaryType)
{
  XString query("&function=getProjectSummaries");
  AppendPair(query, "type", summaryType);
  AppendDepartment(query, department);
  return getObjects(query);
}

xcptref<SmartObject> DadavediVuraraAPI::getProjectSummaryFor(char const* contactID, char const* projectName)
{
  XString query("&function=getProjectSummaryFor");
  AppendPair(query, "contactID", contactID);
  AppendPair(query, "projectName", projectName);
  return getObjects(query);
}

xcptref<SmartObject> DadavediVuraraAPI::getResourcesForProject(char const* projectID, char const* nameFormat)
{
  XString query;
  if (nameFormat && *nameFormat)
    AppendPair(query, "nameFormat", nameFormat);
  query << "&function=getResourcesForProject";
  AppendPair(query, "id", projectID);
  return getObjects(query);
}

void DadavediVuraraAPI::checkForDigFileChange(char const* projectID)
{
  XString query("&function=checkForDigFileChange");
  AppendPair(query, "projectID", projectID);
  getVerified(query);
}

void DadavediVuraraAPI::addPendingProjectsFolder()
{
  getVerified("&function=addPendingProjectsFolder");
}

void DadavediVuraraAPI::deletePendingProjects()
{
  getVerified("&function=deletePendingProjects");
}

void DadavediVuraraAPI::setContactForProject(char const* projectID, char const* contact,
                                             char const* contactIDs, char const* taskID)
{
  XString ids(contactIDs ? contactIDs : "");
  ids.trimTrailing(',');
  XString query("&function=setContactForProject");
  AppendPair(query, "projectID", projectID);
  AppendPair(query, "contact", contact);
  AppendPair(query, "contactIDs", ids);
  if (taskID && *taskID)
    AppendPair(query, "taskID", taskID);
  getPlain200(query);
}

void DadavediVuraraAPI::updateProjectGeneralContact(char const* taskID, char const* firstName,
                                                    char const* lastName)
{
  XString query("&function=updateProject");
  AppendPair(query, "taskID", taskID);
  AppendPair(query, "firstName", firstName);
  AppendPair(query, "lastName", lastName);
  getPlain200(query);
}

xcptref<SmartObject> DadavediVuraraAPI::loadProjectDigitalItem(char const* projectID, char const* contactID,
                                                               char const* itemName)
{
  XString query("&function=loadProjectDigitalItem");
  AppendPair(query, "contactID", contactID);
  AppendPair(query, "projectID", projectID);
  AppendPair(query, "name", itemName);
  return getObjects(query);
}

void DadavediVuraraAPI::saveProjectDigitalItem(char const* projectID, char const* contactID,
                                               char const* itemName, xcptref<SmartObject> item)
{
  XString query("&function=saveProjectDigitalItem");
  AppendPair(query, "contactID", contactID);
  AppendPair(query, "projectID", projectID);
  AppendPair(query, "name", itemName);
  XString answer = put(query, BodyOf(item, false));
  ServerComm::VerifyIsOK(answer);
}

xcptref<SmartObject> DadavediVuraraAPI::getDigFileSize(XStringList& identifiers)
{
  XString query("&function=getDigFileSize");
  ServerComm::AppendURLvalues(query, "id", identifiers);
  return getObjects(query);
}

XString DadavediVuraraAPI::getRelatedItemsLocation(ProgressNote::Type type, char const* identifier)
{
  XString query("&function=getRelatedItemsLocation&type=");
  query << uint32_t(type);
  AppendPair(query, "id", identifier);
  xcptref<SmartObject> const answer = getObjects(query);
  XString const location = ValueOf(answer, WorkflowProject::kRelatedItems);
  modify(answer)->shatter();
  return location;
}

// Tasks and actions -------------------------------------------------------------------------------

void DadavediVuraraAPI::createTask(xcptref<SmartObject> task, CreateTaskMessage::AddToType addToType,
                                   unsigned long projectNumber)
{
  XString const body = BodyOf(task, true);
  XString query("&function=createTask&addToType=");
  query << uint32_t(addToType);
  if (projectNumber != 0)
    query << "&projectID=" << uint32_t(projectNumber);
  XString answer = put(query, body);
  ServerComm::VerifyIsOK(answer);
}

void DadavediVuraraAPI::addTaskToProject(xcptref<WorkflowTask> task, unsigned long projectNumber)
{
  XString body;
  task->exportTo(body);
  PInOut::CommentLine(body, WorkflowTask::kViewedStatus, '#');
  XString query("&function=addTaskToProject&projectID=");
  query << uint32_t(projectNumber);
  XString answer = put(query, body);
  ServerComm::VerifyIsOK(answer);
}

xcptref<SmartObject> DadavediVuraraAPI::getTask(unsigned long taskNumber, char const* nameFormat)
{
  XString query("&function=getTask&taskID=");
  query << WorkflowTask::GetTaskID(uint32_t(taskNumber)).getConst();
  if (nameFormat && *nameFormat)
    AppendPair(query, "nameFormat", nameFormat);
  return getObjects(query);
}

void DadavediVuraraAPI::claimAvailableTask(unsigned long taskNumber)
{
  XString query("&function=claimAvailableTask&taskID=");
  query << WorkflowTask::GetTaskID(uint32_t(taskNumber)).getConst();
  getPlain200(query);
}

void DadavediVuraraAPI::reactivateTask(char const* taskID)
{
  XString query("&function=reactivateTask");
  AppendPair(query, "taskID", taskID);
  getVerified(query);
}

void DadavediVuraraAPI::reportRunReceipt(unsigned long taskNumber)
{
  XString query("&function=reportRunReceipt&taskID=");
  query << WorkflowTask::GetTaskID(uint32_t(taskNumber)).getConst();
  getPlain200(query);
}

void DadavediVuraraAPI::launchDblClickActions(unsigned long taskNumber)
{
  XString query("&function=launchDblClickActions&taskID=");
  query << uint32_t(taskNumber);
  getVerified(query);
}

xcptref<SmartObject> DadavediVuraraAPI::getAssignedTaskSummaries()
{
  return getObjects("&function=getAssignedTaskSummaries");
}

xcptref<SmartObject> DadavediVuraraAPI::getAvailableTaskSummaries()
{
  return getObjects("&function=getAvailableTaskSummaries");
}

xcptref<SmartObject> DadavediVuraraAPI::getActionsToPerform()
{
  return getObjects("&function=getActionsToPerform");
}

void DadavediVuraraAPI::removeActionsToPerform(XStringList& actionNames)
{
  XString names;
  actionNames.cat(names, ',');
  XString query("&function=removeActionsToPerform");
  AppendPair(query, "actions", names);
  getVerified(query);
}

xcptref<SmartObject> DadavediVuraraAPI::getTimeSheetFor(PTime& day)
{
  XString query("&function=getTimeSheet&date=");
  query << day.getDate();
  return getObjects(query);
}

void DadavediVuraraAPI::updateTimeSheet(xcptref<SmartObject> timeSheet)
{
  if (!timeSheet)
    throw XException("Cannot update Timesheet.");
  XString name;
  timeSheet->getName(name);
  XString query("&function=updateTimeSheet");
  AppendPair(query, "date", name);
  query << "&clientDate=" << Now();
  XString answer = put(query, BodyOf(timeSheet, false));
  ServerComm::VerifyIsOK(answer);
}

// Forms, tokens, account and office data ----------------------------------------------------------

xcptref<SmartObject> DadavediVuraraAPI::getForms()
{
  return getObjects("&function=getForms");
}

bool DadavediVuraraAPI::doesFormExist(char const* formPath)
{
  XString query("&function=doesFormExist");
  AppendPair(query, "path", formPath);
  return getVerified(query).find(VedureraZeraruv::kFormExists) >= 0;
}

xcptref<SmartObject> DadavediVuraraAPI::getAuthorizedIPs()
{
  return getObjects("&function=getAuthorizedIPs");
}

void DadavediVuraraAPI::updateAuthorizedIPs(xcptref<SmartObject> addresses)
{
  XString answer = put("&function=updateAuthorizedIPs", BodyOf(addresses, false));
  ServerComm::VerifyIsOK(answer);
}

xcptref<SmartObject> DadavediVuraraAPI::getOfficeWideGroups()
{
  return getObjects("&function=getOfficeWideGroups");
}

xcptref<SmartObject> DadavediVuraraAPI::retrieveSmartObjectsForDepartment(char const* department,
                                                                          char const* query)
{
  XString full(query ? query : "");
  AppendDepartment(full, department);
  return getObjects(full);
}
