#include "objects/model/SmartValue.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartIterator.h"

#include <exception>
#include <type_traits>

namespace {

// The lines of a value's block: those of any object, and "Value" lines wherever they stand, the
// last one read winning. False as SmartObject::read is.
template <typename Stored>
bool readValueBlock(SmartObject& value, PInOut& in, Stored& stored)
{
  for (;;) {
    if (!value.SmartObject::read(in))
      return false;
    if (!in.isCmd("Value") || !SmartExportReader::IsInsideBlock(in))
      return true;
    PInOut::Status status = PInOut::kOK;
    if constexpr (std::is_same_v<Stored, SmartString>) {
      XString text;
      status = in.read(text);
      stored.set(text);
    } else {
      status = in.read(stored);
    }
    if (status == PInOut::kError)
      return false;
    if (status != PInOut::kOK)
      return true;
  }
}

} // namespace

SMART_CLASS_REGISTRATION_WITHOUT_FACTORY(SmartValue, true, 2)

// A value adds no field: its descriptor repeats the object base's two.
bool SmartValue::write(char const* name, GOODSinOut& out)
{
  return SmartObject::write(name, out);
}

bool SmartValue::get(char const* path, SmartData& data) const
{
  if (path && *path)
    return SmartObject::get(path, data);
  return getValue(data);
}

void SmartValue::setValue(char const* path, SmartData const& data)
{
  if (path && *path)
    SmartObject::setValue(path, data);
  else
    setSmartValue(data);
}

// An object without a value of its own leaves this value as it is, where the conversion of an
// empty datum would store 1 or the empty text.
void SmartValue::copyFrom(xcptref<SmartObject> other)
{
  SmartData data;
  if (other->get(nullptr, data))
    setSmartValue(data);
}

void SmartValue::add(SmartData const& amount)
{
  SmartData result;
  getValue(result);
  result.add(amount);
  setValue(nullptr, result);
}

void SmartValue::subtract(SmartData const& amount)
{
  SmartData result;
  getValue(result);
  result.subtract(amount);
  setValue(nullptr, result);
}

bool SmartValue::getValue(SmartData&) const
{
  return false;
}

bool SmartValue::setSmartValue(SmartData const&)
{
  return false;
}

xcptref<SmartObject> SmartValue::CreateValue(SmartData const& data)
{
  SmartObject* created = nullptr;
  switch (data.getType()) {
  case SmartData::None:
    return xcptref<SmartObject>(new SmartObject());
  case SmartData::Boolean:
    created = new SmartBooleanValue();
    break;
  case SmartData::Double:
    created = new SmartDoubleValue();
    break;
  case SmartData::Float:
    created = new SmartFloatValue();
    break;
  case SmartData::Sint8:
    created = new SmartSint8Value();
    break;
  case SmartData::Sint16:
    created = new SmartSint16Value();
    break;
  case SmartData::Sint32:
    created = new SmartSint32Value();
    break;
  case SmartData::Sint64:
    created = new SmartSint64Value();
    break;
  case SmartData::String:
    created = new SmartStringValue();
    break;
  case SmartData::Uint8:
    created = new SmartUint8Value();
    break;
  case SmartData::Uint16:
    created = new SmartUint16Value();
    break;
  case SmartData::Uint32:
    created = new SmartUint32Value();
    break;
  case SmartData::Uint64:
    created = new SmartUint64Value();
    break;
  default:
    throw SmartException("Unrecognized data type \"", 10) << int32_t(data.getType()) << "\"";
  }
  xcptref<SmartObject> value(created);
  modify(value)->setValue(nullptr, data);
  return value;
}

SmartData SmartValue::AddToChild(xcptref<SmartObject> parent, char const* name,
                                 SmartData const& amount)
{
  xcptref<SmartObject> const child = parent->getChildWithName(name);
  if (child && child->isDerivedFrom(GetType())) {
    SmartData sum;
    child->get(nullptr, sum);
    sum.add(amount);
    modify(child)->setValue(nullptr, sum);
    return sum;
  }
  modify(parent)->setValue(name, amount);
  return amount;
}

void SmartValue::ClearValuesIn(xcptref<SmartObject> root)
{
  if (root->isDerivedFrom(GetType())) {
    xcptref<SmartObject>::WriteAccess written(root);
    auto* value = static_cast<SmartValue*>(written.get());
    SmartData data;
    value->getValue(data);
    data.zeroValue();
    value->setSmartValue(data);
  }
  for (SmartIterator child = root->getIterToFirstAbstractChild(); !child.isNull();)
    ClearValuesIn(child.next(nullptr));
}

#define SMART_TYPED_VALUE_DEFINITIONS(Class, getter)                                               \
  SMART_CLASS_REGISTRATION(Class, true, 2)                                                         \
  bool Class::write(char const*, GOODSinOut& out)                                                  \
  {                                                                                                \
    return out.write("Value", value);                                                              \
  }                                                                                                \
  bool Class::getValue(SmartData& data) const                                                      \
  {                                                                                                \
    data = SmartData(value);                                                                       \
    return true;                                                                                   \
  }                                                                                                \
  bool Class::setSmartValue(SmartData const& data)                                                 \
  {                                                                                                \
    value = data.getter();                                                                         \
    return true;                                                                                   \
  }                                                                                                \
  bool Class::read(PInOut& in)                                                                     \
  {                                                                                                \
    return readValueBlock(*this, in, value);                                                       \
  }                                                                                                \
  bool Class::writeConcreteMembers(PInOut& out) const                                              \
  {                                                                                                \
    return out.write("Value", value) && SmartObject::writeConcreteMembers(out);                    \
  }

SMART_TYPED_VALUE_DEFINITIONS(SmartBooleanValue, getBoolean)
SMART_TYPED_VALUE_DEFINITIONS(SmartDoubleValue, getDouble)
SMART_TYPED_VALUE_DEFINITIONS(SmartFloatValue, getFloat)
SMART_TYPED_VALUE_DEFINITIONS(SmartSint8Value, getSint8)
SMART_TYPED_VALUE_DEFINITIONS(SmartSint16Value, getSint16)
SMART_TYPED_VALUE_DEFINITIONS(SmartSint32Value, getSint32)
SMART_TYPED_VALUE_DEFINITIONS(SmartSint64Value, getSint64)
SMART_TYPED_VALUE_DEFINITIONS(SmartUint8Value, getUint8)
SMART_TYPED_VALUE_DEFINITIONS(SmartUint16Value, getUint16)
SMART_TYPED_VALUE_DEFINITIONS(SmartUint32Value, getUint32)
SMART_TYPED_VALUE_DEFINITIONS(SmartUint64Value, getUint64)

#undef SMART_TYPED_VALUE_DEFINITIONS

SMART_CLASS_REGISTRATION(SmartStringValue, true, 2)

bool SmartStringValue::write(char const*, GOODSinOut& out)
{
  return out.write("Value", value);
}

bool SmartStringValue::getValue(SmartData& data) const
{
  value.copyTo(data);
  return true;
}

bool SmartStringValue::setSmartValue(SmartData const& data)
{
  value.set(data.getString());
  return true;
}

bool SmartStringValue::read(PInOut& in)
{
  return readValueBlock(*this, in, value);
}

bool SmartStringValue::writeConcreteMembers(PInOut& out) const
{
  XString text;
  value.copyTo(text);
  return out.write("Value", text) && SmartObject::writeConcreteMembers(out);
}

void SmartStringValue::shareString(SmartString& target) const
{
  target = value;
}

SmartValueComparator::SmartValueComparator() : path(nullptr), value(nullptr)
{
}

SmartValueComparator::SmartValueComparator(char const* path, SmartData* value)
  : path(path), value(value)
{
}

SmartValueComparator::~SmartValueComparator() = default;

int SmartValueComparator::compare(xcptref<SmartObject> object, void const* context)
{
  return compareValue(object, context);
}

int SmartValueComparator::compareValue(xcptref<SmartObject> object, void const*)
{
  SmartData data;
  try {
    object->get(path, data);
  } catch (std::exception const&) {
    data = SmartData();
  }
  SmartData const none;
  return data.compare(value ? *value : none);
}
