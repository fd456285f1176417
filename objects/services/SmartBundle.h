#pragma once
// SmartBundle: a persistent container of many objects of one class, each reached by a name.
//
// The objects are not made one by one: the bundle keeps them in blocks of 1,000 pre-made objects
// (SmartBundleBlock, the children of "Blocks") and hands out an object of the fullest block that
// still has a free slot. A block is named by its number of free slots ("0000" for a full one,
// made unique with "_" and a number), so the children of "Blocks" stand in the order of
// fullness and the fullest block with space is the first name at or after "0001". Beside the blocks the
// name index "BundledChildren" links each child under its name; the look-ups, names, counts and
// renames work on it. A deleted child stays in its slot, which becomes free, and is handed out
// again, re-initialised, by a later newChild: a bundle never shrinks.
//
// The caller holds write access to the bundle for the operations that change it and read
// access for the others; the blocks, the name index and the children are reached through short
// accesses of their own. Children are added and removed only through the bundle's own
// operations: the generic child operations are not for outside use.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "objects/services/SmartBundleIter.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class SmartBundle : public SmartObject
{
  SMART_CLASS_MEMBERS(SmartBundle, SmartObject)

public:
  static constexpr char const* kClassName = "ClassName";
  static constexpr char const* kBundledChildren = "BundledChildren";
  static constexpr char const* kBlocks = "Blocks";

  // A bundle without class (as the factory makes it); initClassName gives it one.
  SmartBundle();
  // A bundle whose blocks hold objects of className.
  explicit SmartBundle(char const* className);
  // The same for subclasses, with their own class descriptor.
  SmartBundle(char const* className, class_descriptor& descriptor);
  explicit SmartBundle(class_descriptor& descriptor);
  SmartBundle(object_handle* handle, class_descriptor& descriptor, size_t n);

  // Sets the class only while none is set.
  void initClassName(char const* className);

  // A pre-made object, initialised, linked under name in the name index (a name already there
  // is not looked for: the new child is linked beside it).
  virtual xcptref<SmartObject> newChild(char const* name);
  // Unlinks the child name from the name index and frees its slot; false when there is none.
  virtual bool deleteBundledChild(char const* name);

  // The child name; null when there is none.
  xcptref<SmartObject> getBundledChildWithName(char const* name) const;
  // The child name; when there is none, newChild(name).
  xcptref<SmartObject> getBundledChildWithNameNoFail(char const* name);
  // Links the child oldName under newName instead; false when there is none. It keeps its slot.
  bool renameBundledChild(char const* oldName, char const* newName);
  // Appends the names of the name index, in name order.
  void getBundledChildNames(XStringList& names) const;
  uint32_t getNumBundledChildren() const;

  // A walk over the used slots of all blocks.
  SmartBundleIter first() const;

protected:
  // Only the bundle's own operations change its children.
  void addChild(char const* name, xcptref<SmartObject> child) override;
  void addChildren(std::span<NamedChild const> children) override;
  XString addUniqueChild(char const* name, xcptref<SmartObject> child) override;
  bool deleteChild(char const* name) override;

  // The block of blocks ("Blocks") with the fewest free slots among those with one, its name
  // into name; a new block (filled with objects of the bundle's class) when every block is full
  // or there is none.
  xcptref<SmartObject> getFullestBlockWithSpace(xcptref<SmartObject> const& blocks, XString* name);
  // Links block, now linked under currentName in blocks ("Blocks"), under the name of its free
  // count.
  static void updateBlockName(xcptref<SmartObject> const& blocks, xcptref<SmartObject> block,
                              char const* currentName);

  // The abstract child name of parent, without the path and member rules of getChildWithName.
  static xcptref<SmartObject> ChildNamed(xcptref<SmartObject> const& parent, char const* name);
  // The abstract child name of this object; ownChildNoFail makes a plain one when there is none.
  xcptref<SmartObject> ownChild(char const* name) const;
  xcptref<SmartObject> ownChildNoFail(char const* name);

private:
  // A new object of the bundle's class for a slot that holds none (a block received from an
  // export keeps the free slots empty).
  xcptref<SmartObject> makeObject() const;

  SmartString className;
};
