#pragma once
// SyncedBundleDeletion: the record of a child deleted from a synchronised bundle. Its string
// value is the deleted child's name; it is linked into the bundle's "Revisions" under the
// revision of the deletion, which is also its own name.
#include "objects/model/SmartValue.h"

class SyncedBundleDeletion : public SmartStringValue
{
  SMART_CLASS(SyncedBundleDeletion, SmartStringValue)
};
