#include "profiles/MadeOnce.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartRoot.h"

xcptref<SmartObject> ChildMadeOnce(xcptref<SmartObject> const& parent, char const* name,
                                   SmartObjectMaker make)
{
  if (xcptref<SmartObject> found = SmartObject::LookUpChildToAdd(parent, name))
    return found;
  // Outside a transaction the write lock of the lookup has ended: look again under this one.
  xcptref<SmartObject>::WriteAccess locked(parent);
  if (xcptref<SmartObject> found = locked->getChildWithName(name))
    return found;
  locked->addChild(name, xcptref<SmartObject>(make()));
  return locked->getChildWithName(name);
}

xcptref<SmartObject> ObjectMadeOnce(SmartManager& manager, char const* path, SmartObjectMaker make)
{
  SmartPath rest(path);
  xcptref<SmartObject> current = manager.getRoot();
  while (rest.getDepth() > 0) {
    SmartPath branch;
    rest.removeFirstBranch(&branch);
    if (branch.isEmpty())
      SmartPath().addBranch(branch); // throws SmartException 8
    current = ChildMadeOnce(current, branch, rest.getDepth() > 0 ? &SmartObject::Constructor : make);
  }
  return current;
}
