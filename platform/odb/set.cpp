#include "platform/odb/set.h"

#include "platform/odb/builtin_fields.h"
#include "utility/AsciiChar.h"

#include <cstring>

namespace {

field_descriptor* member_fields()
{
  size_t const reference = sizeof(object_handle*);
  field_descriptor* list = nullptr;
  list = add_weak_reference(list, "next", ODB_OFFSET_OF(set_member, next));
  list = add_weak_reference(list, "prev", ODB_OFFSET_OF(set_member, prev));
  list = add_field(list, "obj", reference, 1, ODB_OFFSET_OF(set_member, obj), fld_reference);
  list = add_weak_reference(list, "owner", ODB_OFFSET_OF(set_member, owner));
  list = add_field(list, "key", 1, 0, sizeof(set_member), fld_signed_integer);
  return list;
}

field_descriptor* owner_fields()
{
  size_t const reference = sizeof(object_handle*);
  field_descriptor* list = nullptr;
  list = add_field(list, "first", reference, 1, ODB_OFFSET_OF(set_owner, first), fld_reference);
  list = add_field(list, "last", reference, 1, ODB_OFFSET_OF(set_owner, last), fld_reference);
  list = add_weak_reference(list, "obj", ODB_OFFSET_OF(set_owner, obj));
  list = add_field(list, "n_members", sizeof(uint32_t), 1, ODB_OFFSET_OF(set_owner, n_members),
                   fld_unsigned_integer);
  return list;
}

int compare_bytes(char const* mine, size_t mine_length, char const* theirs, size_t their_length,
                  bool ignore_case)
{
  size_t const common = mine_length < their_length ? mine_length : their_length;
  if (!ignore_case) {
    // memcmp orders as unsigned bytes.
    int const order = common ? std::memcmp(mine, theirs, common) : 0;
    if (order != 0)
      return order < 0 ? -1 : 1;
  }
  for (size_t i = 0; ignore_case && i < common; ++i) {
    int const a = static_cast<unsigned char>(AsciiChar::toUpper(mine[i]));
    int const b = static_cast<unsigned char>(AsciiChar::toUpper(theirs[i]));
    if (a != b)
      return a < b ? -1 : 1;
  }
  if (mine_length == their_length)
    return 0;
  return mine_length < their_length ? -1 : 1;
}

} // namespace

class_descriptor set_member::self_class("set_member", sizeof(set_member), &pessimistic_scheme,
                                        &set_member::loader, member_fields(), &object::self_class,
                                        0);

set_member::set_member(size_t key_length) : object(self_class, key_length)
{
}

set_member::set_member(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
  : object(handle, descriptor, n_varying)
{
}

object* set_member::loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
{
  return new (descriptor, n_varying) set_member(handle, descriptor, n_varying);
}

ref<set_member> set_member::create(ref<object> const& obj, char const* key)
{
  return create(obj, key, key ? std::strlen(key) : 0);
}

ref<set_member> set_member::create(ref<object> const& obj, char const* key, size_t key_length)
{
  set_member* made = new (self_class, key_length) set_member(key_length);
  if (key_length)
    std::memcpy(reinterpret_cast<char*>(made) + sizeof(set_member), key, key_length);
  ref<set_member> result(made);
  made->obj = obj;
  return result;
}

// The key is the varying tail of single bytes right after the fixed fields (see member_fields),
// so its length is what the image has beyond them.
size_t set_member::key_length() const
{
  return size > sizeof(set_member) ? size - sizeof(set_member) : 0;
}

char const* set_member::key_bytes() const
{
  return reinterpret_cast<char const*>(this) + sizeof(set_member);
}

size_t set_member::copyKeyTo(char* buffer, size_t buffer_size) const
{
  size_t const length = key_length();
  std::memcpy(buffer, key_bytes(), length < buffer_size ? length : buffer_size);
  return length;
}

int set_member::compare(char const* key) const
{
  return compare(key, key ? std::strlen(key) : 0);
}

int set_member::compare(char const* key, size_t length) const
{
  return compare_bytes(key_bytes(), key_length(), key ? key : "", length, false);
}

int set_member::compareIgnoreCase(char const* key) const
{
  return compare_bytes(key_bytes(), key_length(), key ? key : "", key ? std::strlen(key) : 0, true);
}

class_descriptor set_owner::self_class("set_owner", sizeof(set_owner), &pessimistic_scheme, nullptr,
                                       owner_fields(), &object::self_class, 0);

set_owner::set_owner(class_descriptor& descriptor, ref<object> const& owner)
  : object(descriptor), obj(owner), n_members(0)
{
}

set_owner::set_owner(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
  : object(handle, descriptor, n_varying), n_members(0)
{
}

void set_owner::iterate(member_fn fn, void const* argument) const
{
  for (ref<set_member> member = first; member; member = member->next.lock())
    fn(member, argument);
}

ref<set_member> set_owner::insert_unique(char const* key, ref<object> const& owned)
{
  if (find(key))
    return nullptr;
  ref<set_member> member = set_member::create(owned, key);
  insert(member);
  return member;
}
