// The workflow centre requests that do more than one query and one answer test: creating a
// project and reading the identifiers the centre gives back, sending a changed project or task
// with the test for a change made meanwhile by another member, and the answers read as texts.
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "network/HTMLcontent.h"
#include "network/PConnection.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <cstring>

namespace {

// A deep copy of obj under obj's own name, to be sent in its place.
xcptref<SmartObject> namedCopyOf(xcptref<SmartObject> const& obj)
{
  xcptref<SmartObject> const copy = obj->deepClone(true);
  XString name;
  obj->getName(name);
  modify(copy)->setName(name);
  return copy;
}

// The text up to the first blank.
XString upToBlank(XString text)
{
  int32_t const blank = text.find(' ');
  if (blank >= 0)
    text.truncateAt(uint32_t(blank));
  return text;
}

} // namespace

XString DadavediVuraraAPI::createProject(xcptref<WorkflowProject> project, char const* department,
                                         XStringList* primaryContacts, char const* contactParameterType,
                                         bool startInUsersDept, XString* projectID)
{
  if ((!department || !*department) && !startInUsersDept)
    throw XException("Project must be created with a department.\n"
                     "You must select a department, prior to creating this project.  ");
  XString body;
  XString query;
  if (primaryContacts && primaryContacts->getLength() > 0) {
    xcptref<SmartObject> const container(new SmartObject());
    SmartHammer const removal(container);
    modify(container)->addChild(WorkflowProject::GetType(), project->deepClone(true));
    XString primary;
    primaryContacts->cat(primary, '\n');
    modify(container)->setValue(WorkflowProject::kPrimary, primary.getConst());
    container->exportTo(body);
    query << "&function=addProjects";
    if (contactParameterType)
      AppendPair(query, "contactParameterType", contactParameterType);
  } else {
    project->exportTo(body);
    query << "&function=addProject";
  }
  if (startInUsersDept)
    query << "&startInUsersDept=1";
  PInOut::CommentLine(body, WorkflowTask::kViewedStatus, '#');
  AppendDepartment(query, department);

  return ReadCreatedProjectAnswer(put(query, body), projectID);
}

XString DadavediVuraraAPI::ReadCreatedProjectAnswer(XString answer, XString* projectID)
{
  HTMLcontent::StripHTMLheader(answer);
  if (answer.find(PConnection::k200ok) < 0)
    throw XException(answer.getConst());
  int32_t const label = answer.find(kFirstTaskIDlabel);
  if (label < 0)
    return XString();
  XString const rest = answer.mid(uint32_t(label) + uint32_t(strlen(kFirstTaskIDlabel)), UINT32_MAX);
  if (projectID) {
    XString id = rest.getStringBetween(ProjectSummary::kProjectID, nullptr);
    id.strip(":");
    id.trim();
    *projectID = upToBlank(id);
  }
  return upToBlank(rest);
}

bool DadavediVuraraAPI::putUpdate(XString const& query, XString const& body, char const* conflictText)
{
  XString answer = put(query, body);
  if (answer.find(PConnection::k200ok) < 0 && answer.find(conflictText) >= 0)
    return false;
  ServerComm::VerifyIsOK(answer);
  return true;
}

bool DadavediVuraraAPI::updateProjectDetails(xcptref<WorkflowProject> project, char const* projectID,
                                             bool overwrite)
{
  if (!project)
    throw XException("Cannot update project details.");
  XString query("&function=updateProjectDetails");
  AppendPair(query, "id", projectID);
  query << "&clientDate=" << Now();
  if (overwrite)
    query << "&overwrite=1";

  // The full names are left out of a copy, so that the project loses nothing when the update
  // is refused or fails.
  xcptref<SmartObject> const copy = namedCopyOf(project);
  SmartHammer const removal(copy);
  ProgressNote::StripFullNamesFromNotes(copy->getChildWithName(WorkflowProject::kNotes));
  if (xcptref<SmartObject> const tasks = copy->getChildWithName(WorkflowProject::kTasks)) {
    for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const task = it.next(nullptr);
      if (task)
        ProgressNote::StripFullNamesFromNotes(task->getChildWithName(WorkflowTask::kNotes));
    }
  }
  return putUpdate(query, BodyOf(copy, true), WorkflowProject::kProjectModified);
}

bool DadavediVuraraAPI::updateTask(xcptref<WorkflowTask> task, char const* taskID, bool overwrite)
{
  if (!task)
    throw XException("Cannot update assigned task");
  XString query("&function=updateTask");
  AppendPair(query, "id", taskID);
  if (overwrite)
    query << "&overwrite=1";
  query << "&clientDate=" << Now();

  // The project summary and the full names are left out of a copy, so that the task loses
  // nothing when the update is refused or fails.
  xcptref<SmartObject> const copy = namedCopyOf(task);
  SmartHammer const removal(copy);
  if (xcptref<SmartObject> const summary = copy->getChildWithName(WorkflowTask::kProjectSummary)) {
    modify(copy)->deleteChild(WorkflowTask::kProjectSummary);
    modify(summary)->shatter();
  }
  ProgressNote::StripFullNamesFromNotes(copy->getChildWithName(WorkflowTask::kNotes));
  // As the centre receives a task: an assignee that resolves to an individual (within the
  // project the task belongs to, not its summary) goes as a plain individual assignee.
  xcptref<SmartObject> const tasks = task->getParent(1);
  xcptref<SmartObject> const project = tasks ? tasks->getParent(1) : nullptr;
  xcptref<SmartObject> const assignee = task->getChildWithName(WorkflowTask::kAssignee);
  if (assignee && assignee->isDerivedFrom(Assignee::GetType()) &&
      xcptref<Assignee>(assignee)->isIndividual(project, nullptr))
    modify(xcptref<WorkflowTask>(copy))->assignToIndividual(task->getAssignedTo(false), nullptr, nullptr);
  return putUpdate(query, BodyOf(copy, true), WorkflowTask::kTaskModified);
}

XString DadavediVuraraAPI::getFormURL(char const* formPath, char const* contactID, char const* projectID)
{
  if (!formPath || !*formPath || !contactID || !*contactID)
    return XString();
  XString query("&function=getFormURL");
  AppendPair(query, "formPath", formPath);
  AppendPair(query, "contactID", contactID);
  AppendPair(query, "projectID", projectID);
  XString address = ValueOf(getObjects(query), contactID);
  address << "&sessionID=" << retrieveAuthenticatedSessionID().getConst();
  return address;
}

XString DadavediVuraraAPI::getAdminContactOption(char const* option)
{
  XString query("&function=getAdminContactOption");
  AppendPair(query, "option", option);
  return ValueOf(getObjects(query), option);
}

void DadavediVuraraAPI::getTokenList(XString2XStringMap& tokens, XStringList& relatedContacts)
{
  XString contacts;
  relatedContacts.cat(contacts, '\n');
  XString query("&function=getTokenList");
  AppendPair(query, "relatedContacts", contacts);
  xcptref<SmartObject> const answer = getObjects(query);
  for (SmartIterator it = answer->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (child)
      tokens.setAt(name, child->getXString("", ""));
  }
}

xcptref<SmartObject> DadavediVuraraAPI::getMessageTokens()
{
  xcptref<SmartObject> const tokens(new SmartObject());
  modify(tokens)->setValue("#Manager#",
                           "The name of the manager responsible for seeing that this project is "
                           "completed on time.");
  modify(tokens)->setValue("#Originator#",
                           "The name of the individual that created this project, or caused this "
                           "project to be created.");
  return tokens;
}

void DadavediVuraraAPI::getTaskIDsFromCollection(XStringList& identifiers, xcptref<SmartObject> collection)
{
  if (!collection)
    return;
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    XString identifier = name;
    if (child && child->isOfType(TaskSummary::GetType()))
      identifier = WorkflowTask::GetTaskID(child->getUint32(TaskSummary::kTaskID, 0));
    if (!identifier.isEmpty())
      identifiers.addLast(identifier);
  }
}
