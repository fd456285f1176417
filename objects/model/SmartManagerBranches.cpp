// The session's branch operations by path: moving, merging and deleting.
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartRoot.h"

namespace
{
// A branch put inside itself would hang from nothing the root reaches, and be lost.
void refuseInsideItself(char const* action, char const* from, char const* to, bool sameToo)
{
  SmartPath const source(from);
  if (source.isAncestorOf(to) || (sameToo && source == to))
    throw SmartException("Cannot ", 6) << action << " the branch \"" << from << "\" into \"" << to
                                       << "\", which lies inside it.";
}

// A branch merged into one that holds it (the root holds every branch) is folded into itself,
// and the deletion of its former place then takes what was folded there.
void refuseIntoItsHolder(char const* from, char const* to)
{
  SmartPath const source(from);
  SmartPath const destination(to);
  if (source.getDepth() == 0 || destination.getDepth() == 0 || destination.isAncestorOf(from))
    throw SmartException("Cannot merge the branch \"", 6) << from << "\" into \"" << to
                                                         << "\", which holds it.";
}
}

void SmartManager::moveBranch(char const* from, char const* to)
{
  verifyIsInitialized();
  refuseInsideItself("move", from, to, false);
  SmartPath fromParentPath(from);
  SmartPath fromLeaf;
  fromParentPath.removeLastBranch(&fromLeaf);
  SmartPath toParentPath(to);
  SmartPath toLeaf;
  toParentPath.removeLastBranch(&toLeaf);
  xcptref<SmartObject> toParent = getObject(toParentPath);
  xcptref<SmartObject> const fromParent = getObject(fromParentPath);
  if (!fromParent)
    SmartException::ThrowNonExistentPath(from);
  if (!toParent) {
    set(toParentPath);
    toParent = getObject(toParentPath);
  }
  modify(fromParent)->moveChild(fromLeaf, toParent, toLeaf);
}

void SmartManager::mergeBranch(xcptref<SmartObject> source, char const* to, bool flag)
{
  verifyIsInitialized();
  SmartPath parentPath(to);
  SmartPath leaf;
  parentPath.removeLastBranch(&leaf);
  // Looked up as path creation does, so that a task merging below a node while another adds a
  // child there waits for it rather than failing.
  if (xcptref<SmartObject> const parent = lookUpToAdd(parentPath)) {
    modify(parent)->mergeWith(source, leaf, flag);
    return;
  }
  set(to, source);
  // As a merge into an existing parent does, the new parent becomes the source's, so that the
  // source stays owned when its former place is deleted.
  getObject(parentPath)->becomeParentOf(leaf);
}

void SmartManager::mergeBranch(char const* from, char const* to, bool flag)
{
  verifyIsInitialized();
  xcptref<SmartObject> const source = getObject(from);
  if (!source)
    SmartException::ThrowNonExistentPath(from);
  refuseInsideItself("merge", from, to, true);
  refuseIntoItsHolder(from, to);
  mergeBranch(source, to, flag);
  deleteBranch(from);
}

bool SmartManager::deleteBranch(char const* path)
{
  verifyIsInitialized();
  xcptref<SmartRoot> const root = getRoot();
  if (SmartPath(path).getDepth() > 1)
    return root->deleteBranch(path);
  return modify(root)->deleteChild(path);
}
