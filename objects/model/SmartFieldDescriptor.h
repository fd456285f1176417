#pragma once
#include "platform/odb/class_descriptor.h"
#include "utility/XMap.h"
#include "utility/XStringKeyedMapItem.h"
#include "utility/XUint32Maps.h"

#include <cstdint>

class SmartData;
class SmartObject;
class XString;
class XStringList;
template <class T>
class xcptref;

// One persistent field of a class, as its `write` declared it, and the typed access to the
// field's value in an object: read into a SmartData and set from one, item by item for arrays
// (an item is named by the field's name, "_" and its index), converting between the datum's
// type and the field's. The caller holds read or write access to the object.
class SmartFieldDescriptor : public field_descriptor
{
public:
  SmartFieldDescriptor(char const* name, size_t size, size_t items, size_t offset, field_type type,
                       class_descriptor* referencedClass, bool nullTerminated);
  ~SmartFieldDescriptor() override;

  // False when the item named does not exist (an index past the last item).
  virtual bool getValue(SmartObject const& object, char const* name, SmartData& data) const;
  virtual bool setValue(SmartObject* object, char const* name, SmartData const& data) const;

  // The offset of the field or of the item that name picks; -1 for an index past the last item.
  int32_t getValueOffset(char const* name) const;
  // The reference held by the field (or the item that name picks) into out, and back.
  void copyFrom(SmartObject const* object, xcptref<SmartObject>& out, char const* name) const;
  void copyTo(xcptref<SmartObject>& in, SmartObject* object, char const* name) const;
  // A string list field (SmartStringList): target's list becomes a copy of source's.
  bool isStringList() const;
  void copyStringList(SmartObject const& source, SmartObject* target) const;
  // Whether the field may refer to object: a typed reference holds only objects of its class
  // or of classes derived from it. Readers of outside data check it before copyTo, since typed
  // access through the member would read an object of another class past its end.
  bool accepts(xcptref<SmartObject> const& object) const;
  // The bytes that the field's persistent string holds, as base64 text in lines of 72
  // characters appended to lines; nothing when the reference is null. XException when the field
  // refers to anything else.
  void writeBlobTo(SmartObject const* object, XStringList& lines) const;
  // The step of SmartObject::shatter over the fields of the object (a SmartObject, under write
  // access): every item of a reference field is let go and set to null, and the SmartObjects
  // among the referenced objects are shattered first (a persistent string is only let go).
  // Other fields are left alone. True.
  static bool ShatterMember(SmartFieldDescriptor const& field, void const* object);

  void getName(XString& out) const;
  bool hasName(char const* candidate) const;
  // -1, 0 or 1 by the first differing byte of the names.
  int compareName(SmartFieldDescriptor const& other) const;
  uint32_t getHashForName(uint32_t buckets) const;
  // The next field of the class's circular list.
  SmartFieldDescriptor* getNext() const { return static_cast<SmartFieldDescriptor*>(next); }
  uint32_t getNumItems() const { return static_cast<uint32_t>(n_items); }
  field_type getType() const { return type; }
  bool isNullTerminated() const { return nullTerminated; }
  bool isForClass(class_descriptor* cls) const { return referencedClass == cls; }
  bool isForClass(char const* className) const;
  class_descriptor* getReferencedClass() const { return referencedClass; }

protected:
  [[noreturn]] void throwUnsupportedType(char const* name) const;

private:
  friend class GOODSinOut;

  // The field's bytes (or its item's) in the object; null for an index past the last item.
  char* address(SmartObject const& object, char const* name) const;

  class_descriptor* referencedClass;
  bool nullTerminated;
  // A bool member, declared as one unsigned byte: it is only ever set to 0 or 1.
  bool boolean = false;
  // The class that a typed reference holds; null for any object.
  char const* objectType = nullptr;
};

// An unsigned field whose numbers have labels: read into an empty or text datum it gives
// "3 (Closed)"; set from a text it takes the number before the first blank.
class SmartEnumFieldDescriptor : public SmartFieldDescriptor
{
public:
  using SmartFieldDescriptor::SmartFieldDescriptor;
  ~SmartEnumFieldDescriptor() override;

  void addValue(uint32_t value, char const* label);

  bool getValue(SmartObject const& object, char const* name, SmartData& data) const override;
  bool setValue(SmartObject* object, char const* name, SmartData const& data) const override;

private:
  XUint32ToXStringMap labels{127};
};

// An entry of SmartFieldDescriptorMap: the field's name and the field (not owned).
class SmartFieldDescriptorMapItem : public XStringKeyedMapItem
{
public:
  SmartFieldDescriptorMapItem(char const* name, SmartFieldDescriptor* field);

  XMapItem* create(void* key, void* value) override;
  void* getValue() override { return field; }
  void setValue(void* value) override { field = static_cast<SmartFieldDescriptor*>(value); }

private:
  SmartFieldDescriptor* field;
};

// The fields of a class by name (case-sensitive).
class SmartFieldDescriptorMap : public XMap
{
public:
  explicit SmartFieldDescriptorMap(uint32_t buckets);
  ~SmartFieldDescriptorMap() override;

  // A field walk's step: enters the field; true.
  bool addFieldToMap(SmartFieldDescriptor const& field, void const* data);
  void setAt(SmartFieldDescriptor* field);
  SmartFieldDescriptor* lookup(char const* name) const;
};
