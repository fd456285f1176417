#pragma once
// The member's project-templates tree as the department pickers read it: one child per kind
// ("Departments", "Vendors"), each with one child per department or vendor.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"

// Runs add for each child of the collection's child `name`, in the object model's order; nothing
// for a null collection or one without that child.
template <class Add>
void ForEachTemplateCollectionMember(xcptref<SmartObject> const& collection, char const* name, Add add)
{
  if (!collection)
    return;
  xcptref<SmartObject> const child = collection->getChildWithName(name);
  if (!child)
    return;
  for (SmartIterator it = child->getIterToFirstAbstractChild(); !it.isNull();)
    add(it.next(nullptr));
}
