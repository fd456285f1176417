#pragma once
// The shape of a branch as the tests of removing, copying, merging and rebuilding compare it.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"

#include <string>
#include <vector>

// The names of the abstract children of parent, in name order (repeated names repeat).
inline std::vector<std::string> abstractNames(xcptref<SmartObject> const& parent)
{
  std::vector<std::string> names;
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.emplace_back(name.getConst());
  }
  return names;
}
