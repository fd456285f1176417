#include "workflow/requests/TaskMessages.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "officedata/contacts/ContactText.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowTask.h"

#include <string>

SMART_REGISTER_CLASS(LoadTaskMessage)
SMART_REGISTER_CLASS(LaunchActionsMessage)
SMART_REGISTER_CLASS(GetResourcesForProjectMessage)
SMART_REGISTER_CLASS(OpenProjectsPrimaryMessage)

namespace
{
XString nameFormatOf(VedureraZeraruvInbox& inbox)
{
  return MemberProfile::GetNameFormat(inbox.getDB(), inbox.getMemberName());
}

char const* flagText(bool on)
{
  return on ? "1" : "";
}
} // namespace

// LoadTaskMessage ----------------------------------------------------------------------------------

bool LoadTaskMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kAssigned, assigned) && out.write(kID, id) && out.write(kProjectID, projectID) &&
         out.write(kReadOnly, readOnly);
}

XString LoadTaskMessage::getProjectID() const
{
  return ContactText::Of(projectID);
}

void LoadTaskMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    std::string const number = std::to_string(getID());
    xcptref<SmartObject> const task = DadavediVuraraAPI(inbox).getTask(getID(), nameFormatOf(inbox));
    if (!task)
      throw XException(("Task with ID:" + number + " cannot be found.").c_str());
    // Linked nowhere: it goes unless the window takes it.
    SmartHammer removal(task);
    modify(task)->setName(number.c_str());
    int8_t const rights = task->getSint8(WorkflowTask::kRights, 0);
    if (rights == kCannotView)
      throw XException(kNoRights);
    XString2XStringMap values;
    values.setAt(kAssigned, flagText(isAssigned()));
    values.setAt(kProjectID, getProjectID());
    values.setAt(kReadOnly, flagText(isReadOnly()));
    values.setAt(kRights, std::to_string(rights).c_str());
    if (sendObjectToTarget(task, values))
      removal.setTarget(xcptref<SmartObject>());
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// LaunchActionsMessage -----------------------------------------------------------------------------

bool LaunchActionsMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kID, id);
}

void LaunchActionsMessage::performRequest()
{
  try {
    DadavediVuraraAPI(VedureraZeraruvInbox::Get()).launchDblClickActions(getID());
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// GetResourcesForProjectMessage --------------------------------------------------------------------

bool GetResourcesForProjectMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kProjectID, projectID);
}

XString GetResourcesForProjectMessage::getProjectID() const
{
  return ContactText::Of(projectID);
}

void GetResourcesForProjectMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    xcptref<SmartObject> const resources =
      DadavediVuraraAPI(inbox).getResourcesForProject(getProjectID(), nameFormatOf(inbox));
    SmartHammer removal(resources);
    if (resources && sendObjectToTarget(resources))
      removal.setTarget(xcptref<SmartObject>());
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// OpenProjectsPrimaryMessage -----------------------------------------------------------------------

bool OpenProjectsPrimaryMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kProjectID, projectID);
}

void OpenProjectsPrimaryMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    XString query("&function=getProjectsPrimaryContact&id=");
    query << projectID;
    XString name;
    xcptref<SmartObject> const contact = DadavediVuraraAPI(inbox).retrieveSmartObjects(query, &name);
    SmartHammer removal(contact);
    modify(contact)->setName(name);
    if (sendObjectToTarget(contact))
      removal.setTarget(xcptref<SmartObject>());
  } catch (XException const& error) {
    // The list that asks hears of several requests' failures: this one says what failed.
    XString text("The project's primary contact could not be fetched: ");
    text << error.what();
    reportError(text.getConst(), "Primary Contact Not Fetched", -1);
  }
}
