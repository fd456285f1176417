#include "objects/model/SmartCloner.h"

#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/persistent_string.h"
#include "utility/XString.h"

#include <utility>

SmartCloner::SmartCloner(SmartObject* target, xcptref<SmartObject> source)
  : target(target), source(std::move(source))
{
}

SmartCloner::~SmartCloner() = default;

void SmartCloner::cloneMembers()
{
  if (auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(target->cls))
    descriptor->iterateFields(this, &SmartCloner::cloneMember, nullptr, true);
}

// A text array is one value; any other array is copied item by item under its element names.
bool SmartCloner::cloneMember(SmartFieldDescriptor const& field, void const*)
{
  uint32_t const items = field.isNullTerminated() ? 1 : field.getNumItems();
  XString fieldName;
  field.getName(fieldName);
  // A number is read into a numeric datum: an enumeration then gives its number, where its
  // text form ("3 (Closed)") exists only for numbers that have a label.
  bool const number = field.getType() != fld_reference && !field.isNullTerminated();
  SmartData const kind = number ? SmartData(SmartData::Uint64) : SmartData();
  if (field.isStringList()) {
    xcptref<SmartObject>::ReadAccess const reading(source);
    field.copyStringList(*reading, target);
    return true;
  }
  for (uint32_t i = 0; i < items; ++i) {
    XString const name = items > 1 ? SmartMember::GetElementName(fieldName, i) : fieldName;
    if (field.getType() == fld_reference && !field.isForClass(&String::self_class)) {
      xcptref<SmartObject> const member = source->getChildWithName(name);
      xcptref<SmartObject> copy = member ? member->deepClone(true) : nullptr;
      field.copyTo(copy, target, name);
    } else {
      SmartData value;
      source->get(name, value, kind);
      target->setValue(name, value);
    }
  }
  return true;
}
