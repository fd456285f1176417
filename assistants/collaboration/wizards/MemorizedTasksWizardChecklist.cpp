// The member's task checklist in the local database.
#include "assistants/collaboration/wizards/MemorizedTasksWizard.h"

#include "assistanthost/PersonalAssistantPlugin.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/ProfilerRoot.h"

char const* const MemorizedTasksWizard::kMemorizedTaskPluginName = "TaskChecklist";

SmartPath MemorizedTasksWizard::ChecklistPathFor(char const* memberName)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(memberName);
  path.addBranch(PersonalAssistantPlugin::kPluginDir);
  path.addBranch("Collaboration");
  path.addBranch(kMemorizedTaskPluginName);
  return path;
}

xcptref<SmartObject> MemorizedTasksWizard::CloneSmartRefOption(SmartManager& db, char const*, char const* path)
{
  xcptref<SmartObject> const stored = db.getObject(path);
  if (!stored)
    return nullptr;
  return stored->deepClone(true);
}

void MemorizedTasksWizard::SaveCollection(SmartManager& db, char const*, char const* path,
                                          xcptref<SmartObject> collection)
{
  if (!collection)
    return;
  xcptref<SmartObject> const copy = collection->deepClone(true);
  SmartPath parentPath(path);
  SmartPath lastBranch;
  parentPath.removeLastBranch(&lastBranch);
  // The old checklist goes and the new one comes in one commit: a store that fails (a lost server,
  // a full disk) leaves the old one, never none.
  SmartTransaction transaction(db);
  if (xcptref<SmartObject> const parent = db.getObject(parentPath))
    modify(parent)->deleteChild(lastBranch);
  if (!db.getObject(path))
    db.set(path, copy);
}
