#include "workflowdata/client/ProjectBundle.h"

#include "objects/model/GOODSinOut.h"
#include "workflowdata/model/ProjectSummary.h"

SMART_REGISTER_CLASS(ProjectBundle)

char const* const ProjectBundle::kActive = "Active";
char const* const ProjectBundle::kClosed = "Closed";
char const* const ProjectBundle::kPerpetual = "Perpetual";
char const* const ProjectBundle::kSuspended = "Suspended";
char const* const ProjectBundle::kWithError = "WithError";

ProjectBundle::ProjectBundle() : SyncedBundle(ProjectSummary::GetType(), self_class) {}

bool ProjectBundle::write(char const*, GOODSinOut&)
{
  return true;
}

void ProjectBundle::AddBundles(xcptref<SmartObject> parent, char const* name)
{
  modify(parent)->setValue(name, int32_t{0});
  xcptref<SmartObject> const node = parent->getChildWithName(name);
  for (char const* status : {kActive, kClosed, kPerpetual, kSuspended, kWithError}) {
    xcptref<ProjectBundle> const bundle(new ProjectBundle());
    modify(bundle)->initClassName(ProjectSummary::GetType());
    modify(node)->addChild(status, bundle);
  }
}

XString ProjectBundle::getNameForChild(xcptref<SmartObject> child) const
{
  // Anything but a summary gets no name, as in a bundle of no class.
  if (child.isNull() || !child->isDerivedFrom(ProjectSummary::GetType()))
    return XString();
  return XString(xcptref<ProjectSummary>(child)->getProjectID(), false);
}
