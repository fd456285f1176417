/*
 * Keeps a text in the bytes directly behind the fixed part of a String object. create allocates
 * both parts in one block and fills the tail by hand, whereas loader constructs a String for an
 * existing handle. used counts the terminator too, and get_text checks it against the room before
 * it trusts the bytes.
 */
#include "platform/odb/persistent_string.h"

#include "platform/odb/builtin_fields.h"

#include <cstring>
#include <new>

field_descriptor* String::describe_fields()
{
  field_descriptor* list = nullptr;
  list = add_field(list, "used", sizeof(uint32_t), 1, ODB_OFFSET_OF(String, used),
                   fld_unsigned_integer);
  // Zero items mark the field as varying; it starts at sizeof(String), the same place that body()
  // returns.
  list = add_field(list, "body", 1, 0, sizeof(String), fld_signed_integer);
  return list;
}

class_descriptor String::self_class("String", sizeof(String), &pessimistic_scheme, &String::loader,
                                    describe_fields(), &object::self_class, 0);

String::String(size_t capacity) : object(self_class, capacity)
{
}

String::String(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
  : object(handle, descriptor, n_varying)
{
}

object* String::loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
{
  return new (descriptor, n_varying) String(handle, descriptor, n_varying);
}

ref<String> String::create(char const* text)
{
  return create(text, 0);
}

ref<String> String::create(char const* text, size_t capacity)
{
  // "abc" needs 4 bytes, and a null text needs 1; a smaller capacity is raised to that.
  size_t const needed = (text ? std::strlen(text) : 0) + 1;
  if (capacity < needed)
    capacity = needed;
  // The room is written once, the text and then zeros for what it leaves, instead of being
  // cleared first: a large text is one pass over its pages. The fixed fields are cleared as
  // object's own allocation clears them.
  size_t const bytes = self_class.instance_size(capacity);
  void* const memory = ::operator new(bytes);
  std::memset(memory, 0, sizeof(String));
  String* made;
  try {
    made = ::new (memory) String(capacity);
  } catch (...) {
    ::operator delete(memory);
    throw;
  }
  std::memcpy(made->body(), text ? text : "", needed);
  char* const end = static_cast<char*>(memory) + bytes;
  // Runs to the end of the allocation, not just of the capacity, so no uninitialized byte remains
  // in the block.
  std::memset(made->body() + needed, 0, size_t(end - (made->body() + needed)));
  made->used = static_cast<uint32_t>(needed);
  return ref<String>(made);
}

size_t String::capacity() const
{
  return cls->varying_count(size);
}

char const* String::get_text() const
{
  size_t const room = capacity();
  char const* text = body();
  // The search stays within used, itself within the room, so a damaged length or a missing
  // terminator yields the empty text rather than a read past the object.
  if (used == 0 || used > room || std::memchr(text, 0, used) == nullptr)
    return "";
  return text;
}

char* String::body()
{
  return reinterpret_cast<char*>(this) + sizeof(String);
}

char const* String::body() const
{
  return reinterpret_cast<char const*>(this) + sizeof(String);
}

void String::set_length(size_t bytes)
{
  size_t const room = capacity();
  used = static_cast<uint32_t>(bytes < room ? bytes : room);
}
