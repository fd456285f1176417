// The queued bulk workflow operations: each is described as a collection and queued in the outbox
// as a SendObjectsMessage, which the outbox worker sends later as one PUT.
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/SendObjectsMessage.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/WorkflowProject.h"

namespace {

// "&template=1" for a template's tasks.
char const* templatePair(bool isTemplate)
{
  return isTemplate ? "&template=1" : "";
}

} // namespace

void DadavediVuraraAPI::AddChildEntries(xcptref<SmartObject> const& collection, XStringList const& identifiers)
{
  for (MeatIter it = identifiers.getFirstHook(); !it.isNull();)
    modify(collection)->addChild(identifiers.getNext(it), NewCollection());
}

void DadavediVuraraAPI::AddValueEntries(xcptref<SmartObject> const& collection, XStringList const& identifiers)
{
  for (MeatIter it = identifiers.getFirstHook(); !it.isNull();)
    modify(collection)->setValue(identifiers.getNext(it), "");
}

void DadavediVuraraAPI::queueOperation(char const* function, char const* attributes,
                                       xcptref<SmartObject> collection)
{
  xcptref<SendObjectsMessage> message;
  {
    SmartTransaction making(getDB());
    message = xcptref<SendObjectsMessage>(new SendObjectsMessage());
    xcptref<SendObjectsMessage>::WriteAccess const write(message);
    write->setRecipient(getMemberName());
    write->setSender(getMemberName());
    write->setServerSystem(VedureraZeraruv::kServerSystem);
    write->setVendor(VedureraZeraruv::kVendor);
    write->setFunctionName(function);
    if (attributes)
      write->setFunctionAttributes(attributes);
    write->setCollection(collection);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

void DadavediVuraraAPI::queueEntriesOnly(char const* function, XStringList const& identifiers)
{
  xcptref<SmartObject> const collection = NewCollection();
  AddChildEntries(collection, identifiers);
  queueOperation(function, nullptr, collection);
}

// Queued task operations --------------------------------------------------------------------------

void DadavediVuraraAPI::addActionToTasks(XStringList const& taskIDs, TransferAction action, PTime const& when,
                                         XString const* messageText, XString const* plainMessageText)
{
  XString attributes("&action=");
  attributes << uint32_t(action) << "&on=" << when.getUTC();
  xcptref<SmartObject> const collection = NewCollection();
  if (messageText && !messageText->isEmpty())
    modify(collection)->setValue(Action::kMessageText, messageText->getConst());
  if (plainMessageText && !plainMessageText->isEmpty())
    modify(collection)->setValue(Action::kPlainMessageText, plainMessageText->getConst());
  AddChildEntries(collection, taskIDs);
  queueOperation("addActionToTasks", attributes, collection);
}

void DadavediVuraraAPI::addOpenFileActionsToTasks(XStringList const& taskIDs, XStringList const& fileNames)
{
  xcptref<SmartObject> const collection = NewCollection();
  xcptref<SmartObject> const tasks = NewCollection();
  AddChildEntries(tasks, taskIDs);
  modify(collection)->addChild(WorkflowProject::kTasks, tasks);
  xcptref<SmartObject> const actions = NewCollection();
  modify(collection)->addChild(WorkflowTask::kActions, actions);
  for (MeatIter it = fileNames.getFirstHook(); !it.isNull();) {
    char const* const file = fileNames.getNext(it);
    XString const name = actions->getUniqueChildName("FileName");
    modify(actions)->setValue(name, file);
  }
  queueOperation("addOpenFileActionsToTasks", nullptr, collection);
}

void DadavediVuraraAPI::queueTaskOperation(char const* function, XStringList const& taskIDs,
                                           xcptref<ProgressNote> note, char const* nameFormat)
{
  xcptref<SmartObject> const collection = NewCollection();
  modify(collection)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  if (nameFormat)
    modify(collection)->setValue(MemberProfile::kNameFormat, nameFormat);
  AddChildEntries(collection, taskIDs);
  queueOperation(function, nullptr, collection);
}

void DadavediVuraraAPI::addProgressNoteToTasks(XStringList const& taskIDs, xcptref<ProgressNote> note)
{
  queueTaskOperation("addProgressNote", taskIDs, note, nullptr);
}

void DadavediVuraraAPI::replyToTasks(XStringList const& taskIDs, xcptref<ProgressNote> note)
{
  SmartData const defaultFormat(MemberProfile::kNameFormats[0]);
  SmartData const format =
    MemberProfile::GetOption(getDB(), getMemberName(), nullptr, MemberProfile::kNameFormat, &defaultFormat);
  queueTaskOperation("replyToTasks", taskIDs, note, format.getString());
}

void DadavediVuraraAPI::closeTasks(xcptref<SmartObject> selection, xcptref<ProgressNote> note, bool isTemplate)
{
  XStringList taskIDs;
  getTaskIDsFromCollection(taskIDs, selection);
  xcptref<SmartObject> const collection = NewCollection();
  modify(collection)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  AddChildEntries(collection, taskIDs);
  queueOperation("closeTasks", templatePair(isTemplate), collection);
}

void DadavediVuraraAPI::updateTaskStatus(XStringList const& taskIDs, unsigned char status,
                                         xcptref<ProgressNote> note, bool isTemplate)
{
  XString statusText = WorkflowTask::GetStatusString(static_cast<WorkflowTask::Status>(status));
  Stringer::MakeURLsafe(statusText);
  XString attributes("&status=");
  attributes << statusText.getConst() << templatePair(isTemplate);
  xcptref<SmartObject> const collection = NewCollection();
  modify(collection)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  AddChildEntries(collection, taskIDs);
  queueOperation("updateTaskStatus", attributes, collection);
}

void DadavediVuraraAPI::updateTaskStatus(xcptref<SmartObject> selection, unsigned char status,
                                         xcptref<ProgressNote> note, bool isTemplate)
{
  XStringList taskIDs;
  getTaskIDsFromCollection(taskIDs, selection);
  updateTaskStatus(taskIDs, status, note, isTemplate);
}

void DadavediVuraraAPI::transferTasks(XStringList const& taskIDs, xcptref<Assignee> assignee,
                                      xcptref<ProgressNote> note, bool isTemplate)
{
  xcptref<SmartObject> const collection = NewCollection();
  modify(collection)->addChild(WorkflowTask::kAssignee, xcptref<SmartObject>(assignee));
  modify(collection)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  AddChildEntries(collection, taskIDs);
  queueOperation("transferTasks", templatePair(isTemplate), collection);
}

void DadavediVuraraAPI::transferTasks(xcptref<SmartObject> selection, xcptref<Assignee> assignee,
                                      xcptref<ProgressNote> note, bool isTemplate)
{
  XStringList taskIDs;
  getTaskIDsFromCollection(taskIDs, selection);
  transferTasks(taskIDs, assignee, note, isTemplate);
}

// Queued project operations -----------------------------------------------------------------------

void DadavediVuraraAPI::suspendProjects(XStringList& projectIDs)
{
  queueEntriesOnly("suspendProjects", projectIDs);
}

void DadavediVuraraAPI::reactivateProjects(XStringList& projectIDs)
{
  queueEntriesOnly("reactivateProjects", projectIDs);
}

void DadavediVuraraAPI::removeProjects(XStringList& projectIDs)
{
  queueEntriesOnly("removeProjects", projectIDs);
}

void DadavediVuraraAPI::cancelProjects(XStringList& projectIDs)
{
  xcptref<SmartObject> const collection = NewCollection();
  AddValueEntries(collection, projectIDs);
  queueOperation("cancelProjects", nullptr, collection);
}

void DadavediVuraraAPI::changeProjectsPriority(XStringList& projectIDs, WorkflowTask::Priority priority)
{
  XString attributes("&priority=");
  attributes << uint32_t(uint8_t(priority));
  xcptref<SmartObject> const collection = NewCollection();
  AddValueEntries(collection, projectIDs);
  queueOperation("changeProjectsPriority", attributes, collection);
}

void DadavediVuraraAPI::makeSubProject(XStringList& projectIDs, char const* parentID)
{
  XString attributes;
  AppendPair(attributes, "parentID", parentID);
  xcptref<SmartObject> const collection = NewCollection();
  AddChildEntries(collection, projectIDs);
  queueOperation("makeSubProject", attributes, collection);
}
