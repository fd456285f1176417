#pragma once
#include "objects/model/xcptref.h"
#include "platform/odb/ref.h"
#include "utility/PInOut.h"
#include "utility/XString.h"

#include <cstddef>
#include <cstdint>

class set_member;
class SmartFieldDescriptor;
class SmartObject;
class SmartObjects;
class SmartOut;
class SmartString;
class SmartStringList;

// The stream through which a persistent class declares its fields: its `write(name, out)`
// calls, for each member it adds, the declaration that matches the member's type with the
// field's name and the member itself. Each declaration records the field (element size and
// offset measured on the object, by the compiler) and returns true; a member that does not lie
// within the object, an empty name or an empty array is refused with false.
//
// Only the declarations are visible through a GOODSinOut: the PInOut value writers are not, so
// that a value passed by mistake does not compile instead of being written to no file.
class GOODSinOut : public PInOut
{
public:
  // A collector for that object's fields, on no file.
  explicit GOODSinOut(SmartObject* object);
  ~GOODSinOut() override;

  char const* getType() const override { return GetType(); }
  bool isDerivedFrom(char const* type) const override;
  static char const* GetType() { return "GOODSinOut"; }

  // Arrays of n items; a char array is a text of at most n - 1 characters.
  virtual bool write(char const* name, uint64_t* member, uint32_t n);
  virtual bool write(char const* name, int64_t* member, uint32_t n);
  virtual bool write(char const* name, uint32_t* member, uint32_t n);
  virtual bool write(char const* name, int32_t* member, uint32_t n);
  virtual bool write(char const* name, uint16_t* member, uint32_t n);
  virtual bool write(char const* name, int16_t* member, uint32_t n);
  virtual bool write(char const* name, uint8_t* member, uint32_t n);
  virtual bool write(char const* name, int8_t* member, uint32_t n);
  virtual bool write(char const* name, char* member, uint32_t n);
  virtual bool write(char const* name, float* member, uint32_t n);
  virtual bool write(char const* name, double* member, uint32_t n);
  // Single numbers.
  virtual bool write(char const* name, uint64_t& member);
  virtual bool write(char const* name, int64_t& member);
  virtual bool write(char const* name, uint32_t& member);
  virtual bool write(char const* name, int32_t& member);
  virtual bool write(char const* name, uint16_t& member);
  virtual bool write(char const* name, int16_t& member);
  virtual bool write(char const* name, uint8_t& member);
  virtual bool write(char const* name, int8_t& member);
  virtual bool write(char const* name, float& member);
  virtual bool write(char const* name, double& member);
  // References.
  virtual bool write(char const* name, SmartString const* member, uint32_t n);
  virtual bool write(char const* name, xcptref<SmartObject> const* member, uint32_t n);
  virtual bool write(char const* name, SmartStringList const& member);
  virtual bool write(char const* name, SmartString const& member);
  virtual bool write(char const* name, xcptref<SmartObject> const& member);
  virtual bool write(char const* name, xcptref<SmartObjects> const& member);
  virtual bool write(char const* name, ref<set_member> const& member);
  // Unsigned numbers with labels, given afterwards with addEnumValue.
  virtual bool writeEnum(char const* name, uint32_t const& member);
  virtual bool writeEnum(char const* name, uint16_t const& member);
  virtual bool writeEnum(char const* name, uint8_t const& member);

  // A bool member: one unsigned byte that is only ever set to 0 or 1.
  bool write(char const* name, bool& member);
  // A fixed array: its number of items from its type.
  template <typename Item, size_t N>
  bool write(char const* name, Item (&member)[N])
  {
    return write(name, &member[0], static_cast<uint32_t>(N));
  }
  // References to objects of any persistent class (all have one representation).
  // Such a field takes only objects of T or of a class derived from it.
  template <class T>
  bool write(char const* name, xcptref<T> const& member)
  {
    return declareObjects(name, &member, 1, T::GetType());
  }
  template <class T>
  bool write(char const* name, xcptref<T> const* member, uint32_t n)
  {
    return declareObjects(name, member, n, T::GetType());
  }

  // Adds a label to the enumeration of that name declared earlier in this collector. Throws
  // XException when there is none.
  void addEnumValue(char const* field, uint32_t value, char const* label);
  // Hands the declared fields over (a circular list, or null) and forgets them.
  field_descriptor* takeFieldDescriptors();
  // The name of the first declaration that was refused; empty when none was.
  char const* getRefusedField() const { return refused.getConst(); }

  // The export of members: one line per field (Name_0, Name_1 ... for the items of an array
  // that is not a text) of the object's class and its bases up to the first library base class;
  // a referenced object as a key line with the object's whole block one level deeper, or
  // "NULL". A string list (SmartStringList) has no form of its own in the format: an empty one
  // exports as "NULL", one with entries is left out and reads back empty; copies and clones of
  // an object do copy its lists. Always true: failures of the file show at its close.
  static bool WriteMembers(SmartObject const& object, PInOut& out);
  // Reads the member line (or member block) that is current into object. kEndOfFile, with the
  // line still current, when it is no member of the object: that ends the object's block.
  static PInOut::Status ReadMember(SmartObject& object, PInOut& in);

protected:
  // The field walk's step; context is a SmartOut. True.
  static bool WriteMember(SmartFieldDescriptor const& field, void const* context);
  static void WriteMemberWithName(SmartFieldDescriptor const& field, char const* name,
                                  SmartOut* context);

private:
  // Records a field of n items of `size` bytes at member; null when it is refused.
  SmartFieldDescriptor* declare(char const* name, void const* member, size_t size, size_t n,
                                field_type type, class_descriptor* referencedClass, bool text,
                                bool enumeration);
  template <typename Number>
  bool declareNumbers(char const* name, Number const* member, size_t n);
  // n references to objects of class type (a name with static storage) or derived from it.
  bool declareObjects(char const* name, void const* member, uint32_t n, char const* type);

  SmartObject* object;
  SmartFieldDescriptor* first = nullptr;
  XString refused;
};
