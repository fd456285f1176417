#pragma once
// The declaration pattern of every persistent class.
//
// In the class body, first thing:
//
//   class Invoice : public SmartObject
//   {
//     SMART_CLASS(Invoice, SmartObject)
//   public:
//     uint32_t number = 0;
//     SmartString customer;
//   };
//
// which gives the class its static Constructor(), GetType() ("Invoice"), Loader(), Mfactory and
// self_class, the new-instance operation, getType, isOfType, isDerivedFrom, the constructors
// Invoice(), Invoice(class_descriptor&) and the loading constructor, and declares
//
//   bool write(char const* name, GOODSinOut& out) override;
//
// which the class defines to declare, in order, the fields it adds itself (never its base's):
//
//   bool Invoice::write(char const*, GOODSinOut& out)
//   {
//     return out.write("Number", number) && out.write("Customer", customer);
//   }
//
// and in the same source file, once, the registration at library load:
//
//   SMART_REGISTER_CLASS(Invoice)
//
// Variants: SMART_CLASS_MEMBERS with SMART_CLASS_CONSTRUCTORS left out, for a class that writes
// its constructors itself; SMART_CLASS_WITHOUT_FACTORY / SMART_CLASS_REGISTRATION_WITHOUT_FACTORY
// for a class that cannot be created by name; SMART_CLASS_REGISTRATION(Class, libraryBaseClass,
// pageN) for the library's own base classes and classes whose child sets use other pages.
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartClassPrototype.h"
#include "objects/model/SmartFactory.h"
#include "platform/odb/metaobject.h"

#include <cstring>

class GOODSinOut;

// The exact, case-sensitive comparison of type names; a null name is no type.
inline bool SmartTypeNameIs(char const* name, char const* type)
{
  return name && std::strcmp(name, type) == 0;
}

#define SMART_CLASS_MEMBERS_WITHOUT_FACTORY(Class, Base)                                            \
public:                                                                                             \
  using BaseClass = Base;                                                                           \
  static SmartClassDescriptor self_class;                                                           \
  static char const* GetType() { return #Class; }                                                   \
  static object* Loader(object_handle* handle, class_descriptor& descriptor, size_t n)              \
  {                                                                                                 \
    return new (descriptor, n) Class(handle, descriptor, n);                                        \
  }                                                                                                 \
  char const* getType() const override { return GetType(); }                                        \
  bool isOfType(char const* type) const override { return SmartTypeNameIs(type, GetType()); }       \
  bool isDerivedFrom(char const* type) const override                                               \
  {                                                                                                 \
    return SmartTypeNameIs(type, GetType()) || Base::isDerivedFrom(type);                           \
  }                                                                                                 \
  bool write(char const* name, GOODSinOut& out) override;                                           \
                                                                                                    \
private:

#define SMART_CLASS_MEMBERS(Class, Base)                                                            \
  SMART_CLASS_MEMBERS_WITHOUT_FACTORY(Class, Base)                                                  \
public:                                                                                             \
  static SmartFactory Mfactory;                                                                     \
  static SmartObject* Constructor() { return new Class(); }                                         \
  SmartObject* newInstance() const override { return Constructor(); }                               \
                                                                                                    \
private:

#define SMART_CLASS_CONSTRUCTORS(Class, Base)                                                       \
public:                                                                                             \
  Class() : Base(self_class) {}                                                                     \
  explicit Class(class_descriptor& descriptor) : Base(descriptor) {}                                \
  Class(object_handle* handle, class_descriptor& descriptor, size_t n) : Base(handle, descriptor, n) \
  {                                                                                                 \
  }                                                                                                 \
                                                                                                    \
private:

#define SMART_CLASS(Class, Base)                                                                    \
  SMART_CLASS_MEMBERS(Class, Base)                                                                  \
  SMART_CLASS_CONSTRUCTORS(Class, Base)

#define SMART_CLASS_WITHOUT_FACTORY(Class, Base)                                                    \
  SMART_CLASS_MEMBERS_WITHOUT_FACTORY(Class, Base)                                                  \
  SMART_CLASS_CONSTRUCTORS(Class, Base)

// The registration steps, in this order: the factory, a temporary descriptor "Class_t", a
// prototype made by the loader, and self_class with the fields measured on the prototype.
#define SMART_CLASS_REGISTRATION_WITHOUT_FACTORY(Class, libraryBaseClass, pageN)                     \
  namespace {                                                                                       \
  SmartClassDescriptor Class##_temporaryDescriptor(#Class "_t", sizeof(Class), &pessimistic_scheme, \
                                                   &Class::Loader, nullptr,                         \
                                                   &Class::BaseClass::self_class, 0,                \
                                                   libraryBaseClass, pageN);                        \
  SmartClassPrototype* const Class##_prototype =                                                    \
      new SmartClassPrototype(Class::Loader(nullptr, Class##_temporaryDescriptor, 0));              \
  }                                                                                                 \
  SmartClassDescriptor Class::self_class(Class::GetType(), sizeof(Class), &pessimistic_scheme,      \
                                         &Class::Loader, Class##_prototype->describeComponents(),   \
                                         &Class::BaseClass::self_class, 0, libraryBaseClass, pageN);

#define SMART_CLASS_REGISTRATION(Class, libraryBaseClass, pageN)                                    \
  SmartFactory Class::Mfactory(&Class::Constructor, &Class::GetType);                               \
  SMART_CLASS_REGISTRATION_WITHOUT_FACTORY(Class, libraryBaseClass, pageN)

#define SMART_REGISTER_CLASS(Class) SMART_CLASS_REGISTRATION(Class, false, 2)
