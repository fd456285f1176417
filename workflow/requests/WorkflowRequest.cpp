#include "workflow/requests/WorkflowRequest.h"

#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/StartProjectMessage.h"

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
  };
  for (char const* const type : family)
    if (message->isOfType(type))
      return xcptref<QtRequestMessage>(message)->answersWindow();
  return false;
}

XString WorkflowRequest::JoinList(XStringList const& list)
{
  XString text;
  char const separator[] = {kListSeparator, '\0'};
  for (MeatIter it = list.getFirstHook(); !it.isNull();) {
    if (!text.isEmpty())
      text += separator;
    text += list.getNext(it);
  }
  return text;
}

void WorkflowRequest::SplitList(char const* text, XStringList& out)
{
  if (text && *text)
    out.split(text, kListSeparator);
}
