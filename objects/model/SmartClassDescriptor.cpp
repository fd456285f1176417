#include "objects/model/SmartClassDescriptor.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartString.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <cstdlib>
#include <cstring>

SmartClassDescriptor::SmartClassDescriptor(char const* name, size_t size, metaobject* mop,
                                           loader_fn loader, field_descriptor* fields,
                                           class_descriptor* base, int flags,
                                           bool libraryBaseClass, uint8_t pageN)
  : class_descriptor(name, size, mop, loader, fields, base, flags),
    libraryBaseClass(libraryBaseClass), pageN(pageN)
{
}

SmartClassDescriptor::~SmartClassDescriptor() = default;

SmartFieldDescriptorMap& SmartClassDescriptor::getFieldMap() const
{
  std::call_once(fieldMapBuilt, [this] {
    auto map = std::make_unique<SmartFieldDescriptorMap>(127);
    iterateFields(map.get(), &SmartFieldDescriptorMap::addFieldToMap, nullptr, true);
    fieldMap = std::move(map);
  });
  return *fieldMap;
}

SmartFieldDescriptor const* SmartClassDescriptor::findField(char const* name) const
{
  if (!name)
    return nullptr;
  SmartFieldDescriptorMap const& map = getFieldMap();
  if (SmartFieldDescriptor const* field = map.lookup(name))
    return field;
  char const* separator = std::strchr(name, '_');
  if (!separator || !Stringer::IsInteger(separator + 1, 1))
    return nullptr;
  std::string const base(name, static_cast<size_t>(separator - name));
  SmartFieldDescriptor const* field = map.lookup(base.c_str());
  uint32_t const index = static_cast<uint32_t>(std::strtoll(separator + 1, nullptr, 10));
  return field && index < field->getNumItems() ? field : nullptr;
}

SmartFieldDescriptor const* SmartClassDescriptor::fieldAnswering(char const* name) const
{
  if (!name || std::strchr(name, '~'))
    return nullptr;
  if (SmartFieldDescriptor const* field = findField(name))
    return field;
  // An item's index follows the name's last "_", as the setter reads it: the field's own
  // name may hold "_" too.
  if (!SmartMember::HasElementIndex(name))
    return nullptr;
  XString base;
  SmartMember::FromElementName(name, &base, nullptr);
  return findField(base);
}

bool SmartClassDescriptor::getChildValue(SmartObject const& object, char const* name, SmartData& data) const
{
  SmartFieldDescriptor const* const field = fieldAnswering(name);
  return field && field->getValue(object, name, data);
}

bool SmartClassDescriptor::setChildValue(SmartObject* object, char const* name, SmartData const& data) const
{
  if (!name || std::strchr(name, '~'))
    return false;
  SmartFieldDescriptor const* field = findField(name);
  if (field && field->setValue(object, name, data))
    return true;
  if (!SmartMember::HasElementIndex(name))
    return false;
  XString base;
  SmartMember::FromElementName(name, &base, nullptr);
  field = findField(base);
  return field && field->setValue(object, name, data);
}

// The fields that the declarations make refer to persistent strings only; a reference to
// another class has no value of its own to read or set by name.
void SmartClassDescriptor::GetValue(ref<object>* field, SmartData& data, class_descriptor* referencedClass)
{
  if (referencedClass != &String::self_class) {
    XException failure("The value of a referenced ");
    failure << (referencedClass ? referencedClass->name.c_str() : "") << " object cannot be read by name.";
    throw failure;
  }
  auto const* text = reinterpret_cast<SmartString const*>(field);
  if (text->isNull())
    data.empty();
  else
    text->copyTo(data);
}

void SmartClassDescriptor::SetValue(ref<object>* field, SmartData const& data, class_descriptor* referencedClass)
{
  if (referencedClass != &String::self_class) {
    XException failure("The value of a referenced ");
    failure << (referencedClass ? referencedClass->name.c_str() : "") << " object cannot be set by name.";
    throw failure;
  }
  auto* text = reinterpret_cast<SmartString*>(field);
  char const* value = data.getString();
  if (*value)
    text->set(value);
  else
    text->clear();
}

uint32_t SmartClassDescriptor::getNumDataMembers() const
{
  int64_t counted = numDataMembers.load(std::memory_order_acquire);
  if (counted < 0) {
    uint32_t items = 0;
    iterateFields(
        [](SmartFieldDescriptor const& field, void const* total) {
          // A text is one child, as the walk of members as children presents it.
          *static_cast<uint32_t*>(const_cast<void*>(total)) += field.isNullTerminated() ? 1 : field.getNumItems();
          return true;
        },
        &items, true);
    counted = items;
    numDataMembers.store(counted, std::memory_order_release);
  }
  return static_cast<uint32_t>(counted);
}

uint32_t SmartClassDescriptor::iterateFields(FieldFn fn, void const* data, bool withBases) const
{
  uint32_t calls = 0;
  for (auto const* cls = this; cls && !cls->libraryBaseClass;
       cls = withBases ? dynamic_cast<SmartClassDescriptor const*>(cls->base) : nullptr) {
    if (!cls->fields)
      continue;
    field_descriptor const* field = cls->fields;
    do {
      if (field->type != fld_none) {
        ++calls;
        if (!fn(static_cast<SmartFieldDescriptor const&>(*field), data))
          return calls;
      }
      field = field->next;
    } while (field != cls->fields);
  }
  return calls;
}
