#include "objects/model/GOODSinOut.h"

#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartOut.h"
#include "objects/model/SmartString.h"
#include "platform/odb/persistent_string.h"
#include "utility/Stringer.h"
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

bool refersToSmartObject(xcptref<SmartObject> const& referenced)
{
  read_guard<object> image(referenced.getHandle());
  return SmartObject::self_class.is_superclass_of(image->cls);
}

// An element name: a base, "_" and a decimal index after the last "_".
bool hasNumberedItem(char const* name)
{
  char const* separator = std::strrchr(name, '_');
  return separator && separator != name && Stringer::IsInteger(separator + 1, 2);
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

// The list's one stored part is the reference to its tree, which marks the field as a list's.
bool GOODSinOut::write(char const* name, SmartStringList const& member)
{
  return declare(name, &member.tree, kReferenceSize, 1, fld_reference, &B_tree::self_class, false, false);
}

bool GOODSinOut::write(char const* name, SmartString const& member)
{
  return declare(name, &member, kReferenceSize, 1, fld_reference, &String::self_class, false, false);
}

bool GOODSinOut::write(char const* name, xcptref<SmartObject> const& member)
{
  return declare(name, &member, kReferenceSize, 1, fld_reference, nullptr, false, false);
}

bool GOODSinOut::declareObjects(char const* name, void const* member, uint32_t n, char const* type)
{
  SmartFieldDescriptor* const field =
      declare(name, member, kReferenceSize, n, fld_reference, nullptr, false, false);
  if (field)
    field->objectType = type;
  return field != nullptr;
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

// Export and import of members ------------------------------------------------------------------

bool GOODSinOut::WriteMembers(SmartObject const& object, PInOut& out)
{
  SmartOut context(&out, &object);
  auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(object.cls);
  if (descriptor && !descriptor->isOrvickBaseClass())
    descriptor->iterateFields(&GOODSinOut::WriteMember, &context, true);
  return true;
}

bool GOODSinOut::WriteMember(SmartFieldDescriptor const& field, void const* context)
{
  auto* writer = static_cast<SmartOut*>(const_cast<void*>(context));
  XString name;
  field.getName(name);
  if (field.isNullTerminated() || field.getNumItems() < 2) {
    WriteMemberWithName(field, name, writer);
    return true;
  }
  for (uint32_t i = 0; i < field.getNumItems(); ++i)
    WriteMemberWithName(field, SmartMember::GetElementName(name, i), writer);
  return true;
}

void GOODSinOut::WriteMemberWithName(SmartFieldDescriptor const& field, char const* name,
                                     SmartOut* context)
{
  PInOut& out = *context->out;
  if (field.getType() != fld_reference || field.isForClass(&String::self_class)) {
    // The field itself gives the item: a lookup by name would cut an item name at its first "_"
    // and miss the items of a field whose own name holds one, then take a child of that name.
    SmartData value;
    field.getValue(*context->object, name, value);
    out.write(name, XString(value.getString()));
    return;
  }
  xcptref<SmartObject> referenced;
  field.copyFrom(context->object, referenced, name);
  if (!referenced) {
    out.write(name, XString("NULL"));
    return;
  }
  // A member that refers to something other than a persistent object (a string list's tree)
  // has no block of its own; it is left out rather than written as a class it is not.
  if (!refersToSmartObject(referenced))
    return;
  out.write(name);
  out.indentIn();
  SmartObject::Write(name, referenced, &out);
  out.indentOut();
}

PInOut::Status GOODSinOut::ReadMember(SmartObject& object, PInOut& in)
{
  XString const name(in.getKey());
  auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(object.cls);
  SmartFieldDescriptor const* field = descriptor ? descriptor->findField(name) : nullptr;
  // An item past the end of an array is a member line all the same: it is read and dropped
  // instead of ending the object's block (or of becoming a child of that name).
  bool pastLastItem = false;
  if (!field && descriptor && SmartMember::HasElementIndex(name) && hasNumberedItem(name)) {
    XString base;
    uint32_t index = 0;
    SmartMember::FromElementName(name, &base, &index);
    field = descriptor->findField(base);
    // The field's own name may hold "_", which the lookup of the whole item name cannot tell.
    pastLastItem = field && index >= field->getNumItems();
  }
  if (!field)
    return PInOut::kEndOfFile;

  // A referenced object's line stands deeper than the member's own line.
  SmartExportReader::Block const memberLine(in);
  XString text;
  PInOut::Status status = in.read(text);
  bool const isValue = field->getType() != fld_reference || field->isForClass(&String::self_class);
  if (isValue && !pastLastItem) {
    SmartData value(static_cast<char const*>(text));
    // A bool member is exported as 0 or 1, and any text that is not empty would read as true.
    if (field->boolean)
      value.convertFromStringToBooleanValue(text);
    object.setValue(name, value);
    return status;
  }
  xcptref<SmartObject> referenced;
  if (!isValue && text != "NULL" && status == PInOut::kOK && SmartExportReader::IsInsideBlock(in)) {
    referenced = pastLastItem ? nullptr : SmartObject::CreateOfType(in.getKey());
    // An object of a class the member does not hold is passed over like one of no known class.
    if (referenced && !field->accepts(referenced))
      referenced = nullptr;
    if (referenced) {
      SmartExportReader::Block const block(in);
      in.readLine();
      if (!SmartExportReader::ReadNewObject(referenced, in)) {
        referenced = nullptr;
        status = PInOut::kError;
      }
    } else {
      status = SmartExportReader::SkipBlock(in);
    }
  }
  if (!pastLastItem)
    field->copyTo(referenced, &object, name);
  return status;
}
