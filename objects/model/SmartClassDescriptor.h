#pragma once
#include "platform/odb/class_descriptor.h"
#include "platform/odb/ref.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class SmartData;
class SmartFieldDescriptor;
class SmartFieldDescriptorMap;
class SmartObject;

// The descriptor of a persistent class of the system: the database's class descriptor (its
// fields are SmartFieldDescriptors) with fields by name, field walks and member values by name.
// The walks stop at the library's own base classes (SmartObject, the value classes, ...), whose
// fields are never exported, cloned or counted.
class SmartClassDescriptor : public class_descriptor
{
public:
  using FieldFn = bool (*)(SmartFieldDescriptor const& field, void const* data);

  SmartClassDescriptor(char const* name, size_t size, metaobject* mop, loader_fn loader,
                       field_descriptor* fields, class_descriptor* base, int flags,
                       bool libraryBaseClass, uint8_t pageN);
  ~SmartClassDescriptor() override;

  // The field of that name in this class or its bases (up to the first library base class);
  // also an element name whose index is below the field's number of items. Null otherwise.
  SmartFieldDescriptor const* findField(char const* name) const;
  // The field that getChildValue reads for the name: the field of that name, else, for an element
  // name, the field of its base name; null when the class has none for it.
  SmartFieldDescriptor const* fieldAnswering(char const* name) const;
  // The member value by name (an element name for an item); false when there is no such member.
  bool getChildValue(SmartObject const& object, char const* name, SmartData& data) const;
  bool setChildValue(SmartObject* object, char const* name, SmartData const& data) const;

  // The value of a referenced object: the text of a persistent string (String::self_class).
  static void GetValue(ref<object>* field, SmartData& data, class_descriptor* referencedClass);
  static void SetValue(ref<object>* field, SmartData const& data, class_descriptor* referencedClass);

  // The items of every field of the class and its bases up to the first library base class.
  uint32_t getNumDataMembers() const;
  // Calls fn on each field, class first, each class's fields in order; stops after the first
  // call that returns false. Returns the number of calls.
  uint32_t iterateFields(FieldFn fn, void const* data, bool withBases) const;
  template <class T>
  uint32_t iterateFields(T* target, bool (T::*fn)(SmartFieldDescriptor const&, void const*),
                         void const* data, bool withBases) const
  {
    struct Call
    {
      T* target;
      bool (T::*fn)(SmartFieldDescriptor const&, void const*);
      void const* data;
    } const call{target, fn, data};
    return iterateFields(
        [](SmartFieldDescriptor const& field, void const* c) {
          auto const* x = static_cast<Call const*>(c);
          return (x->target->*x->fn)(field, x->data);
        },
        &call, withBases);
  }

  uint8_t getPageN() const { return pageN; }
  bool isOrvickBaseClass() const { return libraryBaseClass; }

protected:
  SmartFieldDescriptorMap& getFieldMap() const;

private:
  bool const libraryBaseClass;
  uint8_t const pageN;
  // Built on first use, by whichever thread asks first.
  mutable std::once_flag fieldMapBuilt;
  mutable std::unique_ptr<SmartFieldDescriptorMap> fieldMap;
  mutable std::atomic<int64_t> numDataMembers{-1};
};
