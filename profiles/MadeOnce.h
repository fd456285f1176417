#pragma once
// Objects made on demand, never twice: a task that finds an object missing looks again with the
// parent write-locked before it stores a new one, so a second task that found it missing at
// the same moment waits and then finds the first one's.
#include "objects/model/xcptref.h"

class SmartManager;
class SmartObject;

using SmartObjectMaker = SmartObject* (*)();

// The child name of parent; when there is none, make() added under name (with the parent's
// virtual addChild). Returns the child that is there afterwards.
xcptref<SmartObject> ChildMadeOnce(xcptref<SmartObject> const& parent, char const* name,
                                   SmartObjectMaker make);
// The object at path below the database root; the missing branches on the way are made plain
// objects and the last one make(), each as ChildMadeOnce makes it. SmartException 8 for a path
// with an empty branch.
xcptref<SmartObject> ObjectMadeOnce(SmartManager& manager, char const* path, SmartObjectMaker make);
