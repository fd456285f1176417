#pragma once
#include "utility/XString.h"

#include <cstdint>

class SmartData;
class SmartObject;
class SmartString;
class WWWconnection;
class XStringList;
template <class T>
class xcptref;

// Members of persistent classes treated by name: the names of array elements, values that arrive
// as URL attributes, plain member values presented as temporary value objects (so that they go
// through the same callbacks as real children), tokens such as #Total# replaced by member values,
// and several values set by path in one call. An element of an array member is named by the
// member's name, "_" and the index in decimal (the element 3 of Body is Body_3).
//
// An instance describes one access to a named member: a read into `result`, or a write of `value`.
class SmartMember
{
public:
  using ChildFn = void (*)(char const* name, xcptref<SmartObject> child, void const* data);
  using ChildMethod = void (SmartObject::*)(char const* name, xcptref<SmartObject> child,
                                             void const* data);

  // A read of the member name of object into out.
  SmartMember(SmartObject const& object, char const* name, SmartData* out);
  // A write of in to the member name of object.
  SmartMember(SmartObject* object, char const* name, SmartData const& in);
  virtual ~SmartMember();

  bool wasMemberFound() const { return memberFound; }

  static XString GetElementName(char const* base, uint32_t i);
  // True when the name holds "_" anywhere.
  static bool HasElementIndex(char const* name);
  // Splits name at its last "_" that is not its first character into base and index (each
  // only when asked for); the index must be an integer. Throws XException when there is no
  // such "_" or, with the index asked for, it is no integer.
  static void FromElementName(char const* name, XString* base, uint32_t* i);
  // -1, 0 or 1: two element names by base, then by index as numbers (Body_2 before Body_10);
  // otherwise by their bytes.
  static int CompareElementNames(char const* a, char const* b);

  // URL attributes of a request. An absent attribute leaves the value unchanged; a present one
  // that is no number of the kind (or out of the type's range) throws XException, and an array
  // keeps the elements stored before the bad one.
  //
  // The attribute as an unsigned number in [min, max]; the caller has made sure it is present.
  static uint64_t GetUintFrom(char const* name, WWWconnection& request, uint64_t min, uint64_t max);
  static void InitializeFrom(uint8_t* out, char const* name, WWWconnection& request);
  static void InitializeFrom(uint16_t* out, char const* name, WWWconnection& request);
  static void InitializeFrom(uint32_t* out, char const* name, WWWconnection& request);
  static void InitializeFrom(uint64_t* out, char const* name, WWWconnection& request);
  // The text as it stands.
  static void InitializeFrom(SmartString& out, char const* name, WWWconnection& request);
  static void InitializeFrom(double* out, char const* name, WWWconnection& request);
  // The elements name_0 to name_(count - 1).
  static void InitializeFrom(double* out, uint32_t count, char const* name, WWWconnection& request);
  static void InitializeFrom(int16_t* out, uint32_t count, char const* name, WWWconnection& request);

  // Calls fn with name, a temporary value object (named name, linked nowhere, never stored)
  // holding value, and data. The object goes with the last reference to it.
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, int8_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, uint8_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, int16_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, uint16_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, int32_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, uint32_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, int64_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, uint64_t value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, double value);
  static void IterateValueRef(ChildFn fn, void const* data, char const* name, SmartString value);
  // The same, calling fn on object (a SmartObject).
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              int8_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              uint8_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              int16_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              uint16_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              int32_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              uint32_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              int64_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              uint64_t value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              double value);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                              SmartString value);
  // A real child: fn with the child's own name, no temporary object.
  static void IterateValueRef(ChildFn fn, void const* data, xcptref<SmartObject> child);
  static void IterateValueRef(void* object, ChildMethod fn, void const* data,
                              xcptref<SmartObject> child);
  // One temporary double value serves every element: it is renamed name_i and given values[i]
  // before each call, so a callback that keeps the reference sees it change.
  static void IterateArray(ChildFn fn, void const* data, char const* name, double const* values,
                           uint32_t count);
  static void IterateArray(void* object, ChildMethod fn, void const* data, char const* name,
                           double const* values, uint32_t count);

  // Every #name# in text becomes the value's text; a text without the token stays as it is.
  // A null trueText stands for "1", a null falseText for "0".
  static void Replace(XString& text, char const* name, bool value, char const* trueText,
                      char const* falseText);
  static void Replace(XString& text, char const* name, uint8_t value);
  // With fancy, thousands are separated by commas.
  static void Replace(XString& text, char const* name, uint16_t value, bool fancy);
  static void Replace(XString& text, char const* name, uint32_t value, bool fancy);
  static void Replace(XString& text, char const* name, uint64_t value, bool fancy);
  static void Replace(XString& text, char const* name, double value, uint16_t decimals, bool fancy);
  // A null string removes the token.
  static void Replace(XString& text, char const* name, SmartString value);
  // The tokens of name_0 to name_(count - 1).
  static void ReplaceArray(XString& text, char const* name, double const* values, uint32_t count,
                           uint16_t decimals, bool fancy);

  // values[i] = value for the index after the first "_" of elementName; throws XException when
  // there is no "_" or the index is not below count.
  static void SetElement(char const* elementName, double value, double* values, uint32_t count);
  // setValue(path, value) on object for each pair of the lists, under write access to object;
  // the surplus of the longer list is ignored.
  static void SetValues(xcptref<SmartObject> object, XStringList const& paths,
                        XStringList const& values);
  // True when a path begins with the text branch (a plain prefix: Notes matches NotesArchive~x).
  static bool WillModifyBranch(XStringList const& paths, char const* branch);

protected:
  char const* name;
  SmartObject const* object;
  // Null for a read.
  SmartObject* writableObject;
  // The value to write; for a read, the place read into.
  SmartData const* value;
  // Null for a write.
  SmartData* result;
  bool memberFound = false;
};
