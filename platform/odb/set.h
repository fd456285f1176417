#pragma once
// Persistent sets: a set (set_owner) links its members in key order, first to last; each member
// (set_member) carries a key, refers to one object and to the set that holds it. One object may
// be a member of several sets, and several members of one set may share a key. B_tree (btree.h)
// is the set that finds members by key.
#include "platform/odb/ref.h"

#include <cstddef>
#include <cstdint>

class set_owner;

class set_member final : public object
{
public:
  static class_descriptor self_class;

  weak_ref<set_member> next;  // the next member in key order, null for the last
  weak_ref<set_member> prev;  // the previous member, null for the first
  ref<object> obj;            // the member's object
  weak_ref<set_owner> owner;  // the set that holds the member; null when it belongs to none

  // A new member, in no set yet, for obj under key (null: the empty key).
  static ref<set_member> create(ref<object> const& obj, char const* key);
  static ref<set_member> create(ref<object> const& obj, char const* key, size_t key_length);

  // The key's bytes, without a terminator.
  size_t key_length() const;
  char const* key_bytes() const;
  // Copies the key's first min(size, key_length()) bytes to buffer (no terminator is added) and
  // returns key_length().
  size_t copyKeyTo(char* buffer, size_t size) const;

  // This member's key against `key` as unsigned bytes, a shorter key before its extensions:
  // negative, 0 or positive. The order of every set.
  virtual int compare(char const* key) const;
  int compare(char const* key, size_t length) const;
  // The same with letters compared without regard to case (C locale).
  virtual int compareIgnoreCase(char const* key) const;

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying);
  set_member(object_handle* handle, class_descriptor& descriptor, size_t n_varying);

private:
  explicit set_member(size_t key_length);
};

// The members of a set, linked in key order. A set is always a B_tree here; this class holds
// what every set has and walks its members.
class set_owner : public object
{
public:
  static class_descriptor self_class;

  ref<set_member> first;
  ref<set_member> last;
  weak_ref<object> obj; // the object that the set belongs to, when it was given one
  uint32_t n_members; // the number of members

  size_t get_number_of_members() const { return n_members; }

  // Calls fn once per member, in key order. The set must not change while it walks. The caller
  // holds read access to the set.
  using member_fn = void (*)(ref<set_member> const& member, void const* argument);
  virtual void iterate(member_fn fn, void const* argument) const;

  // The first member with exactly that key, or null.
  virtual ref<set_member> find(char const* key) const = 0;
  // Adds a member (linking it into the key order); the caller holds write access to the set.
  virtual void insert(ref<set_member> const& member) = 0;
  // Removes that member, when the set holds it; the caller holds write access to the set.
  virtual void remove(ref<set_member> const& member) = 0;
  // Adds a member for obj under key unless a member has that key; returns the new member, or
  // null when the key was taken.
  ref<set_member> insert_unique(char const* key, ref<object> const& obj);

protected:
  explicit set_owner(class_descriptor& descriptor, ref<object> const& owner = nullptr);
  set_owner(object_handle* handle, class_descriptor& descriptor, size_t n_varying);
};
