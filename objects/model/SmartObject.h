#pragma once
// SmartObject: the base of every persistent class of the system.
//
// An object knows its name and its parent through "ParentLink", the set member that names it
// in its parent's child set ("Children"). The persistent class pattern (SmartClassPattern.h)
// declares and registers the classes derived from it.
#include "objects/model/SmartClassPattern.h"
#include "objects/model/xcptref.h"
#include "platform/odb/object.h"
#include "platform/odb/ref.h"
#include "platform/odb/set.h"

#include <cstddef>
#include <cstdint>

class Buffer;
class GOODSinOut;
class SmartObjects;
class SmartPath;
class XStringList;

class SmartObject : public object
{
public:
  using BaseClass = object;

  static SmartFactory Mfactory;
  static SmartClassDescriptor self_class;

  static SmartObject* Constructor();
  static char const* GetType() { return "SmartObject"; }
  // Makes the image of a stored object for the database.
  static object* Loader(object_handle* handle, class_descriptor& descriptor, size_t n);

  // A new, transient object of this class, or (for subclasses) of the class of the descriptor.
  SmartObject();
  explicit SmartObject(class_descriptor& descriptor);
  // The image of a stored object being loaded; the database fills the fields.
  SmartObject(object_handle* handle, class_descriptor& descriptor, size_t n);
  ~SmartObject() override;

  // A new, empty object of the receiver's class.
  virtual SmartObject* newInstance() const;
  virtual char const* getType() const;
  // The exact class name (case-sensitive); subclasses do not count.
  virtual bool isOfType(char const* type) const;
  // The class name or the name of one of its bases.
  virtual bool isDerivedFrom(char const* type) const;
  // Declares the fields that the class itself adds ("Children" and "ParentLink" here).
  virtual bool write(char const* name, GOODSinOut& out);

  // Whether the object's class derives from SmartObject (a persistent String does not).
  bool isSmartObject() const;
  // A new object of the registered class named type; null when there is none.
  static xcptref<SmartObject> CreateOfType(char const* type);
  static void GetClassList(XStringList& list);
  // The page setting of the class's child sets.
  uint8_t getPageN() const;

  // The key of the member named by ParentLink; empty without one.
  void getName(Buffer& name) const;
  // A new member, in no set, becomes the parent link: the object has the name but no parent.
  void setName(char const* name);
  // n <= 1: the parent (null when none); n >= 2: the parent's getParent(n - 1).
  xcptref<SmartObject> getParent(uint32_t n) const;
  bool hasParent() const;
  // Appends the names that lead from the top of obj's ancestors (the database root adds none)
  // down to obj.
  static void GetPath(xcptref<SmartObject> obj, SmartPath& path);

private:
  friend class SmartClassPrototype;

  // The fields that the object's own class declares, measured on this object (a prototype).
  // Throws XException when a declaration was refused: the class is wrongly declared.
  virtual field_descriptor* describe_components();

  xcptref<SmartObjects> mChildren;
  ref<set_member> mParentLink;
};
