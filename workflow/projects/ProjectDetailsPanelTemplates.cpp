#include "workflow/projects/ProjectDetailsPanel.h"

#include "objects/model/SmartPath.h"

bool ProjectDetailsPanel::validateDigTemplateInfo(char const* path)
{
  // The location holds the template's place one branch a line.
  SmartPath location(mLocation.getConst());
  location.replace("\n", "~");
  location.trimTrailing(SmartPath::GetSeparator());
  if (location.isEmpty())
    return true;
  // The folder's path starts with the tree it lies in ("Templates" or "VendorTemplates").
  SmartPath folder(path ? path : "");
  if (!folder.isEmpty())
    folder.removeFirstBranch(nullptr);
  SmartPath locationBranch;
  SmartPath folderBranch;
  location.getFirstBranch(locationBranch);
  folder.getFirstBranch(folderBranch);
  if (locationBranch != folderBranch.getConst())
    return false;
  location.getLastBranch(locationBranch);
  folder.getLastBranch(folderBranch);
  return locationBranch == folderBranch.getConst();
}
