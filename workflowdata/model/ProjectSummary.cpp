#include "workflowdata/model/ProjectSummary.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartIterator.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"
#include "workflowdata/model/StoredTime.h"
#include "workflowdata/model/WorkflowProject.h"

SMART_REGISTER_CLASS(ProjectSummary)

namespace {

// A decimal identifier as the C library's atol reads it, kept within 32 bits (0 below).
uint32_t summaryIdentifierOf(char const* text)
{
  int64_t const number = Stringer::ToSint64(text, 0);
  return number < 0 ? 0 : number > int64_t(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(number);
}

} // namespace

char const* const ProjectSummary::kDueDate = "DueDate";
char const* const ProjectSummary::kPadlocks = "Padlocks";
char const* const ProjectSummary::kParentProjectID = "ParentProjectID";
char const* const ProjectSummary::kPercentComplete = "PercentComplete";
char const* const ProjectSummary::kPrimaryFirstName = "PrimaryFirstName";
char const* const ProjectSummary::kPrimaryLastName = "PrimaryLastName";
char const* const ProjectSummary::kPrimaryNickName = "PrimaryNickName";
char const* const ProjectSummary::kPrimaryVeskMember = "PrimaryVeskMember";
char const* const ProjectSummary::kProjectID = "ProjectID";
char const* const ProjectSummary::kProjectName = "ProjectName";
char const* const ProjectSummary::kStatus = "Status";

bool ProjectSummary::write(char const*, GOODSinOut& out)
{
  return out.write(kDueDate, dueDate) && out.write(kPadlocks, padlocks) &&
         out.write(kParentProjectID, parentProjectID) && out.write(kPercentComplete, percentComplete) &&
         out.write(kPrimaryFirstName, primaryFirstName) && out.write(kPrimaryLastName, primaryLastName) &&
         out.write(kPrimaryNickName, primaryNickName) && out.write(kPrimaryVeskMember, primaryVeskMember) &&
         out.write(kProjectID, projectID) && out.write(kProjectName, projectName) &&
         out.write(kStatus, status);
}

XString ProjectSummary::getProjectName() const
{
  XString name;
  name.copyString(projectName, sizeof projectName);
  return name;
}

PTime ProjectSummary::getDueDate() const
{
  return storedtime::fromStored(dueDate);
}

void ProjectSummary::getPadlockIDlist(XStringList& ids) const
{
  ids.clear();
  XString text;
  padlocks.copyTo(text);
  XStringList pieces;
  pieces.split(text, ',');
  for (uint32_t i = 0; i < pieces.getLength(); ++i) {
    if (*pieces.getAtIndex(i))
      ids.addLast(pieces.getAtIndex(i));
  }
}

XString ProjectSummary::getPrimaryMemberName() const
{
  XString name;
  name.copyString(primaryVeskMember, sizeof primaryVeskMember);
  return name;
}

void ProjectSummary::createSummaryFor(xcptref<SmartObject> project, char const* id, char const* parentID)
{
  if (!project || !project->isDerivedFrom(WorkflowProject::GetType()))
    return;
  xcptref<WorkflowProject> const p(project);
  XString name;
  p->getName(name);
  projectID = summaryIdentifierOf(id ? id : name.getConst());
  setValue(kProjectName, p->getProjectName().getConst());
  PTime const due = p->getDueDate();
  dueDate = due.isTimeSetTo0() ? 0 : storedtime::toStored(due);
  percentComplete = static_cast<float>(p->getPercentComplete());
  parentProjectID =
      summaryIdentifierOf(parentID ? parentID : p->getXString(WorkflowProject::kSubProjectOf, "").getConst());

  XString ids;
  xcptref<SmartObject> const guards = modify(p)->getProjectPadlocks();
  for (SmartIterator it = guards->getIterToFirstAbstractChild(); !it.isNull();) {
    XString padlock;
    it.next(&padlock);
    if (!ids.isEmpty())
      ids += ",";
    ids += padlock.getConst();
  }
  padlocks.set(ids.getConst());

  setValue(kPrimaryFirstName, p->getPrimaryFirstName().getConst());
  setValue(kPrimaryLastName, p->getPrimaryLastName().getConst());
  setValue(kPrimaryNickName, p->getPrimaryNickName().getConst());
  setValue(kPrimaryVeskMember, p->getPrimaryMemberName().getConst());

  uint8_t state = kStateActive;
  if (p->isClosed())
    state = kStateClosed;
  else if (p->hasCriticalError())
    state = kStateWithError;
  else if (p->isSuspended())
    state = kStateSuspended;
  if (p->isPerpetual())
    state |= kPerpetualBit;
  if (p->getSint32(WorkflowProject::kSharedIndex, 0) > 0)
    state |= kSharedBit;
  status = state;

  XString const proprietary = p->getXString(WorkflowProject::kProprietaryID, "");
  if (!proprietary.isEmpty())
    setValue(WorkflowProject::kProprietaryID, proprietary.getConst());
}
