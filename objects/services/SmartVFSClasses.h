#pragma once
// What the parts of the file system share: the class test of an object found by path.
#include "objects/model/SmartObject.h"

// object as a T when it is one (or derives from T); null otherwise. Only a stored path can hold
// something else in a folder's or item's place.
template <class T>
xcptref<T> SmartVFSObjectAs(xcptref<SmartObject> const& object)
{
  if (!T::self_class.is_superclass_for(object.getHandle()))
    return nullptr;
  return xcptref<T>(object);
}
