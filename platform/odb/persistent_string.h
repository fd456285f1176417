#pragma once
// String: a persistent text. Its bytes live in the object's varying tail: `capacity()` bytes of
// room, of which `length()` hold the text and its terminating zero. A text that no longer fits
// is moved to a larger String that takes over the identity (object::become).
#include "platform/odb/ref.h"

#include <cstddef>
#include <cstdint>

class String final : public object
{
public:
  static class_descriptor self_class;

  // A new String holding text (null: the empty text), with room for at least `capacity` bytes.
  static ref<String> create(char const* text);
  static ref<String> create(char const* text, size_t capacity);

  // Bytes of room for the text and its terminator.
  size_t capacity() const;
  // Bytes used: the text and its terminator (0 for a String that holds nothing yet).
  size_t length() const { return used; }
  // The text; the empty text when the stored bytes hold no terminated text.
  char const* get_text() const;
  // The room itself, for writing; set the length afterwards.
  char* body();
  char const* body() const;
  // Sets the number of bytes used (at most the capacity), terminator included.
  void set_length(size_t bytes);

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying);
  String(object_handle* handle, class_descriptor& descriptor, size_t n_varying);

private:
  explicit String(size_t capacity);
  static field_descriptor* describe_fields();

  uint32_t used = 0;
};
