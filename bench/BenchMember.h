#pragma once
// The member a benchmark's requests go out for, made in the profile store of its session.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/Entities.h"
#include "profiles/ProfilerRoot.h"

inline void CreateBenchMember(SmartManager& session, char const* member)
{
  SmartTransaction making(session);
  xcptref<SmartObject> const root = ProfilerRoot::Get(session);
  xcptref<SmartObject> const entities = modify(xcptref<ProfilerRoot>(root))->getEntitiesNoFail();
  modify(xcptref<Entities>(entities))->createMember(member);
}
