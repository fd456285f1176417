#pragma once
// One value read by its name from many objects of one class that keep alike values, such as a
// folder's messages: where the value's member stands in an object's child set (its place in the
// set's key order) is found at the first object, and at each next one only checked by that member's
// key, instead of a search of each set by name. It answers as object->get(name, value) does; an
// object of another class, or a name that the class or get() answers otherwise, is read by name.
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>
#include <exception>
#include <span>
#include <vector>

class SmartClassDescriptor;
class SmartData;

class SmartValuePlace
{
public:
  // objects of the class answer get() and getChildWithName() as SmartObject does.
  SmartValuePlace(SmartClassDescriptor const& objects, char const* name);

  // object->get(name, value), for an object under the caller's transaction.
  bool get(xcptref<SmartObject> const& object, SmartData& value);
  // get() of each child in turn under one hold of the process lock, so that their first accesses
  // in the caller's transaction take their locks without taking that lock each: appends its value
  // to `values`, `absent` for a null child or one without the value. Stops at the first child that
  // cannot be read and returns what it threw (`values` then ends before it); null once all were.
  std::exception_ptr getEach(std::span<SmartObject::NamedChild const> children, SmartData const& absent,
                             std::vector<SmartData>& values);

private:
  // The child of the first member of the name, as SmartObject::firstChildNamed finds it.
  xcptref<SmartObject> childOf(SmartObject const& object);
  // The place of the first member of the name in the set: how many members come before it.
  void findPlace(SmartObject const& object);

  SmartClassDescriptor const& mObjects;
  XString mName;
  // Whether the name is read from the child set (not a field, a path or the object's name).
  bool mInSet;
  uint32_t mPlace = 0;
};
