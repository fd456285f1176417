#include "workflowdata/model/ProjectSummary.h"

#include "objects/model/GOODSinOut.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

SMART_REGISTER_CLASS(ProjectSummary)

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
  PTime due;
  due.setUTC(dueDate);
  return due;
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
