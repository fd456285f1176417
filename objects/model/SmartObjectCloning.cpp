// Clones of persistent objects: the members (SmartCloner) and, for deep clones, the children.
#include "objects/model/SmartObject.h"

#include "objects/model/SmartCloner.h"
#include "objects/model/SmartIterator.h"

#include <utility>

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
  xcptref<SmartObject> const made = clone();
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
    addChild(name, linkedOnly ? child : child->deepClone(deep));
  }
}
