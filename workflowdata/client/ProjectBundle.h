#pragma once
// ProjectBundle: the client's copy of one of the workflow centre's bundles of project summaries,
// one per department and project status. A summary received from the centre is stored under its
// project identifier in decimal.
#include "objects/services/SyncedBundle.h"

class ProjectBundle : public SyncedBundle
{
  SMART_CLASS_MEMBERS(ProjectBundle, SyncedBundle)

public:
  // The statuses by which the centre sorts its bundles.
  static char const* const kActive;
  static char const* const kClosed;
  static char const* const kPerpetual;
  static char const* const kSuspended;
  static char const* const kWithError;

  ProjectBundle();
  explicit ProjectBundle(class_descriptor& descriptor) : SyncedBundle(descriptor) {}
  ProjectBundle(object_handle* handle, class_descriptor& descriptor, size_t n)
    : SyncedBundle(handle, descriptor, n)
  {
  }

  // Gives parent the child name (a value node holding 0, made when missing) with one empty
  // bundle of project summaries under each of the five statuses.
  static void AddBundles(xcptref<SmartObject> parent, char const* name);

  // The summary's project identifier in decimal.
  XString getNameForChild(xcptref<SmartObject> child) const override;
};
