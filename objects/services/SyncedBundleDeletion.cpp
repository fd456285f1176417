#include "objects/services/SyncedBundleDeletion.h"

bool SyncedBundleDeletion::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(SyncedBundleDeletion)
