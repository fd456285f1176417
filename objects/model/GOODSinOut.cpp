#include "objects/model/GOODSinOut.h"

#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "platform/odb/persistent_string.h"
#include "utility/XException.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr size_t kReferenceSize = sizeof(object_handle*);

// Every reference member is one handle pointer wide, as the stored form of references expects.
static_assert(sizeof(xcptref<SmartObject>) == kReferenceSize);
static_assert(sizeof(ref<set_member>) == kReferenceSize);
static_assert(sizeof(SmartString) == kReferenceSize);
static_assert(sizeof(bool) == 1);

template <typename Number>
constexpr field_type numberType()
{
  if constexpr (std::is_floating_point_v<Number>)
    return fld_real;
  else if constexpr (std::is_signed_v<Number>)
    return fld_signed_integer;
  else
    return fld_unsigned_integer;
}

} // namespace

GOODSinOut::GOODSinOut(SmartObject* object) : object(object)
{
}

GOODSinOut::~GOODSinOut()
{
  // Fields that no class descriptor took over.
  field_descriptor* head = takeFieldDescriptors();
  for (field_descriptor* field = head; field;) {
    field_descriptor* following = field->next == head ? nullptr : field->next;
    delete field;
    field = following;
  }
}

bool GOODSinOut::isDerivedFrom(char const* type) const
{
  // PInOut's own answer compares with the virtual getType, so its name is tested here.
  return type && (std::strcmp(type, GetType()) == 0 || std::strcmp(type, PInOut::GetType()) == 0);
}

SmartFieldDescriptor* GOODSinOut::declare(char const* name, void const* member, size_t size, size_t n,
                                          field_type type, class_descriptor* referencedClass,
                                          bool text, bool enumeration)
{
  auto const* image = reinterpret_cast<char const*>(static_cast<::object const*>(object));
  auto const* at = static_cast<char const*>(member);
  // A member outside the object (a temporary, another object's member) would have the
  // database write into memory that is not the object's.
  bool const within = object && at >= image && n > 0 && size * n <= object->size &&
                      static_cast<size_t>(at - image) <= object->size - size * n;
  if (!within || !name || !*name) {
    if (refused.isEmpty())
      refused = name && *name ? name : "(no name)";
    return nullptr;
  }
  size_t const offset = static_cast<size_t>(at - image);
  SmartFieldDescriptor* field =
      enumeration ? new SmartEnumFieldDescriptor(name, size, n, offset, type, referencedClass, text)
                  : new SmartFieldDescriptor(name, size, n, offset, type, referencedClass, text);
  first = static_cast<SmartFieldDescriptor*>(field->append_to(first));
  return field;
}

template <typename Number>
bool GOODSinOut::declareNumbers(char const* name, Number const* member, size_t n)
{
  return declare(name, member, sizeof(Number), n, numberType<Number>(), nullptr, false, false);
}

bool GOODSinOut::write(char const* name, uint64_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, int64_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, uint32_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, int32_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, uint16_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, int16_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, uint8_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, int8_t* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, float* member, uint32_t n) { return declareNumbers(name, member, n); }
bool GOODSinOut::write(char const* name, double* member, uint32_t n) { return declareNumbers(name, member, n); }

bool GOODSinOut::write(char const* name, char* member, uint32_t n)
{
  return declare(name, member, 1, n, fld_signed_integer, nullptr, true, false);
}

bool GOODSinOut::write(char const* name, uint64_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, int64_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, uint32_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, int32_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, uint16_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, int16_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, uint8_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, int8_t& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, float& member) { return declareNumbers(name, &member, 1); }
bool GOODSinOut::write(char const* name, double& member) { return declareNumbers(name, &member, 1); }

bool GOODSinOut::write(char const* name, bool& member)
{
  SmartFieldDescriptor* field = declare(name, &member, 1, 1, fld_unsigned_integer, nullptr, false, false);
  if (field)
    field->boolean = true;
  return field;
}

bool GOODSinOut::write(char const* name, SmartString const* member, uint32_t n)
{
  return declare(name, member, kReferenceSize, n, fld_reference, &String::self_class, false, false);
}

bool GOODSinOut::write(char const* name, xcptref<SmartObject> const* member, uint32_t n)
{
  return declare(name, member, kReferenceSize, n, fld_reference, nullptr, false, false);
}

// The list's one stored part is the reference to its tree.
bool GOODSinOut::write(char const* name, SmartStringList const& member)
{
  return declare(name, &member.tree, kReferenceSize, 1, fld_reference, nullptr, false, false);
}

bool GOODSinOut::write(char const* name, SmartString const& member)
{
  return declare(name, &member, kReferenceSize, 1, fld_reference, &String::self_class, false, false);
}

bool GOODSinOut::write(char const* name, xcptref<SmartObject> const& member)
{
  return declare(name, &member, kReferenceSize, 1, fld_reference, nullptr, false, false);
}

bool GOODSinOut::write(char const* name, xcptref<SmartObjects> const& member)
{
  return declare(name, &member, kReferenceSize, 1, fld_reference, nullptr, false, false);
}

bool GOODSinOut::write(char const* name, ref<set_member> const& member)
{
  return declare(name, &member, kReferenceSize, 1, fld_reference, nullptr, false, false);
}

bool GOODSinOut::writeEnum(char const* name, uint32_t const& member)
{
  return declare(name, &member, sizeof member, 1, fld_unsigned_integer, nullptr, false, true);
}

bool GOODSinOut::writeEnum(char const* name, uint16_t const& member)
{
  return declare(name, &member, sizeof member, 1, fld_unsigned_integer, nullptr, false, true);
}

bool GOODSinOut::writeEnum(char const* name, uint8_t const& member)
{
  return declare(name, &member, sizeof member, 1, fld_unsigned_integer, nullptr, false, true);
}

void GOODSinOut::addEnumValue(char const* field, uint32_t value, char const* label)
{
  SmartFieldDescriptor* declared = first;
  if (declared) {
    do {
      if (declared->hasName(field)) {
        if (auto* enumeration = dynamic_cast<SmartEnumFieldDescriptor*>(declared)) {
          enumeration->addValue(value, label);
          return;
        }
        break;
      }
      declared = declared->getNext();
    } while (declared != first);
  }
  XException failure("Cannot add value to non-existent enumeration ");
  failure << field;
  throw failure;
}

field_descriptor* GOODSinOut::takeFieldDescriptors()
{
  SmartFieldDescriptor* taken = first;
  first = nullptr;
  return taken;
}
