#pragma once
// The messenger's objects below a member's profile entity, made on demand and never twice.
#include "objects/model/xcptref.h"
#include "profiles/MadeOnce.h"

class SmartManager;
class SmartObject;

// The object at path (a path below the profile root, "Tormix~Profiler~..."), made with make()
// when missing. The profile root and the member directory on the way are made as what they are
// (ProfilerRoot, Entities), never as plain objects; the other missing branches are plain objects.
xcptref<SmartObject> MadeBelowProfile(SmartManager& db, char const* path, SmartObjectMaker make);

// The member's messenger node (E~Messenger), a plain object made when missing; null, and nothing
// made, when the member has no profile entity.
xcptref<SmartObject> MessengerNodeFor(SmartManager& db, char const* member);
