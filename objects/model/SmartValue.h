#pragma once
// Persistent values: leaf objects of the tree that hold one typed value each. Options,
// counters, flags and every value set by path (SmartObject::setValue) are stored in them.
// SmartValue is the family's base; each typed class holds one value of one SmartData type in
// its field "Value".
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"

#include <cstdint>

class SmartValue : public SmartObject
{
  SMART_CLASS_WITHOUT_FACTORY(SmartValue, SmartObject)

public:
  using SmartObject::get;
  using SmartObject::setValue;

  // With a null or empty path the value's own value; otherwise the lookup below it.
  bool get(char const* path, SmartData& data) const override;
  // With a null or empty path the own value, converted to the own type.
  void setValue(char const* path, SmartData const& data) override;
  // other's own value, converted to the own type.
  void copyFrom(xcptref<SmartObject> other) override;
  // The own value plus or minus amount, in the own type.
  virtual void add(SmartData const& amount);
  virtual void subtract(SmartData const& amount);

  // A new value object, linked nowhere, of the class that matches data's type and holding
  // data; a plain SmartObject for None. SmartException 10 for a type outside the enumeration.
  static xcptref<SmartObject> CreateValue(SmartData const& data);
  // Adds amount to parent's value child name and returns the sum; without such a value child
  // the value name of parent is set to amount, which is returned.
  static SmartData AddToChild(xcptref<SmartObject> parent, char const* name,
                              SmartData const& amount);
  // Every value in the branch of root, root included, becomes the zero of its type.
  static void ClearValuesIn(xcptref<SmartObject> root);

protected:
  // The own value as a datum of the own type; false for the base, which holds none.
  virtual bool getValue(SmartData& data) const;
  virtual bool setSmartValue(SmartData const& data);
};

// The declaration of a typed value class holding a Stored, initially `initial`. Its block in an
// export: `writeConcreteMembers` writes the line "Value"; `read` takes the block's "Name",
// "Value" and "Children" lines in any order and stops at the first other line.
#define SMART_TYPED_VALUE_CLASS(Class, Stored, initial)                                            \
  class Class : public SmartValue                                                                  \
  {                                                                                                \
    SMART_CLASS(Class, SmartValue)                                                                 \
                                                                                                   \
  public:                                                                                          \
    bool read(PInOut& in) override;                                                                \
    bool writeConcreteMembers(PInOut& out) const override;                                         \
                                                                                                   \
  protected:                                                                                       \
    bool getValue(SmartData& data) const override;                                                 \
    bool setSmartValue(SmartData const& data) override;                                            \
                                                                                                   \
  private:                                                                                         \
    Stored value = initial;                                                                        \
  };

// Declared as one byte that is 0 or 1.
SMART_TYPED_VALUE_CLASS(SmartBooleanValue, bool, true)
SMART_TYPED_VALUE_CLASS(SmartDoubleValue, double, 0)
SMART_TYPED_VALUE_CLASS(SmartFloatValue, float, 0)
SMART_TYPED_VALUE_CLASS(SmartSint8Value, int8_t, 0)
SMART_TYPED_VALUE_CLASS(SmartSint16Value, int16_t, 0)
SMART_TYPED_VALUE_CLASS(SmartSint32Value, int32_t, 0)
SMART_TYPED_VALUE_CLASS(SmartSint64Value, int64_t, 0)
SMART_TYPED_VALUE_CLASS(SmartUint8Value, uint8_t, 0)
SMART_TYPED_VALUE_CLASS(SmartUint16Value, uint16_t, 0)
SMART_TYPED_VALUE_CLASS(SmartUint32Value, uint32_t, 0)
SMART_TYPED_VALUE_CLASS(SmartUint64Value, uint64_t, 0)

#undef SMART_TYPED_VALUE_CLASS

// A text, held in a persistent string; null until set.
class SmartStringValue : public SmartValue
{
  SMART_CLASS(SmartStringValue, SmartValue)

public:
  bool read(PInOut& in) override;
  bool writeConcreteMembers(PInOut& out) const override;
  // target shares the value's persistent string (no copy).
  void shareString(SmartString& target) const;

protected:
  bool getValue(SmartData& data) const override;
  bool setSmartValue(SmartData const& data) override;

private:
  SmartString value;
};

// Orders objects by the value at a path below them, for sorted lists and queries.
class SmartValueComparator
{
public:
  SmartValueComparator();
  SmartValueComparator(char const* path, SmartData* value);
  virtual ~SmartValueComparator();

  // compareValue(object, context).
  int compare(xcptref<SmartObject> object, void const* context);

protected:
  // The value at path below object against the datum: -1, 0 or 1. A value that is missing or
  // cannot be read compares as an empty datum.
  virtual int compareValue(xcptref<SmartObject> object, void const* context);

private:
  char const* path;
  SmartData* value;
};
