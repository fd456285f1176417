/*
 * Starts from the compiled entry's rights and ORs in the padlock object's contact rights, so the
 * second source can add bits but not clear one.
 */
#include "documents/window/PadlockRights.h"

#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"

uint32_t PadlockRights::HeldOn(char const* padlockID, MeatRack* compiled, bool digitalFilesContact)
{
  DigitalFolderRights const* const entry = Padlock::GetPadlockRights(padlockID, compiled);
  uint32_t rights = entry ? entry->getRights() : 0;
  // Without an initialised file manager there are no padlock objects to ask, so the compiled word
  // is the whole answer.
  if (!digitalFilesContact || !DFileManager::IsInitialized())
    return rights;
  xcptref<SmartObject> const padlocks = DFileManager::Get().getPadlocks();
  if (!padlocks)
    return rights;
  xcptref<SmartObject> const padlock = padlocks->getChildWithName(padlockID);
  if (padlock && padlock->isOfType(Padlock::GetType()))
    rights |= xcptref<Padlock>(padlock)->getRightsForDigitalFilesContact();
  return rights;
}
