// Copies of branches (members by SmartCloner, children by deep clones), merging one branch
// into another, and handing children from one parent to another.
#include "objects/model/SmartObject.h"

#include "objects/model/SmartCloner.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The objects whose deep clone is being made on this task, each with its clone. An object
// reached again below itself (linked under its own descendant, or referred to by a member
// there) stands for that clone instead of being cloned once more, which would never end.
struct CloneInProgress
{
  object_handle const* original;
  xcptref<SmartObject> clone;
};
thread_local std::vector<CloneInProgress> cloning;

class CloningScope
{
public:
  CloningScope(object_handle const* original, xcptref<SmartObject> const& clone)
  {
    cloning.push_back({original, clone});
  }
  ~CloningScope() { cloning.pop_back(); }
  CloningScope(CloningScope const&) = delete;
  CloningScope& operator=(CloningScope const&) = delete;
};

xcptref<SmartObject> cloneInProgressOf(object_handle const* original)
{
  auto const found = std::find_if(cloning.begin(), cloning.end(),
                                  [&](CloneInProgress const& c) { return c.original == original; });
  return found == cloning.end() ? nullptr : found->clone;
}

// A missing node is refused before the child it was to replace goes.
void requireNode(xcptref<SmartObject> const& node)
{
  if (node.isNull())
    ThrowBadRef("NULL SmartRef read dereference");
}

// An owned child is adopted by its new parent, so handing it to itself or to an object below it
// would make it its own ancestor: the branch would hang from nothing above it.
void refuseBelowItself(char const* name, xcptref<SmartObject> const& child, bool owned,
                       xcptref<SmartObject> const& newParent)
{
  if (!owned)
    return;
  for (xcptref<SmartObject> above = newParent; above; above = above->getParent(1)) {
    if (above == child)
      throw SmartException("Cannot move the child \"", 6) << name << "\" into itself or below it.";
  }
}

} // namespace

xcptref<SmartObject> SmartObject::clone() const
{
  xcptref<SmartObject> const made(newInstance());
  modify(made)->copyFrom(xcptref<SmartObject>(const_cast<SmartObject*>(this)));
  return made;
}

void SmartObject::copyFrom(xcptref<SmartObject> source)
{
  SmartCloner(this, std::move(source)).cloneMembers();
}

xcptref<SmartObject> SmartObject::deepClone(bool deep) const
{
  if (xcptref<SmartObject> const cycle = cloneInProgressOf(hnd))
    return cycle;
  xcptref<SmartObject> const made = clone();
  CloningScope const inProgress(hnd, made);
  modify(made)->copyChildrenOf(xcptref<SmartObject>(const_cast<SmartObject*>(this)), deep);
  return made;
}

// Owned children are cloned; a linked child (its parent is elsewhere) is cloned only for a
// deep copy and otherwise linked again. A clone has no parent, so it takes this object as its.
void SmartObject::copyChildrenOf(xcptref<SmartObject> source, bool deep)
{
  for (SmartIterator it = source->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    bool const linkedOnly = !deep && !(child->getParent(1) == source);
    xcptref<SmartObject> const cycle = linkedOnly ? nullptr : cloneInProgressOf(child.getHandle());
    if (cycle) {
      // The clone of an ancestor is only linked here: its own parent's clone adopts it later.
      addChild(name, cycle);
      modify(cycle)->makeOrphan();
    } else {
      addChild(name, linkedOnly ? child : child->deepClone(deep));
    }
  }
}

void SmartObject::deepCopyFrom(xcptref<SmartObject> source)
{
  // Copying onto itself would first delete the very children it is to copy.
  if (source == xcptref<SmartObject>(this))
    return;
  copyFrom(source);
  deleteChildren();
  copyChildrenOf(source, true);
}

void SmartObject::cloneChildOf(char const* name, xcptref<SmartObject> source)
{
  deleteChild(name);
  if (xcptref<SmartObject> const original = source->getChildWithName(name))
    setNode(name, original->deepClone(true));
}

bool SmartObject::isDeepClone(xcptref<SmartObject> other) const
{
  if (other.isNull())
    return false;
  XString mine;
  exportTo(mine);
  XString theirs;
  other->exportTo(theirs);
  return mine.getLength() == theirs.getLength() &&
         std::equal(static_cast<char const*>(mine), static_cast<char const*>(mine) + mine.getLength(),
                    static_cast<char const*>(theirs));
}

void SmartObject::mergeWith(xcptref<SmartObject> other, char const* name, bool replace)
{
  xcptref<SmartObject> const existing = getChildWithName(name);
  if (existing.isNull()) {
    addChild(name, other);
    becomeParentOf(name);
    return;
  }
  // A node merged into itself is already complete; the steps below would break it up.
  if (existing == other)
    return;
  if (!replace) {
    modify(existing)->mergeChildren(other, false);
    modify(other)->deleteChildren();
    modify(other)->shatter();
    return;
  }
  xcptref<SmartObject> const formerParent = existing->getParent(1);
  modify(other)->mergeChildren(existing, false);
  XStringList moved;
  other->getChildNames(moved);
  modify(existing)->deleteChildrenWithNames(moved);
  deleteChild(name);
  modify(existing)->shatter();
  addChild(name, other);
  // A former node without a parent leaves nobody else to own its successor.
  if (formerParent.isNull() || formerParent == xcptref<SmartObject>(this))
    becomeParentOf(name);
  else
    modify(formerParent)->becomeParentOf(name);
}

void SmartObject::mergeChildren(xcptref<SmartObject> other, bool replace)
{
  other->iterateAbstractChildren(this, &SmartObject::mergeChild, &replace);
}

void SmartObject::mergeChild(char const* name, xcptref<SmartObject> child, void const* replace)
{
  mergeWith(std::move(child), name, *static_cast<bool const*>(replace));
}

bool SmartObject::replaceChild(char const* name, xcptref<SmartObject> node)
{
  requireNode(node);
  bool const removed = deleteChild(name);
  addChild(name, node);
  return removed;
}

bool SmartObject::replaceBranch(char const* path, xcptref<SmartObject> node)
{
  requireNode(node);
  bool const removed = deleteBranch(path);
  setNode(path, node);
  return removed;
}

// When the new parent refuses the child (a bad new name, a missing parent, a lock), the child
// goes back where it was, so that a failed hand-over loses nothing.
bool SmartObject::giveChild(char const* name, xcptref<SmartObject> newParent, char const* newName)
{
  xcptref<SmartObject> const child = getChildWithName(name);
  if (child.isNull())
    return false;
  char const* const targetName = newName ? newName : name;
  refuseBelowItself(name, child, child->getParent(1) == xcptref<SmartObject>(this), newParent);
  deleteChild(name);
  try {
    xcptref<SmartObject>::WriteAccess receiving(newParent);
    receiving->deleteChild(targetName);
    receiving->addChild(targetName, child);
  } catch (...) {
    // An owned child is an orphan by now and takes this object as its parent again.
    addChild(name, child);
    throw;
  }
  return true;
}

bool SmartObject::takeChild(char const* name, xcptref<SmartObject> source, char const* newName)
{
  return modify(source)->giveChild(name, xcptref<SmartObject>(this), newName);
}

void SmartObject::moveChild(char const* name, xcptref<SmartObject> newParent, char const* newName)
{
  if (!giveChild(name, std::move(newParent), newName))
    SmartException::ThrowNonExistentPath(name);
}
