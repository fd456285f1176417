#pragma once
// SmartObjects: the persistent set of the named children of one object, a B-tree of set
// members keyed by child name in which several members may share a name. Each member refers to
// its child; one child may be a member of several sets. The set refers back to its owner
// through the set's owner field (set_owner::obj), which is where a child finds its parent.
//
// Callers hold write access to the set for insert, deleteChild, deleteChildren and
// setNewParent, and read access for the finders, counters and walks.
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "platform/odb/btree.h"

#include <cstddef>
#include <cstdint>
#include <span>

class SmartObjects : public B_tree
{
public:
  static class_descriptor self_class;
  static object* Loader(object_handle* handle, class_descriptor& descriptor, size_t n);

  // A new, empty set of owner (null allowed) whose first page is sized by pageN.
  SmartObjects(SmartObject* owner, uint8_t pageN);
  // The image of a stored set being loaded.
  SmartObjects(object_handle* handle, class_descriptor& descriptor, size_t n);

  // The object that owns the set; null for a set without owner.
  xcptref<SmartObject> getParent() const;
  void setNewParent(xcptref<SmartObject> owner);

  // Adds a member for child under name, after the members of that name. A never-stored child
  // is placed beside the owner; a child without a parent adopts the member.
  void insert(char const* name, xcptref<SmartObject> child);
  // The same for each child in order, in one pass: the process lock, the set's access and the
  // owner are taken once. A failure leaves the children before it added.
  void insert(std::span<SmartObject::NamedChild const> children);
  // Appends each member's child with its name, in key order: the name copied once, into its place.
  void collectChildren(std::vector<SmartObject::NamedChild>& children) const;
  // A change of the members (here, and in the insertion of many above) first makes the thread's
  // lookups of the set (SmartChildLookup) forget it.
  void insert(ref<set_member> const& member) override;
  void remove(ref<set_member> const& member) override;
  // Removes the member named name that refers to child; nothing when there is none. The child
  // and its parent link are left as they are.
  void deleteChild(char const* name, xcptref<SmartObject> child);
  // Removes every member; a child whose parent link is one of them becomes an orphan.
  void deleteChildren();

  // The child of the first member named name, or null.
  xcptref<SmartObject> getWithName(char const* name) const;
  // Inserts the child of every member named name into out under name; returns their number.
  uint32_t getWithName(char const* name, xcptref<SmartObjects> out) const;
  // The first child, in name order, whose class is exactly type; null when none.
  xcptref<SmartObject> getOfType(char const* type) const;
  // Inserts every child whose class is exactly type into out under its own name; returns
  // their number.
  uint32_t getOfType(char const* type, xcptref<SmartObjects> out) const;
  // The children whose class is type or derived from it.
  uint32_t getNumOfType(char const* type) const;
  // The members named name.
  uint32_t getNumWithName(char const* name) const;

  // One call per member, in name order, with the member's name and child.
  void iterateChildren(SmartObject::ChildFn fn, void const* data) const;
  void iterateChildren(void* object, SmartObject::ChildMethod fn, void const* data) const;
  void iterateChildren(SmartObject::ChildCallback const& callback) const;

  // The set as the member name of its owner: the line name "{", each child's block one level
  // deeper in name order, and the line "}". A null set writes nothing and gives true; on a
  // member-describing stream (GOODSinOut) the set is declared instead.
  static bool Write(xcptref<SmartObjects> const& set, char const* name, PInOut& out);
  // Reads the child blocks of such a block (its "{" line is current) up to its "}" and adds
  // each child to owner. kError, with the line still current, for a child line whose class no
  // factory knows and for a child block that broke off; children read before stay added.
  // pageN is not used.
  static PInOut::Status Read(SmartObject* owner, PInOut& in, uint8_t pageN);

private:
  class Neighbour;
  // A new member for child under name; a child made in memory is stored beside the set's
  // owner, a child without a parent adopts the member.
  ref<set_member> memberFor(char const* name, xcptref<SmartObject> const& child,
                            Neighbour& owner) const;
};
