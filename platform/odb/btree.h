#pragma once
// B_tree: a persistent set that finds its members by key. Its members sit in pages, each page
// a stored object of its own, so a search or a walk loads only the pages on its way (and a set
// of any size is never loaded whole). Members with equal keys are kept in the order in which
// they were inserted.
#include "platform/odb/set.h"

#include <cstdint>
#include <functional>

class B_page;

class B_tree : public set_owner
{
public:
  static class_descriptor self_class;

  // A new, empty tree that belongs to owner (null allowed). `page` sizes the first page: small
  // values suit sets that stay small.
  static ref<B_tree> create(ref<object> const& owner, int page = 146);

  // The first member with exactly that key, or null.
  ref<set_member> find(char const* key) const override;
  // The first member whose key is not less than key, or null.
  ref<set_member> findGE(char const* key) const;
  // Adds a new member for obj under key, after the members with an equal key; returns it.
  ref<set_member> insert(char const* key, ref<object> const& obj);
  // Adds a member that belongs to no set yet, after the members with an equal key. Throws
  // odb_error for a member of another set.
  void insert(ref<set_member> const& member) override;
  // Adds each member that next gives, as insert(member) does, until it gives null: in one
  // operation, taking the tree's access and the process lock once. A failure leaves the
  // members before it added.
  void insert_each(std::function<ref<set_member>()> const& next);
  // Removes that member when the tree holds it; it then belongs to no set.
  void remove(ref<set_member> const& member) override;
  // Calls fn once per member, in key order, loading the members of a page (and the objects they
  // refer to) together.
  void iterate(member_fn fn, void const* argument) const override;

  // The number of page levels: 0 for a tree that never held a member.
  uint32_t get_height() const { return height; }
  int get_page_parameter() const { return static_cast<int>(page); }

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying);
  B_tree(object_handle* handle, class_descriptor& descriptor, size_t n_varying);

protected:
  explicit B_tree(class_descriptor& descriptor, ref<object> const& owner = nullptr, int page = 146);
  void set_page_parameter(int value) { page = static_cast<uint32_t>(value); }

private:
  friend class B_tree_operation;
  static field_descriptor* describe_fields();

  ref<B_page> root;
  uint32_t height;
  uint32_t page;
};
