#include "objects/model/SmartFieldDescriptor.h"

#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "platform/odb/persistent_string.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cstring>
#include <type_traits>

namespace {

template <typename T>
T load(char const* at)
{
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

template <typename T>
void store(char* at, T v)
{
  std::memcpy(at, &v, sizeof v);
}

// Calls visit with a zero of the C++ type that a number field of that type and element size
// holds; false when no type has that combination.
template <typename Visit>
bool visitNumber(field_type type, size_t size, Visit visit)
{
  bool const isSigned = type == fld_signed_integer;
  if (type == fld_real) {
    if (size == 4)
      visit(float{});
    else if (size == 8)
      visit(double{});
    return size == 4 || size == 8;
  }
  if (!isSigned && type != fld_unsigned_integer)
    return false;
  switch (size) {
  case 1:
    isSigned ? visit(int8_t{}) : visit(uint8_t{});
    return true;
  case 2:
    isSigned ? visit(int16_t{}) : visit(uint16_t{});
    return true;
  case 4:
    isSigned ? visit(int32_t{}) : visit(uint32_t{});
    return true;
  case 8:
    isSigned ? visit(int64_t{}) : visit(uint64_t{});
    return true;
  default:
    return false;
  }
}

// The datum converted by the getter of that type.
template <typename Number>
Number converted(SmartData const& data)
{
  if constexpr (std::is_same_v<Number, float>)
    return data.getFloat();
  else if constexpr (std::is_same_v<Number, double>)
    return data.getDouble();
  else if constexpr (std::is_signed_v<Number>)
    return static_cast<Number>(data.getSint64());
  else
    return static_cast<Number>(data.getUint64());
}

char const* imageOf(SmartObject const& object)
{
  return reinterpret_cast<char const*>(static_cast<::object const*>(&object));
}

} // namespace

SmartFieldDescriptor::SmartFieldDescriptor(char const* name, size_t size, size_t items, size_t offset,
                                           field_type type, class_descriptor* referencedClass,
                                           bool nullTerminated)
  : field_descriptor(name, size, items, offset, type), referencedClass(referencedClass),
    nullTerminated(nullTerminated)
{
}

SmartFieldDescriptor::~SmartFieldDescriptor() = default;

int32_t SmartFieldDescriptor::getValueOffset(char const* name) const
{
  if (nullTerminated || n_items <= 1)
    return static_cast<int32_t>(offset);
  uint32_t index = 0;
  SmartMember::FromElementName(name, nullptr, &index);
  if (index >= n_items)
    return -1;
  return static_cast<int32_t>(offset + index * size);
}

char* SmartFieldDescriptor::address(SmartObject const& object, char const* name) const
{
  int32_t const at = getValueOffset(name);
  return at < 0 ? nullptr : const_cast<char*>(imageOf(object)) + at;
}

bool SmartFieldDescriptor::isStringList() const
{
  return type == fld_reference && referencedClass == &B_tree::self_class;
}

void SmartFieldDescriptor::copyStringList(SmartObject const& source, SmartObject* target) const
{
  auto const* from = reinterpret_cast<ref<B_tree> const*>(address(source, nullptr));
  auto* to = reinterpret_cast<ref<B_tree>*>(address(*target, nullptr));
  *to = SmartStringList::CopyOf(*from);
}

bool SmartFieldDescriptor::accepts(xcptref<SmartObject> const& object) const
{
  return !objectType || object->isDerivedFrom(objectType);
}

bool SmartFieldDescriptor::getValue(SmartObject const& object, char const* name, SmartData& data) const
{
  char const* at = address(object, name);
  if (!at)
    return false;
  if (nullTerminated) {
    data.copyString(at, static_cast<int32_t>(n_items));
    return true;
  }
  if (type == fld_reference) {
    if (referencedClass && load<object_handle*>(at))
      SmartClassDescriptor::GetValue(reinterpret_cast<ref<::object>*>(const_cast<char*>(at)), data,
                                     referencedClass);
    else
      data.empty();
    return true;
  }
  if (!visitNumber(type, size, [&](auto number) { data.set(load<decltype(number)>(at)); }))
    throwUnsupportedType(name);
  return true;
}

bool SmartFieldDescriptor::setValue(SmartObject* object, char const* name, SmartData const& data) const
{
  char* at = address(*object, name);
  if (!at)
    return false;
  if (nullTerminated) {
    Stringer::Copy(at, data.getString(), static_cast<int32_t>(n_items));
    return true;
  }
  if (boolean) {
    store(at, uint8_t(data.getBoolean() ? 1 : 0));
    return true;
  }
  if (type == fld_reference) {
    if (!referencedClass)
      throwUnsupportedType(name);
    SmartClassDescriptor::SetValue(reinterpret_cast<ref<::object>*>(at), data, referencedClass);
    return true;
  }
  if (!visitNumber(type, size, [&](auto number) { store(at, converted<decltype(number)>(data)); }))
    throwUnsupportedType(name);
  return true;
}

void SmartFieldDescriptor::copyFrom(SmartObject const* object, xcptref<SmartObject>& out,
                                    char const* name) const
{
  if (type != fld_reference)
    throwUnsupportedType(name);
  char const* at = address(*object, name);
  out = xcptref<SmartObject>(at ? load<object_handle*>(at) : nullptr);
}

void SmartFieldDescriptor::copyTo(xcptref<SmartObject>& in, SmartObject* object, char const* name) const
{
  if (type != fld_reference)
    throwUnsupportedType(name);
  char* at = address(*object, name);
  if (!at)
    return;
  monitor_section locked(object_monitor::global_cs);
  object_handle* const taken = in.getHandle();
  object_handle* const held = load<object_handle*>(at);
  if (taken == held)
    return;
  if (taken)
    object_handle::take(taken);
  store(at, taken);
  if (held)
    object_handle::release(held);
}

void SmartFieldDescriptor::writeBlobTo(SmartObject const* object, XStringList& lines) const
{
  XString fieldName;
  getName(fieldName);
  char const* at = type == fld_reference ? address(*object, fieldName) : nullptr;
  if (!at)
    throwUnsupportedType(fieldName);
  auto const* field = reinterpret_cast<ref<::object> const*>(at);
  if (field->is_nil())
    return;
  read_guard<::object> image(field->get_handle());
  if (image->cls != &String::self_class)
    throwUnsupportedType(fieldName);
  auto const* blob = static_cast<String const*>(image.get());
  Buffer bytes;
  bytes.copyFrom(blob->body(), static_cast<uint32_t>(blob->length()));
  Buffer encoded;
  bytes.copyToBase64(encoded, 72);
  lines.split(encoded.getConst(), '\n');
}

void SmartFieldDescriptor::getName(XString& out) const
{
  out = name.c_str();
}

bool SmartFieldDescriptor::hasName(char const* candidate) const
{
  return candidate && name == candidate;
}

int SmartFieldDescriptor::compareName(SmartFieldDescriptor const& other) const
{
  int const order = std::strcmp(name.c_str(), other.name.c_str());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

uint32_t SmartFieldDescriptor::getHashForName(uint32_t buckets) const
{
  return XStringKeyedMapItem::GetHashIndex(const_cast<char*>(name.c_str()), buckets);
}

bool SmartFieldDescriptor::isForClass(char const* className) const
{
  return referencedClass && className && referencedClass->name == className;
}

void SmartFieldDescriptor::throwUnsupportedType(char const* name) const
{
  XException failure("Cannot access value \"");
  failure << name << "\" because the ORVICK library does not support implicit retrieval of fields "
                     "with the type \""
          << static_cast<uint32_t>(type) << "\".";
  throw failure;
}

SmartEnumFieldDescriptor::~SmartEnumFieldDescriptor() = default;

void SmartEnumFieldDescriptor::addValue(uint32_t value, char const* label)
{
  labels.setAt(value, label);
}

bool SmartEnumFieldDescriptor::getValue(SmartObject const& object, char const* name, SmartData& data) const
{
  SmartData::Type const asked = data.getType();
  if (!SmartFieldDescriptor::getValue(object, name, data))
    return false;
  if (asked != SmartData::None && asked != SmartData::String)
    return true;
  uint32_t const number = data.getUint32();
  if (!labels.hasKey(XUint32KeyedMapItem::AsKey(number))) {
    SmartException failure("Invalid SmartEnumeration value ", 0);
    failure << number << " encountered.";
    throw failure;
  }
  char const* label = labels.lookup(number);
  XString text;
  text << number << " (" << (label ? label : "") << ")";
  data.set(text.getConst());
  return true;
}

bool SmartEnumFieldDescriptor::setValue(SmartObject* object, char const* name, SmartData const& data) const
{
  XStringList words;
  words.split(data.getString(), ' ');
  SmartData const number(Stringer::ToUint64(words.getFirst(), 1));
  return SmartFieldDescriptor::setValue(object, name, number);
}

SmartFieldDescriptorMapItem::SmartFieldDescriptorMapItem(char const* name, SmartFieldDescriptor* field)
  : XStringKeyedMapItem(name), field(field)
{
}

XMapItem* SmartFieldDescriptorMapItem::create(void* key, void* value)
{
  return new SmartFieldDescriptorMapItem(static_cast<char const*>(key),
                                         static_cast<SmartFieldDescriptor*>(value));
}

SmartFieldDescriptorMap::SmartFieldDescriptorMap(uint32_t buckets)
  : XMap(new SmartFieldDescriptorMapItem(nullptr, nullptr), buckets)
{
}

SmartFieldDescriptorMap::~SmartFieldDescriptorMap() = default;

bool SmartFieldDescriptorMap::addFieldToMap(SmartFieldDescriptor const& field, void const*)
{
  setAt(const_cast<SmartFieldDescriptor*>(&field));
  return true;
}

void SmartFieldDescriptorMap::setAt(SmartFieldDescriptor* field)
{
  XMap::setAt(const_cast<char*>(field->name.c_str()), field);
}

SmartFieldDescriptor* SmartFieldDescriptorMap::lookup(char const* name) const
{
  return static_cast<SmartFieldDescriptor*>(XMap::lookup(const_cast<char*>(name ? name : "")));
}
