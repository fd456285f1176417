#pragma once
// The stored form of objects: class signatures and object records.
//
// A class signature lists the stored fields of a class chain, base classes first:
//   uint8 format (1), uint32 field count, then per field: text class name, text field name,
//   uint8 field type, uint32 element size, uint32 items (0: the varying tail, which comes last)
// (texts are a uint32 length and bytes). Element sizes are those of the record: integers and
// reals keep their width in memory, a reference takes 8 bytes.
//
// A record holds the fields in signature order: each fixed field as items x element size
// bytes, the varying tail as a uint32 count and count x element size bytes. Integers and reals
// are little-endian (reals as their IEEE bits); a reference is its target's object identifier,
// storage x 2^32 + index, and 0 for a null reference.
//
// The server uses the same layout to check records and to find the references in them.
#include "platform/odb/class_descriptor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class object;
class object_handle;

class record_layout
{
public:
  struct field
  {
    std::string class_name;
    std::string name;
    field_type type;
    uint32_t size;    // element size in the record
    uint32_t n_items; // 0: varying tail
  };

  static constexpr uint32_t reference_size = 8;

  // The signature of a class chain; throws odb_error for a field that cannot be stored (an
  // element size that does not fit its type, a varying tail that is not the last field).
  static std::string encode_signature(std::vector<stored_field> const& chain);

  // Parses and checks a signature; false (with the reason) when it is malformed.
  bool parse(std::string_view signature, std::string& error);

  // Checks a record against the layout (exact length, counts); when `references` is given, the
  // non-null object identifiers in it are appended.
  bool check(std::string_view record, std::vector<uint64_t>* references) const;

  std::vector<field> const& fields() const { return list; }

private:
  std::vector<field> list;
};

// Object images to records and back, on the client.
class record_codec
{
public:
  // The identifier to store for a reference field's target (0 for null); may give the target
  // an identity of its own (a new object that the commit stores).
  using identify_fn = std::function<uint64_t(object_handle* target)>;
  // The handle for a stored identifier (null for 0 or an unknown storage), counted once for
  // the field that will hold it.
  using resolve_fn = std::function<object_handle*(uint64_t id)>;

  // Takes a run of at least `borrowed_run` bytes of the record that lies in the image as it is,
  // in its place after what `out` holds so far, instead of having it copied; false: copy it.
  using borrow_fn = std::function<bool(std::string_view run)>;
  static constexpr size_t borrowed_run = size_t(64) << 10;

  // Appends the record of obj (a null borrow copies every byte).
  static void encode(object const* obj, std::string& out, identify_fn const& identify,
                     borrow_fn const* borrow = nullptr);

  // For each field of a stored layout, the local field that receives it, or null. Fields are
  // matched by class and field name (and a type that converts), so a record written by an
  // older or newer version of a class loads its common fields; the others keep their initial
  // values.
  using field_map = std::vector<field_descriptor const*>;
  static field_map match(record_layout const& stored, class_descriptor const& local);

  // The number of varying elements that the local image of a record needs. The record has
  // passed `stored.check`.
  static size_t varying_count(record_layout const& stored, field_map const& targets,
                              std::string_view record);

  // Fills the fields of a newly made image from a checked record.
  static void decode(object* obj, record_layout const& stored, field_map const& targets,
                     std::string_view record, resolve_fn const& resolve);
};
