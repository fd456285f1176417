#include "objects/model/SmartObject.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartPath.h"
#include "platform/odb/storage.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

SMART_CLASS_REGISTRATION(SmartObject, true, 2)

void SmartObject::ChildCallback::operator()(char const* name, xcptref<SmartObject> const& child) const
{
  if (fn)
    fn(name, child, data);
  else
    (static_cast<SmartObject*>(object)->*method)(name, child, data);
}

SmartObject* SmartObject::Constructor()
{
  return new SmartObject();
}

object* SmartObject::Loader(object_handle* handle, class_descriptor& descriptor, size_t n)
{
  return new (descriptor, n) SmartObject(handle, descriptor, n);
}

SmartObject::SmartObject() : object(self_class)
{
}

SmartObject::SmartObject(class_descriptor& descriptor) : object(descriptor)
{
}

SmartObject::SmartObject(object_handle* handle, class_descriptor& descriptor, size_t n)
  : object(handle, descriptor, n)
{
}

// The two references release themselves under the object monitor.
SmartObject::~SmartObject() = default;

SmartObject* SmartObject::newInstance() const
{
  return Constructor();
}

char const* SmartObject::getType() const
{
  return GetType();
}

bool SmartObject::isOfType(char const* type) const
{
  return SmartTypeNameIs(type, GetType());
}

bool SmartObject::isDerivedFrom(char const* type) const
{
  return SmartTypeNameIs(type, GetType());
}

bool SmartObject::write(char const*, GOODSinOut& out)
{
  return out.write("Children", mChildren) && out.write("ParentLink", mParentLink);
}

field_descriptor* SmartObject::describe_components()
{
  GOODSinOut out(this);
  if (!write("", out)) {
    XException failure("The persistent class \"");
    failure << getType() << "\" declares the field \"" << out.getRefusedField()
            << "\", which is not one of its members.";
    throw failure;
  }
  return out.takeFieldDescriptors();
}

void SmartObject::initialize()
{
}

void SmartObject::touch()
{
}

bool SmartObject::isSmartObject() const
{
  return self_class.is_superclass_of(cls);
}

xcptref<SmartObject> SmartObject::CreateOfType(char const* type)
{
  return xcptref<SmartObject>(Mfactory.createOfType(type));
}

void SmartObject::GetClassList(XStringList& list)
{
  Mfactory.getClassList(list);
}

uint8_t SmartObject::getPageN() const
{
  auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(cls);
  return descriptor ? descriptor->getPageN() : self_class.getPageN();
}

void SmartObject::getName(Buffer& name) const
{
  if (mParentLink)
    SmartIterator::CopyKey(mParentLink, name);
  else
    name.setCapacity(0);
}

void SmartObject::addNameTo(XStringList& list) const
{
  XString name;
  getName(name);
  list.addLast(name);
}

void SmartObject::setName(char const* name)
{
  mParentLink = set_member::create(ref<object>(this), name);
}

PInOut::Status SmartObject::readName(PInOut& in)
{
  XString name;
  PInOut::Status const status = in.read(name);
  setName(name);
  return status;
}

int8_t SmartObject::compareName(char const* name, bool caseSensitive) const
{
  int compared = 0;
  if (mParentLink) {
    read_guard<set_member> member(mParentLink.get_handle());
    compared = caseSensitive ? member->compare(name) : member->compareIgnoreCase(name);
  } else {
    compared = name && *name ? -1 : 0;
  }
  return static_cast<int8_t>(compared < 0 ? -1 : compared > 0 ? 1 : 0);
}

// The parent is the object that owns the child set holding the parent link.
xcptref<SmartObject> SmartObject::getParent(uint32_t n) const
{
  xcptref<SmartObject> parent;
  if (mParentLink) {
    ref<set_owner> const owner = mParentLink->owner.lock();
    if (owner)
      parent = xcptref<SmartObject>(owner->obj.lock().get_handle());
  }
  if (n <= 1)
    return parent;
  return parent->getParent(n - 1);
}

bool SmartObject::isParentOf(NamedChild const& collected) const
{
  if (!collected.member || !collected.child || !mChildren || mChildren->obj.get_handle() != hnd)
    return false;
  return collected.child->mParentLink.get_handle() == collected.member;
}

bool SmartObject::hasParent() const
{
  return !getParent(1).isNull();
}

XString SmartObject::getParentName() const
{
  XString name;
  xcptref<SmartObject> const parent = getParent(1);
  if (parent)
    parent->getName(name);
  return name;
}

xcptref<SmartObject> SmartObject::getRootParent() const
{
  xcptref<SmartObject> top(const_cast<SmartObject*>(this));
  for (xcptref<SmartObject> above = getParent(1); above; above = above->getParent(1))
    top = above;
  return top;
}

xcptref<SmartObject> SmartObject::getAncestorOfType(char const* type) const
{
  for (xcptref<SmartObject> above = getParent(1); above; above = above->getParent(1)) {
    if (above->isOfType(type))
      return above;
  }
  return nullptr;
}

xcptref<SmartObject> SmartObject::getAncestorWithName(char const* name) const
{
  for (xcptref<SmartObject> above = getParent(1); above; above = above->getParent(1)) {
    XString aboveName;
    above->getName(aboveName);
    if (aboveName == name)
      return above;
  }
  return nullptr;
}

void SmartObject::GetPath(xcptref<SmartObject> obj, SmartPath& path)
{
  if (obj.isNull() || obj->isOfType("SmartRoot"))
    return;
  GetPath(obj->getParent(1), path);
  XString name;
  obj->getName(name);
  path.addBranch(name);
}

uint32_t SmartObject::GetStorageID(xcptref<SmartObject> obj)
{
  monitor_section locked(object_monitor::global_cs);
  object_handle const* handle = obj.getHandle();
  return handle && handle->storage ? static_cast<uint32_t>(handle->storage->get_id()) : 0;
}

uint32_t SmartObject::GetStorageIndex(xcptref<SmartObject> obj)
{
  monitor_section locked(object_monitor::global_cs);
  object_handle const* handle = obj.getHandle();
  return handle ? handle->opid : 0;
}

uint64_t SmartObject::GetObjectID(xcptref<SmartObject> obj)
{
  return (uint64_t(GetStorageID(obj)) << 32) + GetStorageIndex(obj);
}
