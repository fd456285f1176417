#pragma once
// Descriptions of persistent classes: their fields (kind, element size, items, offset) and the
// class chain. The storage format of an object is derived from them (see record.h).
#include <cstddef>
#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class class_descriptor;
class metaobject;
class object;
class object_handle;

enum field_type : uint8_t
{
  fld_none = 0, // not stored; skipped by every field walk
  fld_reference = 1,
  fld_signed_integer = 2,
  fld_unsigned_integer = 3,
  fld_real = 4,
};

// One persistent field of a class. A field of 0 items is the varying-size tail of its class:
// it starts at `offset` and has as many elements as the object's allocated size leaves room for
// (strings, set-member keys, B-tree pages). A reference field holds `object_handle*` values
// (the representation of `ref<T>` and of the system's counted references); a weak one holds
// `weak_ref<T>` values, which do not keep their object (the back links of sets). Weakness is a
// matter of this process only: the stored record is the same.
// The fields of a class form a circular list through `next` and `prev`.
class field_descriptor
{
public:
  field_descriptor(char const* name, size_t size, size_t n_items, size_t offset, field_type type);
  virtual ~field_descriptor();
  field_descriptor(field_descriptor const&) = delete;
  field_descriptor& operator=(field_descriptor const&) = delete;

  // Appends this field to the circular list that starts at head (null: a list of its own);
  // returns the head.
  field_descriptor* append_to(field_descriptor* head);

  std::string name;
  size_t size;    // bytes of one element in memory
  size_t n_items; // 0: the varying tail
  size_t offset;  // from the start of the object
  field_type type;
  bool weak = false;
  field_descriptor* next;
  field_descriptor* prev;
};

// One stored field of a class chain, base classes first: what the record codec walks.
struct stored_field
{
  std::string class_name;
  field_descriptor const* field;
};

// A persistent class. Descriptors register themselves by name while they exist, so that the
// loader of a stored object is found from the class name that the storage keeps. The field list
// handed to the constructor belongs to the descriptor.
class class_descriptor
{
public:
  using loader_fn = object* (*)(object_handle* handle, class_descriptor& descriptor, size_t n_varying);

  class_descriptor(char const* name, size_t size, metaobject* mop, loader_fn loader,
                   field_descriptor* fields, class_descriptor* base, int flags);
  virtual ~class_descriptor();
  class_descriptor(class_descriptor const&) = delete;
  class_descriptor& operator=(class_descriptor const&) = delete;

  // The registered descriptor with that exact name, or null.
  static class_descriptor* find(char const* name);
  // Changes whenever a descriptor is registered or goes away, so that what was looked up
  // before can be trusted while it stays the same.
  static uint64_t registry_generation();

  // True when this class is the class of the handle's resident object or one of its bases.
  bool is_superclass_for(object_handle* handle) const;
  bool is_superclass_of(class_descriptor const* descendant) const;

  // The bytes an instance with n elements in its varying tail occupies.
  size_t instance_size(size_t n_varying) const;
  // The number of varying elements that an allocation of `allocated` bytes holds.
  size_t varying_count(size_t allocated) const;
  // The varying tail of the chain, or null for a fixed-size class.
  field_descriptor const* varying_field() const;
  // The stored fields of the whole chain, base classes first, each class's fields in order.
  std::vector<stored_field> const& stored_fields() const;
  // Where the chain's counted (not weak) reference fields lie: what a walk over the references
  // that keep objects alive visits, without the other fields.
  struct counted_reference
  {
    size_t offset;
    size_t size;    // bytes of one element
    size_t n_items; // 0: the varying tail
  };
  std::vector<counted_reference> const& counted_references() const;
  // The encoded description of the stored fields, as the storage dictionary keeps it.
  std::string const& signature() const;
  // The bytes of a record of this class without its varying tail (see record.h).
  size_t fixed_record_size() const;

  std::string name;
  size_t size; // instance size without varying elements (sizeof the class)
  metaobject* mop;
  loader_fn loader;
  field_descriptor* fields; // head of the circular list, or null
  class_descriptor* base;
  int flags;

private:
  void describe() const;
  void build_description() const;

  mutable std::atomic<bool> described{false};
  mutable std::mutex describing;
  mutable std::vector<stored_field> chain;
  mutable std::vector<counted_reference> counted;
  mutable field_descriptor const* varying = nullptr;
  mutable std::string encoded;
  mutable size_t fixed_bytes = 0;
};
