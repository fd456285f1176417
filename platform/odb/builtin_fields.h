#pragma once
// Field lists of the library's own persistent classes. Offsets come from the compiler: the
// classes have virtual functions, for which offsetof is conditionally supported; g++ supports
// it for classes without virtual bases, which these are.
#include "platform/odb/class_descriptor.h"

#include <cstddef>

#define ODB_OFFSET_OF(Class, member)                                                             \
  ([] {                                                                                          \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")     \
    return offsetof(Class, member);                                                              \
    _Pragma("GCC diagnostic pop")                                                                \
  }())

// Appends a field to a list under construction and returns the list's head.
inline field_descriptor* add_field(field_descriptor* head, char const* name, size_t size,
                                   size_t n_items, size_t offset, field_type type)
{
  return (new field_descriptor(name, size, n_items, offset, type))->append_to(head);
}

// A reference field that holds a weak_ref.
inline field_descriptor* add_weak_reference(field_descriptor* head, char const* name, size_t offset)
{
  auto* field = new field_descriptor(name, sizeof(object_handle*), 1, offset, fld_reference);
  field->weak = true;
  return field->append_to(head);
}
