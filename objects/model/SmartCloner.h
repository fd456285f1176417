#pragma once
// SmartCloner: copies the declared members of one object into another. Values and persistent
// strings are copied by value; the objects of reference members are cloned deeply, so that the
// target shares nothing with the source.
#include "objects/model/xcptref.h"

class SmartFieldDescriptor;
class SmartObject;

class SmartCloner
{
public:
  // target is the caller's (who holds write access to it); source is read.
  SmartCloner(SmartObject* target, xcptref<SmartObject> source);
  virtual ~SmartCloner();
  SmartCloner(SmartCloner const&) = delete;
  SmartCloner& operator=(SmartCloner const&) = delete;

  // Copies every member that the target's class and its bases declare, up to the first
  // library base class, each once.
  void cloneMembers();

protected:
  // The copy of one field, item by item; true.
  bool cloneMember(SmartFieldDescriptor const& field, void const*);

private:
  SmartObject* target;
  xcptref<SmartObject> source;
};
