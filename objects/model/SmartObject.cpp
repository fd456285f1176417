#include "objects/model/SmartObject.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartPath.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <vector>

SMART_CLASS_REGISTRATION(SmartObject, true, 2)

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
  if (!mParentLink) {
    name.setCapacity(0);
    return;
  }
  read_guard<set_member> member(mParentLink.get_handle());
  size_t const length = member->key_length();
  std::vector<char> key(length + 1, 0);
  member->copyKeyTo(key.data(), length);
  name.setCapacity(0);
  name << key.data();
}

void SmartObject::setName(char const* name)
{
  mParentLink = set_member::create(ref<object>(this), name);
}

// The parent is the object that owns the child set holding the parent link.
xcptref<SmartObject> SmartObject::getParent(uint32_t n) const
{
  xcptref<SmartObject> parent;
  if (mParentLink) {
    ref<set_owner> const owner = mParentLink->owner;
    if (owner)
      parent = xcptref<SmartObject>(owner->obj.get_handle());
  }
  if (n <= 1)
    return parent;
  return parent->getParent(n - 1);
}

bool SmartObject::hasParent() const
{
  return !getParent(1).isNull();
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
