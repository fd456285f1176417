#pragma once
// The named children of an object taken at once, in name order, so that a caller may change the
// object while it goes through them. Declared members (such as the value of a value node) are
// no children here. A null object throws the null-reference read error.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <utility>
#include <vector>

using NamedChildren = std::vector<std::pair<XString, xcptref<SmartObject>>>;

inline NamedChildren NamedChildrenOf(xcptref<SmartObject> const& node)
{
  NamedChildren children;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> child = it.next(&name);
    children.emplace_back(std::move(name), std::move(child));
  }
  return children;
}
