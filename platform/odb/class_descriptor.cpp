#include "platform/odb/class_descriptor.h"

#include "platform/odb/object.h"
#include "platform/odb/record.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

// Registration happens during the static initialisation of whichever library defines a class,
// so the registry must exist before its first use from any translation unit.
struct class_registry
{
  std::mutex lock;
  std::multimap<std::string, class_descriptor*> byName;
  std::atomic<uint64_t> generation{0};
};

class_registry& registry()
{
  static class_registry instance;
  return instance;
}

} // namespace

field_descriptor::field_descriptor(char const* name, size_t size, size_t n_items, size_t offset,
                                   field_type type)
  : name(name ? name : ""), size(size), n_items(n_items), offset(offset), type(type), next(this),
    prev(this)
{
}

field_descriptor::~field_descriptor() = default;

field_descriptor* field_descriptor::append_to(field_descriptor* head)
{
  if (!head)
    return this;
  field_descriptor* last = head->prev;
  last->next = this;
  prev = last;
  next = head;
  head->prev = this;
  return head;
}

class_descriptor::class_descriptor(char const* name, size_t size, metaobject* mop, loader_fn loader,
                                   field_descriptor* fields, class_descriptor* base, int flags)
  : name(name ? name : ""), size(size), mop(mop), loader(loader), fields(fields), base(base),
    flags(flags)
{
  class_registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.byName.emplace(this->name, this);
  ++r.generation;
}

class_descriptor::~class_descriptor()
{
  {
    class_registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto [first, last] = r.byName.equal_range(name);
    for (auto it = first; it != last; ++it) {
      if (it->second == this) {
        r.byName.erase(it);
        break;
      }
    }
    ++r.generation;
  }
  if (fields) {
    field_descriptor* f = fields;
    do {
      field_descriptor* following = f->next;
      delete f;
      f = following;
    } while (f != fields);
  }
}

// When a library is loaded twice the newest registration of a name wins.
class_descriptor* class_descriptor::find(char const* name)
{
  class_registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto [first, last] = r.byName.equal_range(name ? name : "");
  return first == last ? nullptr : std::prev(last)->second;
}

uint64_t class_descriptor::registry_generation()
{
  return registry().generation;
}

bool class_descriptor::is_superclass_for(object_handle* handle) const
{
  return handle && handle->is_resident() && is_superclass_of(handle->obj->cls);
}

bool class_descriptor::is_superclass_of(class_descriptor const* descendant) const
{
  for (class_descriptor const* c = descendant; c; c = c->base) {
    if (c == this)
      return true;
  }
  return false;
}

size_t class_descriptor::instance_size(size_t n_varying) const
{
  field_descriptor const* tail = varying_field();
  return tail ? tail->offset + n_varying * tail->size : size;
}

size_t class_descriptor::varying_count(size_t allocated) const
{
  field_descriptor const* tail = varying_field();
  if (!tail || allocated <= tail->offset || tail->size == 0)
    return 0;
  return (allocated - tail->offset) / tail->size;
}

field_descriptor const* class_descriptor::varying_field() const
{
  describe();
  return varying;
}

std::vector<stored_field> const& class_descriptor::stored_fields() const
{
  describe();
  return chain;
}

std::vector<class_descriptor::counted_reference> const& class_descriptor::counted_references() const
{
  describe();
  return counted;
}

std::string const& class_descriptor::signature() const
{
  describe();
  return encoded;
}

size_t class_descriptor::fixed_record_size() const
{
  describe();
  return fixed_bytes;
}

// Computed on first use, when every class of the chain has been constructed (descriptors are
// static objects of several libraries, so not while they are being constructed).
void class_descriptor::describe() const
{
  if (described.load(std::memory_order_acquire))
    return;
  std::lock_guard<std::mutex> guard(describing);
  if (!described.load(std::memory_order_relaxed)) {
    build_description();
    described.store(true, std::memory_order_release);
  }
}

void class_descriptor::build_description() const
{
  std::vector<class_descriptor const*> classes;
  for (class_descriptor const* c = this; c; c = c->base)
    classes.push_back(c);
  std::reverse(classes.begin(), classes.end());
  chain.clear();
  counted.clear();
  varying = nullptr;
  for (class_descriptor const* c : classes) {
    if (!c->fields)
      continue;
    field_descriptor const* f = c->fields;
    do {
      if (f->type != fld_none) {
        chain.push_back(stored_field{c->name, f});
        if (f->type == fld_reference && !f->weak)
          counted.push_back(counted_reference{f->offset, f->size, f->n_items});
        if (f->n_items == 0)
          varying = f;
      }
      f = f->next;
    } while (f != c->fields);
  }
  encoded = record_layout::encode_signature(chain);
  fixed_bytes = 0;
  for (stored_field const& s : chain) {
    size_t const width = s.field->type == fld_reference ? record_layout::reference_size : s.field->size;
    fixed_bytes += s.field->n_items * width;
  }
}
