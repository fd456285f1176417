#include "workflow/requests/WorkflowRequest.h"

#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/requests/TaskMessages.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/requests/TemplateSaveMessages.h"
#include "workflow/requests/WorkflowDetailsMessage.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "utility/XStringList.h"

namespace
{
constexpr char kListSeparator = '\n';

// The start step is in place before any member can be queued.
bool const startStepRegistered = (Outbox::AddStartRemoval(&WorkflowRequest::IsRemovedAtStart), true);
} // namespace

bool WorkflowRequest::IsRemovedAtStart(xcptref<SmartObject> const& message)
{
  static char const* const family[] = {
    ChangePadlocksOnProjectsMessage::GetType(), RebuildProjectSummariesMessage::GetType(),
    DeletePendingProjectsMessage::GetType(),    CheckForDigFileChangeMessage::GetType(),
    UpdateProjectDetailsMessage::GetType(),     CreateRelatedFilesMessage::GetType(),
    GetRelatedItemsLocationMessage::GetType(), StartProjectMessage::GetType(),
    NewTemplateMessage::GetType(),              ModifyTemplateMessage::GetType(),
    InsertTemplateMessage::GetType(),           RemoveTemplateMessage::GetType(),
    ImportTemplateMessage::GetType(),           LoadTemplateMessage::GetType(),
    LoadTaskMessage::GetType(),                 LaunchActionsMessage::GetType(),
    GetWorkflowDetailsMessage::GetType(),       GetResourcesForProjectMessage::GetType(),
    OpenProjectsPrimaryMessage::GetType(),
  };
  for (char const* const type : family)
    if (message->isOfType(type))
      return xcptref<QtRequestMessage>(message)->answersWindow();
  return false;
}

XString WorkflowRequest::JoinList(XStringList const& list, char separator)
{
  XString text;
  char const between[] = {separator, '\0'};
  bool first = true;
  for (MeatIter it = list.getFirstHook(); !it.isNull(); first = false) {
    if (!first)
      text += between;
    text += list.getNext(it);
  }
  return text;
}

void WorkflowRequest::SplitList(char const* text, XStringList& out)
{
  if (text && *text)
    out.split(text, kListSeparator);
}
