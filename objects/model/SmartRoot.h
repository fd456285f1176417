#pragma once
#include "objects/model/SmartClassPattern.h"
#include "objects/model/SmartObject.h"

template <class T>
class ref;

// The class of the root object of every database of the system.
class SmartRoot : public SmartObject
{
  SMART_CLASS(SmartRoot, SmartObject)

public:
  // Turns a database's never-used abstract root into a SmartRoot; leaves any other root alone.
  // Static because a never-used root is a plain GOODS object, not yet a SmartRoot.
  static void Initialize(ref<object> const& root);
};
