#include "messengerdata/ProfilePlace.h"

#include "messengerdata/Messenger.h"
#include "objects/model/SmartObject.h"
#include "profiles/ProfilerRoot.h"

xcptref<SmartObject> MadeBelowProfile(SmartManager& db, char const* path, SmartObjectMaker make)
{
  ProfilerRoot::Get(db);
  return ObjectMadeOnce(db, path, make);
}

xcptref<SmartObject> MessengerNodeFor(SmartManager& db, char const* member)
{
  xcptref<SmartObject> const entity = ProfilerRoot::GetProfile(db, member);
  if (!entity)
    return nullptr;
  return ChildMadeOnce(entity, Messenger::kSkillset, &SmartObject::Constructor);
}
