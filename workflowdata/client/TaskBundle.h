#pragma once
// TaskBundle: the client's copy of one of the workflow centre's bundles of task summaries (the
// tasks assigned to a member, or available to a group). A summary received from the centre is
// stored under its task identifier, nine digits padded with zeros.
#include "objects/services/SyncedBundle.h"

class TaskBundle : public SyncedBundle
{
  SMART_CLASS_MEMBERS(TaskBundle, SyncedBundle)

public:
  TaskBundle();
  explicit TaskBundle(class_descriptor& descriptor) : SyncedBundle(descriptor) {}
  TaskBundle(object_handle* handle, class_descriptor& descriptor, size_t n)
    : SyncedBundle(handle, descriptor, n)
  {
  }

  // The summary's task identifier in its nine-digit text form.
  XString getNameForChild(xcptref<SmartObject> child) const override;
};
